#pragma once
// The weekday's name as the date format "aaaa" writes it.

#include <string>

#include "platform/dates.h"

namespace qarn::common {

/// "日曜日" ... "土曜日".
std::string weekdayname(platform::DateTime value);

}  // namespace qarn::common
