#pragma once
// A trading day runs from 09:00 into the early morning of the next calendar day (the
// evening and night sessions). These helpers put night times on the trading day they
// belong to: a time text with an early hour is counted from the previous midnight
// ("03:15" becomes "27:15"), and a timestamp maps to its session's calendar date.

#include <string>
#include <string_view>

#include "platform/dates.h"

namespace qarn::common {

/// A time text ("h:mm", "hh:mm:ss", any number of fields) with its hour raised by 24 when
/// the hour is 8 or less: "03:15" gives "27:15", "09:00" stays. Only the hour field
/// changes; a text whose first field is no number comes back unchanged.
std::string hourplus24upto8(std::string_view time);
/// The same for hours of 6 or less.
std::string hourplus24upto6(std::string_view time);
/// The same for hours of 2 or less.
std::string hourplus24upto2(std::string_view time);
/// Undoes the shift: the hour lowered by 24 when it is 24 or more ("27:15" gives "3:15").
std::string hourminus24from24(std::string_view time);

/// The session's calendar date (at midnight) of a timestamp; hours 0 to 8 belong to the
/// previous day. 0 (no time) gives 0.
platform::DateTime sessiondatebefore9(platform::DateTime timestamp);
/// The same with hours 0 to 5.
platform::DateTime sessiondatebefore6(platform::DateTime timestamp);
/// The same with times before 06:00 (hours 0 to 5).
platform::DateTime sessiondatebefore0600(platform::DateTime timestamp);

/// The time of day as a day fraction, plus 1 for hours 0 to 5, so that night times sort
/// after the evening. 0 gives 0.
platform::DateTime timeofdayplus1before6(platform::DateTime timestamp);

/// The seconds of a timestamp's clock reading, hours 0 to 6 counted as 24 to 30: 01:02:03
/// gives 90123, 06:30:00 gives 109800, 09:00:00 gives 32400, and 0 (midnight) 86400.
int secondsplus24upto6(platform::DateTime timestamp);

/// Where a trading day is kept: the daily block file (100 days each) and the slot in it.
struct BlockSlot {
    int blockfile = 0;
    int slot = 0;
    friend bool operator==(const BlockSlot&, const BlockSlot&) = default;
};

/// The block file and slot (1 to 100) of a day index counted from day 1 of the first
/// block file, given the stock master's firstblockfile.
BlockSlot dayindextoblock(int dayindex, int firstblockfile);

}  // namespace qarn::common
