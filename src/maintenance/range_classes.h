#pragma once
// The price ranges of a column of dated rows counted in twenty classes of one width, a
// block per calendar year and one for the whole period.

#include <cstdint>
#include <optional>
#include <string>

namespace qarn::maintenance {

/// The report of the input's rows (field 1 a date, field `column` the range): per year a
/// line "yyyy" and twenty lines "1 ～ 50 ： n" ... "951 ～  ： n" (width 50), then "全期間"
/// and the twenty lines of the whole period, written to the input's folder + its name up
/// to the first "." + "値幅.txt". The message for a width below 1, a column outside 1 to
/// 100, a missing input or a report that could not be written.
std::optional<std::string> rangeclassreport(const std::string& path, std::int64_t width, std::int64_t column);

}  // namespace qarn::maintenance
