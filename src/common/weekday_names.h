#pragma once
// The weekday's names from the program's own Japanese table, whatever the locale: the
// one-character name the calendar heads its columns with, and the full name the date
// format "aaaa" writes.

#include <string>
#include <string_view>

#include "platform/dates.h"

namespace qarn::common {

/// "日" for weekday 1 (Sunday) ... "土" for 7 (Saturday).
std::string_view weekdayshortname(int weekday);

/// "日曜日" ... "土曜日".
std::string weekdayname(platform::DateTime value);

}  // namespace qarn::common
