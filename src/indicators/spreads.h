#pragma once
// The spread of a day is the chart stock's close minus the second stock's close on the same
// trading day (the two daily series share one day axis). These give the mean spread of the
// n days ending offset days before the newest (0 the newest, negative earlier) and a band
// around it at k population standard deviations, for the spread words and the spread
// chart's average and bands.
//
// Both round to a tenth by Fix((100 x + 5) / 10) / 10: half up for a positive value; a
// negative value comes out 0.1 higher unless 10 x + 0.5 is whole (-2.25 gives -2.2,
// -2.375 gives -2.3). The band rounds the average first, so k = 0 rounds it twice.
//
// Without a value they return 0 with ok false: fewer than n days up to the offset, a window
// reaching past the newest day, n below 1, or the window's first day without data in
// either stock. Days without data later in the window enter with their stored close 0.

#include <optional>

namespace qarn::indicators {

/// The mean spread, rounded to 0.1. Spreads 2.0 and 2.5 give 2.3.
float spreadaverage(int n, int offset, bool& ok);
/// The rounded mean plus k standard deviations of the spreads about it, rounded to 0.1.
/// Spreads 2.0 and 2.5 with k = 1 give 2.6.
float spreadstandarddeviation(int n, int k, int offset, bool& ok);

/// A window's rounded mean spread and the population standard deviation of its spreads
/// about that mean, for a caller that wants several bands of one window; none when the
/// window has no value (as above).
struct spreadmoments {
    float mean = 0;
    double deviation = 0;
};
std::optional<spreadmoments> spreadmomentsof(int n, int offset);
/// The band k standard deviations from the mean, rounded to 0.1: spreadstandarddeviation
/// of the same window.
float spreadband(const spreadmoments& moments, int k);

}  // namespace qarn::indicators
