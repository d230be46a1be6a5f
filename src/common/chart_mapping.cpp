/*
 * Maps dates and prices to pane positions and back for the bar series and the minute chart. Dates
 * go by slots of equal width: the bar series use the window from barwindowof, the minute series
 * the one from minutewindowof with its cuts at either end. Prices go linearly over the pair from
 * seriesscale, which opened() widens when it is flat. What cannot be mapped gives the caller's
 * fallback. Settings are read at each call, and the only state written is the evening window's
 * start and end, in minutewindowof.
 */
#include "common/chart_mapping.h"

#include <algorithm>
#include <cmath>

#include "common/common_tables.h"

namespace qarn::common {

using platform::DateTime;
using platform::Money;

namespace {

// A range test, so it holds only while the bar series constants stay consecutive, with the minute
// series outside them.
bool isbarseries(int series) { return series >= seriesdaily && series <= seriessecond; }

// The fallback counts whole money units, while Money holds them multiplied by moneyScale.
Money asmoney(int fallback) { return static_cast<Money>(fallback) * platform::moneyScale; }

/// The shown bars of series 0 to 3: positions 1..count are bar indexes end - count + 1..end.
struct barwindow {
    long long end = 0;
    int count = 0;
    float barwidth = 0;
    // With end 250 and count 60, position 1 is bar 191 and position 60 is bar 250.
    long long index(long long position) const { return end - count + position; }
};

/// The bars the chart of the series shows; nothing when it has none.
std::optional<barwindow> barwindowof(const chartsource& source, int barsshown, int series,
                                     int width)
{
    // The count is at least 1 from here on, which the division for the bar width relies on.
    const int count = fittedbarcount(barsshown, source.barcount(series));
    if (count < 1) {
        return std::nullopt;
    }
    return barwindow{source.lastshownbar(series), count,
                     static_cast<float>(static_cast<double>(width) / count)};
}

/// Width of one slot of the minute chart; nothing when the window shows no slot.
std::optional<float> minutebarwidth(const minutechartwindow& window, int width)
{
    if (window.shownslots() <= 0) {
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(width) / window.shownslots());
}

/// A flat pair has no height: open it as the charts open a flat range.
pricescale opened(pricescale scale)
{
    if (scale.high != scale.low) {
        return scale;
    }
    // A flat 1000 opens to 900 and 1100. The absolute value keeps high above low for a negative
    // price too. At price 0 the tenth is 0 and the pair is still flat, so the top goes up by 100
    // units, giving 0 to 100; callers can then divide by the range.
    const Money price = scale.high;
    const Money tenth =
        platform::moneyFromDouble(std::abs(platform::moneyToDouble(price)) / 10).value_or(0);
    scale.high = price + tenth;
    scale.low = price - tenth;
    if (scale.high == scale.low) {
        scale.high = price + 100 * platform::moneyScale;
    }
    return scale;
}

/// The bottom margin of the screen mappings: the low price lies this far above the bottom.
float bottommargin(const chartview& view) { return static_cast<float>(view.layoutunit / 21.0); }

}  // namespace

// For a code listed here minutewindowof lets the evening view mode choose the cuts; any other code
// gets the day session cut whatever the mode.
bool iseveningstock(int code)
{
    return (code >= 1005 && code <= 1009) || code == 1061 || code == 1062 || code == 1073;
}

int fittedbarcount(int wanted, int count)
{
    // Steps down by tens rather than cutting to the count: 100 wanted with 73 bars gives 70. When
    // the steps pass zero, as with 5 wanted and 3 bars, all bars are shown; so too when 0 or less
    // is wanted. A negative count gives 0.
    int shown = wanted;
    while (shown > count && shown > 0) {
        shown -= 10;
    }
    return shown > 0 ? shown : std::max(count, 0);
}

// Returns a copy of the current scale, so opened() can widen it without changing the shared
// values. The pair may be flat.
std::optional<pricescale> seriesscale(int series)
{
    switch (series) {
    case seriesdaily: return pricescale{dailyscalehigh, dailyscalelow};
    case seriesweekly: return pricescale{weeklyscalehigh, weeklyscalelow};
    case seriesmonthly: return pricescale{monthlyscalehigh, monthlyscalelow};
    case seriessecond: return pricescale{secondscalehigh, secondscalelow};
    case seriesminute: return pricescale{minutescalehigh, minutescalelow};
    default: return std::nullopt;
    }
}

minutechartwindow minutewindowof(const chartview& view)
{
    minutechartwindow window;
    window.days = view.minutemultidaydays < 1 ? 1 : view.minutemultidaydays;
    // Must come before the division below, which would otherwise divide by zero.
    if (view.minutesperbar < 1) {
        window.slotsperday = 0;
        return window;
    }
    window.slotsperday = 1440 / view.minutesperbar;
    // Once the window has been drawn, its stored cuts are used, so that positions agree with what
    // is on the screen; the rules below serve only before that.
    if (view.minutewindowdrawn) {
        window.startcut = view.minutestartcut;
        window.endcut = view.minuteendcut;
        return window;
    }
    auto slotsof = [&](int minutes) {
        return static_cast<int>(platform::roundHalfEven(static_cast<double>(minutes) / view.minutesperbar));
    };
    const int daysessionend = 990;  // 16:30, in minutes after 09:00
    // Several days are shown without cuts.
    if (window.days >= 2) {
        return window;
    }
    if (!iseveningstock(view.currentstockcode)) {
        // An end cut of 990 minutes leaves the first 450 of the day's 1440: at 5 minutes per bar,
        // 198 of 288 slots go and 90 stay.
        window.endcut = slotsof(daysessionend);
        return window;
    }
    const int hour = view.minutewindowhour;
    switch (view.eveningviewmode) {
    case 2:
    case 4:
        window.endcut = slotsof(daysessionend);
        break;
    case 3:
        // The complement of the day session cut: at 5 minutes per bar the first 90 slots go and
        // 198 stay.
        window.startcut = slotsof(1440 - daysessionend);
        break;
    case 5:
    case 6: {
        const int hours = view.eveningviewmode == 5 ? 3 : 6;
        // The window runs from hour for 3 or 6 hours. With hour 2, mode 5 and 5 minutes per bar,
        // 24 slots are cut at the start and 228 at the end, leaving 36, which is 180 minutes.
        window.startcut = slotsof(hour * 60);
        window.endcut = slotsof(1440 - (hour + hours) * 60);
        // Shared state, in minutes from the start of the slot day; it is written even when the
        // caller only maps a position.
        eveningwindowstart = hour * 60;
        eveningwindowend = (hour + hours) * 60;
        break;
    }
    default:
        break;
    }
    return window;
}

std::optional<float> minuteslotx(const minutechartwindow& window, long long i, int width)
{
    const auto barwidth = minutebarwidth(window, width);
    if (!barwidth) {
        return std::nullopt;
    }
    // Here i counts from the newest slot, at the right, so it is turned round to count from the
    // left and the start cut taken off. The half width puts x at the middle of the slot; i =
    // slots() - startcut lies at the left edge.
    return static_cast<float>(static_cast<double>(*barwidth) * (window.slots() - i - window.startcut) +
                              *barwidth / 2.0);
}

namespace {

float minutedatetox(const chartsource& source, const chartview& view, DateTime date, int width,
                    int fallback)
{
    const minutechartwindow window = minutewindowof(view);
    if (!minutebarwidth(window, width)) {
        return static_cast<float>(fallback);
    }
    // Newest slot first.
    for (long long i = 1; i <= window.slots(); ++i) {
        const chartbar slot = source.bar(seriesminute, window.newestslot(view.minutedisplayday) - i + 1);
        if (!slot.empty && slot.date == date) {
            // The result cannot be empty here, since the same window and width passed the test
            // above.
            return *minuteslotx(window, i, width);
        }
    }
    return static_cast<float>(fallback);
}

/// The slot under x of the view's window; nothing when the window shows no slot.
std::optional<long long> minuteslotat(const chartview& view, float x)
{
    const minutechartwindow window = minutewindowof(view);
    const auto barwidth = minutebarwidth(window, view.lowerpanewidth);
    if (!barwidth) {
        return std::nullopt;
    }
    const float slotsacross = x / *barwidth;
    // A zero pane width with x at 0 gives 0 / 0. NaN would pass through the clamp, and its
    // conversion to an integer is undefined.
    if (std::isnan(slotsacross)) {
        return std::nullopt;
    }
    // Outside the pane still selects the first or last slot of the window.
    const double column = std::clamp(window.startcut + std::floor(static_cast<double>(slotsacross)) + 1,
                                     1.0, static_cast<double>(window.slots()));
    return window.newestslot(view.minutedisplayday) - window.slots() + static_cast<long long>(column);
}

DateTime minutextodate(const chartsource& source, const chartview& view, float x, int fallback)
{
    const std::optional<long long> slot = minuteslotat(view, x);
    if (!slot) {
        return fallback;
    }
    const chartbar bar = source.bar(seriesminute, *slot);
    return bar.empty ? fallback : bar.date;
}

float bardatetox(const chartsource& source, const chartview& view, DateTime date, int series,
                 int width, int fallback)
{
    const auto window = barwindowof(source, view.barsshown, series, width);
    if (!window) {
        return static_cast<float>(fallback);
    }
    double x = fallback;
    for (long long i = 1; i <= window->count; ++i) {
        const chartbar bar = source.bar(series, window->index(i));
        if (!bar.empty && bar.date == date) {
            // The middle of the bar: at width 600 with 60 bars, position 3 gives 25. The search
            // runs on after a match, so of equal dates the rightmost bar counts.
            x = static_cast<double>(window->barwidth) * (i - 1) + window->barwidth / 2.0;
        }
    }
    return static_cast<float>(x);
}

DateTime barxtodate(const chartsource& source, const chartview& view, float x, int series,
                    int width, int fallback)
{
    const auto window = barwindowof(source, view.barsshown, series, width);
    if (!window) {
        return fallback;
    }
    // A position exactly on a boundary belongs to the bar on its right.
    const double position = std::floor(static_cast<double>(x / window->barwidth)) + 1;
    // Written as a negated range so that NaN fails it as well. Unlike the minute chart, a point
    // beside the bars gives the fallback, not the nearest bar.
    if (!(position >= 1 && position <= window->count)) {
        return fallback;
    }
    const chartbar bar = source.bar(series, window->index(static_cast<long long>(position)));
    if (bar.empty) {
        return fallback;
    }
    // The day appended in this run is not yet a day the cursor may pick.
    if (view.tradingdayappended &&
        bar.date == source.bar(seriesdaily, source.lastshownbar(seriesdaily)).date) {
        return fallback;
    }
    return bar.date;
}

}  // namespace

float datetochartx(DateTime date, int series, int width, int fallback)
{
    if (!isbarseries(series) && series != seriesminute) {
        return static_cast<float>(fallback);
    }
    const chartsource& source = currentchartsource();
    const chartview view = source.view();
    return series == seriesminute ? minutedatetox(source, view, date, width, fallback)
                                  : bardatetox(source, view, date, series, width, fallback);
}

float datetochartxprint(DateTime date, int series, int width, int fallback)
{
    return datetochartx(date, series, width, fallback);
}

DateTime chartxtodate(float x, int series, int width, int fallback)
{
    if (!isbarseries(series) && series != seriesminute) {
        return fallback;
    }
    const chartsource& source = currentchartsource();
    const chartview view = source.view();
    // The minute series takes its width from the view's lower pane; the width argument serves the
    // bar series only.
    return series == seriesminute ? minutextodate(source, view, x, fallback)
                                  : barxtodate(source, view, x, series, width, fallback);
}

std::optional<long long> minuteslotunder(float x)
{
    return minuteslotat(currentchartsource().view(), x);
}

float pricetocharty(Money price, int series, int height, int fallback)
{
    const auto pair = seriesscale(series);
    if (!pair) {
        return static_cast<float>(fallback);
    }
    const pricescale scale = opened(*pair);
    const float margin = bottommargin(currentchartsource().view());
    const float span = static_cast<float>(height) - margin;
    // The low price lies on the margin and the high price at the full height. With height 110,
    // margin 10 and a scale of 900 to 1100, price 1000 gives 60. Prices outside the scale are not
    // held back and land beyond these ends.
    return static_cast<float>(platform::moneyToDouble(price - scale.low) * span /
                                  platform::moneyToDouble(scale.high - scale.low) +
                              margin);
}

float pricetochartyprint(Money price, int series, int height, int fallback)
{
    const auto pair = seriesscale(series);
    if (!pair) {
        return static_cast<float>(fallback);
    }
    const pricescale scale = opened(*pair);
    const double range = platform::moneyToDouble(scale.high - scale.low);
    // Printing has no bottom margin: with height 100 and a scale of 900 to 1100, price 1000 gives
    // 500 - 450 = 50.
    return static_cast<float>(platform::moneyToDouble(height * price) / range -
                              platform::moneyToDouble(height * scale.low) / range);
}

Money chartytoprice(float y, int series, int height, int fallback)
{
    const auto pair = seriesscale(series);
    if (!pair) {
        return asmoney(fallback);
    }
    const pricescale scale = opened(*pair);
    const chartview view = currentchartsource().view();
    const float margin = bottommargin(view);
    const float span = static_cast<float>(height) - margin;
    if (span == 0) {
        return asmoney(fallback);  // a pane no higher than its margin maps no price
    }
    // The flipped daily chart reads its axis from the top price down.
    const bool flipped = series == seriesdaily && view.dailychartflipped;
    // A negative range makes the offset run downwards from the high price. With height 110, margin
    // 10 and a scale of 900 to 1100, y = 35 gives 900 + 50 = 950, or 1100 - 50 = 1050 when
    // flipped.
    const Money range = flipped ? scale.low - scale.high : scale.high - scale.low;
    const auto offset = platform::moneyFromDouble(platform::moneyToDouble(range) *
                                                  static_cast<double>(y - margin) / span);
    if (!offset) {
        return asmoney(fallback);
    }
    const Money price = (flipped ? scale.high : scale.low) + *offset;
    // Catches points in the margin or above the pane, whose line would run on past the scale.
    if (price < scale.low || price > scale.high) {
        return asmoney(fallback);
    }
    return price;
}

}  // namespace qarn::common
