#pragma once
// The price-range probability reports of the 値幅確率 button: over the trading days of an
// automatic-trade result file, measured on the daily bars of the Nikkei 225 futures, or
// over the half-day and whole-day bars built from a tick file.

#include <cstdint>
#include <optional>
#include <string>

namespace qarn::maintenance {

/// The code whose daily bars measure the trade days.
inline constexpr std::int32_t rangefuturescode = 1006;

/// The report of the result file F + N (date column 2, profit column 8) measured on code
/// 1006's daily bars as of today, written to F + the first Len(N) - 8 characters of N +
/// "値幅確率.csv". The chart stock of the start is put back. The message for a name of
/// fewer than 8 characters, a missing file or a failed report; a code the master lacks
/// ends after the lookup's message.
std::optional<std::string> traderangereport(const std::string& path);

/// From the tick file F + "tick" + C + ".csv" and the step in yen: the 210-minute bar file,
/// the morning and afternoon reports F + "午前値幅確率(C).csv" and "午後値幅確率(C).csv",
/// the 400-minute bar file and the whole-day report "一日値幅確率(C).csv", in this order.
/// The message for a step below 1, a missing tick file or a failed file.
std::optional<std::string> tickrangereports(const std::string& path, std::int64_t step);

}  // namespace qarn::maintenance
