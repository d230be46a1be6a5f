// Alt over the original charts (810 to 830) and the daily composite chart (840): each line
// switched on, headed by its name, at the bar under the cursor, evaluated at the bar's
// offset from the newest day; the panels each combination of switches takes and hides,
// and the release that puts the last shown bar back.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/readouts/lower_pane_mouse.h"
#include "chart/status_readout.h"
#include "lower_mouse_fixture.h"

namespace qarn::chart::testing {
namespace {

/// A line's switch, name and formula.
struct lineset {
    std::uint8_t check;
    std::string name;
    std::string formula;
};

void originalline(int n, const lineset& line)
{
    using namespace settings;
    const std::array<std::uint8_t*, 7> checks{&original1_check, &original2_check, &original3_check, &original4_check,
                                              &original5_check, &original6_check, &original7_check};
    const std::array<std::string*, 7> names{&original1_koumoku, &original2_koumoku, &original3_koumoku,
                                            &original4_koumoku, &original5_koumoku, &original6_koumoku,
                                            &original7_koumoku};
    const std::array<std::string*, 7> formulas{&original1_analysis, &original2_analysis, &original3_analysis,
                                               &original4_analysis, &original5_analysis, &original6_analysis,
                                               &original7_analysis};
    // n must lie between 1 and 7: the cast turns n - 1 straight into the index of all three
    // arrays.
    const auto at = static_cast<std::size_t>(n - 1);
    *checks[at] = line.check;
    *names[at] = line.name;
    *formulas[at] = line.formula;
}

void compositeline(int n, const lineset& line)
{
    using namespace settings;
    const std::array<std::uint8_t*, 6> checks{&complex1_check, &complex2_check, &complex3_check,
                                              &complex4_check, &complex5_check, &complex6_check};
    const std::array<std::string*, 6> names{&complex1_koumoku, &complex2_koumoku, &complex3_koumoku,
                                            &complex4_koumoku, &complex5_koumoku, &complex6_koumoku};
    const std::array<std::string*, 6> formulas{&complex1_analysis, &complex2_analysis, &complex3_analysis,
                                               &complex4_analysis, &complex5_analysis, &complex6_analysis};
    // The composite chart has six lines, so n must lie between 1 and 6 here.
    const auto at = static_cast<std::size_t>(n - 1);
    *checks[at] = line.check;
    *names[at] = line.name;
    *formulas[at] = line.formula;
}

/// 300 days closing at 100 + the row (row 3 without data), rows 201 to 300 shown in 100
/// columns, so that column c reads row 200 + c.
class FormulaReadout : public LowerPaneMouse {
protected:
    void SetUp() override
    {
        LowerPaneMouse::SetUp();
        std::vector<float> closes;
        for (int row = 1; row <= 300; ++row) {
            // Row 3 closes at -1, which marks a day without data; the drag test places it at the
            // left edge of the window.
            closes.push_back(row == 3 ? -1.0f : 100.0f + static_cast<float>(row));
        }
        load(300, 10, 10, closes);
        // A known pen mode to start from, so that a test can see the release put it back after the
        // cursor line was drawn.
        window.lower.setDrawMode(DrawMode::CopyPen);
    }
    // Presses the left button with Alt held unless told otherwise. The column counts from the left
    // edge of the window, so the row it meets depends on store::displayendindex: column 50 is row
    // 250 when row 300 is the last shown.
    void press(int column, int button = left, int shift = alt)
    {
        picture2_MouseDown(button, shift, xof(column, settings::barsshown), 0);
    }
    void move(int column) { Picture2_MouseMove(left, 0, xof(column, settings::barsshown), 0); }
    static void release() { Picture2_MouseUp(left, 0, 0, 0); }
    /// Panels 8 and 9 as the bar-price readout writes them for the row.
    static std::string change(int row)
    {
        // The day's close less the one before: row 250 gives 350 - 349 = 1. The row before needs
        // data as well, which rules out row 4.
        return value("前日比 ", readoutmoneytext(moneyof(store::dailybars[row].close - store::dailybars[row - 1].close)));
    }
    static std::string volume(int row)
    {
        return value("出来高 ", readoutvolumetext(store::dailybars[row].volume));
    }
};

TEST_F(FormulaReadout, TheOriginalChartsPanelsForEachCombinationOfSwitches)
{
    const lineset a{1, "甲", "1"}, b{1, "乙", "2.5"}, c{1, "丙", "0-3"};
    struct Case {
        const char* name;
        int code;
        std::vector<std::uint8_t> checks;  // of the chart's lines in order
        std::string panel8, panel9, panel10;
        std::vector<int> hidden;  // by the press, besides the panels hidden before
        std::vector<int> shown;
    };
    const std::string none;
    const Case cases[] = {
        {"chart 1, both lines", 810, {1, 1}, value("甲 ", "1"), value("乙 ", "2.5"), none, {}, {9}},
        {"chart 1, the first line", 810, {1, 0}, value("甲 ", "1"), none, none, {9}, {}},
        {"chart 1, the second line", 810, {0, 1}, value("乙 ", "2.5"), none, none, {9}, {}},
        {"chart 1, no line: the change and the volume", 810, {0, 0}, change(250), volume(250), none, {}, {9}},
        {"chart 1, a switch of 2: the change and the volume", 810, {1, 2}, change(250), volume(250), none, {}, {9}},
        {"chart 2, both lines", 820, {1, 1}, value("甲 ", "1"), value("乙 ", "2.5"), none, {}, {9}},
        {"chart 3, three lines", 830, {1, 1, 1}, value("甲 ", "1"), value("乙 ", "2.5"), value("丙 ", "-3"), {1},
         {10}},
        {"chart 3, lines 5 and 7", 830, {1, 0, 1}, value("甲 ", "1"), value("丙 ", "-3"), none, {10}, {9}},
        {"chart 3, lines 6 and 7", 830, {0, 1, 1}, value("乙 ", "2.5"), value("丙 ", "-3"), none, {10}, {9}},
        {"chart 3, line 7 alone", 830, {0, 0, 1}, value("丙 ", "-3"), none, none, {9, 10}, {}},
        {"chart 3, a switch of 2", 830, {2, 1, 1}, change(250), volume(250), none, {10}, {1, 9}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        kind(k.code, 0);
        const int first = k.code == 810 ? 1 : k.code == 820 ? 3 : 5;
        const lineset sets[] = {a, b, c};
        for (std::size_t n = 0; n < k.checks.size(); ++n) {
            lineset line = sets[n];
            line.check = k.checks[n];
            originalline(first + static_cast<int>(n), line);
        }
        // Each case starts with panels 1 to 9 visible and 10 hidden and blank, so nothing the case
        // before showed or hid can pass for the work of this press.
        readoutpanelsshow(1, 9, true);
        readoutpanelsshow(10, 10, false);
        chartstate.statusbar.panels[10].text = "";
        press(50);
        EXPECT_EQ(panel(3), dateof(store::dailybars, 250));
        EXPECT_EQ(panel(7), value("終値 ", "350"));
        EXPECT_EQ(panel(8), k.panel8);
        // An empty expectation goes with a hidden panel 9, whose left-over text is not checked.
        if (!k.panel9.empty()) {
            EXPECT_EQ(panel(9), k.panel9);
        }
        EXPECT_EQ(panel(10), k.panel10);
        for (const int n : k.hidden) {
            EXPECT_FALSE(visible(n)) << n;
        }
        for (const int n : k.shown) {
            EXPECT_TRUE(visible(n)) << n;
        }
        EXPECT_EQ(chartstate.dailycaptions.labels[4].text, shortdatelabel(store::dailybars[250].date));
        // The cursor line is drawn in XOR mode, where drawing it a second time removes it; exactly
        // one may stand while the button is down.
        ASSERT_EQ(xorlines().size(), 1u) << "the cursor line";
        EXPECT_NEAR(xorlines()[0].x1, xof(50, 100), 0.01);

        release();
        // The release goes back to row 300, the last shown, and to its prices even though the
        // chart's lines are still on.
        EXPECT_EQ(panel(8), change(300)) << "the release shows no line";
        EXPECT_EQ(panel(9), volume(300));
        // Panel 1, hidden by three lines, and panel 9, hidden by a single one, have to come back
        // here.
        for (const int n : {1, 8, 9}) {
            EXPECT_TRUE(visible(n)) << n;
        }
        EXPECT_EQ(visible(10), false) << "hidden again, or never shown";
        EXPECT_TRUE(xorlines().empty()) << "the line is erased";
        EXPECT_EQ(window.lower.drawMode(), DrawMode::CopyPen);
        EXPECT_TRUE(chartstate.dailycaptions.labels[4].text.empty());
    }
}

// Values are rounded to two decimals, halves away from zero. A formula that fails, cannot be read
// or overflows shows -999 in its own panel, whereas the drawn series stores 0 for a failed bar.
TEST_F(FormulaReadout, LineValuesAndTheirNames)
{
    kind(830, 0);
    struct Case {
        const char* name;
        lineset line;
        std::string text;
    };
    const Case cases[] = {
        {"two decimals", {1, "線", "123.456"}, value("線 ", "123.46")},
        {"half away from zero", {1, "線", "0-0.005"}, value("線 ", "-0.01")},
        {"an empty name begins with the blank", {1, "", "7"}, value(" ", "7")},
        {"a formula that fails", {1, "線", "1/0"}, value("線 ", "-999")},
        {"a formula that cannot be read", {1, "線", "終値("}, value("線 ", "-999")},
        {"a value beyond money", {1, "線", "99999999999*99999999999"}, value("線 ", "-999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        originalline(5, c.line);
        originalline(6, {1, "次", "2"});
        originalline(7, {0, "", ""});
        press(50);
        EXPECT_EQ(panel(8), c.text);
        EXPECT_EQ(panel(9), value("次 ", "2")) << "the next line keeps its panel";
        release();
    }
}

TEST_F(FormulaReadout, TheOffsetIsFromTheNewestDayAndTheDragFollowsBarsWithData)
{
    struct Case {
        int code;
        int panel;
    };
    // The first line of chart 810 goes to panel 8, that of chart 840 to panel 4.
    for (const Case c : {Case{810, 8}, Case{840, 4}}) {
        SCOPED_TRACE(c.code);
        kind(c.code, 0);
        originalline(1, {1, "終", "終値(0)"});
        originalline(2, {0, "", ""});
        for (int n = 1; n <= 6; ++n) {
            compositeline(n, {static_cast<std::uint8_t>(n == 1 ? 1 : 0), "終", "終値(0)"});
        }
        store::displayendindex = 250;  // rows 151 to 250 shown; the newest day is 300
        press(50);
        // Column 50 is row 200, so the offset is 200 - 300 = -100 and the close 300. Counted from
        // row 250, the last shown, the offset would be -50 and the value 350.
        EXPECT_EQ(panel(c.panel), value("終 ", "300")) << "row 200, 100 days before the newest";
        Picture2_MouseMove(left, 0, xof(40, 100), 0);  // Alt let go: the drag goes on
        EXPECT_EQ(panel(c.panel), value("終 ", "290"));
        release();

        store::displayendindex = 102;  // rows 3 to 102: row 3 has no data
        press(1);
        EXPECT_FALSE(chartstate.drag.readoutmode) << "a bar without data starts nothing";
        EXPECT_TRUE(xorlines().empty());
        // A press that started no readout must leave the drag without effect too, even though
        // column 5 is row 7 and has data.
        move(5);
        EXPECT_FALSE(chartstate.drag.readoutmode);
        release();
        // Column 2 is row 4, closing at 104. Moving onto row 3 keeps its panels and leaves the
        // line at column 2.
        press(2);
        move(1);
        EXPECT_EQ(panel(3), dateof(store::dailybars, 4)) << "the drag keeps the last bar with data";
        EXPECT_EQ(panel(c.panel), value("終 ", "104"));
        ASSERT_EQ(xorlines().size(), 1u);
        EXPECT_NEAR(xorlines()[0].x1, xof(2, 100), 0.01);
        release();
        store::displayendindex = 300;
    }
}

TEST_F(FormulaReadout, TheDailyCompositeChartsLinesInTheirPanels)
{
    kind(840, 0);
    struct Case {
        const char* name;
        std::vector<lineset> lines;  // lines 1 to 6
        std::vector<std::string> panels;  // 4 onward
        std::vector<int> hidden;
    };
    const lineset off{0, "", ""};
    const Case cases[] = {
        {"six lines: panel 1 is hidden",
         {{1, "一", "1"}, {1, "二", "2"}, {1, "三", "3"}, {1, "四", "4"}, {1, "五", "5"}, {1, "六", "6"}},
         {value("一 ", "1"), value("二 ", "2"), value("三 ", "3"), value("四 ", "4"), value("五 ", "5"),
          value("六 ", "6")},
         {1}},
        {"line 3 alone", {off, off, {1, "三", "12.3456"}, off, off, off}, {value("三 ", "12.35")}, {5, 6, 7, 8, 9}},
        {"line 2 checked without a formula",
         {off, {1, "二", ""}, off, off, {1, "五", "0-0.125"}, off},
         {value("五 ", "-0.13")},
         {5, 6, 7, 8, 9}},
        {"a failing line and an empty title keep their places",
         {{1, "一", "1/0"}, {1, "", "123.5"}, off, off, off, off},
         {value("一 ", "-999"), value(" ", "123.5")},
         {6, 7, 8, 9}},
        {"no line: the prices, the change and the volume",
         {off, {1, "二", ""}, off, off, off, off},
         {value("始値 ", "350"), value("高値 ", "351"), value("安値 ", "349"), value("終値 ", "350"), change(250),
          volume(250)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 1; n <= 6; ++n) {
            compositeline(n, c.lines[static_cast<std::size_t>(n - 1)]);
        }
        readoutpanelsshow(1, 9, true);
        press(50);
        EXPECT_EQ(panel(3), dateof(store::dailybars, 250));
        for (std::size_t n = 0; n < c.panels.size(); ++n) {
            EXPECT_EQ(panel(4 + static_cast<int>(n)), c.panels[n]) << 4 + n;
        }
        // Both states are checked here: a panel not listed as hidden has to be visible.
        for (int n = 1; n <= 9; ++n) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), n) != c.hidden.end();
            EXPECT_EQ(visible(n), !hidden) << n;
        }
        EXPECT_EQ(xorlines().size(), 1u) << "the cursor line";
        // Panel 1 is shown by hand because the press hid it in the six-line case; the move must
        // leave it visible, so the hiding belongs to the press alone.
        readoutpanelsshow(1, 1, true);
        move(60);
        EXPECT_TRUE(visible(1)) << "the drag hides panel 1 no more";
        release();
        EXPECT_EQ(panel(7), value("終値 ", "400"));
        EXPECT_EQ(panel(9), volume(300));
        for (int n : {1, 4, 5, 6, 7, 8, 9}) {
            EXPECT_TRUE(visible(n)) << n;
        }
        EXPECT_FALSE(visible(10));
        EXPECT_TRUE(xorlines().empty());
    }
}

TEST_F(FormulaReadout, OnlyAltAloneReadsTheLinesAndTheRightButtonReadsThePrices)
{
    for (const int code : {810, 840}) {
        SCOPED_TRACE(code);
        kind(code, 0);
        // A line is on in both charts, so a missing line value below comes from the button or the
        // shift state and not from the settings.
        originalline(1, {1, "一", "1"});
        compositeline(1, {1, "一", "1"});
        // The shift state must equal Alt, not just contain it: with Ctrl or Shift added no readout
        // starts.
        for (const int shift : {ctrl + alt, shiftkey + alt}) {
            press(50, left, shift);
            EXPECT_FALSE(chartstate.drag.readoutmode) << shift;
            release();
        }
        // press still sends Alt here, so the button alone decides for the prices.
        press(50, right);
        EXPECT_EQ(panel(8), change(250)) << "the right button: the bar's prices";
        // release() sends the left button, so the right one is let go by hand.
        Picture2_MouseUp(right, 0, 0, 0);
    }
}

}  // namespace
}  // namespace qarn::chart::testing
