/*
 * Turns windows of a series' bars into percentages: the share of rises among the moves, a rank
 * correlation, the close's place in the high-low range and the share of volume on rising bars. The
 * daily, weekly, monthly and second functions only pick the series; the arithmetic sits in the
 * unnamed namespace, where a missing window gives dflt before anything is divided. rsiseries
 * slides its own window along the bars but ends in the same rsiof, so a change to one RSI path
 * must be matched in the other.
 */
#include "indicators/oscillators.h"

#include "indicators/bar_steps.h"
#include "indicators/close_moves.h"
#include "indicators/extremes.h"
#include "indicators/fused_multiply_add.h"
#include "indicators/rounding.h"
#include "indicators/series.h"
#include "indicators/window_sums.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

namespace qarn::indicators {

namespace {

/// acc + amount, the amount taken in double and the sum stored as a float.
float addto(float acc, double amount) { return static_cast<float>(acc + amount); }

/// Rises in percent of every move, rounded to 0.1; dflt when nothing moved.
[[gnu::always_inline]] inline float rsiof(const CloseMoves& moves, int dflt)
{
    float moved = moves.up + moves.down;
    // Without this test a window of equal closes would divide 0 by 0. With up 30 and down 10 the
    // ratio is 30 / 40 * 100 = 75.
    if (moved == 0) {
        return static_cast<float>(dflt);
    }
    float ratio = moves.up / moved * 100.0f;
    return fixround(ratio, 1);
}

[[gnu::always_inline]] inline float rsiat(const Series& series, int n, int offset, int dflt)
{
    // n moves need n + 1 bars: element 0 is the bar before the window and element 1 the window's
    // first bar. The test of n comes first in the condition because for n = 0 there would be no
    // element 1 to look at.
    const std::span<const store::dailybar> withbefore = series.fullwindowbars(n + 1, offset);
    if (n < 1 || withbefore.empty() || withbefore[1].empty()) {
        return static_cast<float>(dflt);
    }
    return rsiof(closemoves(withbefore), dflt);
}

// The RSI built whole for a processor with a fused multiply-add, which has the
// three-operand forms and a one-instruction Fix too, so that its moves and its rounding
// take fewer instructions. Its only product, the ratio times 10^2 in fixround, is exact, so
// that a fused add onto it rounds as the separate add does. The view comes by value, in
// registers.
QARN_FUSED_MULTIPLY_ADD float fusedrsi(Series series, int n, int offset, int dflt)
{
    return rsiat(series, n, offset, dflt);
}

// The flag has to guard the call, as fusedrsi is built for processors that have the fused
// instructions. Both branches run rsiat and must give the same float.
[[gnu::always_inline]] inline float rsi(const Series& series, int n, int offset, int dflt)
{
    return fusedmultiplyadd ? fusedrsi(series, n, offset, dflt) : rsiat(series, n, offset, dflt);
}

float rci(const Series& series, int n, int offset, int dflt)
{
    auto window = fullwindow(series, n, offset);
    // A period of 1 would make the divisor n^3 - n zero. Only the window's first bar is tested for
    // data.
    if (n < 2 || !window || !series.hasdata(window->first)) {
        return static_cast<float>(dflt);
    }
    // Reused between calls so that a screening run does not allocate per value.
    thread_local std::vector<float> sorted;
    // The vector still holds the closes of the thread's previous call.
    sorted.clear();
    for (long long i = window->first; i <= window->end; ++i) {
        sorted.push_back(series.close(i));
    }
    // Descending order gives the highest close rank 1, to match the newest bar's date rank of 1
    // below; rising closes then differ by 0 everywhere.
    std::sort(sorted.begin(), sorted.end(), std::greater<float>());
    float squares = 0;
    for (long long i = window->first; i <= window->end; ++i) {
        float close = series.close(i);
        float pricerank = tiedrank(sorted, close);
        long long daterank = window->end - i + 1;
        double difference = static_cast<double>(pricerank) - static_cast<double>(daterank);
        squares = addto(squares, difference * difference);
    }
    // Closes 10, 12, 11 have price ranks 3, 1, 2 and date ranks 3, 2, 1, so the squares sum to 2
    // and the value is (1 - 12 / 24) * 100 = 50. The cube is taken in double, where a long period
    // does not overflow an int.
    auto value = static_cast<float>((1 - 6 * static_cast<double>(squares) / (std::pow(n, 3) - n)) * 100);
    return fixroundsigned(value, 1);
}

float stochastick(const Series& series, int n, int offset, int dflt)
{
    auto window = fullwindow(series, n, offset);
    if (!window || !series.hasdata(window->first)) {
        return static_cast<float>(dflt);
    }
    const auto [high, low] = pricerange(series, n, offset);
    float range = high - low;
    // A window whose high equals its low has no position to give and would divide by 0. With high
    // 120, low 100 and close 115 the position is 75.
    if (range == 0) {
        return static_cast<float>(dflt);
    }
    float position = (series.close(window->end) - low) / range * 100.0f;
    return fixround(position, 1);
}

float stochasticd(const Series& series, int n, int m, int offset, int dflt)
{
    // The windows of the m bars together span n + m - 1 bars; the one extra bar is only tested for
    // data. With n = 3, m = 2 and the end at bar 10, bars 7 to 10 are used and bar 6 is tested.
    auto reach = fullwindow(series, n + m, offset);
    if (n < 1 || m < 1 || !reach || !series.hasdata(reach->first)) {
        return static_cast<float>(dflt);
    }
    float above = 0;
    float range = 0;
    for (long long i = reach->end - m + 1; i <= reach->end; ++i) {
        // pricerange takes an offset from the last bar, so the bar number is turned back into one.
        int baroffset = static_cast<int>(i - series.last());
        const auto [high, low] = pricerange(series, n, baroffset);
        above = addto(above, static_cast<double>(series.close(i)) - low);
        range = addto(range, static_cast<double>(high) - low);
    }
    if (range == 0) {
        return static_cast<float>(dflt);
    }
    // Dividing the sums lets bars with a wide range weigh more than a mean of percentages would: 5
    // of 10 and 30 of 40 give 35 / 50 = 70, not 62.5.
    float position = above / range * 100.0f;
    return fixround(position, 1);
}

float volumeratio(const Series& series, int n, int offset, int dflt)
{
    long long end = static_cast<long long>(series.last()) + offset;
    if (n < 1 || !series.contains(end)) {
        return static_cast<float>(dflt);
    }
    long long stop = end;
    int counted = 0;
    // Bar 1 is never counted, because each counted bar is compared with the close before it. Bars
    // without volume are passed over but do not count towards n. When n bars are found, stop rests
    // one bar before the earliest of them.
    while (stop > 1 && counted < n && series.hasdata(stop)) {
        counted += series[stop].volume > 0 ? 1 : 0;
        --stop;
    }
    if (counted < n) {
        return static_cast<float>(dflt);
    }
    float rising = 0;
    float total = 0;
    for (long long i = stop + 1; i <= end; ++i) {
        float volume = series[i].volume;
        // A bar without volume adds nothing, yet its close is still what the next bar is compared
        // with.
        if (volume <= 0) {
            continue;
        }
        total += volume;
        float change = series.close(i) - series.close(i - 1);
        if (change > 0) {
            rising += volume;
        } else if (change == 0) {
            rising = addto(rising, volume / 2.0);
        }
    }
    // At least one counted bar has a volume above 0, so total cannot be 0 here. Volumes of 100 on
    // a rise, 50 unchanged and 50 on a fall give 125 / 200 = 62.5.
    float ratio = rising / total * 100.0f;
    return fixround(ratio, 1);
}

}  // namespace

float rsidaily(int n, int offset, int dflt) { return rsi(dailyseries(), n, offset, dflt); }
float rsisecond(int n, int offset, int dflt) { return rsi(secondseries(), n, offset, dflt); }
float rsimonthly(int n, int offset, int dflt) { return rsi(monthlyseries(), n, offset, dflt); }

float rsiweekly(int n, int offset, int dflt) { return rsi(weeklyseries(), n, offset, dflt); }

// Keeps one CloseMoves sum and shifts it bar by bar, which saves adding n moves for each value.
// That is allowed only where the running sum is exact; otherwise each window is summed afresh,
// since rounding left behind by a subtraction would make the value differ from rsi at the same
// bar.
std::vector<float> rsiseries(const Series& series, int n, int dflt)
{
    const std::span<const store::dailybar> bars = series.bars(1, series.last());
    std::vector<float> values(bars.size(), static_cast<float>(dflt));
    const auto width = static_cast<std::size_t>(std::max(n, 0));  // moves, after the bar before them
    if (n < 1 || width + 1 > bars.size()) {
        return values;
    }
    // Whole moves are at most twice the largest close: n + 1 of them sum exactly.
    const bool running = runningsumexact(bars, 2.0 * (n + 1));
    CloseMoves moves;
    for (std::size_t end = width; end < bars.size(); ++end) {
        const std::size_t before = end - width;  // the bar before the window
        // The first window has no predecessor to shift from and is summed whole. After that the
        // entering move is added before the leaving one is taken off, so the sum briefly holds n +
        // 1 moves. With n = 3 and end = 5, the move from element 4 to 5 enters and the one from 1
        // to 2 leaves.
        if (running && before > 0) {
            addmove(moves, bars[end - 1].close, bars[end].close, 1);
            addmove(moves, bars[before - 1].close, bars[before].close, -1);
        } else {
            moves = closemoves(bars.subspan(before, width + 1));
        }
        // This is the data test of rsiat. It skips only the store: the moves above are updated for
        // every window, or the next shift would start from the wrong sum.
        if (!bars[before + 1].empty()) {
            values[end] = rsiof(moves, dflt);
        }
    }
    return values;
}

float rcidaily(int n, int offset, int dflt) { return rci(dailyseries(), n, offset, dflt); }
float rcisecond(int n, int offset, int dflt) { return rci(secondseries(), n, offset, dflt); }
float rcimonthly(int n, int offset, int dflt) { return rci(monthlyseries(), n, offset, dflt); }

float rciweekly(int n, int offset, int dflt) { return rci(weeklyseries(), n, offset, dflt); }

float stochastickdaily(int n, int offset, int dflt)
{
    return stochastick(dailyseries(), n, offset, dflt);
}
float stochasticksecond(int n, int offset, int dflt)
{
    return stochastick(secondseries(), n, offset, dflt);
}
float stochastickmonthly(int n, int offset, int dflt)
{
    return stochastick(monthlyseries(), n, offset, dflt);
}

float stochastickweekly(int n, int offset, int dflt)
{
    return stochastick(weeklyseries(), n, offset, dflt);
}

float stochasticddaily(int n, int m, int offset, int dflt)
{
    return stochasticd(dailyseries(), n, m, offset, dflt);
}
float stochasticdsecond(int n, int m, int offset, int dflt)
{
    return stochasticd(secondseries(), n, m, offset, dflt);
}
float stochasticdmonthly(int n, int m, int offset, int dflt)
{
    return stochasticd(monthlyseries(), n, m, offset, dflt);
}

float stochasticdweekly(int n, int m, int offset, int dflt)
{
    return stochasticd(weeklyseries(), n, m, offset, dflt);
}

float volumeratiodaily(int n, int offset, int dflt) { return volumeratio(dailyseries(), n, offset, dflt); }
float volumeratiomonthly(int n, int offset, int dflt) { return volumeratio(monthlyseries(), n, offset, dflt); }
float volumeratiosecond(int n, int offset, int dflt) { return volumeratio(secondseries(), n, offset, dflt); }
float volumeratioweekly(int n, int offset, int dflt) { return volumeratio(weeklyseries(), n, offset, dflt); }

}  // namespace qarn::indicators
