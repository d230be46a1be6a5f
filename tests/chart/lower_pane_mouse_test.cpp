// The mouse and the arrow keys over the lower pane: the routing by chart kind, the bar
// under the cursor on the columns the charts draw, the panels of each kind, the cursor
// line, the release, paging, and trend lines on the weekly and monthly charts, driven by
// mouse codes on recording canvases.

#include <filesystem>

#include "chart/chart_frame.h"
#include "chart/chart_redraw.h"
#include "chart/command_host.h"
#include "chart/readouts/indicator_readout.h"
#include "chart/readouts/lower_pane_mouse.h"
#include "chart/status_readout.h"
#include "chart_window_fixture.h"
#include "lower_mouse_fixture.h"
#include "common/common_tables.h"
#include "indicators/averages.h"
#include "indicators/oscillators.h"
#include "platform/clock.h"
#include "store/stock_lookup.h"
#include "support/indicator_series.h"
#include "trendline_record_lines.h"

namespace qarn::chart::testing {
namespace {

// Each test fills the global store with load, picks a chart with kind, calls the mouse handlers
// directly and reads the outcome from the status panels, the recorded lines and chartstate. A
// press decides the mode, a move works only within that mode, and the release ends it, so cases
// that start a drag finish with a release before the next press. Unless a count is too small,
// column c of n shows row end - n + c, and most expected rows follow from that. Derived fixtures
// add the composite chart's lines, trend lines on weekly and monthly charts, and a second stock.
// Settings, store and chart state live on between the cases of a loop, so the loops set again what
// a case depends on.
TEST_F(LowerPaneMouse, TheBarUnderTheCursorIsTheChartsColumn)
{
    struct Case {
        const char* name;
        int code;
        int days, weeks, months;
        int end;  // the series' display end
        float x;  // or, when below -1000, the centre of column -x - 1000 of columns
        int columns;
        int row;  // read out
    };
    // Far beyond any pane width, to reach the clamp to the last column.
    const float far = 1e6f;
    // With the end at 150 and 100 columns, column 1 reads row 51 and column 10 reads row 60. An
    // end of 30 is raised to 100, the first that fills the pane. From ten bars on the count goes
    // down to a multiple of ten, so 73 days give 70 columns and column 1 reads row 4; fewer than
    // ten bars are all shown.
    const Case cases[] = {
        {"left of the pane: the first column", 20, 400, 150, 40, 150, -50, 100, 51},
        {"right of the pane: the last column", 20, 400, 150, 40, 150, far, 100, 150},
        {"column 10 of 100", 20, 400, 150, 40, 150, -1010, 100, 60},
        {"an end before a full pane is held at the first full pane", 20, 400, 150, 40, 30, far, 100, 100},
        {"seven weeks: seven columns", 20, 400, 7, 40, 7, -1003, 7, 3},
        {"five months: five columns", 30, 400, 150, 5, 5, far, 5, 5},
        {"73 days: 70 columns", 40, 73, 150, 40, 73, -1001, 70, 4},
        {"three days: three columns", 50, 3, 150, 40, 3, -1002, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.days, c.weeks, c.months);
        // All three ends take the case's value, so the table needs no column for the period; the
        // kind chosen next decides which of them counts.
        store::weeklydisplayendindex = c.end;
        store::monthlydisplayendindex = c.end;
        store::displayendindex = c.end;
        kind(c.code);
        // -50 is a real position left of the pane, while -1010 means the centre of column 10.
        const float x = c.x < -1000 ? xof(static_cast<int>(-c.x - 1000), c.columns) : c.x;
        picture2_MouseDown(left, alt, x, 0);
        const store::BarTable& rows = c.code == 20 ? store::weeklybars : c.code == 30 ? store::monthlybars : store::dailybars;
        EXPECT_EQ(panel(3), dateof(rows, c.row));
        EXPECT_TRUE(chartstate.drag.readoutmode);
        // The pane may show fewer columns than asked for, as with seven weeks, yet the setting
        // must still be 100 after the press.
        EXPECT_EQ(settings::barsshown, 100) << "the count comes back";
        // Ends the drag, because a press made during a running readout is ignored and the next
        // case would then read nothing.
        Picture2_MouseUp(left, 0, x, 0);
    }
}

TEST_F(LowerPaneMouse, NoBarNoReadoutAndABarWithoutDataReadsNothing)
{
    load(0, 0, 0);
    kind(40);
    picture2_MouseDown(left, alt, 100, 0);
    EXPECT_FALSE(chartstate.drag.readoutmode) << "nothing to read with no day loaded";
    EXPECT_TRUE(xorlines().empty());

    // The two closes repeat through the rows: odd rows close at 100 and even rows have no data.
    // With 120 days the pane shows rows 21 to 120, so column 2 is row 22 and column 3 is row 23.
    load(120, 30, 10, {100, -1});
    picture2_MouseDown(left, alt, xof(2, 100), 0);  // row 22: no data
    EXPECT_FALSE(chartstate.drag.readoutmode);
    EXPECT_TRUE(panel(3).empty());
    // Column 3 does have data, so the panel stays empty here because the press started no readout,
    // not because the row is bare.
    Picture2_MouseMove(left, 0, xof(3, 100), 0);
    EXPECT_TRUE(panel(3).empty()) << "the drag of a press that read nothing reads nothing";
    Picture2_MouseUp(left, 0, xof(3, 100), 0);

    picture2_MouseDown(left, alt, xof(3, 100), 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 23));
    // Row 24 has no data. The date and the cursor line must both stay at row 23, so that the line
    // and the panels never point at different days.
    Picture2_MouseMove(left, 0, xof(4, 100), 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 23)) << "a bar without data leaves the readout";
    EXPECT_EQ(xorlines().size(), 1u);
    EXPECT_NEAR(xorlines()[0].x1, xof(3, 100), 0.01);
    Picture2_MouseUp(left, 0, xof(4, 100), 0);
}

TEST_F(LowerPaneMouse, ThePanelsOfEachKindAndTheirChangeRules)
{
    struct Case {
        const char* name;
        int code, subkind, button;
        int check1, check2;
        int row;
        std::string panel8, panel9;  // "" hidden
    };
    // Closes by row: 100.5, 105.5, -, 110, 112 ... and volume 1000 + row - 1.
    const std::vector<float> closes{100.5f, 105.5f, -1, 110, 112};
    // The indicator functions count days back from the newest, so row 150 of 200 becomes -50; -999
    // is the value passed for days without a result. As the expectation uses the same functions,
    // the cases check which line and day are read out, not the indicator's arithmetic.
    const auto v = [](int n, int row) {
        return readoutvaluetext(indicators::volumeaveragedaily(n, row - store::newestdayindex, -999));
    };
    const auto r = [](int n, int row) {
        return readoutvaluetext(indicators::rcidaily(n, row - store::newestdayindex, -999));
    };
    // Must come before the table of cases, whose expected texts are computed from the loaded days
    // while the table is built.
    load(200, 200, 200, closes);
    // Row 2 closes at 105.5 after 100.5. The weekly and monthly change takes the previous close
    // rounded to even, 100, and gives 5.5; the daily change takes it as it is and gives 5. The
    // first bar, and a bar after one without data, show a change of 0. A line switch counts as on
    // only when it is 1.
    const Case cases[] = {
        {"weekly: the previous close rounds to even", 20, 1, left, 1, 1, 2, value("前週比 ", "5.5"), value("出来高 ", "1001")},
        {"weekly: the first bar", 20, 1, left, 1, 1, 1, value("前週比 ", "0"), value("出来高 ", "1000")},
        {"weekly: after a week without data", 20, 1, left, 1, 1, 4, value("前週比 ", "0"), value("出来高 ", "1003")},
        {"monthly", 30, 1, right, 1, 1, 2, value("前月比 ", "5.5"), value("出来高 ", "1001")},
        {"weekly margin balances", 20, 2, left, 1, 1, 2, value("売り残 ", "1500"), value("買い残 ", "2500.5")},
        {"volume, right button: the daily change", 40, 0, right, 1, 1, 102, value("前日比 ", "5"), value("出来高 ", "1101")},
        {"volume, both averages", 40, 0, left, 1, 1, 150, value("V25 ", v(25, 150)), value("V75 ", v(75, 150))},
        {"volume, the first average", 40, 0, middle, 1, 0, 150, value("V25 ", v(25, 150)), ""},
        {"volume, the second average", 40, 0, left, 0, 1, 150, value("V75 ", v(75, 150)), ""},
        {"volume, neither", 40, 0, left, 0, 0, 102, value("前日比 ", "5"), value("出来高 ", "1101")},
        {"volume, a switch of 2", 40, 0, left, 2, 1, 102, value("前日比 ", "5"), value("出来高 ", "1101")},
        {"RCI, right button whatever the switches", 50, 0, right, 1, 1, 102, value("前日比 ", "5"), value("出来高 ", "1101")},
        {"RCI, both lines", 50, 0, left, 1, 1, 150, value("RCI14 ", r(14, 150)), value("RCI32 ", r(32, 150))},
    };
    // Row 2 is the row the margin case reads; its two balances show that whole and fractional
    // amounts are both written as they are.
    store::marginbars.reset(200);
    store::marginbars[2] = {0, 1500, 2500.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.code, c.subkind);
        // The volume and the RCI switches get the same values, so one pair of columns in the table
        // serves both kinds.
        settings::dekidakaidou1_check = settings::rci1_check = static_cast<std::uint8_t>(c.check1);
        settings::dekidakaidou2_check = settings::rci2_check = static_cast<std::uint8_t>(c.check2);
        // Every panel starts visible, so one found hidden afterwards was hidden by the press.
        readoutpanelsshow(1, 10, true);
        // An end of 100 makes column and row equal on the weekly and monthly charts. The daily
        // chart still ends at row 200, so 100 is taken off there: row 102 lies under column 2.
        store::weeklydisplayendindex = store::monthlydisplayendindex = 100;  // rows 1 to 100 shown
        const int column = c.code == 20 || c.code == 30 ? c.row : c.row - 100;
        picture2_MouseDown(c.button, alt, xof(column, 100), 0);
        EXPECT_EQ(panel(8), c.panel8);
        if (c.panel9.empty()) {
            EXPECT_FALSE(visible(9));
        } else {
            EXPECT_EQ(panel(9), c.panel9);
            EXPECT_TRUE(visible(9));
        }
        Picture2_MouseUp(c.button, 0, 0, 0);
    }
}

TEST_F(LowerPaneMouse, TheReadoutsAndTheirReleaseShowTheVolumeUnrounded)
{
    load(200, 200, 200);
    // Values with more digits than a panel writes: row 102 lies under column 2 of the daily
    // charts, and row 200 is the last shown day that the release goes back to.
    store::dailybars[102].volume = 1234.5677f;
    store::dailybars[200].volume = 98.76543f;
    store::weeklybars[2].volume = 5.55555f;
    struct Case {
        const char* name;
        int code, subkind, button;
        int column, count;
        const char* volume;
    };
    const Case cases[] = {
        {"the volume chart's daily change and volume", 40, 0, right, 2, 100, "1234.5677"},
        {"an original chart's bar prices", 810, 0, right, 2, 100, "1234.5677"},
        {"the weekly chart", 20, 1, left, 2, 100, "5.5556"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.code, c.subkind);
        store::displayendindex = 200;
        // Ending at week 100 puts week 2, the one with the odd volume, under column 2.
        store::weeklydisplayendindex = 100;
        picture2_MouseDown(c.button, alt, xof(c.column, c.count), 0);
        EXPECT_EQ(panel(9), value("出来高 ", c.volume));
        Picture2_MouseUp(c.button, 0, 0, 0);
        // The day's volume comes back even after a readout on the weekly chart, because the
        // release writes the last shown daily bar.
        EXPECT_EQ(panel(9), value("出来高 ", "98.7654")) << "the release shows the last shown day";
    }
    // The upper pane's own readout rounds the volume to three decimals.
    readoutpanelswrite(store::dailybars[102], 0);
    // The same bar as in the first case, but 1234.5677 appears as 1234.568. The two panes format
    // the volume separately, so a shared routine would change one of them.
    EXPECT_EQ(panel(9), value("出来高 ", "1234.568"));
}

TEST_F(LowerPaneMouse, TheCursorLineFollowsTheMouseOnceAndTheReleaseErasesIt)
{
    load(300, 60, 20);
    kind(40);
    store::displayendindex = 250;
    // Set to a known mode so that the check after the release can tell whether the readout puts
    // back the mode it found.
    window.lower.setDrawMode(DrawMode::CopyPen);
    picture2_MouseDown(left, alt, xof(10, 100), 0);
    ASSERT_EQ(xorlines().size(), 1u);
    const platform::DrawCall line = xorlines()[0];
    EXPECT_EQ(line.style, platform::LineStyle::DashDot);
    EXPECT_NEAR(line.x1, xof(10, 100), 0.01);
    EXPECT_EQ(line.color, colourof(settings::chartmoveline_color));
    EXPECT_EQ(chartstate.dailycaptions.labels[4].text, shortdatelabel(store::dailybars[160].date));

    // Had this press been taken, a second line would stand at column 30 and the first would never
    // be erased.
    picture2_MouseDown(right, alt, xof(30, 100), 0);
    EXPECT_EQ(xorlines().size(), 1u) << "a second press during the drag is ignored";

    // Goes through staying on the pressed column, a step, a repeat of the same column and a jump.
    // After each move exactly one line may remain. The mouse is put one unit off the centre, and
    // the line must stand on the centre all the same.
    for (const int column : {10, 11, 11, 40}) {
        Picture2_MouseMove(left, 0, xof(column, 100) + 1, 0);
        ASSERT_EQ(xorlines().size(), 1u);
        EXPECT_NEAR(xorlines()[0].x1, xof(column, 100), 0.01);
    }
    // With the end at 250 and 100 columns, column 40 is row 190.
    EXPECT_EQ(panel(3), dateof(store::dailybars, 190));
    Picture2_MouseUp(left, 0, 0, 0);
    EXPECT_TRUE(xorlines().empty());
    EXPECT_EQ(window.lower.drawMode(), DrawMode::CopyPen);
    EXPECT_TRUE(chartstate.dailycaptions.labels[4].text.empty());
    EXPECT_EQ(panel(3), dateof(store::dailybars, 250)) << "the last shown day is back";
    EXPECT_EQ(panel(8), value("前日比 ", "0"));
    EXPECT_FALSE(chartstate.drag.anymode());
}

TEST_F(LowerPaneMouse, TheVariantFollowsTheButtonsHeldAtEachMove)
{
    load(300, 60, 20, {100.5f, 105.5f});
    kind(50);
    // Column 50 is row 250, an even row closing at 105.5 after 100.5, which gives the change of 5.
    picture2_MouseDown(right, alt, xof(50, 100), 0);
    EXPECT_EQ(panel(8), value("前日比 ", "5"));
    // Button codes add up to a mask, so this move reports both buttons held. The move goes by that
    // mask and not by the button that began the drag.
    Picture2_MouseMove(right + left, 0, xof(51, 100), 0);
    // Only the beginning of the text is compared, since the value after the heading depends on the
    // bars; rfind with position 0 is a test for a prefix.
    EXPECT_EQ(panel(8).rfind("RCI14 ", 0), 0u) << "the left button held as well: the lines";
    Picture2_MouseMove(right, 0, xof(52, 100), 0);
    EXPECT_EQ(panel(8).rfind("前日比 ", 0), 0u) << "the right button alone: the change again";
    Picture2_MouseUp(right, 0, 0, 0);
    // The release has put back day 300. Column 53 would be row 253, so the date shows whether the
    // move still read anything.
    Picture2_MouseMove(right, 0, xof(53, 100), 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 300)) << "no readout without a press";
}

TEST_F(LowerPaneMouse, TheReleaseOfEachKindShowsItsPanels)
{
    struct Case {
        const char* name;
        int code, subkind;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {"weekly", 20, 1, {1, 4, 5, 6, 7, 8, 9}, {10}},
        {"weekly composite", 20, 3, {1, 4, 5, 6, 7, 8, 9}, {10}},
        {"monthly", 30, 2, {1, 4, 5, 6, 7, 8, 9}, {10}},
        {"volume", 40, 0, {8, 9}, {}},
        {"an indicator kind", 70, 0, {8, 9}, {}},
        {"an original chart", 810, 0, {8, 9}, {}},
        {"original chart 3", 830, 0, {1, 8, 9}, {10}},
        {"the daily composite chart", 840, 0, {1, 4, 5, 6, 7, 8, 9}, {10}},
    };
    // Even rows have no data, so day 300, the last shown day, gives the release no prices to
    // write. What remains to be seen is which panels it shows and hides.
    load(300, 200, 100, {100, -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.code, c.subkind);
        // All panels start hidden, so those visible afterwards were shown by the release, and a
        // panel it does not touch stays hidden.
        readoutpanelsshow(1, 10, false);
        // The mode is set directly instead of through a press, as a press would change the panels
        // before the release could be judged.
        chartstate.drag.readoutmode = true;
        store::displayendindex = 300;  // no data: the panels keep their texts
        chartstate.statusbar.panels[3].text = "kept";
        Picture2_MouseUp(left, 0, 0, 0);  // the formula kinds' own release
        EXPECT_EQ(panel(3), "kept");
        for (const int n : c.shown) {
            EXPECT_TRUE(visible(n)) << n;
        }
        for (const int n : c.hidden) {
            EXPECT_FALSE(visible(n)) << n;
        }
        EXPECT_FALSE(visible(2)) << "panels 2 and 3 keep their visibility";
        EXPECT_FALSE(chartstate.drag.readoutmode);
    }
    // The price table takes no readout, yet every drag flag set here must be cleared, or the next
    // press would meet a drag that never ended.
    kind(10, 1);
    chartstate.drag.readoutmode = true;
    chartstate.drag.datelinemode = true;
    chartstate.drag.ichimokuaheadshown = true;
    readoutpanelsshow(1, 10, false);
    Picture2_MouseUp(left, 0, 0, 0);
    EXPECT_FALSE(visible(8)) << "the price table's release only ends the drag";
    EXPECT_FALSE(chartstate.drag.anymode());
    EXPECT_FALSE(chartstate.drag.ichimokuaheadshown);
}

class CompositeReadout : public LowerPaneMouse {
protected:
    void SetUp() override
    {
        LowerPaneMouse::SetUp();
        load(300, 200, 100, {100.5f, 105.5f});
        kind(20, 3);
        // The switches are global settings, so they are cleared here rather than trusted to be
        // off.
        for (std::uint8_t* check : {&settings::complex21_check, &settings::complex22_check, &settings::complex23_check,
                                    &settings::complex24_check, &settings::complex25_check, &settings::complex26_check}) {
            *check = 0;
        }
    }
    // Sets switch, title and formula of line n, counted from 1 to 6. The three arrays must keep
    // the same order, or a title would end up with another line's formula.
    static void line(int n, std::uint8_t check, const std::string& name, const std::string& formula)
    {
        std::uint8_t* checks[] = {&settings::complex21_check, &settings::complex22_check, &settings::complex23_check,
                                  &settings::complex24_check, &settings::complex25_check, &settings::complex26_check};
        std::string* names[] = {&settings::complex21_koumoku, &settings::complex22_koumoku, &settings::complex23_koumoku,
                                &settings::complex24_koumoku, &settings::complex25_koumoku, &settings::complex26_koumoku};
        std::string* formulas[] = {&settings::complex21_analysis, &settings::complex22_analysis,
                                   &settings::complex23_analysis, &settings::complex24_analysis,
                                   &settings::complex25_analysis, &settings::complex26_analysis};
        *checks[n - 1] = check;
        *names[n - 1] = name;
        *formulas[n - 1] = formula;
    }
};

TEST_F(CompositeReadout, EachLineOnTakesTheNextPanelAndTheRestAreHidden)
{
    line(1, 1, "一", "12.3456");
    line(3, 1, "", "0-0.125");
    line(5, 1, "五", "1/0");
    picture2_MouseDown(left, alt, xof(50, 100), 0);
    EXPECT_EQ(panel(3), dateof(store::weeklybars, 150));
    EXPECT_EQ(panel(4), value("一 ", "12.35"));
    EXPECT_EQ(panel(5), value(" ", "-0.13")) << "an empty title begins with the blank";
    EXPECT_EQ(panel(6), value("五 ", "-999")) << "a failing formula keeps its panel";
    for (const int n : {7, 8, 9}) {
        EXPECT_FALSE(visible(n)) << n;
    }
    EXPECT_TRUE(visible(1));
    EXPECT_TRUE(xorlines().empty()) << "the weekly composite chart draws no cursor line";
    Picture2_MouseUp(left, 0, 0, 0);
    // Panel 7 was hidden by the press, since no fourth line was on; the release must bring it
    // back.
    EXPECT_TRUE(visible(7));
}

TEST_F(CompositeReadout, SixLinesHidePanelOneAtThePressAndTheMoveHidesNone)
{
    // Six lines fill panels 4 to 9, and each formula is its own line number, so a line written to
    // the wrong panel would show.
    for (int n = 1; n <= 6; ++n) {
        line(n, 1, "L" + std::to_string(n), std::to_string(n));
    }
    picture2_MouseDown(left, alt, xof(50, 100), 0);
    EXPECT_FALSE(visible(1));
    EXPECT_EQ(panel(9), value("L6 ", "6"));
    // The press has hidden panel 1. It is shown again by hand so that a move that hid it would be
    // noticed.
    readoutpanelsshow(1, 1, true);
    Picture2_MouseMove(left, 0, xof(60, 100), 0);
    EXPECT_TRUE(visible(1)) << "the move hides no panel";
    EXPECT_EQ(panel(3), dateof(store::weeklybars, 160));
    Picture2_MouseUp(left, 0, 0, 0);
}

TEST_F(CompositeReadout, WithoutALinePresentThePricesAndTheWeeklyChange)
{
    // A switch of 2 is enough to keep the price readout away but not enough to have the line
    // written, so panel 4 ends up hidden instead of holding a price.
    line(2, 2, "二", "2");  // present, but only a switch of 1 is written
    picture2_MouseDown(left, alt, xof(50, 100), 0);
    EXPECT_FALSE(visible(4)) << "a present line that is not written leaves no panel";
    Picture2_MouseUp(left, 0, 0, 0);

    // Now no line counts as present, and the readout falls back to the bar's prices. The change is
    // 105.5 less the previous close rounded to even, 100, so 5.5 although the heading is the daily
    // one. The volume of row 150 is 1000 + 149.
    line(2, 0, "二", "2");
    line(3, 1, "三", "");
    picture2_MouseDown(left, alt, xof(50, 100), 0);  // row 150 closes at 105.5 after 100.5
    EXPECT_EQ(panel(7), value("終値 ", "105.5"));
    EXPECT_EQ(panel(8), value("前日比 ", "5.5"));
    EXPECT_EQ(panel(9), value("出来高 ", "1149"));
    Picture2_MouseUp(left, 0, 0, 0);
}

TEST_F(LowerPaneMouse, APressWithoutAReadoutPagesOrStopsTheSerialDisplay)
{
    struct Case {
        const char* name;
        int code, subkind, button, shift;
        int end;  // weekly display end after the press
    };
    // moveday 120: a page back from 150 stops at 100 shown.
    const Case cases[] = {
        {"a plain left press pages back", 20, 1, left, 0, 100},
        {"a plain right press at the end stays", 20, 1, right, 0, 150},
        {"Alt and Shift pages", 20, 1, left, shiftkey + alt, 100},
        {"Ctrl and Alt on the composite chart page", 20, 3, left, ctrl + alt, 100},
        {"Ctrl, Alt and the middle button do nothing", 20, 1, middle, ctrl + alt, 150},
        {"the middle button alone does nothing", 20, 1, middle, 0, 150},
    };
    load(800, 150, 40);
    // Paging back from 150 by 120 would give 30, which is raised to 100 so that the pane stays
    // full. Paging forward from 150 has nowhere to go. Alt together with Shift or Ctrl is not a
    // readout here and pages like a plain press.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.code, c.subkind);
        // Each case starts from the newest week again, since an earlier one may have paged back to
        // 100.
        store::weeklydisplayendindex = 150;
        // Set to a value other than the expected 0, so that the check shows the press itself took
        // the focus for this pane.
        chartstate.pagingfocus = 1;
        click(c.button, c.shift, xof(50, 100));
        EXPECT_EQ(store::weeklydisplayendindex, c.end);
        EXPECT_EQ(chartstate.pagingfocus, 0);
        EXPECT_TRUE(chartstate.lowerpanefull);
    }
    // The same plain left press that paged back in the first case. With the serial display running
    // it is used up by stopping it, and the end stays where the last case left it.
    host.running = true;
    kind(20, 1);
    click(left, 0, xof(50, 100));
    EXPECT_FALSE(host.running) << "the press stopped the serial display";
    EXPECT_EQ(store::weeklydisplayendindex, 150) << "and paged nothing";
}

TEST_F(LowerPaneMouse, EveryKindIsRoutedBeforeAnythingElse)
{
    load(300, 100, 40);
    // Weekly, monthly, volume and RCI charts have cases of their own above; these codes cover the
    // other routes.
    for (const int code : {35, 60, 70, 180, 810, 840, 910, 940}) {
        SCOPED_TRACE(code);
        kind(code, 1);
        store::displayendindex = 250;
        // Cleared in each round so that the flag found afterwards was set by this press.
        chartstate.lowerpanefull = false;
        click(left, 0, xof(50, 100));
        EXPECT_TRUE(chartstate.lowerpanefull);
        // The daily kinds page the daily window; the minute chart, the second stock's chart
        // without its bars and the spread table have nothing to page here.
        const bool daily = code != 35 && code != 910 && code != 940;
        // One page back is 120 days, so 250 becomes 130; that is still enough for a full pane, and
        // no clamp takes part.
        EXPECT_EQ(store::displayendindex, daily ? 130 : 250) << "the readouts' paging fallback";
    }
    // The right button with Alt reads out the day's prices on the formula charts.
    kind(820);
    // An end other than the newest day 300 tells the release's last shown day apart from the last
    // loaded one. Column 50 is then row 200.
    store::displayendindex = 250;
    picture2_MouseDown(right, alt, xof(50, 100), 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 200));
    EXPECT_EQ(xorlines().size(), 1u);
    Picture2_MouseMove(right, 0, xof(51, 100), 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 201));
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 250));
    EXPECT_TRUE(xorlines().empty());
}

TEST_F(LowerPaneMouse, TheIchimokuViewAheadLastsWhileTheButtonIsHeld)
{
    load(300, 100, 40);
    kind(110, 0);
    resetchartkinds();
    // The newest bar is shown at this point, which is what makes Shift and the right button open
    // the view ahead instead of paging.
    picture2_MouseDown(right, shiftkey, xof(50, 100), 0);
    EXPECT_TRUE(chartstate.drag.ichimokuaheadshown);
    EXPECT_FALSE(window.lower.shown().empty()) << "the view ahead is drawn";
    // Empties the record, so that any call found after the release was drawn by the release.
    window.lower.forget();
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_FALSE(chartstate.drag.ichimokuaheadshown);
    EXPECT_EQ(store::displayendindex, store::newestdayindex);
    EXPECT_FALSE(window.lower.calls().empty()) << "the ordinary view is drawn again";

    // A page forward from 200 would reach 320 and is held at the newest day, 300.
    store::displayendindex = 200;
    click(right, shiftkey, xof(50, 100));
    EXPECT_EQ(store::displayendindex, 300) << "with an older bar shown the press pages forward";
}

TEST_F(LowerPaneMouse, ArrowKeysPageThisChartAndWithShiftEveryCopy)
{
    load(800, 150, 40);
    kind(20, 1);
    // 37 and 39 are the left and right arrow keys, 40 is the down arrow. Back from 150 stops at
    // 100, and forward from there would give 220 and stops at 150.
    Picture2_KeyDown(37, ctrl);
    EXPECT_EQ(store::weeklydisplayendindex, 100) << "Ctrl and the left arrow page back";
    Picture2_KeyDown(39, 0);
    EXPECT_EQ(store::weeklydisplayendindex, 150);
    // The down arrow must page nothing; the end is checked together with that of the next key.
    Picture2_KeyDown(40, 0);
    Picture2_KeyDown(37, shiftkey);
    EXPECT_EQ(store::weeklydisplayendindex, 150) << "Shift pages the copies instead";
    EXPECT_EQ(host.pages, std::vector<int>{37});
    // From here the host reports a failure. The key code 39 is still recorded, so the host was
    // called, and this chart is not paged in its place.
    host.fail = true;
    Picture2_KeyDown(39, shiftkey);
    EXPECT_EQ(store::weeklydisplayendindex, 150) << "a failure ends the key there";
    EXPECT_EQ(host.pages, (std::vector<int>{37, 39}));
}

// Trend lines on the weekly and monthly charts, where the price pane lies above a sub-chart. The
// inherited drag helpers place their points through yat, so overriding it moves them all into the
// price pane.
class PeriodTrendLines : public TrendLineMouse {
protected:
    /// Above the sub-chart.
    float yat(double share) const override
    {
        // A share from 0 to 1 lies inside the price pane. With a sub-chart 100 high and a price
        // pane 300 high, 0.4 gives 220. The tests use 1.5 and 2.0 to land above the pane.
        return static_cast<float>(chartstate.subpaneheight + chartstate.pricepaneheight * share);
    }
    void open(int code)
    {
        openstock(1, code, 1);
        // yat works from this height; at 0 all shares would fall on the same spot and the tests
        // would say nothing.
        ASSERT_GT(chartstate.pricepaneheight, 0);
        // The chart's own drawing is dropped from the record, so that the lines found later come
        // from the mouse.
        window.lower.forget();
    }
    int filelines() const { return trendlinerecordlines(folder.path(), data.slot(1)); }
};

TEST_F(PeriodTrendLines, ALineDrawnOnTheWeeklyOrMonthlyChartIsKept)
{
    for (const int code : {20, 30}) {
        SCOPED_TRACE(code);
        open(code);
        const store::BarTable& rows = code == 20 ? store::weeklybars : store::monthlybars;
        const int end = code == 20 ? store::weeklydisplayendindex : store::monthlydisplayendindex;
        // The first round's line belongs to the same stock. Without this the second round would
        // count two lines, and entry 1 would still be the weekly one.
        store::dailytrendlinecount = 0;
        picture2_MouseDown(left, ctrl + alt, xof(3, 20), yat(0.4));
        EXPECT_TRUE(chartstate.drag.trendlinemode);
        Picture2_MouseMove(left, 0, xof(8, 20), yat(0.5));
        // A second move before the release, so that a band that is drawn anew without erasing the
        // old one would show up as two lines.
        Picture2_MouseMove(left, 0, xof(12, 20), yat(0.7));
        EXPECT_EQ(xorlines().size(), 1u) << "one rubber band";
        Picture2_MouseUp(left, 0, xof(12, 20), yat(0.7));
        ASSERT_EQ(store::dailytrendlinecount, 1);
        // The line table is read from entry 1. The dates come from the period's own bars, so with
        // 20 columns the ends are the bars 17 and 8 places before the last shown one.
        EXPECT_EQ(store::dailytrendlines[1].startdate, rows[end - 20 + 3].date);
        EXPECT_EQ(store::dailytrendlines[1].enddate, rows[end - 20 + 12].date);
        EXPECT_EQ(filelines(), 1);
        EXPECT_EQ(settings::ShowTrendline, -1) << "a new line shows the lines";
        EXPECT_EQ(window.lower.drawMode(), DrawMode::CopyPen);
    }
}

// 156 weeks with 240 bars asked for: the chart shows 150 weeks, and a line drawn over
// them is stored at the dates of the weeks under its ends and drawn there again. The clock
// stands on the store's newest day, so that every stored day is loaded whatever the date.
TEST_F(PeriodTrendLines, AShortWeeklyHistoryStoresTheLineAtTheWeeksDrawn)
{
    data.days(775).build();
    data.open();
    const platform::FixedClock clock(data.date(775) + platform::timeSerial(15, 0, 0));
    // More bars than the 156 weeks loaded, which are brought down to 150 columns. Placing the ends
    // by 240 columns instead of 150 would store the wrong weeks.
    settings::barsshown = 240;
    // Without the extension the line is drawn from one end to the other and no further, so its two
    // x positions can be compared with the columns.
    settings::ShowTrendlineExtension = 0;
    open(20);
    ASSERT_EQ(store::weeklycount, 156);
    const int shown = 150;
    // The row just before the first column. With the end at week 156 it is 6, so column 15 is week
    // 21 and column 145 is week 151.
    const int first = store::weeklydisplayendindex - shown;
    picture2_MouseDown(left, ctrl + alt, xof(15, shown), yat(0.4));
    Picture2_MouseMove(left, 0, xof(145, shown), yat(0.6));
    Picture2_MouseUp(left, 0, xof(145, shown), yat(0.6));
    ASSERT_EQ(store::dailytrendlinecount, 1);
    EXPECT_EQ(store::dailytrendlines[1].startdate, store::weeklybars[first + 15].date);
    EXPECT_EQ(store::dailytrendlines[1].enddate, store::weeklybars[first + 145].date);
    // Unlike a cursor line, this one is still there after the release: the stored line drawn at
    // its dates. Its ends must be back at the columns where the mouse was.
    ASSERT_EQ(xorlines().size(), 1u);
    EXPECT_NEAR(xorlines()[0].x1, xof(15, shown), 0.5);
    EXPECT_NEAR(xorlines()[0].x2, xof(145, shown), 0.5);
}

TEST_F(PeriodTrendLines, NoEndOrAnEndOutsideTheChartStoresNothing)
{
    open(20);
    // In this table a negative x means that no move is made, 0 stands for column 10, and any other
    // x is used as it is. y is a share of the price pane, so 2.0 lies above it.
    const struct {
        const char* name;
        float x, y;
    } cases[] = {
        {"no move", -1, -1},
        {"right of the bars", 1e6f, 0.5f},
        {"above the price range", 0, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picture2_MouseDown(left, ctrl + alt, xof(3, 20), yat(0.4));
        if (c.x >= 0) {
            Picture2_MouseMove(left, 0, c.x == 0 ? xof(10, 20) : c.x, yat(c.y));
            EXPECT_TRUE(xorlines().empty()) << "no band outside the chart";
        }
        // The position passed to the release is 0, 0 in every case; what counts is that no move
        // has set a valid end.
        Picture2_MouseUp(left, 0, 0, 0);
        EXPECT_EQ(store::dailytrendlinecount, 0);
        EXPECT_FALSE(chartstate.drag.trendlinemode);
    }
    // The start is checked as well as the end: a press outside the price range must not even begin
    // a drag that a later move could finish.
    picture2_MouseDown(left, ctrl + alt, xof(3, 20), yat(1.5));
    EXPECT_FALSE(chartstate.drag.trendlinemode) << "a press above the price range starts nothing";
}

TEST_F(PeriodTrendLines, TheNewestLineIsDeletedAndTheSameStockKeepsBothTablesEqual)
{
    open(30);
    // Makes the chart stock its own second stock. Its lines then exist in two tables, and each
    // addition or deletion has to reach both.
    store::secondstockindex = store::currentstockindex;
    for (int n = 1; n <= 3; ++n) {
        drag(n, n + 5);
    }
    ASSERT_EQ(store::dailytrendlinecount, 3);
    EXPECT_EQ(store::secondtrendlinecount, 3) << "the chart stock is the second stock as well";
    // The right button with Ctrl and Alt needs no aim: it takes away the line added last, wherever
    // the mouse is.
    picture2_MouseDown(right, ctrl + alt, xof(5, 20), yat(0.5));
    Picture2_MouseUp(right, 0, 0, 0);
    EXPECT_EQ(store::dailytrendlinecount, 2);
    EXPECT_EQ(store::secondtrendlinecount, 2);
    EXPECT_EQ(filelines(), 2);
    // Eight more lines on top of the two that are left fill the table to its limit of ten.
    for (int n = 3; n <= 10; ++n) {
        drag(n, n + 5);
    }
    ASSERT_EQ(store::dailytrendlinecount, 10);
    drag(2, 9);
    EXPECT_EQ(store::dailytrendlinecount, 10) << "an eleventh line is refused";
    EXPECT_FALSE(notifier.shown().empty()) << "with its message";
}

/// The second-stock, spread and price-ratio charts: 300 days of both stocks, rows 201 to
/// 300 shown in 100 columns, so that column c reads row 200 + c.
class TwoStockReadout : public LowerPaneMouse {
protected:
    void SetUp() override
    {
        LowerPaneMouse::SetUp();
        // Weeks and months hardly matter to these charts, so ten of each will do. The 300 days
        // give the row numbers used throughout the tests below.
        load(300, 10, 10);
        tests::loadsecond(bars(300, {50}));
        store::currentcompanyname = "甲";
        store::currentstockcode = 1301;
        store::secondcompanyname = "乙";
        store::secondstockcode = 2002;
        window.lower.setDrawMode(DrawMode::CopyPen);
    }
    // Replaces one bar of the second stock. An open of 0 means the same as the close, so a test
    // names an open only when it matters.
    static void second(int row, float close, float open = 0, float volume = 1000)
    {
        store::secondbars[row] = tests::pricebar(close + 1, close - 1, close, volume, open == 0 ? close : open);
    }
    // Changes the close alone; the chart stock's other prices stay, as the spread and the ratios
    // are taken from closes.
    static void chartclose(int row, float close) { store::dailybars[row].close = close; }
    void press(int button, int column, int shift = alt) { picture2_MouseDown(button, shift, xof(column, 100), 0); }
    void move(int column) { Picture2_MouseMove(left, 0, xof(column, 100), 0); }
};

TEST_F(TwoStockReadout, TheSecondStocksBarUnderTheCursor)
{
    kind(910, 0);
    struct Case {
        const char* name;
        std::function<void()> rows;
        int button;
        int panel, column;
        std::string text;
    };
    // Column 50 is row 250, and its change is taken against row 249. 101.3 less 100.1 is not
    // exactly 1.2 in floats, so the rounding is what gives the short text. 10.125 less 10.25 is
    // exactly -0.125, a true half, and shows which way halves go.
    const Case cases[] = {
        {"the open as money, not the float's digits", [] { second(250, 130, 123.45f); }, left, 4, 50,
         value("始値 ", "123.45")},
        {"the change of the closes", [] { second(249, 100.1f), second(250, 101.3f); }, middle, 8, 50,
         value("前日比 ", "1.2")},
        {"the change rounded half away from zero", [] { second(249, 10.25f), second(250, 10.125f); }, left, 8, 50,
         value("前日比 ", "-0.13")},
        {"no data the day before: no change", [] { store::secondbars[249] = tests::emptybar(); }, left, 8, 50,
         value("前日比 ", "0")},
        {"the volume, and the right button reads out the second stock too",
         [] { second(250, 90, 0, 1500); }, right, 9, 50, value("出来高 ", "1500")},
        {"the date of its row", [] {}, left, 3, 1, dateof(store::secondbars, 201)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for every case, because the case before has altered rows 249 and 250.
        tests::loadsecond(bars(300, {50}));
        c.rows();
        press(c.button, c.column);
        EXPECT_EQ(panel(c.panel), c.text);
        EXPECT_TRUE(xorlines().empty()) << "no cursor line";
        EXPECT_TRUE(chartstate.dailycaptions.labels[4].text.empty());
        Picture2_MouseUp(c.button, 0, 0, 0);
    }
}

TEST_F(TwoStockReadout, TheSecondStockWithoutDataAndTheRelease)
{
    kind(910, 0);
    // Row 240 lies under column 40, the column pressed first and then moved over.
    store::secondbars[240] = tests::emptybar();
    press(left, 40);
    EXPECT_FALSE(chartstate.drag.readoutmode) << "no readout where the second stock has no data";
    EXPECT_TRUE(panel(3).empty());

    // Hidden beforehand to show that this chart's release writes the panels' texts but leaves
    // their visibility alone.
    readoutpanelsshow(8, 9, false);
    press(left, 39);
    move(40);
    EXPECT_EQ(panel(3), dateof(store::secondbars, 239)) << "a day without data keeps the last bar";
    move(41);
    EXPECT_EQ(panel(3), dateof(store::secondbars, 241));
    Picture2_MouseUp(left, 0, 0, 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 300)) << "the chart stock's last shown day is back";
    EXPECT_EQ(panel(7), value("終値 ", "100"));
    EXPECT_FALSE(visible(8)) << "the release shows no panel";
    EXPECT_TRUE(window.lower.shown(DrawKind::Line).empty());

    // Now the chart stock has nothing to show at the display end, so the release has no bar to
    // write and leaves the second stock's date standing.
    store::dailybars[300] = tests::emptybar();
    press(left, 41);
    Picture2_MouseUp(left, 0, 0, 0);
    EXPECT_EQ(panel(3), dateof(store::secondbars, 241)) << "without the chart stock's data the readout stays";
}

TEST_F(TwoStockReadout, ADetachedChartCountsFromTheBarItWasDrawnWith)
{
    kind(910, 0);
    // Moves the display end while the second chart still follows it, so this also fixes 250 as the
    // bar the chart was last drawn with.
    displayendmove(250);
    press(left, 100);
    EXPECT_EQ(panel(3), dateof(store::secondbars, 250)) << "attached: the display end";
    Picture2_MouseUp(left, 0, 0, 0);

    // From here the second chart no longer follows the paging. Its picture still ends at 250, so
    // the cursor must be counted from there and not from the display end of 280.
    chartstate.secondchartstays = true;
    displayendmove(280);
    press(left, 100);
    EXPECT_EQ(panel(3), dateof(store::secondbars, 250)) << "chart 1 paged alone";
    Picture2_MouseUp(left, 0, 0, 0);

    lowerpaneresizeredraw();
    press(left, 100);
    EXPECT_EQ(panel(3), dateof(store::secondbars, 280)) << "a resize drew it at the display end";
    Picture2_MouseUp(left, 0, 0, 0);

    chartstate.seconddrawnend = 250;
    // With 300 columns and a drawn end of 250, column 10 would be row -40, which does not exist,
    // while column 300 is row 250. The first press starts no drag, so the second needs no release
    // before it.
    settings::barsshown = 300;
    picture2_MouseDown(left, alt, xof(10, 300), 0);
    EXPECT_FALSE(chartstate.drag.readoutmode) << "more bars counted than drawn: the left bars have no row";
    picture2_MouseDown(left, alt, xof(300, 300), 0);
    EXPECT_EQ(panel(3), dateof(store::secondbars, 250));
    Picture2_MouseUp(left, 0, 0, 0);
}

TEST_F(TwoStockReadout, TheSpreadAndTheRatiosUnderTheirHeadings)
{
    struct Case {
        const char* name;
        int code;
        std::function<void()> rows;
        std::string panel4, panel5;  // "" hidden
    };
    const std::string both = "甲(1301)－乙(2002) ";
    // The ratios are percentages of the close on the first shown day that has both stocks: 617 of
    // 500 gives 123.4 and 202 of 200 gives 101. If row 201 lacks the second stock, row 202 is the
    // reference and both read 100. A reference close of 0 gives -999 for that stock alone; the
    // other still reads 617 of 100.
    const Case cases[] = {
        {"spread", 920, [] { chartclose(250, 234.5f), second(250, 200); }, both + rightaligned("34.5", 10), ""},
        {"spread, negative", 920, [] { chartclose(250, 200), second(250, 234.5f); }, both + rightaligned("-34.5", 10),
         ""},
        {"spread of float closes", 920, [] { chartclose(250, 123.4f), second(250, 100.1f); },
         both + rightaligned("23.3", 10), ""},
        {"ratios", 930, [] { chartclose(201, 500), second(201, 200), chartclose(250, 617), second(250, 202); },
         value("甲(1301) ", "123.4"), value("乙(2002) ", "101")},
        {"the reference moves past a day without data", 930,
         [] { store::secondbars[201] = tests::emptybar(), chartclose(202, 617), second(202, 202),
              chartclose(250, 617), second(250, 202); },
         value("甲(1301) ", "100"), value("乙(2002) ", "100")},
        {"a reference close of 0", 930, [] { second(201, 0), chartclose(250, 617); }, value("甲(1301) ", "617"),
         value("乙(2002) ", "-999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.code, 0);
        // Both stocks are loaded anew, since each case overwrites closes, and a changed reference
        // row would carry over into the next ratios.
        tests::loaddaily(bars(300));
        tests::loadsecond(bars(300, {50}));
        c.rows();
        readoutpanelsshow(1, 10, true);
        // The middle button is used on purpose: on these charts the readout does not depend on
        // which button is pressed.
        press(middle, 50);
        EXPECT_EQ(panel(3), dateof(store::dailybars, 250));
        EXPECT_EQ(panel(4), c.panel4);
        // The spread needs a single panel and the ratios need two, so whether panel 5 is visible
        // goes with the kind.
        EXPECT_EQ(visible(5), !c.panel5.empty());
        if (!c.panel5.empty()) {
            EXPECT_EQ(panel(5), c.panel5);
        }
        for (int n = 6; n <= 9; ++n) {
            EXPECT_FALSE(visible(n)) << n;
        }
        EXPECT_EQ(chartstate.dailycaptions.labels[4].text, shortdatelabel(store::dailybars[250].date));
        ASSERT_EQ(xorlines().size(), 1u);
        EXPECT_NEAR(xorlines()[0].x1, xof(50, 100), 0.01);
        Picture2_MouseUp(middle, 0, 0, 0);
    }
}

TEST_F(TwoStockReadout, TheSpreadFollowsDaysWithBothAndTheReleaseShowsThePanels)
{
    kind(920, 0);
    // Row 241, under column 41, lacks the second stock while the chart stock has its bar; a spread
    // needs both.
    store::secondbars[41 + 200] = tests::emptybar();
    press(left, 40);
    move(41);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 240)) << "a day without the second stock keeps the last";
    EXPECT_NEAR(xorlines()[0].x1, xof(40, 100), 0.01);
    move(42);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 242));
    EXPECT_NEAR(xorlines()[0].x1, xof(42, 100), 0.01);
    // Without data on day 300 the release cannot write new prices, yet it must still show the
    // panels, erase the line and empty the date label.
    store::dailybars[300] = tests::emptybar();
    Picture2_MouseUp(left, 0, 0, 0);
    EXPECT_EQ(panel(3), dateof(store::dailybars, 242)) << "no data at the last shown day: the readout stays";
    for (int n = 5; n <= 9; ++n) {
        EXPECT_TRUE(visible(n)) << n;
    }
    EXPECT_TRUE(xorlines().empty());
    EXPECT_EQ(window.lower.drawMode(), DrawMode::CopyPen);
    EXPECT_TRUE(chartstate.dailycaptions.labels[4].text.empty());

    // Alt alone starts the readout; with Ctrl or Shift held as well the press must not begin one.
    for (const int shift : {ctrl + alt, shiftkey + alt}) {
        press(left, 42, shift);
        EXPECT_FALSE(chartstate.drag.readoutmode) << shift;
        Picture2_MouseUp(left, 0, 0, 0);
    }
}

TEST_F(TwoStockReadout, BlindModeHeadings)
{
    data.stocks(3).days(10).open();
    // Switched on before the stocks are selected, so that both selections are made in blind mode.
    // The heading must then show the substitute names and numbers in place of the stocks' own.
    store::blindmode = -1;
    store::currentstockselect(data.code(2));
    store::secondstockselect(data.code(3));
    // Comes after the selections: the data set has only ten days, and the readout at column 50
    // needs row 250. The closes of 100 and 50 give the spread of 50.
    load(300, 10, 10);
    tests::loadsecond(bars(300, {50}));
    kind(920, 0);
    press(left, 50);
    EXPECT_EQ(panel(4), "ブラインド１(10000)－ブラインド２(20000) " + rightaligned("50", 10));
    Picture2_MouseUp(left, 0, 0, 0);
}

}  // namespace
}  // namespace qarn::chart::testing
