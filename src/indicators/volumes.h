#pragma once
// Volume totals and shares. A bar counts towards a total only when its volume is neither
// -1 (no data) nor 0. Each takes the period(s), the offset and dflt.

namespace qarn::indicators {

/// Total volume of the n bars ending at the offset; 0 for n below 1. Not rounded.
float volumesumdaily(int n, int offset, int dflt);
float volumesumsecond(int n, int offset, int dflt);
float volumesummonthly(int n, int offset, int dflt);
float volumesumweekly(int n, int offset, int dflt);

/// Volume of the offset bar in percent of its window's total, rounded to 0.01. A window
/// without volume gives dflt (monthly and weekly: 0).
float volumesharedaily(int n, int offset, int dflt);
float volumesharesecond(int n, int offset, int dflt);
float volumesharemonthly(int n, int offset, int dflt);
float volumeshareweekly(int n, int offset, int dflt);

/// Sum of the shares at the m offsets offset, offset - 1, ...; missing shares are left
/// out; dflt when all are missing (monthly and weekly: 0). The daily and second-stock forms
/// need n + m bars up to the offset and data on the bar before the earliest window, the
/// monthly and weekly forms only n + m bars.
float volumesharesumdaily(int n, int m, int offset, int dflt);
float volumesharesumsecond(int n, int m, int offset, int dflt);
float volumesharesummonthly(int n, int m, int offset, int dflt);
float volumesharesumweekly(int n, int m, int offset, int dflt);

/// Largest (smallest) n-bar total at the m offsets offset, offset - 1, ...
float volumesummaxdaily(int n, int m, int offset, int dflt);
float volumesummaxsecond(int n, int m, int offset, int dflt);
float volumesummaxmonthly(int n, int m, int offset, int dflt);
float volumesummaxweekly(int n, int m, int offset, int dflt);
float volumesummindaily(int n, int m, int offset, int dflt);
float volumesumminsecond(int n, int m, int offset, int dflt);
float volumesumminmonthly(int n, int m, int offset, int dflt);
float volumesumminweekly(int n, int m, int offset, int dflt);
/// Largest (smallest) of the k daily volume-share sums volumesharesumdaily(n, m) at the
/// offsets offset, offset - 1, .., offset - k + 1, sums equal to dflt left out; dflt when
/// none is left (k below 1 included), when the k windows do not fit between bar 1 and the
/// newest bar, or when the bar before the earliest window has no data.
float volumesharesummaxdaily(int n, int m, int k, int offset, int dflt);
float volumesharesummindaily(int n, int m, int k, int offset, int dflt);

}  // namespace qarn::indicators
