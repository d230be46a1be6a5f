#pragma once
// Counts and sums over the rising and falling bars of the n bars ending at the offset.
// A bar rises when its close is above the compared price: the previous close (mode 0) or,
// in open mode (any other mode), its own open. Unchanged bars are carried: counted, or
// their volume added, with the next bar that moves in the measured direction; a carry
// still open at the end is dropped. The window needs the bar before it in both modes;
// n below 1 gives 0. Results are not rounded.

namespace qarn::indicators {

/// Volume on rising (falling) bars, close mode; bars with volume -1 or 0 are passed over.
float upbarvolumesumdaily(int n, int offset, int dflt);
float upbarvolumesumsecond(int n, int offset, int dflt);
float upbarvolumesummonthly(int n, int offset, int dflt);
float downbarvolumesumdaily(int n, int offset, int dflt);
float downbarvolumesumsecond(int n, int offset, int dflt);
float downbarvolumesummonthly(int n, int offset, int dflt);
float upbarvolumesumweekly(int n, int offset, int dflt);
float downbarvolumesumweekly(int n, int offset, int dflt);

/// Total of the rises (falls); the monthly and weekly forms pass over bars with volume -1 or 0,
/// the second-stock forms compare with the previous close only.
float upbarrisesumdaily(int n, int offset, int mode, int dflt);
float upbarrisesumsecond(int n, int offset, int dflt);
float upbarrisesummonthly(int n, int offset, int mode, int dflt);
float downbarfallsumdaily(int n, int offset, int mode, int dflt);
float downbarfallsumsecond(int n, int offset, int dflt);
float downbarfallsummonthly(int n, int offset, int mode, int dflt);
float upbarrisesumweekly(int n, int offset, int mode, int dflt);
float downbarfallsumweekly(int n, int offset, int mode, int dflt);

/// Number of rising (falling) bars; the monthly and weekly forms carry bars with volume -1
/// or 0 as unchanged.
float upbarcountdaily(int n, int offset, int mode, int dflt);
float upbarcountsecond(int n, int offset, int mode, int dflt);
float upbarcountmonthly(int n, int offset, int mode, int dflt);
float downbarcountdaily(int n, int offset, int mode, int dflt);
float downbarcountsecond(int n, int offset, int mode, int dflt);
float downbarcountmonthly(int n, int offset, int mode, int dflt);
float upbarcountweekly(int n, int offset, int mode, int dflt);
float downbarcountweekly(int n, int offset, int mode, int dflt);

}  // namespace qarn::indicators
