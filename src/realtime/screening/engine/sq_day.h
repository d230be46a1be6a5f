#pragma once
// The day before a quarterly special quotation: the formula word 分足ＳＱ売買最終日 is 1 on
// the calendar day before the second Friday of March, June, September and December, from
// the morning up to and including 15:15.

#include <cstdint>

#include "platform/dates.h"

namespace qarn::realtime {

/// 1 or 0 for the moment.
std::int16_t sqlastdayvalue(platform::DateTime moment);

/// Sets the screening context's sqlastday for the moment of a pass.
void sqlastdaycheck(const platform::DateTime& moment);

}  // namespace qarn::realtime
