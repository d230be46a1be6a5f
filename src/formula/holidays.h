#pragma once
// The business-day test of the date word 年月日: "Holiday.txt" in the application folder
// lists non-business days, one date per line (code page 932; lines that read as no date
// are passed over). The file's dates are kept and read again only when its modification
// time or size changes, so an evaluation reads no file; a missing file lists nothing.

#include "platform/dates.h"

namespace qarn::formula {

/// 0 when the date (a whole day) is listed in Holiday.txt, 1 otherwise.
double holidaylookup(platform::DateTime date);

}  // namespace qarn::formula
