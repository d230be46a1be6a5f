/*
 * Finds the highest or lowest value in a window of price bars, and from it the distance to that
 * bar, the spread between two stocks or the first close outside a band. The named functions choose
 * a series, a field and a direction, then pass through extreme and extremebar to fieldscan and
 * extremescan, where the comparison is made. The functions that count bars stop at fieldscan,
 * because they need the index of the winning bar and not its value. The spread and band functions
 * walk their windows themselves, since they compare two series or stop at the first hit. The
 * loaded tables are only read, and results go back by value or through reference parameters.
 */
#include "indicators/extremes.h"

#include "indicators/series.h"

#include <algorithm>
#include <optional>

namespace qarn::indicators {

namespace {

using BarValue = ExtremeField;
using Kind = ExtremeKind;

/// The scan's result: best, and the index of the bar that gave it, 0 when no bar beat the
/// start value (prices past it or NaN), so that best is still -1e9 or 1e9.
struct Taken {
    float value;
    long long bar;
};

float barvalue(const store::dailybar& bar, BarValue value)
{
    switch (value) {
    case BarValue::high: return bar.high;
    case BarValue::low: return bar.low;
    case BarValue::close: return bar.close;
    case BarValue::volume: return bar.volume;
    case BarValue::range: return bar.high - bar.low;
    }
    return 0;
}

/// The extreme scan: the window cut at bar 1, as many bars skipped at its start as it
/// holds bars without data, then the value of every bar compared; valueat(bar, index)
/// gives the value of the bar at that index.
template <typename ValueAt>
std::optional<Taken> extremescan(const Series& series, int n, int offset, ValueAt valueat, Kind kind)
{
    // No window at all and a window wholly without data both come back as nullopt, which the
    // callers turn into dflt.
    auto window = cutwindow(series, n, offset);
    if (!window) {
        return std::nullopt;
    }
    long long length = window->end - window->first + 1;
    // The count covers the whole window, not just its leading bars. The test after it leaves at
    // least one bar to scan, so the start computed below cannot pass the window's end.
    int empty = emptycount(series, window->first, window->end);
    if (empty == length) {
        return std::nullopt;
    }
    // The start values lie far outside ordinary prices, and the -1 volume of a bar without data
    // still beats -1e9. A minimum over volumes that are all above 1e9 takes no bar and stays at
    // 1e9.
    float best = kind == Kind::maximum ? -1e9f : 1e9f;
    long long taken = 0;
    // With a window of bars 11 to 20 and no data on 11 and 12, empty is 2 and the scan starts at
    // bar 13.
    long long i = window->first + empty;
    for (const store::dailybar& bar : series.bars(i, window->end)) {
        float v = valueat(bar, i);
        // Equality counts as a win, so of two bars with the same high the later one is kept, and
        // the bars-since functions give the shorter distance. A NaN fails both comparisons and is
        // never taken.
        if (kind == Kind::maximum ? v >= best : v <= best) {
            best = v;
            taken = i;
        }
        // The index runs beside the span and must advance for losing bars too, or taken and the
        // index given to valueat would point at the wrong row.
        ++i;
    }
    // Index 0 can stand for no winner because the window is cut at bar 1, so bar 0 is never
    // scanned.
    return Taken{best, taken};
}

std::optional<Taken> fieldscan(const Series& series, int n, int offset, BarValue value, Kind kind)
{
    return extremescan(series, n, offset, [value](const store::dailybar& bar, long long) { return barvalue(bar, value); },
                       kind);
}

// Goes through extremebar and drops the bar, so the value here and the one that comes with its bar
// cannot differ.
float extreme(const Series& series, int n, int offset, int dflt, BarValue value, Kind kind)
{
    return extremebar(series, value, kind, n, offset, dflt).value;
}

float barssince(const Series& series, int n, int offset, int dflt, BarValue value, Kind kind)
{
    auto taken = fieldscan(series, n, offset, value, kind);
    if (!taken) {
        return static_cast<float>(dflt);
    }
    // The distance is counted from the offset bar, not from the newest one: with last 100, offset
    // -5 and the extreme on bar 90, the result is 95 - 90 = 5.
    return static_cast<float>(series.last() + offset - taken->bar);
}

float spread(int n, int offset, bool& valid, Kind kind)
{
    valid = false;
    Series chart = dailyseries();
    Series second = secondseries();
    // The window hangs on the series with the lower last index, so the offset counts from that
    // series' end. Both stocks are then read with the same index, which relies on row i being the
    // same day in both tables.
    Series& shorter = chart.last() <= second.last() ? chart : second;
    auto window = cutwindow(shorter, n, offset);
    if (!window) {
        return 0;
    }
    // A day is usable only when both stocks have data; otherwise the difference would be one
    // stock's price against a stored zero.
    auto eitherempty = [&](long long i) { return !chart.hasdata(i) || !second.hasdata(i); };
    long long empty = 0;
    for (long long i = window->first; i <= window->end; ++i) {
        empty += eitherempty(i) ? 1 : 0;
    }
    if (empty == window->end - window->first + 1) {
        return 0;
    }
    float best = kind == Kind::maximum ? -1e9f : 1e9f;
    // As many days are passed over at the start as lack data in either stock, and the test in the
    // loop leaves out those that remain.
    for (long long i = window->first + empty; i <= window->end; ++i) {
        if (eitherempty(i)) {
            continue;
        }
        float difference = chart.close(i) - second.close(i);
        // The comparison is strict, unlike in extremescan, so an equal difference later in the
        // window does not replace the earlier day. valid turns true only here, once a difference
        // has beaten the start value.
        if (kind == Kind::maximum ? difference > best : difference < best) {
            best = difference;
            valid = true;
        }
    }
    return best;
}

}  // namespace

PriceRange rangeskippingempty(std::span<const store::dailybar> bars)
{
    // pricerange calls this only after its first scan met a bar without data, so a full window is
    // scanned once. An empty span also ends in novalue, since 0 equals its size.
    const auto empty = static_cast<std::size_t>(std::count_if(bars.begin(), bars.end(), [](const store::dailybar& bar) { return bar.empty(); }));
    // scanrange demands this flag, but its answer is not needed here: the bars without data have
    // already been counted.
    bool skippedempty = false;
    return empty == bars.size() ? PriceRange{novalue, novalue} : scanrange(bars.subspan(empty), skippedempty);
}

ExtremeBar extremebar(const Series& series, ExtremeField field, ExtremeKind kind, int n, int offset, int dflt)
{
    auto taken = fieldscan(series, n, offset, field, kind);
    if (!taken) {
        return {static_cast<float>(dflt), {}};
    }
    // When no bar beat the start value, index 0 must not be looked up as a row, so an empty bar
    // goes with that value.
    return {taken->value, taken->bar == 0 ? store::dailybar{} : series[taken->bar]};
}

float highestpricedaily(int n, int offset, int dflt) { return extreme(dailyseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float highestpricesecond(int n, int offset, int dflt) { return extreme(secondseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float highestpricemonthly(int n, int offset, int dflt) { return extreme(monthlyseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float lowestpricedaily(int n, int offset, int dflt) { return extreme(dailyseries(), n, offset, dflt, BarValue::low, Kind::minimum); }
float lowestpricesecond(int n, int offset, int dflt) { return extreme(secondseries(), n, offset, dflt, BarValue::low, Kind::minimum); }
float lowestpricemonthly(int n, int offset, int dflt) { return extreme(monthlyseries(), n, offset, dflt, BarValue::low, Kind::minimum); }
float highestclosedaily(int n, int offset, int dflt) { return extreme(dailyseries(), n, offset, dflt, BarValue::close, Kind::maximum); }
float highestclosesecond(int n, int offset, int dflt) { return extreme(secondseries(), n, offset, dflt, BarValue::close, Kind::maximum); }
float highestclosemonthly(int n, int offset, int dflt) { return extreme(monthlyseries(), n, offset, dflt, BarValue::close, Kind::maximum); }
float lowestclosedaily(int n, int offset, int dflt) { return extreme(dailyseries(), n, offset, dflt, BarValue::close, Kind::minimum); }
float lowestclosesecond(int n, int offset, int dflt) { return extreme(secondseries(), n, offset, dflt, BarValue::close, Kind::minimum); }
float lowestclosemonthly(int n, int offset, int dflt) { return extreme(monthlyseries(), n, offset, dflt, BarValue::close, Kind::minimum); }
float maxvolumedaily(int n, int offset, int dflt) { return extreme(dailyseries(), n, offset, dflt, BarValue::volume, Kind::maximum); }
float maxvolumesecond(int n, int offset, int dflt) { return extreme(secondseries(), n, offset, dflt, BarValue::volume, Kind::maximum); }
float maxvolumemonthly(int n, int offset, int dflt) { return extreme(monthlyseries(), n, offset, dflt, BarValue::volume, Kind::maximum); }
float minvolumedaily(int n, int offset, int dflt) { return extreme(dailyseries(), n, offset, dflt, BarValue::volume, Kind::minimum); }
float minvolumesecond(int n, int offset, int dflt) { return extreme(secondseries(), n, offset, dflt, BarValue::volume, Kind::minimum); }
float minvolumemonthly(int n, int offset, int dflt) { return extreme(monthlyseries(), n, offset, dflt, BarValue::volume, Kind::minimum); }
float highestpriceweekly(int n, int offset, int dflt) { return extreme(weeklyseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float lowestpriceweekly(int n, int offset, int dflt) { return extreme(weeklyseries(), n, offset, dflt, BarValue::low, Kind::minimum); }
float highestcloseweekly(int n, int offset, int dflt) { return extreme(weeklyseries(), n, offset, dflt, BarValue::close, Kind::maximum); }
float lowestcloseweekly(int n, int offset, int dflt) { return extreme(weeklyseries(), n, offset, dflt, BarValue::close, Kind::minimum); }
float maxvolumeweekly(int n, int offset, int dflt) { return extreme(weeklyseries(), n, offset, dflt, BarValue::volume, Kind::maximum); }
float minvolumeweekly(int n, int offset, int dflt) { return extreme(weeklyseries(), n, offset, dflt, BarValue::volume, Kind::minimum); }
float barssincehighweekly(int n, int offset, int dflt) { return barssince(weeklyseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float barssincelowweekly(int n, int offset, int dflt) { return barssince(weeklyseries(), n, offset, dflt, BarValue::low, Kind::minimum); }

float marginsellmaxweekly(int n, int offset, int dflt)
{
    // The weekly bar is ignored and its index picks the margin row, so the two tables must stay
    // aligned week by week. Which weeks are skipped is still decided by the weekly bars.
    auto sellbalance = [](const store::dailybar&, long long week) { return store::marginbars[week].sellbalance; };
    auto taken = extremescan(weeklyseries(), n, offset, sellbalance, Kind::maximum);
    return taken ? taken->value : static_cast<float>(dflt);
}

float widestrangedaily(int n, int offset, int dflt) { return extreme(dailyseries(), n, offset, dflt, BarValue::range, Kind::maximum); }
float barssincehighdaily(int n, int offset, int dflt) { return barssince(dailyseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float barssincehighsecond(int n, int offset, int dflt) { return barssince(secondseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float barssincehighmonthly(int n, int offset, int dflt) { return barssince(monthlyseries(), n, offset, dflt, BarValue::high, Kind::maximum); }
float barssincelowdaily(int n, int offset, int dflt) { return barssince(dailyseries(), n, offset, dflt, BarValue::low, Kind::minimum); }
float barssincelowsecond(int n, int offset, int dflt) { return barssince(secondseries(), n, offset, dflt, BarValue::low, Kind::minimum); }
float barssincelowmonthly(int n, int offset, int dflt) { return barssince(monthlyseries(), n, offset, dflt, BarValue::low, Kind::minimum); }

float spreadmaximum(int n, int offset, bool& valid) { return spread(n, offset, valid, Kind::maximum); }

float spreadminimum(int n, int offset, bool& valid) { return spread(n, offset, valid, Kind::minimum); }

void bandbreakoutdaily(int upper, int lower, platform::DateTime& date, float& close, int n, int offset,
                       int dflt)
{
    // Set before any return, so each exit without a hit leaves dflt in close and the caller's date
    // as it was.
    close = static_cast<float>(dflt);
    Series series = dailyseries();
    auto window = fullwindow(series, n, offset);
    if (!window || !series.hasdata(window->first)) {
        return;
    }
    for (long long i = window->first; i <= window->end; ++i) {
        const store::dailybar& bar = series[i];
        // Without this test the stored close of 0 would count as a fall below any positive lower
        // limit.
        if (bar.empty()) {
            continue;
        }
        // A double holds every int exactly, so large limits are not rounded in the comparison.
        // With upper 1050 and lower 950, closes of 1050 and 950 are still inside, while 1050.5 is
        // reported.
        double c = bar.close;
        if (c > upper || c < lower) {
            close = bar.close;
            date = bar.date;
            return;
        }
    }
}

}  // namespace qarn::indicators
