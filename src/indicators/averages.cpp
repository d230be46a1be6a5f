#include "indicators/averages.h"

#include "indicators/rounding.h"
#include "indicators/fused_multiply_add.h"
#include "indicators/lane_sums.h"
#include "indicators/series.h"
#include "indicators/square_sums.h"
#include "indicators/window_sums.h"
#include "store/stock_lookup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <optional>

namespace qarn::indicators {

namespace {

/// The bars of the full window of n bars at the offset when its first bar has data: the
/// window a mean is taken over; empty otherwise.
[[gnu::always_inline]] inline std::span<const store::dailybar> meanwindow(const Series& series, int n, int offset)
{
    const std::span<const store::dailybar> window = series.fullwindowbars(n, offset);
    return !window.empty() && !window.front().empty() ? window : std::span<const store::dailybar>{};
}

/// The closes (or another field) of a window, read by index from its first bar.
template <float store::dailybar::*field = &store::dailybar::close>
[[gnu::always_inline]] inline auto closesin(std::span<const store::dailybar> window)
{
    return [bars = window.data()](long long i) { return bars[i].*field; };
}

/// Mean of the closes (or another field) of a window: their float sum added in order,
/// divided in double as windowquotient gives it. Returned as a plain float, not an optional,
/// since the mean is on the critical path of every average. The sum is not taken in lanes:
/// the average's calls, each of a few dozen instructions, overlap one another in the
/// processor, and the lanes' loads into place and look at each close would cost more than
/// the wait on the adds they save.
template <float store::dailybar::*field = &store::dailybar::close>
[[gnu::always_inline]] inline float windowmean(std::span<const store::dailybar> window)
{
    const auto size = static_cast<long long>(window.size());
    return windowquotient(closesuminorder(closesin<field>(window), 0, size), size);
}

/// The mean and the deviation of the window a Bollinger band was last taken over on this
/// thread, with its closes in groups of four: the other bands of the same window (its two
/// sides, or several widths, as a chart's readouts and a formula ask for them) take them
/// without the window's two sums, which are nearly all of a band's cost, where every close
/// is as it was. A window of fewer closes or more than the lanes take is not kept.
struct bandwindow {
    const store::dailybar* first = nullptr;
    std::size_t size = 0;
    fourcloses closes[mostlaned / 4] = {};
    float average = 0;
    float sigma = 0;
};

thread_local bandwindow lastbandwindow;

/// True when window is the kept one, its closes as they were, bit for bit.
[[gnu::always_inline]] inline bool keptwindow(const bandwindow& kept, std::span<const store::dailybar> window)
{
    if (window.data() != kept.first || window.size() != kept.size) {
        return false;
    }
    fourclosebits changed = {};
    groupsoffour(closesin(window), 0, static_cast<long long>(window.size()),
                 [&](std::size_t group, fourcloses four, std::uint32_t) {
                     changed |= std::bit_cast<fourclosebits>(four) ^ std::bit_cast<fourclosebits>(kept.closes[group]);
                 });
    using halves = std::uint64_t __attribute__((vector_size(16)));
    const halves apart = std::bit_cast<halves>(changed);
    return (apart[0] | apart[1]) == 0;
}

/// Calls meanat(end, mean) for each 0-based end whose window of n bars lies in bars and
/// has data on its first bar, mean as windowmean() gives it; n must be at least 1.
template <typename MeanAt>
void windowmeans(std::span<const store::dailybar> bars, int n, MeanAt meanat)
{
    const std::vector<float> sums = closewindowsums(bars, n);
    const auto width = static_cast<std::size_t>(n);
    for (std::size_t end = width - 1; end < bars.size(); ++end) {
        if (!bars[end + 1 - width].empty()) {
            meanat(end, static_cast<float>(static_cast<double>(sums[end]) / n));
        }
    }
}

[[gnu::always_inline]] inline float movingaverage(const Series& series, int n, int offset, int dflt)
{
    const std::span<const store::dailybar> window = meanwindow(series, n, offset);
    return window.empty() ? static_cast<float>(dflt) : averageround(windowmean(window));
}

/// The exponential average over the window of 2n bars at the offset, whose first bar has
/// data; for a caller built for the fused operation (callerfused), its steps inline.
template <bool callerfused>
[[gnu::always_inline]] inline float expaverageby(const Series& series, int n, int offset, int dflt)
{
    const std::span<const store::dailybar> window = meanwindow(series, 2 * n, offset);
    if (window.empty()) {
        return static_cast<float>(dflt);
    }
    const store::dailybar* bars = window.data();
    const float average = expsmoothing<callerfused>([bars](long long i) { return bars[i].close; }, 2LL * n - 1, n);
    return averageround(average);
}

// The average built whole for a processor with a fused multiply-add, so that its steps take
// it without a call.
QARN_FUSED_MULTIPLY_ADD float fusedexpaverage(const Series& series, int n, int offset, int dflt)
{
    return expaverageby<true>(series, n, offset, dflt);
}

float expaverage(const Series& series, int n, int offset, int dflt)
{
    return fusedmultiplyadd ? fusedexpaverage(series, n, offset, dflt) : expaverageby<false>(series, n, offset, dflt);
}

float macd(const Series& series, int shortn, int longn, int offset, int dflt)
{
    float missing = static_cast<float>(dflt);
    float a = expaverage(series, shortn, offset, dflt);
    if (a == missing) {
        return missing;
    }
    float b = expaverage(series, longn, offset, dflt);
    if (b == missing) {
        return missing;
    }
    return a - b;
}

/// The square root of a mean of squares, which is never below zero: where the processor's
/// own instruction can be named, through it alone, without the library call that std::sqrt
/// keeps beside it for an operand below zero (to set errno), which would cost the band its
/// registers' saving around it. The same root, correctly rounded, either way.
[[gnu::always_inline]] inline double rootofsquares(double meansquare)
{
#if defined(__SSE2__)
    using twodoubles = double __attribute__((vector_size(16)));
    return __builtin_ia32_sqrtsd(twodoubles{meansquare, 0})[0];
#else
    return std::sqrt(meansquare);
#endif
}

/// The population deviation of the window's closes from its rounded average, as a float;
/// whole as squaresum takes it.
template <bool fused>
[[gnu::always_inline]] inline float deviationof(std::span<const store::dailybar> window, float average, bool whole)
{
    const float squares = squaresum<fused>(window, average, whole);
    return static_cast<float>(rootofsquares(static_cast<double>(squares) / static_cast<double>(window.size())));
}

/// The band k deviations from the rounded average, rounded to 0.1.
[[gnu::always_inline]] inline float bandat(float average, float sigma, int k)
{
    return fixround(static_cast<float>(average + static_cast<double>(k) * sigma), 1);
}

/// A band's centre and width: the window's rounded average and deviation.
struct bandcentre {
    float average;
    float sigma;
};

/// The centre of a window of any size, not kept.
[[gnu::always_inline]] inline bandcentre bandcentreof(std::span<const store::dailybar> window)
{
    const float average = averageround(windowmean(window));
    return {average, deviationof<false>(window, average, false)};
}

/// Keeps the window's centre in kept and returns it.
[[gnu::always_inline]] inline bandcentre keepcentre(std::span<const store::dailybar> window, bandwindow& kept,
                                                    bandcentre centre)
{
    kept.first = window.data();
    kept.size = window.size();
    kept.average = centre.average;
    kept.sigma = centre.sigma;
    return centre;
}

/// The float sum of the window's closes (fewestlaned to mostlaned of them), its closes kept
/// in kept as they are read.
[[gnu::always_inline]] inline closesum closesumkeptin(std::span<const store::dailybar> window, bandwindow& kept)
{
    return closesumkept(closesin(window), 0, static_cast<long long>(window.size()),
                        [&kept](std::size_t group, fourcloses four) { kept.closes[group] = four; });
}

/// The centre of a window of fewestlaned to mostlaned bars, kept in kept with its closes.
/// The deviation is taken and kept even beside an average that is the caller's default:
/// another call's default may differ.
[[gnu::always_inline]] inline bandcentre keptbandcentre(std::span<const store::dailybar> window, bandwindow& kept)
{
    const closesum sum = closesumkeptin(window, kept);
    const float average = averageround(windowquotient(sum.sum, static_cast<long long>(window.size())));
    return keepcentre(window, kept, {average, deviationof<false>(window, average, sum.whole)});
}

/// True for a window the lanes take, which is kept.
[[gnu::always_inline]] inline bool keeps(std::span<const store::dailybar> window)
{
    const auto size = static_cast<long long>(window.size());
    return size >= fewestlaned && size <= mostlaned;
}

[[gnu::always_inline]] inline bandcentre newbandcentre(std::span<const store::dailybar> window)
{
    return keeps(window) ? keptbandcentre(window, lastbandwindow) : bandcentreof(window);
}

/// The band k deviations from a centre, or missing where its average is that default.
[[gnu::always_inline]] inline float bandfrom(bandcentre centre, int k, float missing)
{
    return centre.average == missing ? missing : bandat(centre.average, centre.sigma, k);
}

/// What a call takes from a window's centre: the one band k deviations from it...
struct onesideof {
    using bands = float;
    static float from(bandcentre centre, int k, float missing) { return bandfrom(centre, k, missing); }
    static float none(float missing) { return missing; }
};

/// ...or the pair k deviations above and below it.
struct bothsidesof {
    using bands = bandpair;
    static bandpair from(bandcentre centre, int k, float missing)
    {
        return {bandfrom(centre, k, missing), bandfrom(centre, -k, missing)};
    }
    static bandpair none(float missing) { return {missing, missing}; }
};

// The band of a window that is not the kept one, out of line, so that the kept one's band
// takes none of its registers.
template <typename Sides>
[[gnu::noinline]] typename Sides::bands unfusednewband(std::span<const store::dailybar> window, int k, float missing)
{
    return Sides::from(newbandcentre(window), k, missing);
}

// The same, built whole for a processor with a fused multiply-add, so that its squares take
// it, for a window that is kept and whose average the rounding's shortcut gives; any other
// is handed to the band above, which gives the same values. So this band calls nothing but
// in its last step, and keeps nothing in the registers a call leaves, which would cost it
// their saving and restoring at every call.
template <typename Sides>
[[gnu::noinline]] QARN_FUSED_MULTIPLY_ADD typename Sides::bands fusednewband(std::span<const store::dailybar> window,
                                                                             int k, float missing)
{
    if (!keeps(window)) {
        return unfusednewband<Sides>(window, k, missing);
    }
    bandwindow& kept = lastbandwindow;
    const closesum sum = closesumkeptin(window, kept);
    bool indoubles = false;  // a mean the rounding's shortcut leaves to its double steps
    const float average = averageroundelse(windowquotient(sum.sum, static_cast<long long>(window.size())),
                                           [&indoubles](float) {
                                               indoubles = true;
                                               return 0.0F;
                                           });
    if (indoubles) {
        return unfusednewband<Sides>(window, k, missing);
    }
    return Sides::from(keepcentre(window, kept, {average, deviationof<true>(window, average, sum.whole)}), k,
                       missing);
}

/// The band (or both sides) of the window at the offset: the kept window's centre where the
/// window is the kept one, its closes as they were, so that this call takes no more than
/// that look and the band's own steps; the window's own centre otherwise.
template <bool fused, typename Sides>
[[gnu::always_inline]] inline typename Sides::bands bollingerbandby(Series series, int n, int k, int offset, int dflt)
{
    const auto missing = static_cast<float>(dflt);
    const std::span<const store::dailybar> window = meanwindow(series, n, offset);
    if (window.empty()) {
        return Sides::none(missing);
    }
    const bandwindow& kept = lastbandwindow;
    if (keptwindow(kept, window)) {
        return Sides::from({kept.average, kept.sigma}, k, missing);
    }
    return fused ? fusednewband<Sides>(window, k, missing) : unfusednewband<Sides>(window, k, missing);
}

// The band on the series seriesof() gives, built for a processor with a fused multiply-add,
// whose centre is built for it. The series is made inside, so that the call hands on no more
// than the band's own arguments.
template <Series (*seriesof)(), typename Sides = onesideof>
QARN_FUSED_MULTIPLY_ADD typename Sides::bands fusedbollingerband(int n, int k, int offset, int dflt)
{
    return bollingerbandby<true, Sides>(seriesof(), n, k, offset, dflt);
}

template <Series (*seriesof)(), typename Sides = onesideof>
typename Sides::bands bollingerband(int n, int k, int offset, int dflt)
{
    return fusedmultiplyadd ? fusedbollingerband<seriesof, Sides>(n, k, offset, dflt)
                            : bollingerbandby<false, Sides>(seriesof(), n, k, offset, dflt);
}

float priceratio(const Series& series, int n, int offset, int dflt)
{
    long long end = static_cast<long long>(series.last()) + offset;
    long long base = static_cast<long long>(store::displayendindex) - n + 1;
    if (!series.contains(end) || !series.hasdata(end) || !series.contains(base) || !series.hasdata(base) ||
        series.close(base) == 0) {
        return static_cast<float>(dflt);
    }
    auto ratio = static_cast<float>(static_cast<double>(series.close(end)) / series.close(base) * 100);
    return fixround(ratio, 1);
}

/// Percent by which a close lies above an average (below when negative), as a float.
float percentabove(float close, float average)
{
    return static_cast<float>((static_cast<double>(close) - average) / average * 100);
}

float madivergence(const Series& series, int n, int offset, int dflt)
{
    float average = movingaverage(series, n, offset, nodefault);
    if (average == novalue || average == 0) {
        return static_cast<float>(dflt);
    }
    float close = series.close(series.last() + offset);
    return fixroundsigned(percentabove(close, average), 1);
}

float maenvelope(const Series& series, int n, int p, int offset, int dflt)
{
    float average = movingaverage(series, n, offset, nodefault);
    if (average == novalue) {
        return static_cast<float>(dflt);
    }
    float added = fixround(static_cast<double>(p) * average / 100, 1);
    return static_cast<float>(static_cast<double>(average) + added);
}

/// Index in dailybars of the day that dates bar index of a weekly or monthly series.
std::optional<long long> dayofbar(const Series& periods, long long index)
{
    int day = store::dailydateindex(periods[index].date);
    return day == -999 ? std::nullopt : std::optional<long long>(day);
}

float closeaverageinperiod(const Series& periods, int offset, int dflt)
{
    float missing = static_cast<float>(dflt);
    Series days = dailyseries();
    std::optional<long long> first;
    std::optional<long long> last;
    if (offset < 0) {
        long long bar = static_cast<long long>(periods.last()) + offset;
        if (bar < 1) {
            return missing;
        }
        first = dayofbar(periods, bar);
        last = dayofbar(periods, bar + 1);
        if (last) {
            *last -= 1;
        }
    } else if (periods.last() >= 1) {
        first = dayofbar(periods, periods.last());
        last = days.last();
    }
    if (!first || !last) {
        return missing;
    }
    long long from = *first;
    while (from <= *last && !days.hasdata(from)) {
        ++from;
    }
    if (from > *last || !days.hasdata(*last)) {
        return missing;
    }
    double sum = 0;
    for (long long i = from; i <= *last; ++i) {
        sum += days.close(i);
    }
    return static_cast<float>(sum / static_cast<double>(*last - from + 1));
}

}  // namespace

float movingaveragedaily(int n, int offset, int dflt) { return movingaverage(dailyseries(), n, offset, dflt); }

std::vector<float> movingaverageseries(const Series& series, int n, int dflt)
{
    const std::span<const store::dailybar> bars = series.bars(1, series.last());
    std::vector<float> values(bars.size(), static_cast<float>(dflt));
    if (n >= 1) {
        windowmeans(bars, n, [&values](std::size_t end, float mean) { values[end] = averageround(mean); });
    }
    return values;
}

std::vector<float> movingaveragedailyseries(int n, int dflt) { return movingaverageseries(dailyseries(), n, dflt); }
float movingaveragesecond(int n, int offset, int dflt) { return movingaverage(secondseries(), n, offset, dflt); }
float movingaverageweekly(int n, int offset, int dflt) { return movingaverage(weeklyseries(), n, offset, dflt); }
float movingaveragemonthly(int n, int offset, int dflt) { return movingaverage(monthlyseries(), n, offset, dflt); }
float movingaveragesecondmonthly(int n, int offset, int dflt)
{
    return movingaverage(secondmonthlyseries(), n, offset, dflt);
}

float movingaveragesecondtenths(int n, int offset, int dflt)
{
    const Series series = secondseries();
    const std::span<const store::dailybar> window = meanwindow(series, n, offset);
    return window.empty() ? static_cast<float>(dflt) : fixround(windowmean(window), 1);
}

float volumeaveragedaily(int n, int offset, int dflt)
{
    const Series series = dailyseries();
    const std::span<const store::dailybar> window = meanwindow(series, n, offset);
    return window.empty() ? static_cast<float>(dflt) : fixround(windowmean<&store::dailybar::volume>(window), 3);
}

float expaveragedaily(int n, int offset, int dflt) { return expaverage(dailyseries(), n, offset, dflt); }
float expaveragesecond(int n, int offset, int dflt) { return expaverage(secondseries(), n, offset, dflt); }
float expaverageweekly(int n, int offset, int dflt) { return expaverage(weeklyseries(), n, offset, dflt); }
float expaveragemonthly(int n, int offset, int dflt) { return expaverage(monthlyseries(), n, offset, dflt); }

std::vector<float> expaverageseries(const Series& series, int n, int dflt)
{
    const std::span<const store::dailybar> bars = series.bars(1, series.last());
    std::vector<float> values(bars.size(), static_cast<float>(dflt));
    const auto width = 2 * static_cast<std::size_t>(std::max(n, 0));
    if (n < 1 || width > bars.size()) {
        return values;
    }
    // The seed of the window ending at end is the sum of the n closes ending at end - n + 1.
    const std::vector<float> seeds = closewindowsums(bars, n);
    const auto closeat = [bars](long long i) { return bars[static_cast<std::size_t>(i)].close; };
    for (std::size_t end = width - 1; end < bars.size(); ++end) {
        if (!bars[end + 1 - width].empty()) {
            const float seedsum = seeds[end + 1 - static_cast<std::size_t>(n)];
            values[end] = averageround(expsmoothingfrom(seedsum, closeat, static_cast<long long>(end), n));
        }
    }
    return values;
}

float macddaily(int shortn, int longn, int offset, int dflt)
{
    return macd(dailyseries(), shortn, longn, offset, dflt);
}
float macdsecond(int shortn, int longn, int offset, int dflt)
{
    return macd(secondseries(), shortn, longn, offset, dflt);
}
float macdmonthly(int shortn, int longn, int offset, int dflt)
{
    return macd(monthlyseries(), shortn, longn, offset, dflt);
}

float macdweekly(int shortn, int longn, int offset, int dflt)
{
    return macd(weeklyseries(), shortn, longn, offset, dflt);
}

float bollingerbanddaily(int n, int k, int offset, int dflt) { return bollingerband<dailyseries>(n, k, offset, dflt); }
float bollingerbandmonthly(int n, int k, int offset, int dflt)
{
    return bollingerband<monthlyseries>(n, k, offset, dflt);
}
float bollingerbandsecond(int n, int k, int offset, int dflt) { return bollingerband<secondseries>(n, k, offset, dflt); }
float bollingerbandweekly(int n, int k, int offset, int dflt) { return bollingerband<weeklyseries>(n, k, offset, dflt); }

bandpair bollingerbandpairdaily(int n, int k, int offset, int dflt)
{
    return bollingerband<dailyseries, bothsidesof>(n, k, offset, dflt);
}

std::vector<float> bollingerbandseries(const Series& series, int n, int k, int dflt)
{
    const std::span<const store::dailybar> bars = series.bars(1, series.last());
    const auto missing = static_cast<float>(dflt);
    std::vector<float> values(bars.size(), missing);
    if (n >= 1) {
        windowmeans(bars, n, [&](std::size_t end, float mean) {
            const float average = averageround(mean);
            if (average != missing) {
                const auto window = bars.subspan(end + 1 - static_cast<std::size_t>(n), static_cast<std::size_t>(n));
                values[end] = bandat(average, deviationof<false>(window, average, false), k);
            }
        });
    }
    return values;
}

float priceratiodaily(int n, int offset, int dflt) { return priceratio(dailyseries(), n, offset, dflt); }
float priceratiosecond(int n, int offset, int dflt) { return priceratio(secondseries(), n, offset, dflt); }

float madivergencedaily(int n, int offset, int dflt) { return madivergence(dailyseries(), n, offset, dflt); }
float madivergencesecond(int n, int offset, int dflt) { return madivergence(secondseries(), n, offset, dflt); }
float madivergencemonthly(int n, int offset, int dflt) { return madivergence(monthlyseries(), n, offset, dflt); }
float madivergencesecondmonthly(int n, int offset, int dflt)
{
    return madivergence(secondmonthlyseries(), n, offset, dflt);
}
float madivergenceweekly(int n, int offset, int dflt) { return madivergence(weeklyseries(), n, offset, dflt); }
float madivergencesecondweekly(int n, int offset, int dflt)
{
    return madivergence(secondweeklyseries(), n, offset, dflt);
}

float madivergencerelative(int n, int offset, int dflt)
{
    // The second stock's rows share the chart stock's day index; a shorter second series
    // has no value for the days it does not reach.
    Series chart = dailyseries();
    Series second = secondseries();
    const long long day = chart.last() + offset;
    if (!second.contains(day)) {
        return static_cast<float>(dflt);
    }
    const auto secondoffset = static_cast<int>(day - second.last());
    float chartaverage = movingaveragedaily(n, offset, nodefault);
    float secondaverage = movingaveragesecondtenths(n, secondoffset, nodefault);
    if (chartaverage == novalue || secondaverage == novalue || chartaverage == 0 || secondaverage == 0) {
        return static_cast<float>(dflt);
    }
    double chartclose = chart.close(day);
    double secondclose = second.close(day);
    double chartpart = (chartclose - chartaverage) / chartaverage * 100;
    double secondpart = (secondclose - secondaverage) / secondaverage * 100;
    return fixroundsigned(static_cast<float>(chartpart - secondpart), 1);
}

float maenvelopedaily(int n, int p, int offset, int dflt) { return maenvelope(dailyseries(), n, p, offset, dflt); }
float maenvelopesecond(int n, int p, int offset, int dflt) { return maenvelope(secondseries(), n, p, offset, dflt); }
float maenvelopeweekly(int n, int p, int offset, int dflt)
{
    return maenvelope(weeklyseries(), n, p, offset, dflt);
}

float maenvelopemonthly(int n, int p, int offset, int dflt)
{
    return maenvelope(monthlyseries(), n, p, offset, dflt);
}

float closeaverageinmonth(int offset, int dflt) { return closeaverageinperiod(monthlyseries(), offset, dflt); }
float closeaverageinweek(int offset, int dflt) { return closeaverageinperiod(weeklyseries(), offset, dflt); }

}  // namespace qarn::indicators
