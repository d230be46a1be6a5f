#pragma once
// The day files that the quote window leaves at closing for the futures and rate codes
// 1005 .. 1009, 1061, 1062 and 1073: <code>TodayData.txt with the day's bar and, when it
// closes in the evening, <code>TodayEveningData.txt with the values the board shows. One
// line each, "date,open,high,low,close,volume", every file replaced whole.

#include <cstdint>
#include <string>

namespace qarn::realtime {

/// The files of one code from its first board row; nothing for a code without a row.
/// `session` 0 is the day session, any other value the evening. `shownclock` is the
/// window's clock as shown (date and time joined by a blank); when it is no date-time
/// the current one is taken. A file that cannot be written is noted in the retry trace.
void todaydatawrite(std::int32_t code, int session, const std::string& shownclock);
/// The files of every code, in code order, as the window closes.
void todaydatawriteall(int session, const std::string& shownclock);

}  // namespace qarn::realtime
