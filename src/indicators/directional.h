#pragma once
// Directional movement as plain sums over a window (not smoothed): +DI and -DI are the
// sums of the up (down) moves of the n bars ending at the offset over the sum of their
// true ranges, in percent; ADX is the mean over m offsets of |+DI - -DI| / (+DI + -DI),
// in percent. The window needs data on the bar before it. Not rounded.

namespace qarn::indicators {

float pdidaily(int n, int offset, int dflt);
float pdimonthly(int n, int offset, int dflt);
float pdisecond(int n, int offset, int dflt);
float mdidaily(int n, int offset, int dflt);
float mdimonthly(int n, int offset, int dflt);
float mdisecond(int n, int offset, int dflt);
float pdiweekly(int n, int offset, int dflt);
float mdiweekly(int n, int offset, int dflt);
/// A +DI or -DI equal to dflt counts as missing and gives dflt.
float adxdaily(int m, int n, int offset, int dflt);
float adxmonthly(int m, int n, int offset, int dflt);
float adxsecond(int m, int n, int offset, int dflt);
float adxweekly(int m, int n, int offset, int dflt);

}  // namespace qarn::indicators
