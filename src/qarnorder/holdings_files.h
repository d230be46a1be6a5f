#pragma once
// The holdings files the stand-in keeps in the order program's folder, as a broker's order
// program does, so that the screening sees the positions of the orders it accepted: a new
// order fills at once at the price handed, an exit takes its units away.
//
// Each order changes two files of its account and trade kind: the one of its multi-system
// number, whose positions the exits read ("特定口座_持ち株情報_信用買い_007.txt"), and the
// broker's, whose quantities tell a limit order filled ("特定口座_持ち株情報_信用買い_証券会社_1.txt").
// A line a holding, code page 932, ending in CR LF: code, name, price, units, time
// "hh:nn:ss", date "yyyy/mm/dd". The records carry no stock name, so the stand-in leaves it
// empty; lines it did not write are kept as they are.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "order_fields.h"

namespace qarn::orderstandin {

/// The order program's folder the user named (DadiVudeAppPath of the registry's Addin
/// section), ending in "/"; "" while none is named.
std::string holdingsfolder();

/// The names of the files the record changes: none for a record that is no order (a probe
/// or a notice), for a cancel and for a trade kind its order type does not take.
std::vector<std::string> holdingsnames(const orderfields& fields);

/// The file's bytes after the order: a new order adds a line at the tick price and moment
/// (the received time when the record carries no moment); an exit takes its units away
/// from the stock's oldest lines first, dropping each line it empties.
std::string holdingsafter(const std::string& bytes, const orderfields& fields, std::time_t received);

/// A holdings file an order changes: what it held before (nothing when it was missing) and
/// what it holds after.
struct holdingschange {
    std::filesystem::path path;
    std::optional<std::string> before;
    std::string after;
};

/// The record's holdings files in the folder, read, with their bytes after the order;
/// nothing when one cannot be read.
std::optional<std::vector<holdingschange>> holdingschanges(const std::string& folder, const orderfields& fields,
                                                           std::time_t received);

/// Why a broker refuses the order, "" when it takes it: an exit none of whose holdings
/// files hold any of its stock (an exit of a kind the holdings do not hold) closes nothing.
std::string holdingsrefusal(const orderfields& fields, const std::vector<holdingschange>& changes);

}  // namespace qarn::orderstandin
