/*
 * Turns weekday numbers 1 to 7 into Japanese names, the full one built on the short.
 */
#include "common/weekday_names.h"

#include <array>

namespace qarn::common {

std::string_view weekdayshortname(int weekday)
{
    static constexpr std::array<std::string_view, 7> names = {"日", "月", "火", "水", "木", "金", "土"};
    // Weekday 0 or 8 throws std::out_of_range here.
    return names.at(static_cast<std::size_t>(weekday - 1));
}

std::string weekdayname(platform::DateTime value)
{
    return std::string(weekdayshortname(platform::weekday(value))) + "曜日";
}

}  // namespace qarn::common
