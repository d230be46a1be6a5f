#pragma once
// The trend-line files: qarn.lin (daily lines) and qarnt.lin (minute-chart lines), one
// 320-byte record of ten 32-byte lines per stock at its data slot, oldest line first.

#include "store/price_tables.h"

namespace qarn::store {

/// The chart stock's daily and minute-chart trend lines (qarn.lin, qarnt.lin).
void trendlineload(int dataslot);
/// The second stock's daily trend lines (qarn.lin).
void trendlineloadsecond(int dataslot);

/// Writes the chart stock's daily lines (dailytrendlines up to dailytrendlinecount) into
/// its record of qarn.lin: the ten newest at most, the rest of the record empty, so a
/// count of 0 clears the stock's lines. Throws FileError when the file cannot be written.
void trendlinesave(int dataslot);
/// The same for the second stock's daily lines.
void trendlinesave2(int dataslot);
/// The same for the chart stock's minute-chart lines, into qarnt.lin.
void timetrendlinesave(int dataslot);

}  // namespace qarn::store
