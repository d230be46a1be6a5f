#pragma once
// The gap check of the Nikkei 225 mini futures' recorded ticks: every tick that came a
// minute or more after the tick before it, except after the session breaks (a previous
// tick at 15:09, 15:10, 15:15, 05:54, 05:55 or 06:00), is copied into a report, and the
// ticks from the target day on are counted.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dates.h"

namespace qarn::realtime {

/// The code whose ticks are checked.
inline constexpr std::int32_t tickcheckcode = 1005;

/// Checks the tick file from the target day on and writes the report: the flagged lines
/// as they stand, then "対象日（yyyy/mm/dd）以降のＴＩＣＫ数は n です。". Lines whose first
/// two fields are not a date and a time of day, and ticks dated before the target day, are
/// passed over. `onflagged` runs at every gap (events let through). A missing tick file
/// ends the check without a report; the message of a report that could not be written.
std::optional<std::string> tickcountcheck(const std::string& tickpath, const std::string& reportpath,
                                          platform::DateTime targetday, const std::function<void()>& onflagged);

/// The check of tickfilefolder() + "tick1005.csv" from the chart stock's newest daily bar
/// on, into appfolder + "tick/tickcheck_yyyymmdd.txt"; nothing when the tick file is missing.
std::optional<std::string> tickcheckrun(const std::function<void()>& onflagged);

}  // namespace qarn::realtime
