// The mouse over the upper pane: the press table, the date line, the readout, the
// Fibonacci figures and the trend lines, driven by mouse codes on recording canvases.

#include <filesystem>

#include "chart/chart_frame.h"
#include "chart/pane_mouse.h"
#include "chart/status_readout.h"
#include "chart/trendline_edit.h"
#include "chart_window_fixture.h"
#include "common/common_tables.h"
#include "store/stock_lookup.h"
#include "store/trendline_files.h"
#include "trendline_record_lines.h"

namespace qarn::chart::testing {
namespace {

using DrawKind = platform::DrawKind;
using DrawMode = platform::DrawMode;

// Fixture that presses, moves and releases over the upper pane by calling the handlers directly.
// Positions are given as shown bar numbers and shares of the height, so a test needs no pixel
// values; tests read results from chartstate, the store and the recorded lines.
class UpperPaneMouse : public ChartWindowTest {
protected:
    // Opens the first of two stocks with 100 bars shown, the last of them at row end, so shown bar
    // b stands at row end - 100 + b. The end is set after openstock so that the requested one
    // holds for the redraw. The final forget drops that drawing, which leaves only what the mouse
    // draws to be counted.
    void open(int days, int end)
    {
        data.stocks(2).days(days).open();
        settings::barsshown = 100;
        openstock(1, 40);
        store::displayendindex = end;
        chartstate.fibonaccisteps = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987};  // the window's load
        dailychartredraw();
        window.upper.forget();
    }
    /// x of the centre of shown bar b, y at the share of the pane's height.
    float xof(int bar) const
    {
        // The slot width comes from the fitted count, not from barsshown, since a short history
        // shows fewer bars. Bars count from 1: with 100 bars, bar 50 lies at 49.5 hundredths of
        // the width.
        const int n = common::fittedbarcount(settings::barsshown, store::newestdayindex);
        const double w = window.upper.width() / n;
        return static_cast<float>((bar - 1) * w + w / 2);
    }
    // y grows upwards from the low of the scale at 0, so a share of 0.9 lies near the high.
    float yat(double share) const { return static_cast<float>(window.upper.height() * share); }

    // Presses and releases on one spot with no move between. The trend line tests depend on that,
    // because a line without a move has no end and is not stored.
    void click(int button, int shift, int bar, double share = 0.5)
    {
        picture1_MouseDown(button, shift, xof(bar), yat(share));
        Picture1_MouseUp(button, shift, xof(bar), yat(share));
    }
    // Collects the exclusive-or lines still visible. Drawing such a line a second time erases it,
    // so the count tells whether a drag cleaned up after itself. Stored trend lines are drawn in
    // this mode too and are counted as well.
    std::vector<platform::DrawCall> xorshown() const
    {
        std::vector<platform::DrawCall> xors;
        for (const auto& call : window.upper.shown(DrawKind::Line)) {
            if (call.mode == DrawMode::XorPen) {
                xors.push_back(call);
            }
        }
        return xors;
    }
    const std::string& panel(int n) const { return chartstate.statusbar.panels[static_cast<std::size_t>(n)].text; }
};

TEST_F(UpperPaneMouse, ThePressChoosesByTheWholeModifierSumAndButton)
{
    // One press on a chart ending at row 400 of 500. A plain left press pages back 120 days to
    // 280; a plain right press would reach 520 and is held at the newest row, 500. With ctrl the
    // step is one day, giving 399 or 401.
    struct Case {
        int shift;
        int button;
        int end;  // display end after press and release
        const char* mode;  // mode set by the press, "" none
    };
    // moveday 120 by default; from the end 400 with 100 bars shown.
    const std::vector<Case> cases = {
        {0, left, 280, ""},          {0, right, 500, ""},
        {5, left, 280, ""},          {7, left, 280, ""},
        {ctrl, left, 399, ""},       {ctrl, right, 401, ""},
        {0, 4, 400, ""},             {shiftkey, left, 400, "dateline"},
        {shiftkey + ctrl, left, 400, "timezone"}, {shiftkey + ctrl, right, 400, "retracement"},
        {alt, left, 400, "readout"}, {alt, right, 400, "readout"},
        {ctrl + alt, left, 400, "trendline"}, {shiftkey + alt, 4, 400, ""},
        {shiftkey + ctrl + alt, right, 400, ""},
    };
    // The scale is fixed by hand because a retracement starts only on a scale with some height.
    open(500, 400);
    common::dailyscalehigh = 2000 * platform::moneyScale;
    common::dailyscalelow = 1000 * platform::moneyScale;
    for (const Case& c : cases) {
        SCOPED_TRACE("shift " + std::to_string(c.shift) + " button " + std::to_string(c.button));
        // Paging presses move the end, so it is set back before each row; otherwise the expected
        // ends would depend on the order of the table.
        store::displayendindex = 400;
        // Bar 100 is the last one shown, so the date line's release chooses row 400 again and the
        // end stays where it was. The trend line gets no move and therefore stores nothing.
        picture1_MouseDown(c.button, c.shift, xof(100), yat(0.6));
        const dragstaterecord& d = chartstate.drag;
        // Names the first mode found set, in this order, and gives an empty string when none of
        // the five is set.
        const std::string mode = d.datelinemode ? "dateline" : d.readoutmode ? "readout" : d.timezonemode ? "timezone"
                                 : d.retracementmode ? "retracement" : d.trendlinemode ? "trendline" : "";
        EXPECT_EQ(mode, c.mode);
        Picture1_MouseUp(c.button, c.shift, xof(100), yat(0.6));
        EXPECT_FALSE(chartstate.drag.anymode()) << "the release clears every mode";
        if (c.shift != shiftkey + ctrl + alt || c.button != right) {
            EXPECT_EQ(store::displayendindex, c.end);
        }
        EXPECT_EQ(settings::barsshown, 100);
    }
}

// A press of another button during a drag is ignored, and the release ends the drag's
// exclusive-or drawing whatever came between, also when no bar is left to finish on.
TEST_F(UpperPaneMouse, ASecondPressDuringADragIsIgnoredAndTheReleaseRestoresTheDrawing)
{
    struct Press {
        int button, shift;
    };
    const struct {
        const char* name;
        Press press;
    } drags[] = {{"date line", {left, shiftkey}},
                 {"time zone", {left, shiftkey + ctrl}},
                 {"retracement", {right, shiftkey + ctrl}},
                 {"trend line", {left, ctrl + alt}}};
    // Second presses that would each start something of their own if no drag were running: a
    // figure, a line, the readout, or paging by the plain right button. Each is tried on every
    // drag, with and without bars.
    const Press seconds[] = {{right, shiftkey}, {left, shiftkey + ctrl}, {right, shiftkey + ctrl},
                             {left, ctrl + alt}, {right, 0}, {left, alt}};
    open(500, 400);
    common::dailyscalehigh = 2000 * platform::moneyScale;
    common::dailyscalelow = 1000 * platform::moneyScale;
    for (const auto& d : drags) {
        for (const bool barsgone : {false, true}) {
            for (const Press& second : seconds) {
                SCOPED_TRACE(std::string(d.name) + (barsgone ? ", bars gone," : "") + " then button " +
                             std::to_string(second.button) + " shift " + std::to_string(second.shift));
                // The previous pass may have left no bars and a date line release may have moved
                // the end, so both are set again before the press.
                store::newestdayindex = 500;
                store::displayendindex = 400;
                picture1_MouseDown(d.press.button, d.press.shift, xof(40), yat(0.6));
                ASSERT_TRUE(chartstate.drag.anymode());
                ASSERT_EQ(window.upper.drawMode(), DrawMode::XorPen);
                // A copy, not a reference: compared through a reference, the state after the
                // second press would only be checked against itself.
                const dragstaterecord before = chartstate.drag;
                picture1_MouseDown(second.button, second.shift, xof(60), yat(0.3));
                EXPECT_EQ(chartstate.drag.datelinemode, before.datelinemode);
                EXPECT_EQ(chartstate.drag.timezonemode, before.timezonemode);
                EXPECT_EQ(chartstate.drag.retracementmode, before.retracementmode);
                EXPECT_EQ(chartstate.drag.trendlinemode, before.trendlinemode);
                EXPECT_EQ(store::displayendindex, 400) << "no paging either";
                if (barsgone) {
                    // Takes the bars away in the middle of the drag, so the release has no bar to
                    // finish on but must still clear the mode and the pen.
                    store::newestdayindex = 0;
                }
                // The release passes no modifier keys. What it finishes is decided by the mode
                // kept since the press, so letting go of the keys early does not strand a drag.
                Picture1_MouseUp(d.press.button, 0, xof(60), yat(0.3));
                EXPECT_FALSE(chartstate.drag.anymode());
                EXPECT_EQ(window.upper.drawMode(), DrawMode::CopyPen);
            }
        }
    }
}

TEST_F(UpperPaneMouse, AHeldToolbarButtonOrTheAutomaticDisplayTakesThePressWhole)
{
    open(500, 400);
    // While a paging button is held, the first press only sets this back to 0. The same press
    // repeated then pages as usual, from 400 to 280.
    chartstate.heldpagingbutton = 5;
    picture1_MouseDown(left, 0, xof(50), yat(0.5));
    EXPECT_EQ(store::displayendindex, 400) << "the press only released the button";
    EXPECT_EQ(chartstate.heldpagingbutton, 0);
    picture1_MouseDown(left, 0, xof(50), yat(0.5));
    EXPECT_EQ(store::displayendindex, 280);
}

TEST_F(UpperPaneMouse, TheDateLineMovesTheChartToTheChosenBar)
{
    // With 100 bars shown, bar 40 of a chart ending at 500 is row 440. The left button makes it
    // the last bar, so the end is 440; the right makes it the first, so the end is 440 + 99 = 539,
    // held at 520 when no newer bar is loaded.
    struct Case {
        int button;
        int end;
        int newest;  // days loaded
        int bar;
        int expected;
    };
    const std::vector<Case> cases = {
        {left, 500, 600, 40, 440},   // bar 40 becomes the last shown bar
        {right, 500, 600, 40, 539},  // ... or the first
        {right, 500, 520, 40, 520},  // not beyond the newest bar
        {left, 100, 600, 50, 100},   // the row 50 lies below the bars shown: no move
    };
    open(600, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " on bar " + std::to_string(c.bar));
        store::newestdayindex = c.newest;
        store::displayendindex = c.end;
        window.upper.forget();
        drawn.clear();
        picture1_MouseDown(c.button, shiftkey, xof(c.bar), yat(0.5));
        EXPECT_EQ(chartstate.dailycaptions.labels[4].text, shortdatelabel(store::dailybars[c.end - 100 + c.bar].date));
        // Moves three bars away and back. Each move has to erase the line at the old place before
        // drawing the new one; a missed erase would leave more than one line.
        Picture1_MouseMove(c.button, shiftkey, xof(c.bar + 3), yat(0.5));
        Picture1_MouseMove(c.button, shiftkey, xof(c.bar), yat(0.5));
        EXPECT_EQ(xorshown().size(), 1u) << "the line follows the cursor, one at a time";
        Picture1_MouseUp(c.button, shiftkey, xof(c.bar), yat(0.5));
        EXPECT_EQ(store::displayendindex, c.expected);
        EXPECT_TRUE(chartstate.dailycaptions.labels[4].text.empty());
        // A changed end must redraw the lower pane as well, while an unchanged one must not. In
        // the latter case nothing repaints the upper pane, so the release itself has to erase the
        // line.
        EXPECT_EQ(drawn.empty(), c.expected == c.end) << "the lower pane follows a move";
        if (c.expected == c.end) {
            EXPECT_TRUE(xorshown().empty()) << "the release erased the line";
        }
        store::newestdayindex = 600;
    }
}

TEST_F(UpperPaneMouse, TheReadoutFollowsTheCursorAndTheReleaseShowsTheLastBar)
{
    open(300, 200);
    // Bar 50 of a chart ending at row 200 is row 150, so row 149 is the day its change is measured
    // from. With that day marked as having no trading, the change reads 0.
    data.emptyday(1, 149);
    store::dailybars[149].volume = -1;  // a day without trading before bar 50 (row 150)
    picture1_MouseDown(left, alt, xof(50), yat(0.5));
    const store::dailybar& bar = store::dailybars[150];
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(bar.date));
    EXPECT_EQ(panel(8), "前日比          0") << "no previous day with data";
    EXPECT_EQ(panel(1), std::string(21, ' '));
    Picture1_MouseMove(left, 0, xof(60), yat(0.5));
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[160].date));
    // Releasing over bar 60 shows row 200, the last bar of the chart, and not row 160 under the
    // cursor.
    Picture1_MouseUp(left, 0, xof(60), yat(0.5));
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[200].date));
    EXPECT_FALSE(chartstate.drag.readoutmode);
}

// Writes the panels straight from made-up bars, without opening a chart. The close 1240.126 shows
// as 1240.13, and its difference of 10.026 from 1230.1 as 10.03. The other rule rounds the close
// first, 1240.13 - 1230.1, and is compared with a tolerance because 1230.1 has no exact float.
// Without a previous bar the change is 0.
TEST_F(UpperPaneMouse, ReadoutPanelsRoundEachValueAndTheChangeByItsRule)
{
    store::dailybar bar{platform::dateSerial(2025, 3, 7), 1234.567f, 1250.0f, 1200.125f, 1240.126f, 123456.5f};
    const store::dailybar previous{platform::dateSerial(2025, 3, 6), 0, 0, 0, 1230.1f, 10};
    readoutpanelswrite(bar, readoutchange(changerule::roundeddifference, bar, &previous));
    EXPECT_EQ(panel(3), "日付 2025/03/07");
    EXPECT_EQ(panel(4), "始値    1234.57");
    EXPECT_EQ(panel(7), "終値    1240.13");
    EXPECT_EQ(panel(8), "前日比      10.03");
    EXPECT_EQ(panel(9), "出来高   123456.5");
    EXPECT_EQ(readoutchange(changerule::roundedclose, bar, nullptr), 0);
    EXPECT_NEAR(platform::moneyToDouble(readoutchange(changerule::roundedclose, bar, &previous)), 10.03, 0.0002);
}

TEST_F(UpperPaneMouse, TheHandlersWorkWithTheFittedBarCountAndPutItBack)
{
    data.stocks(2).days(55).open();
    settings::barsshown = 120;
    openstock(1, 40);
    // The count is written out as 50 instead of being asked from fittedbarcount, so the test does
    // not lean on the function under the handlers. The press falls in the tenth slot, which is row
    // 55 - 50 + 10 = 15.
    const double w = window.upper.width() / 50;  // 120, 110, ... 60 all above 55
    picture1_MouseDown(left, alt, static_cast<float>(9 * w + w / 2), yat(0.5));
    // The handler works with 50 bars, but the user's setting must read 120 again as soon as it
    // returns.
    EXPECT_EQ(settings::barsshown, 120);
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[15].date));
    Picture1_MouseUp(left, alt, 0, 0);
}

TEST_F(UpperPaneMouse, TimeZonesStopAtThePaneEdgeAndTheReleaseErasesThem)
{
    open(300, 300);
    picture1_MouseDown(left, shiftkey + ctrl, xof(90), yat(0.5));
    // A zone stands its step less one to the right of the anchor, from step 8 on. From bar 90 step
    // 8 gives bar 97, while step 13 would give bar 102, past the edge. From bar 20 steps 8 to 55
    // reach bars 27 to 74, and step 89 would need bar 108.
    const auto lines = xorshown();
    ASSERT_EQ(lines.size(), 2u) << "the anchor and the zone 7 bars right of it";
    EXPECT_NEAR(lines[1].x1, xof(97), 1);
    Picture1_MouseMove(left, 0, xof(20), yat(0.5));
    EXPECT_EQ(xorshown().size(), 1u + 5u) << "zones 7 to 54 bars right of bar 20 fit";
    Picture1_MouseUp(left, 0, xof(20), yat(0.5));
    EXPECT_TRUE(xorshown().empty());
    EXPECT_EQ(window.upper.drawMode(), DrawMode::CopyPen);
}

TEST_F(UpperPaneMouse, RetracementLinesOfBothVariants)
{
    open(300, 300);
    // Kept so that the low can be raised to it at the end, which gives a scale without height.
    const platform::Money high = common::dailyscalehigh;
    const double top = platform::moneyToDouble(common::dailyscalehigh);
    const double bottom = platform::moneyToDouble(common::dailyscalelow);
    const double H = window.upper.height();
    const double margin = chartstate.layoutunit / 21.0;
    // The highest high and lowest low of the n bars up to the bar pressed on, shown bar 50.
    const auto extremes = [](int n) {
        // With the end at 300 this is row 250. Fifty bars back reach row 201, the first one shown;
        // a hundred reach row 151, so the cursor variant also counts bars left of the pane.
        const int row = store::displayendindex - 100 + 50;
        std::pair<double, double> found{0, 1e9};
        for (int r = row - n + 1; r <= row; ++r) {
            found = {std::max<double>(found.first, store::dailybars[r].high),
                     std::min<double>(found.second, store::dailybars[r].low)};
        }
        return found;
    };
    for (const bool range : {false, true}) {
        SCOPED_TRACE(range ? "range" : "cursor");
        chartstate.fibonaccimode = range;
        picture1_MouseDown(right, shiftkey + ctrl, xof(50), yat(0.9));
        const std::vector<platform::DrawCall> drawn = xorshown();
        // Range: the range of the shown bars up to the bar cut at the seven ratios. Cursor:
        // the cursor's line and the ten ratios of the range of the 100 bars up to the bar
        // above and below it, those inside the scale.
        std::vector<double> expected;
        if (range) {
            const auto [hi, lo] = extremes(50);
            for (const double ratio : {0.0, 0.236, 0.382, 0.5, 0.618, 0.764, 1.0}) {
                // The low of the range is placed on the full height, but the range itself is
                // stretched over the height less the margin. With H 1000, margin 10, scale 1000 to
                // 2000 and a range of 1200 to 1600, the ratio 0.5 lies at 200 + 198 = 398.
                expected.push_back(H * (lo - bottom) / (top - bottom) +
                                   static_cast<float>(ratio) * (H - margin) * (hi - lo) / (top - bottom));
            }
        } else {
            const auto [hi, lo] = extremes(100);
            expected.push_back(yat(0.9));
            // The order matters, as the lines are compared by index: those above the cursor first,
            // then those below. With the numbers above and the cursor at 900, 0.5 would give 1098
            // and is left out, while -0.5 gives 702.
            for (const double ratio : {0.236, 0.382, 0.5, 0.618, 0.764, -0.236, -0.382, -0.5, -0.618, -0.764}) {
                const double at = yat(0.9) + (H - margin) * (hi - lo) / (top - bottom) * static_cast<float>(ratio);
                if (at > margin && at <= H) {
                    expected.push_back(at);
                }
            }
            EXPECT_LT(expected.size(), 11u) << "lines above the scale's high are left out";
        }
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_NEAR(drawn[k].y1, expected[k], 0.01) << "line " << k;
            EXPECT_EQ(drawn[k].y1, drawn[k].y2);
        }
        Picture1_MouseMove(right, 0, xof(70), yat(0.3));
        Picture1_MouseUp(right, 0, xof(70), yat(0.3));
        EXPECT_TRUE(xorshown().empty());
    }
    // At the margin, and on a scale without height, nothing starts.
    picture1_MouseDown(right, shiftkey + ctrl, xof(50), 1);
    EXPECT_FALSE(chartstate.drag.retracementmode);
    common::dailyscalelow = high;
    picture1_MouseDown(right, shiftkey + ctrl, xof(50), yat(0.9));
    EXPECT_FALSE(chartstate.drag.retracementmode);
    EXPECT_TRUE(xorshown().empty());
}

class TrendLines : public UpperPaneMouse {
protected:
    // The move between press and release is what gives the line its end.
    void draw(int frombar, int tobar)
    {
        picture1_MouseDown(left, ctrl + alt, xof(frombar), yat(0.4));
        Picture1_MouseMove(left, 0, xof(tobar), yat(0.6));
        Picture1_MouseUp(left, 0, xof(tobar), yat(0.6));
    }
    int filelines() const { return trendlinerecordlines(folder.path(), data.slot(1)); }
};

TEST_F(TrendLines, ALineDrawnIsStoredAndTheNewestDeleted)
{
    open(300, 300);
    settings::ShowTrendline = 0;
    draw(20, 80);
    EXPECT_EQ(store::dailytrendlinecount, 1);
    // The table counts from 1. Bars 20 and 80 of a chart ending at row 300 are rows 220 and 280,
    // and the line keeps their dates rather than their positions.
    EXPECT_EQ(store::dailytrendlines[1].startdate, store::dailybars[220].date);
    EXPECT_EQ(store::dailytrendlines[1].enddate, store::dailybars[280].date);
    EXPECT_EQ(settings::ShowTrendline, -1) << "a line drawn turns the display on";
    EXPECT_EQ(filelines(), 1);
    EXPECT_EQ(xorshown().size(), 1u) << "the redraw shows the stored line alone, not the dragged one";

    click(left, ctrl + alt, 30);  // no move: no end
    EXPECT_EQ(store::dailytrendlinecount, 1);

    click(right, ctrl + alt, 30);
    EXPECT_EQ(store::dailytrendlinecount, 0);
    EXPECT_EQ(filelines(), 0);
    // Deleting from an empty table does nothing, and the count must not fall below 0.
    click(right, ctrl + alt, 30);
    EXPECT_EQ(store::dailytrendlinecount, 0);
}

TEST_F(TrendLines, AnEleventhLineIsRefusedWithAMessage)
{
    open(300, 300);
    // Eleven drags with different starts: the first ten are stored without a message, and the last
    // one leaves table and file at ten.
    for (int k = 1; k <= 11; ++k) {
        draw(k, 90);
    }
    EXPECT_EQ(store::dailytrendlinecount, trendlinelimit);
    EXPECT_EQ(filelines(), 10);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_NE(notifier.shown()[0].text.find("１０本"), std::string::npos);
}

TEST_F(TrendLines, TheSameStockAsSecondStockKeepsBothTablesEqual)
{
    open(300, 300);
    store::secondstockindex = store::currentstockindex;
    // Both tables must start equal, as the test checks that later edits are carried over, not that
    // the tables are loaded alike.
    store::secondtrendlines = store::dailytrendlines;
    store::secondtrendlinecount = store::dailytrendlinecount;
    draw(20, 80);
    draw(30, 90);
    click(right, ctrl + alt, 30);
    EXPECT_EQ(store::secondtrendlinecount, 1);
    EXPECT_EQ(store::secondtrendlines[1].startdate, store::dailytrendlines[1].startdate);
    // Adds a line that is already there, so this also shows that duplicates are accepted. The
    // count goes from 1 to 2 in both directions of the link.
    ASSERT_TRUE(trendlineadd(trendlinetable::second, store::dailytrendlines[1]));
    EXPECT_EQ(store::dailytrendlinecount, 2) << "an edit of the second table reaches the chart stock's";
}

// A history shorter than the bars asked for shows fewer bars, and a line drawn over them
// is stored at the dates of the bars under its ends and drawn there again.
TEST_F(TrendLines, AShortHistoryStoresTheLineAtTheBarsDrawn)
{
    // The 240 bars asked for are lowered by tens until they fit: 73 days show 70 bars, so bar 10
    // is row 13; 45 days show 40, so bar 5 is row 10.
    struct Case {
        int days;
        int from, to;  // shown bars
    } cases[] = {{73, 10, 60}, {45, 5, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days");
        data.days(c.days).build();
        open(c.days, c.days);
        settings::barsshown = 240;
        // Removes the line of the previous case, which would otherwise be drawn and counted with
        // the new one.
        store::dailytrendlinecount = 0;
        dailychartredraw();
        window.upper.forget();
        const int first = c.days - common::fittedbarcount(240, c.days);  // the bar before the first shown
        draw(c.from, c.to);
        ASSERT_EQ(store::dailytrendlinecount, 1);
        EXPECT_EQ(store::dailytrendlines[1].startdate, store::dailybars[first + c.from].date);
        EXPECT_EQ(store::dailytrendlines[1].enddate, store::dailybars[first + c.to].date);
        ASSERT_EQ(xorshown().size(), 1u);
        EXPECT_NEAR(xorshown()[0].x1, xof(c.from), 0.5);
        EXPECT_NEAR(xorshown()[0].x2, xof(c.to), 0.5);
    }
}

TEST_F(TrendLines, AFailedSaveIsReportedAndTheLineStays)
{
    open(300, 300);
    // A directory under the file's name makes the save fail. The file has to go first, since a
    // directory cannot be created in its place while it exists.
    std::filesystem::remove(folder.path() / "qarn.lin");
    std::filesystem::create_directory(folder.path() / "qarn.lin");
    draw(20, 80);
    EXPECT_EQ(store::dailytrendlinecount, 1);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_NE(notifier.shown()[0].text.find("qarn.lin"), std::string::npos);
}

}  // namespace
}  // namespace qarn::chart::testing
