#pragma once
// Chart coordinate mapping: where a bar's date and a price lie in a chart pane, and which
// date and price lie under a cursor. Every chart kind, on screen and in print, places its
// markers, fitted lines and trend lines with these, and every cursor readout reads back
// with them. They keep no state: they read the loaded series and the pane's price scale
// (common_tables.h), which the drawings set before they draw.
//
// Pane coordinates are in the pane's own scale, whose vertical axis points upwards.
// Every operation answers its default (callers pass -999) for a series code other than
// 0 to 4.
//
// Worked example: daily chart, 120 bars shown ending at bar 1000, width 6000: the bar
// width is 50 and bar 951 (position 71) lies at x = 70 * 50 + 25 = 3525. With layoutunit
// 420 (bottom margin d = 20), height 3000 and scale 900 to 1100, the price 1000 lies at
// y = 100 * 2980 / 200 + 20 = 1510, and at 1500 in print.

#include <optional>

#include "common/chart_source.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::common {

/// The number of bars a chart shows of a series of count bars: the user's count lowered
/// in steps of 10 while it exceeds count; when the steps leave none, every bar there is.
/// The charts draw that many bars and the mappings below place dates on them.
int fittedbarcount(int wanted, int count);

/// x of the centre of the shown bar with that date (the newest such bar); the default
/// when no shown, non-empty bar has it.
float datetochartx(platform::DateTime date, int series, int width, int fallback);
/// The same operation under the name the print drawings use.
float datetochartxprint(platform::DateTime date, int series, int width, int fallback);

/// y of the price: the scale's low lies at layoutunit / 21 above the bottom, its high at
/// the height.
float pricetocharty(platform::Money price, int series, int height, int fallback);
/// y of the price without the bottom margin: the low at 0, the high at the height.
float pricetochartyprint(platform::Money price, int series, int height, int fallback);

/// Date of the shown bar under x; the default, as a day count, when there is none.
/// On the minute chart the width is always the lower pane's, whatever the caller passes.
platform::DateTime chartxtodate(float x, int series, int width, int fallback);
/// Price at y, to 1/10,000; the default, as money, when y lies outside the scale.
platform::Money chartytoprice(float y, int series, int height, int fallback);

/// The shown span of the minute chart: days side by side, slots per day, slots cut at the
/// start and at the end of each shown day.
struct minutechartwindow {
    int days = 1;
    int slotsperday = 0;
    int startcut = 0;  ///< slots cut before the first drawn one, of the first day
    int endcut = 0;    ///< slots cut after the last drawn one, of the last day

    /// Slots of the shown days, cut-off hours included.
    long long slots() const { return static_cast<long long>(days) * slotsperday; }
    /// Slots drawn across the pane.
    long long shownslots() const { return slots() - startcut - endcut; }
    /// The newest slot of the shown days.
    long long newestslot(int displayday) const { return static_cast<long long>(displayday) * slotsperday; }
};
/// The minute chart's window for a view: the one the last drawing published, or, before
/// any, the one the view asks for (in evening views 5 and 6 it then also stores
/// eveningwindowstart and eveningwindowend).
minutechartwindow minutewindowof(const chartview& view);
/// x of the centre of the i-th slot of the window counted back from its newest (1), in a
/// pane that wide: slots of cut-off hours land left of 0 or beyond the width. Nothing when
/// the window shows no slot.
std::optional<float> minuteslotx(const minutechartwindow& window, long long i, int width);

/// The slot of the base minute series under x in the lower pane, through the window of
/// minutewindowof: x 0 is the first slot after the cut of the first day; a cursor beyond
/// either edge of the shown days reads their first or last slot. The slot may lie before
/// the series (fewer days loaded than shown). Nothing when the window shows no slot.
std::optional<long long> minuteslotunder(float x);

/// The futures and currency codes that trade beyond the day session: the minute charts'
/// evening views apply to them alone.
bool iseveningstock(int code);

/// A price scale pair: the price at the top edge and at the bottom of the price area.
struct pricescale {
    platform::Money high = 0;
    platform::Money low = 0;
};
/// The pair of a series as its drawing set it; nothing for a code other than 0 to 4.
std::optional<pricescale> seriesscale(int series);

}  // namespace qarn::common
