#pragma once
// The holdings change file of the automatic-order program's futures-account simulation:
// for two indices and five futures contracts, three valuation points of the day, each a
// line of code, name, price, "1", the time of day the price stands for, today's date and
// the moment the line was written.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qarn::realtime {

/// The file's name in the automatic-order program's folder.
inline constexpr const char* holdingschangefile = "先物口座シミュレーション_持ち株情報変化経過.txt";

/// The futures contracts, in the order their opening prices are given.
inline constexpr std::array<std::int32_t, 5> holdingsfutures = {1005, 1006, 1007, 1008, 1009};

/// Writes the file into the order program's folder: per instrument the opening price
/// (09:00:00 for an index, the contract's session opening at 08:45:00), the day session's
/// last price at 15:15:00 (an index's newest daily close; a contract's last minute with
/// trades up to 15:29 of today's minute file, 0 without one) and the newest daily close at
/// 06:00:00. An instrument the stock master lacks is left out after the lookup's message.
/// The chart stock of the start is put back. The message when the folder is not set or
/// the file could not be written.
std::optional<std::string> holdingschangewrite(const std::array<float, holdingsfutures.size()>& sessionopens);

}  // namespace qarn::realtime
