#include "common/weekday_names.h"

namespace qarn::common {

std::string weekdayname(platform::DateTime value)
{
    static constexpr const char* names[] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
    return names[platform::weekday(value) - 1];
}

}  // namespace qarn::common
