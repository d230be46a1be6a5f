#pragma once
// The one-minute slot of a clock time in a minute-bar day file: slot 1 is 09:00 and slot k
// begins k - 1 minutes later, 1440 slots through 08:59 of the next morning, with hours
// after midnight written 24 to 32.

#include <cstdint>
#include <string>
#include <string_view>

namespace qarn::realtime {

/// The slot of "h:nn" or "hh:nn" (optionally ":ss", seconds ignored) as a text, or an empty
/// text: when skip is -1, the text has no ":", the hour is below 8 or above 32, or the slot
/// falls outside 1 .. 1440. Any minute of the 8 o'clock hour is slot 1.
/// 09:00 gives "1", 16:30 "451", 24:00 "901", 32:59 "1440", 03:15 "" (not raised by 24).
std::string timetominuteslot(std::string_view time, std::int16_t skip = 0);

}  // namespace qarn::realtime
