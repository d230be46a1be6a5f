/*
 * Turns clock readings into captions, gaps and yes-or-no tests without keeping any state: callers
 * bring both the earlier and the present reading. The step tests compare clock texts, and the
 * countdown and the due test work on seconds of the day.
 */
#include "realtime/board/feed_clock.h"

#include "platform/numbers.h"

namespace qarn::realtime {
namespace {

bool digitstep(std::string_view previous, std::string_view current, bool evenonly)
{
    // Index 4 is the last digit of "hh:nn"; an empty or shorter text is no step.
    if (previous.size() < 5 || current.size() < 5) {
        return false;
    }
    const char p = previous[4];
    const char n = current[4];
    if (p < '0' || p > '9') {
        return false;
    }
    // Only the last digit counts: 08:19 to 08:20 gives 9 to 0, a step and even; 08:19 to 08:21 is
    // none.
    const int next = (p - '0' + 1) % 10;
    if (n != static_cast<char>('0' + next)) {
        return false;
    }
    return !evenonly || next % 2 == 0;
}

}  // namespace

std::string clockdatetext(platform::DateTime moment)
{
    const platform::CalendarDate d = platform::calendarDate(moment);
    return platform::formatPattern(d.year, "0000") + "年" + platform::formatPattern(d.month, "00") + "月" +
           platform::formatPattern(d.day, "00") + "日";
}

bool fixedchange(std::string_view previous, std::string_view current, std::string_view from, std::string_view to)
{
    return previous.substr(0, 5) == from && current.substr(0, 5) == to;
}

bool minutestep(std::string_view previous, std::string_view current) { return digitstep(previous, current, false); }

bool evenminutestep(std::string_view previous, std::string_view current) { return digitstep(previous, current, true); }

int dayseconds(platform::DateTime moment)
{
    const platform::TimeOfDay t = platform::timeOfDay(moment);
    return t.hour * 3600 + t.minute * 60 + t.second;
}

std::string elapsedtext(platform::DateTime past, platform::DateTime now) { return platform::formatTime(now - past); }

int elapsedseconds(platform::DateTime past, platform::DateTime now)
{
    const platform::TimeOfDay t = platform::timeOfDay(now - past);
    return t.hour * 3600 + t.minute * 60 + t.second;
}

std::string nextbarcountdowntext(platform::DateTime moment, int minutesperbar)
{
    const int whole = minutesperbar * 60;
    // At 09:07:30 with 5-minute bars, 32850 % 300 = 150 seconds are left; the test avoids a modulo
    // by 0.
    const int left = whole > 0 ? whole - dayseconds(moment) % whole : 0;
    return "残時間：" + platform::formatPattern(left, "0000");
}

bool reshowdue(platform::DateTime moment, platform::DateTime last, int interval)
{
    // With interval 60, a timer that misses 09:01:00 is still due at 09:01:01, 61 seconds after
    // 09:00:00.
    return interval > 0 && (dayseconds(moment) % interval == 0 || elapsedseconds(last, moment) > interval);
}

}  // namespace qarn::realtime
