#include "common/session_time.h"

#include "common/text_split.h"
#include "platform/numbers.h"

namespace qarn::common {

namespace {

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// The time text with its hour field replaced by shift(hour) when test(hour) holds. The
// hour is the first field rounded to a whole number; the other fields keep their text.
template <typename Test>
std::string shiftHour(std::string_view time, Test test, double shift)
{
    // A time as the clock writes it, "hh:mm:ss", is shifted without splitting it: its
    // hour is its first two digits, and what follows them is kept as it stands.
    if (time.size() >= 2 && isdigit(time[0]) && isdigit(time[1]) && (time.size() == 2 || time[2] == ':')) {
        const double hour = (time[0] - '0') * 10 + (time[1] - '0');
        return test(hour) ? platform::formatNumber(hour + shift) + std::string(time.substr(2)) : std::string(time);
    }
    TextParts fields;
    int count = textsplit(time, ":", fields);
    auto hour = platform::parseNumber(fields[1]);
    if (!hour) {
        return std::string(time);
    }
    double whole = platform::roundHalfEven(*hour);
    if (!test(whole)) {
        return std::string(time);
    }
    std::string result = platform::formatNumber(whole + shift);
    for (int i = 2; i <= count; ++i) {
        result += ":" + fields[i];
    }
    return result;
}

std::string hourplus24upto(std::string_view time, int limit)
{
    return shiftHour(time, [limit](double hour) { return hour <= limit; }, 24);
}

// Timestamps whose hour is lastHour or less count to the previous calendar day.
platform::DateTime sessionDate(platform::DateTime timestamp, int lastHour)
{
    if (timestamp == 0) {
        return 0;
    }
    if (platform::timeOfDay(timestamp).hour <= lastHour) {
        timestamp -= 1;
    }
    return platform::dateOnly(timestamp);
}

}  // namespace

std::string hourplus24upto8(std::string_view time) { return hourplus24upto(time, 8); }
std::string hourplus24upto6(std::string_view time) { return hourplus24upto(time, 6); }
std::string hourplus24upto2(std::string_view time) { return hourplus24upto(time, 2); }

std::string hourminus24from24(std::string_view time)
{
    return shiftHour(time, [](double hour) { return hour >= 24; }, -24);
}

platform::DateTime sessiondatebefore9(platform::DateTime timestamp) { return sessionDate(timestamp, 8); }
platform::DateTime sessiondatebefore6(platform::DateTime timestamp) { return sessionDate(timestamp, 5); }
platform::DateTime sessiondatebefore0600(platform::DateTime timestamp) { return sessionDate(timestamp, 5); }

platform::DateTime timeofdayplus1before6(platform::DateTime timestamp)
{
    if (timestamp == 0) {
        return 0;
    }
    platform::TimeOfDay time = platform::timeOfDay(timestamp);
    platform::DateTime fraction = platform::timeSerial(time.hour, time.minute, time.second);
    return time.hour <= 5 ? fraction + 1 : fraction;
}

int secondsplus24upto6(platform::DateTime timestamp)
{
    const platform::TimeOfDay clock = platform::timeOfDay(timestamp);
    const int hour = clock.hour <= 6 ? clock.hour + 24 : clock.hour;
    return hour * 3600 + clock.minute * 60 + clock.second;
}

BlockSlot dayindextoblock(int dayindex, int firstblockfile)
{
    int day = (firstblockfile - 1) * 100 + dayindex;
    int blockfile = static_cast<int>(platform::intFloor((day - 1) / 100.0)) + 1;
    return {blockfile, day - (blockfile - 1) * 100};
}

}  // namespace qarn::common
