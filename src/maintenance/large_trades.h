#pragma once
// Large trades of one stock's tick file by minute of the day: the trades whose quantity
// exceeds a multiple of the trading unit, counted per minute slot over every day of the
// file (slot 1 is 09:00, the night's hours 00 to 08 counted as 24 to 32), and reported per
// 1, 2, 3 and 5 minutes.

#include <cstdint>
#include <optional>
#include <string>

#include "maintenance/tick_file_tools.h"

namespace qarn::maintenance {

/// Counts the trades of the tick file whose quantity (thousands of shares, in the column)
/// is above tradingunit / 1000 * multiple and writes the report. The month of each large
/// trade that opens a new month is shown through the progress. The message when the tick
/// file is missing or the report could not be written.
std::optional<std::string> largetradereport(const std::string& path, const std::string& reportpath, int timecolumn,
                                            int quantitycolumn, std::int32_t tradingunit, std::int32_t multiple,
                                            const tickprogress& progress);

/// The report of the tick file "tick" + code + ".csv": F + N without its extension +
/// "大口分析.csv", with the code's trading unit from the stock master. Nothing is written
/// when characters 5 to 8 of the name are no number or the master lacks the code.
std::optional<std::string> largetradeanalysis(const std::string& path, std::int32_t multiple,
                                              const tickprogress& progress);

}  // namespace qarn::maintenance
