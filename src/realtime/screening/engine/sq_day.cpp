#include "realtime/screening/engine/sq_day.h"

#include "realtime/screening/screening_state.h"

namespace qarn::realtime {
namespace {

bool quartermonth(int month) { return month % 3 == 0; }

constexpr int friday = 6;

}  // namespace

std::int16_t sqlastdayvalue(platform::DateTime moment)
{
    const platform::CalendarDate date = platform::calendarDate(moment);
    // Hours up to 08 count as the night of the day before, after 15:15.
    const platform::TimeOfDay clock = platform::timeOfDay(moment);
    if (clock.hour <= 8 || clock.hour * 60 + clock.minute > 15 * 60 + 15 || !quartermonth(date.month)) {
        return 0;
    }
    // The next day is the month's second Friday when it is a Friday from the 8th to the 14th.
    const int next = date.day + 1;
    const bool dayaftersecondfriday =
        next >= 8 && next <= 14 && platform::weekday(platform::dateSerial(date.year, date.month, next)) == friday;
    return dayaftersecondfriday ? 1 : 0;
}

void sqlastdaycheck(const platform::DateTime& moment)
{
    screeningwindow.context->inputs.sqlastday = sqlastdayvalue(moment);
}

}  // namespace qarn::realtime
