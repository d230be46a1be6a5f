#pragma once
// A synthetic market for whole-market tests and the speed figures of bench/: stock 1 the
// index, every other stock a whole-yen price wandering around its own level, with the
// things a real market has that a loader must get right: stocks listed part-way, days
// without trading, days traded without volume, splits (some followed by days without
// volume) and a first block file that does not hold the stocks added last.
//
//     testing::TempFolder folder;
//     testing::StoreBuilder store(folder);
//     testing::marketstore(store, 4000, 5000);
//     store.open();

#include <string>

#include "support/store_builder.h"

namespace qarn::testing {

/// Sets up the builder for a market of stocks x days (not yet built).
void marketstore(StoreBuilder& store, int stocks, int days);

/// Financial records in memory for the market's stocks, each with values of its own (shares
/// issued, dividend, earnings and equity per share, settlement month), but none for every
/// tenth stock (7, 17, …), whose close-based words then fail.
void marketfinance(const StoreBuilder& store);

/// Minute-bar day files 1 .. days (.dat, .da1, .da2) in the folder for the market's stocks,
/// day n dated the store's trading day daycount - days + n: each stock (at its data slot)
/// traded minute by minute from 09:00 through slot lastslot (300: up to 13:59) with its
/// book, quotes, average price and tick counts, every stock at a level and in a rhythm of
/// its own; the minutes after lastslot untraded. Every tenth stock has no trades on the
/// first day.
void marketminutefiles(const StoreBuilder& store, const std::string& folder, int days, int lastslot);

}  // namespace qarn::testing
