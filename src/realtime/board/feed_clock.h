#pragma once
// The clock texts of the quote window's one-second timer: the date caption of its clock
// labels, the tests that find a moment of the day by comparing the clock text the previous
// tick showed with the one this tick shows, the gaps between two readings and the chart
// redisplay's due test. The scheduler's tasks and a replay's steps both go by them.

#include <string>
#include <string_view>

#include "platform/dates.h"

namespace qarn::realtime {

/// The date caption of the clock labels: "yyyy年mm月dd日".
std::string clockdatetext(platform::DateTime moment);

/// The previous clock text begins with the "hh:nn" from and the current one with to.
bool fixedchange(std::string_view previous, std::string_view current, std::string_view from, std::string_view to);
/// The last digit of the minute moved on by one (9 to 0 included): once a minute.
bool minutestep(std::string_view previous, std::string_view current);
/// The same, only when the minute becomes even: once every two minutes.
bool evenminutestep(std::string_view previous, std::string_view current);
/// Hours x 3600 + minutes x 60 + seconds of the moment's clock reading.
int dayseconds(platform::DateTime moment);
/// The time part of now - past written "hh:nn:ss": the gap modulo one day.
std::string elapsedtext(platform::DateTime past, platform::DateTime now);
/// The seconds of elapsedtext.
int elapsedseconds(platform::DateTime past, platform::DateTime now);

/// The countdown caption to the next bar of minutesperbar minutes at the moment:
/// "残時間：" and the seconds left as four digits, a whole bar at a bar boundary.
std::string nextbarcountdowntext(platform::DateTime moment, int minutesperbar);

/// The chart redisplay's due test with interval I: the moment's day seconds a multiple of
/// I, or more than I seconds (modulo one day) since the last.
bool reshowdue(platform::DateTime moment, platform::DateTime last, int interval);

}  // namespace qarn::realtime
