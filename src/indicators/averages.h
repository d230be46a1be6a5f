#pragma once
// Indicators built on the mean of the closes: simple and exponential averages, MACD,
// Bollinger bands, envelopes, divergences, the price ratio and the mean close inside a
// week or a month. Each takes the period(s), the offset (0 = the series' last bar,
// negative = earlier) and dflt, which comes back as a float when no value can be
// computed. A window needs all its n bars and data on its first bar; a bar without data
// later in it counts with its close 0.

#include <vector>

#include "indicators/lane_sums.h"
#include "indicators/smoothing_steps.h"

namespace qarn::indicators {

class Series;

/// Mean close of the n bars ending at the offset, rounded by averageround.
float movingaveragedaily(int n, int offset, int dflt);
float movingaveragesecond(int n, int offset, int dflt);
float movingaverageweekly(int n, int offset, int dflt);
float movingaveragemonthly(int n, int offset, int dflt);
float movingaveragesecondmonthly(int n, int offset, int dflt);
/// Mean close of the second stock rounded to 0.1.
float movingaveragesecondtenths(int n, int offset, int dflt);
/// Mean daily volume rounded to 0.001.
float volumeaveragedaily(int n, int offset, int dflt);

/// The moving average at every bar of a series, bit for bit the value at each bar's offset:
/// values[i - 1] for bar i, dflt where there is none. Closes that are whole numbers with
/// small sums take a running sum, others each window's own (window_sums.h).
std::vector<float> movingaverageseries(const Series& series, int n, int dflt);
/// The same over the chart stock's daily bars.
std::vector<float> movingaveragedailyseries(int n, int dflt);

/// Exponential average over a window of 2n bars: seeded by the mean of its first n closes
/// after the tested first bar, then n - 1 steps of weight 2 / (n + 1); averageround.
float expaveragedaily(int n, int offset, int dflt);
float expaveragesecond(int n, int offset, int dflt);
float expaverageweekly(int n, int offset, int dflt);
float expaveragemonthly(int n, int offset, int dflt);

/// The seed of expsmoothing below: the float sum of its n closes divided by n in double, as
/// windowquotient gives it.
inline float expseed(float seedsum, int n) { return windowquotient(seedsum, n); }

/// expsmoothing below from its seed's float sum, already added up, each step taken as a
/// float. The series form steps so: its windows, one at every bar, overlap one another in
/// the processor, which hides the conversions, and each window that the grid cannot take
/// (one with a bar without data, or across a binade) would be stepped twice.
template <typename CloseAt>
float expsmoothingfrom(float seedsum, CloseAt closeat, long long end, int n)
{
    return floatsmoothingsteps(expseed(seedsum, n), n, closeat, end - n + 2, end);
}

/// The exponential smoothing of those averages, unrounded, over the closes up to index end:
/// the float sum of the n closes end - 2n + 2 .. end - n + 1 divided by n in double, then
/// the n - 1 steps up to end, A = A + 2 / (n + 1) x (close - A) in double, each stored as a
/// float. A period below 1 reads no close and gives 0; n must not be 0. A caller built for
/// the fused operation says so (callerfused), and takes the steps inline. The seed's sum is
/// added in order, as the moving average's is: its adds, one instruction a close, leave room
/// for the next call's sum to start while this call's steps wait on each other, where the
/// lanes' loads into place and look at each close would cost more than the wait they save.
template <bool callerfused = false, typename CloseAt>
[[gnu::always_inline]] inline float expsmoothing(CloseAt closeat, long long end, int n)
{
    const float seedsum = closesuminorder(closeat, end - 2LL * n + 2, n);
    return smoothingsteps<callerfused>(expseed(seedsum, n), n, closeat, end - n + 2, end);
}

/// The exponential average at every bar of a series, bit for bit the value at each bar's
/// offset: values[i - 1] for bar i, dflt where there is none.
std::vector<float> expaverageseries(const Series& series, int n, int dflt);

/// Short exponential average minus the long one, not rounded.
float macddaily(int shortn, int longn, int offset, int dflt);
float macdsecond(int shortn, int longn, int offset, int dflt);
float macdmonthly(int shortn, int longn, int offset, int dflt);
float macdweekly(int shortn, int longn, int offset, int dflt);

/// Moving average + k population deviations (k < 0 for the lower band), rounded to 0.1.
float bollingerbanddaily(int n, int k, int offset, int dflt);
float bollingerbandmonthly(int n, int k, int offset, int dflt);
float bollingerbandsecond(int n, int k, int offset, int dflt);
float bollingerbandweekly(int n, int k, int offset, int dflt);
/// The two bands k deviations above and below the moving average (k > 0), each bit for bit
/// the band of k and of -k, in one call: a chart that draws both sides takes the window's
/// sums, nearly all of a band's cost, once and without a second look at its closes.
struct bandpair {
    float above;
    float below;
};
bandpair bollingerbandpairdaily(int n, int k, int offset, int dflt);
/// The band at every bar of a series, bit for bit the value at each bar's offset.
std::vector<float> bollingerbandseries(const Series& series, int n, int k, int dflt);

/// Close at the offset in percent of the close of bar displayendindex - n + 1, to 0.1.
float priceratiodaily(int n, int offset, int dflt);
float priceratiosecond(int n, int offset, int dflt);

/// (close - moving average) / moving average in percent, half away from zero to 0.1.
float madivergencedaily(int n, int offset, int dflt);
float madivergencesecond(int n, int offset, int dflt);
float madivergencemonthly(int n, int offset, int dflt);
float madivergencesecondmonthly(int n, int offset, int dflt);
float madivergenceweekly(int n, int offset, int dflt);
float madivergencesecondweekly(int n, int offset, int dflt);
/// The chart stock's divergence minus the second stock's (its average rounded to 0.1).
float madivergencerelative(int n, int offset, int dflt);

/// Moving average plus p percent of it (p < 0 for the line below), the part added
/// rounded to 0.1 by fixround.
float maenvelopedaily(int n, int p, int offset, int dflt);
float maenvelopesecond(int n, int p, int offset, int dflt);
float maenvelopeweekly(int n, int p, int offset, int dflt);
float maenvelopemonthly(int n, int p, int offset, int dflt);

/// Mean daily close inside the month (week) of the monthly (weekly) bar at the offset;
/// from offset 0 up, the newest month (week) up to newestdayindex. Leading days without
/// data are skipped; the period's last day must have data. Not rounded.
float closeaverageinmonth(int offset, int dflt);
float closeaverageinweek(int offset, int dflt);

}  // namespace qarn::indicators
