#pragma once
// The kagi line over the n closes ending at a series' display end plus the offset: it
// turns only when the close moves r percent or more against its direction. Measured as
// (X / close - 1) * 100: a fall counts from r up, a rise from -r down. The builder fills
// the caller's line array, rows 1 .. n (grown to n rows when it is shorter), with one line
// value per bar; bars without data leave dflt in their cell.

#include "platform/table.h"

namespace qarn::indicators {

/// Number of reversals of the line (0 when the window reaches before bar 1).
int kagiturncountdaily(int n, int r, int offset, platform::Table<float>& line, int dflt);
int kagiturncountmonthly(int n, int r, int offset, platform::Table<float>& line, int dflt);
int kagiturncountsecond(int n, int r, int offset, platform::Table<float>& line, int dflt);

/// The turning value k reversals back from the last (k = 0 the last), or dflt.
float kagivaluedaily(int n, int r, int k, int offset, platform::Table<float>& line, int dflt);
float kagivaluemonthly(int n, int r, int k, int offset, platform::Table<float>& line, int dflt);
float kagivaluesecond(int n, int r, int k, int offset, platform::Table<float>& line, int dflt);

}  // namespace qarn::indicators
