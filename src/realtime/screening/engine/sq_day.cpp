#include "realtime/screening/engine/sq_day.h"

#include <string>

#include "common/session_time.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {
namespace {

bool quartermonth(int month) { return month % 3 == 0; }

int fridaysupto(int year, int month, int lastday)
{
    int count = 0;
    for (int d = 1; d <= lastday && d <= platform::daysInMonth(year, month); ++d) {
        if (platform::weekday(platform::dateSerial(year, month, d)) == 6) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::int16_t sqlastdayvalue(platform::DateTime moment)
{
    const platform::CalendarDate date = platform::calendarDate(moment);
    // Hours up to 08 count as the night of the day before, after 15:15.
    const std::string clock = common::hourplus24upto8(platform::formatTime(moment).substr(0, 5));
    if (clock > "15:15" || !quartermonth(date.month)) {
        return 0;
    }
    const bool dayaftersecondfriday = fridaysupto(date.year, date.month, date.day) == 1 &&
                                      fridaysupto(date.year, date.month, date.day + 1) == 2;
    return dayaftersecondfriday ? 1 : 0;
}

void sqlastdaycheck(const platform::DateTime& moment)
{
    screeningwindow.context->inputs.sqlastday = sqlastdayvalue(moment);
}

}  // namespace qarn::realtime
