// The cursor readouts of the indicator and pattern charts (kinds 60 to 180), driven as the
// lower pane's mouse drives them (a press with Alt, moves, the release) on recording
// canvases: the panels by the lines' switches, the values the charts draw, the bar or
// column under the cursor and the cursor lines in one or both panes.

#include <cmath>

#include "chart/chart_frame.h"
#include "chart/command_host.h"
#include "chart/readouts/lower_pane_mouse.h"
#include "chart/readouts/volumeprice_readout.h"
#include "chart/status_readout.h"
#include "chart_window_fixture.h"
#include "indicators/averages.h"
#include "indicators/date_mapping.h"
#include "indicators/ichimoku.h"
#include "indicators/kagi.h"
#include "indicators/pointfigure.h"
#include "indicators/indicator_tables.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/volumes.h"
#include "lower_mouse_fixture.h"
#include "support/indicator_series.h"

namespace qarn::chart::testing {
namespace {

using DrawKind = platform::DrawKind;
using DrawMode = platform::DrawMode;

// Rows run from 1 to 300. The indicator functions take an offset from the newest row, so row r is
// offset r - 300.
constexpr int days = 300;

/// A wave around a rising trend, so that every indicator moves; row 150 has no data.
std::vector<store::dailybar> wave()
{
    std::vector<store::dailybar> made;
    for (int day = 1; day <= days; ++day) {
        // Day 1 gives 1000 + 1 + 12.49, rounded to 1013, plus 0.25. The quarter is exact in float
        // and keeps every close off a whole number, so a readout that dropped the decimals would
        // show.
        const auto close = static_cast<float>(std::round(1000 + day + 150 * std::sin(day / 12.0)) + 0.25);
        made.push_back(day == 150 ? tests::emptybar()
                                  : tests::pricebar(close + 15, close - 15, close, 2000.0f + 30 * (day % 17),
                                                    day % 3 == 0 ? close + 8 : close - 8));
    }
    return tests::dated(made);
}

// Builds the expected text with the same formatter as the readout, so the tests compare which
// value is shown and not how it is formatted.
std::string valueat(const std::string& label, double v) { return value(label, readoutvaluetext(v)); }
std::string moneyat(const std::string& label, platform::Money v)
{
    return valueat(label, platform::moneyToDouble(v));
}

// Each test presses, moves and releases through the mouse handlers, then reads the result from the
// global chart state and from the two recording panes. A readout opened by a press lasts until the
// release, so a test has to release before it presses for the next case.
class IndicatorReadout : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        resetchartkinds();  // the charts as they draw
        tests::loaddaily(wave());
        // Both series get the same rows, so a row number means the same day in either of them.
        tests::loadsecond(wave());
        settings::barsshown = 100;
        // A known pen mode at the start lets `expectreleased` tell that a readout, which draws in
        // xor mode, has put the mode back.
        window.lower.setDrawMode(DrawMode::CopyPen);
        window.upper.setDrawMode(DrawMode::CopyPen);
    }
    static void kind(int code) { settings::charttype = static_cast<std::int16_t>(code); }
    /// Draws the kind's chart ending at the row, as the window does.
    void draw(int code, int end)
    {
        kind(code);
        store::displayendindex = end;
        chartkinddraw(code, 0, window.lowerpanes(), store::displayendindex);
    }
    // The centre of a slot: in a pane 1000 wide with 100 slots, column 30 gives 29 * 10 + 5 = 295.
    float xof(int column, int count = 100) const
    {
        const double w = window.lower.width() / count;
        return static_cast<float>((column - 1) * w + w / 2);
    }
    // Holds for a window of 100 bars only. With the display end at 300, column 80 is row 280.
    int rowof(int column) const { return store::displayendindex - 100 + column; }
    static const std::string& panel(int n) { return chartstate.statusbar.panels[static_cast<std::size_t>(n)].text; }
    static bool visible(int n) { return chartstate.statusbar.panels[static_cast<std::size_t>(n)].shown; }
    // Cursor lines are told from the chart's own by their xor mode. Drawing the same line again in
    // that mode wipes it out, and the tests count on the canvas listing only what is left.
    static std::vector<platform::DrawCall> xorlines(const platform::RecordingCanvas& pane)
    {
        std::vector<platform::DrawCall> lines;
        for (const auto& call : pane.shown(DrawKind::Line)) {
            if (call.mode == DrawMode::XorPen) {
                lines.push_back(call);
            }
        }
        return lines;
    }
    /// The one cursor line of the pane, its x; -1 when there is not exactly one.
    static double lineat(const platform::RecordingCanvas& pane)
    {
        const auto lines = xorlines(pane);
        // A stale line left beside the new one gives -1 as well, so every check of a position also
        // checks that the old line was erased.
        return lines.size() == 1 ? lines[0].x1 : -1;
    }
    static void press(int button, int shift, float x) { picture2_MouseDown(button, shift, x, 0); }
    // A move comes without Alt: the key matters at the press, and the readout then goes on by its
    // own flag.
    static void move(float x) { Picture2_MouseMove(left, 0, x, 0); }
    static void release(int button = left) { Picture2_MouseUp(button, 0, 0, 0); }
    /// After a release: no line left, both panes back in their pen, no readout.
    void expectreleased() const
    {
        EXPECT_TRUE(xorlines(window.lower).empty());
        EXPECT_TRUE(xorlines(window.upper).empty());
        EXPECT_EQ(window.lower.drawMode(), DrawMode::CopyPen);
        EXPECT_EQ(window.upper.drawMode(), DrawMode::CopyPen);
        EXPECT_FALSE(chartstate.drag.readoutmode);
        EXPECT_TRUE(chartstate.dailycaptions.labels[4].text.empty());
    }
};

TEST_F(IndicatorReadout, TheLinesOfEachKindBySwitches)
{
    // The switches are held as pointers so that one loop can set those of any kind. Both are null
    // for the parabolic chart, which has no switch here.
    struct Case {
        const char* name;
        int code;
        std::uint8_t* check1;
        std::uint8_t* check2;  // nullptr: one switch for both lines
        int on1, on2;
        std::string panel8, panel9;  // "" hidden by the press
    };
    const int column = 80;  // row 280 of 300
    // Row 280 is 20 bars before the newest, so the offset is -20.
    const int o = 280 - days;
    store::displayendindex = days;
    // Panels 8 and 9 fall back to these two texts when no line of the kind is switched on. The
    // change is taken from row 279 to row 280.
    const std::string change = value("前日比 ", readoutmoneytext(readoutchange(
                                                   changerule::roundedclose, store::dailybars[280], &store::dailybars[279])));
    const std::string volume = value("出来高 ", readoutvolumetext(store::dailybars[280].volume));
    using namespace settings;
    using namespace indicators;
    // Money counts ten-thousandths, so 123456 reads as 12.35 after rounding and -5000 as -0.5.
    // These values come from the last drawing and are set by hand because this test draws no
    // chart.
    chartstate.latestvalues.correlationalpha = 123456;  // 12.3456
    chartstate.latestvalues.correlationbeta = -5000;
    // A line that stands alone takes panel 8 even if it is the second, and panel 9 is then hidden.
    // Only a switch of exactly 1 counts as on.
    const Case cases[] = {
        {"divergence, both", 60, &kairi1_check, &kairi2_check, 1, 1, valueat("乖離25 ", madivergencedaily(25, o, -999)),
         valueat("乖離75 ", madivergencedaily(75, o, -999))},
        {"divergence, the second alone with its own number", 60, &kairi1_check, &kairi2_check, 0, 1,
         valueat("乖離75 ", madivergencedaily(75, o, -999)), ""},
        {"divergence, neither", 60, &kairi1_check, &kairi2_check, 0, 0, change, volume},
        {"RSI, both", 70, &rsi1_check, &rsi2_check, 1, 1, valueat("RSI14 ", rsidaily(14, o, -999)),
         valueat("RSI32 ", rsidaily(32, o, -999))},
        {"RSI, the first alone", 70, &rsi1_check, &rsi2_check, 1, 0, valueat("RSI14 ", rsidaily(14, o, -999)), ""},
        {"RSI, a switch of 2 is off", 70, &rsi1_check, &rsi2_check, 1, 2, change, volume},
        {"stochastics on", 80, &stochastics_check, nullptr, 1, 1, valueat("%K5 ", stochastickdaily(5, o, -999)),
         valueat("%D3 ", stochasticddaily(5, 3, o, -999))},
        {"stochastics off", 80, &stochastics_check, nullptr, 0, 0, change, volume},
        {"stochastics 2", 80, &stochastics_check, nullptr, 2, 2, change, volume},
        {"volume ratio, the second alone", 90, &dekidakavr1_check, &dekidakavr2_check, 0, 1,
         valueat("VR32 ", volumeratiodaily(32, o, -999)), ""},
        {"volume ratio, both", 90, &dekidakavr1_check, &dekidakavr2_check, 1, 1,
         valueat("VR14 ", volumeratiodaily(14, o, -999)), valueat("VR32 ", volumeratiodaily(32, o, -999))},
        {"index divergence, both", 120, &kairi1_check, &kairi2_check, 1, 1,
         valueat("日経乖離25 ", madivergencerelative(25, o, -999)), valueat("日経乖離75 ", madivergencerelative(75, o, -999))},
        {"index divergence, 2 and 0", 120, &kairi1_check, &kairi2_check, 2, 0, change, volume},
        {"reverse watch on", 140, &reverse_check, nullptr, 1, 1, valueat("KI25 ", movingaveragedaily(25, o, -999)),
         valueat("DI25 ", volumeaveragedaily(25, o, -999))},
        {"reverse watch off", 140, &reverse_check, nullptr, 0, 0, change, volume},
        {"parabolic", 160, nullptr, nullptr, 1, 0, valueat("SAR ", sardaily(o, -999)), ""},
        {"correlation: the chart's alpha and beta", 180, &correlation_check, nullptr, 1, 1,
         value("α値：", "12.35"), value("β値：", "-0.5")},
        {"correlation off", 180, &correlation_check, nullptr, 0, 0, change, volume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind(c.code);
        if (c.check1 != nullptr) {
            *c.check1 = static_cast<std::uint8_t>(c.on1);
        }
        if (c.check2 != nullptr) {
            *c.check2 = static_cast<std::uint8_t>(c.on2);
        }
        // All panels are shown beforehand, so a hidden panel 9 can only be the work of the press.
        readoutpanelsshow(1, 10, true);
        press(middle, alt, xof(column));
        EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[280].date));
        EXPECT_EQ(panel(7), valueat("終値 ", store::dailybars[280].close));
        EXPECT_EQ(panel(8), c.panel8);
        EXPECT_EQ(visible(9), !c.panel9.empty());
        if (!c.panel9.empty()) {
            EXPECT_EQ(panel(9), c.panel9);
        }
        // Ten columns to the left is row 270. The date has to follow the cursor while the
        // visibility of panel 9 stays.
        move(xof(column - 10));
        EXPECT_EQ(visible(9), !c.panel9.empty()) << "a move leaves panel 9 as the press left it";
        EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[270].date));
        release();
        // The release has to bring back both panels, whichever the press had hidden.
        EXPECT_TRUE(visible(8) && visible(9));
        expectreleased();
        // The cases share the settings, so each switch goes back to 1 before the next kind is
        // tried.
        if (c.check1 != nullptr) {
            *c.check1 = 1;
        }
        if (c.check2 != nullptr) {
            *c.check2 = 1;
        }
    }
}

TEST_F(IndicatorReadout, TheReadoutAtTheLastBarIsWhatTheChartDrewThere)
{
    // A reference, so each pass of the loop sees the values its own drawing has just stored.
    const latestvaluesrecord& v = chartstate.latestvalues;
    for (const int code : {60, 70, 80, 90, 110, 130, 140, 150}) {
        SCOPED_TRACE(code);
        // Row 260 lies 40 bars before the newest, so a readout that took its values from the end
        // of the series instead of the end of the window would fail.
        draw(code, 260);
        // The texts are made after the drawing and before the press, so they hold what the chart
        // itself stored.
        const std::vector<std::pair<int, std::string>> expected = [&]() -> std::vector<std::pair<int, std::string>> {
            switch (code) {
            case 60: return {{8, moneyat("乖離25 ", v.kairi1latest)}, {9, moneyat("乖離75 ", v.kairi2latest)}};
            case 70: return {{8, moneyat("RSI14 ", v.rsi1latest)}, {9, moneyat("RSI32 ", v.rsi2latest)}};
            case 80: return {{8, moneyat("%K5 ", v.stochasticklatest)}, {9, moneyat("%D3 ", v.stochasticdlatest)}};
            case 90: return {{8, moneyat("VR14 ", v.vr1latest)}, {9, moneyat("VR32 ", v.vr2latest)}};
            case 110:
                return {{4, moneyat("基準線 ", v.ichimokulatestvalues[0])},
                        {5, moneyat("転換線 ", v.ichimokulatestvalues[1])},
                        {6, moneyat("先行スパン１ ", v.ichimokulatestvalues[2])},
                        {7, moneyat("先行スパン２ ", v.ichimokulatestvalues[3])},
                        {8, moneyat("遅行スパン ", v.ichimokulatestvalues[4])}};
            case 130: return {{8, moneyat("出来高比率 ", v.volumepricelastshare)}};
            case 140: return {{8, moneyat("KI25 ", v.reversewatchlastki)}, {9, moneyat("DI25 ", v.reversewatchlastdi)}};
            // Kind 150, the only one left: the middle line, then each pair of bands with the upper
            // before the lower.
            default:
                return {{4, moneyat("移動平均 ", v.bollingerlastmiddle)}, {5, moneyat("+1 ", v.bollingerlastupper[0])},
                        {6, moneyat("-1 ", v.bollingerlastlower[0])},  {7, moneyat("+2 ", v.bollingerlastupper[1])},
                        {8, moneyat("-2 ", v.bollingerlastlower[1])},  {9, moneyat("+3 ", v.bollingerlastupper[2])},
                        {10, moneyat("-3 ", v.bollingerlastlower[2])}};
            }
        }();
        press(left, alt, 1e6f);  // right of the pane: the last shown bar
        EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[260].date));
        for (const auto& [n, text] : expected) {
            EXPECT_EQ(panel(n), text) << "panel " << n;
        }
        release();
    }
}

TEST_F(IndicatorReadout, ValuesNearTheStartOfTheSeriesReadNoValue)
{
    struct Case {
        const char* name;
        int code;
        int column;  // of rows 1 to 100
        int n;
        std::string text;
    };
    const std::string none = rightaligned("-999", 10);
    // The window ends at row 100, so column and row numbers agree. For %D, three values of %K are
    // needed and the first exists at row 5, so row 6 is one short.
    const Case cases[] = {
        {"the 75-day divergence before day 75", 60, 50, 9, "乖離75 " + none},
        {"RSI14 at the first bar", 70, 1, 8, "RSI14 " + none},
        {"%D before both lengths", 80, 6, 9, "%D3 " + none},
        {"the leading spans before their shift", 110, 20, 6, "先行スパン１ " + none},
        {"the whole series is shorter than the share's window", 130, 60, 8, "出来高比率 " + none},
        {"the reverse watch's averages", 140, 10, 9, "DI25 " + none},
        {"Bollinger bands before their length", 150, 20, 5, "+1 " + none},
        {"SAR before its start", 160, 1, 8, "SAR " + none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c.code, 100);
        press(left, alt, xof(c.column));
        EXPECT_EQ(panel(c.n), c.text);
        release();
    }
    // The lagging span at one of the last 25 bars of the series.
    kind(110);
    store::displayendindex = days;
    // Column 90 is row 290. The lagging span takes its value from 25 bars later, row 315, which is
    // past the end of the series at 300.
    press(left, alt, xof(90));
    EXPECT_EQ(panel(8), "遅行スパン " + none);
    release();
}

TEST_F(IndicatorReadout, TheKagiLineItsTurnsAndItsLevelAtTheBar)
{
    draw(100, days);
    // The count is stored as money, so it is divided by the money scale to give a whole number of
    // turns.
    const platform::Money turns = chartstate.latestvalues.kagilastturncount;
    press(left, alt, xof(30));
    const std::string head = "かぎ足 7%  転換数 " + std::to_string(turns / platform::moneyScale);
    EXPECT_EQ(panel(8), head);
    platform::Table<float> line;
    // The line is built again for the same 100 bars and the same 7 percent. Its entries count from
    // 1 by column, so the value under column 30 is entry 30.
    indicators::kagiturncountdaily(100, 7, 0, line, -999);
    EXPECT_EQ(panel(9), value("かぎ足値 ", platform::formatSingle(line[30])));
    move(xof(90));
    EXPECT_EQ(panel(8), head) << "the same turns at every bar of the window";
    EXPECT_EQ(panel(9), value("かぎ足値 ", platform::formatSingle(line[90])));
    release();

    settings::key_check = 0;
    press(left, alt, xof(30));
    // `rfind` from position 0 can match only at the start, so this tests how the text begins and
    // leaves the number open.
    EXPECT_EQ(panel(8).rfind("前日比 ", 0), 0u);
    EXPECT_EQ(panel(9).rfind("出来高 ", 0), 0u);
    release();
}

TEST_F(IndicatorReadout, TheIchimokuLinesTakePanelsFourToEight)
{
    kind(110);
    press(right, alt, xof(70));
    EXPECT_EQ(panel(4).rfind("基準線 ", 0), 0u);
    EXPECT_EQ(panel(8).rfind("遅行スパン ", 0), 0u);
    // Five lines fill panels 4 to 8, so nothing is left for panel 9, and a move must not bring it
    // back.
    EXPECT_FALSE(visible(9));
    move(xof(71));
    EXPECT_FALSE(visible(9));
    release();
    EXPECT_TRUE(visible(9));
    EXPECT_EQ(panel(4).rfind("始値 ", 0), 0u) << "the release puts the last bar's prices back";

    // With the lines off the press shows the ordinary prices from panel 4 on, and panel 9 stays in
    // use.
    settings::ichimoku_check = 0;
    press(left, alt, xof(70));
    EXPECT_EQ(panel(4).rfind("始値 ", 0), 0u);
    EXPECT_EQ(panel(8).rfind("前日比 ", 0), 0u);
    EXPECT_TRUE(visible(9));
    release();
}

TEST_F(IndicatorReadout, TheBollingerLinesFillThePanelsFromFour)
{
    // Lines that are switched off leave no gap: the others close up from panel 4, the average
    // first and then each pair, upper before lower.
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> checks;  // average, pairs 1 to 3
        std::vector<std::string> labels;     // panels 4 on
    };
    const Case cases[] = {
        {"all four", {1, 1, 1, 1}, {"移動平均 ", "+1 ", "-1 ", "+2 ", "-2 ", "+3 ", "-3 "}},
        {"the second pair alone", {0, 0, 1, 0}, {"+2 ", "-2 "}},
        {"the average and the third pair", {1, 0, 0, 1}, {"移動平均 ", "+3 ", "-3 "}},
        {"three pairs", {0, 1, 1, 1}, {"+1 ", "-1 ", "+2 ", "-2 ", "+3 ", "-3 "}},
        {"a switch of 2 is off", {2, 0, 0, 0}, {"始値 ", "高値 ", "安値 ", "終値 ", "前日比 ", "出来高 "}},
    };
    kind(150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::bollinger_check = c.checks[0];
        settings::bollinger_check1 = c.checks[1];
        settings::bollinger_check2 = c.checks[2];
        settings::bollinger_check3 = c.checks[3];
        readoutpanelsshow(1, 9, true);
        // Panel 10 starts hidden, so if it is visible the press has shown it; the release must
        // hide it again.
        readoutpanelsshow(10, 10, false);
        press(middle, alt, xof(60));
        const int used = static_cast<int>(c.labels.size());
        for (int k = 0; k < used; ++k) {
            EXPECT_EQ(panel(4 + k).rfind(c.labels[static_cast<std::size_t>(k)], 0), 0u) << 4 + k;
        }
        for (int n = 4; n <= 9; ++n) {
            // The panels in use run from 4 to 3 + used. The second pair alone takes 4 and 5 and
            // hides 6 to 9.
            EXPECT_EQ(visible(n), n < 4 + used) << n;
        }
        // Only all seven lines reach panel 10, as 4 + 6.
        EXPECT_EQ(visible(10), used == 7);
        EXPECT_TRUE(xorlines(window.upper).empty()) << "the upper pane is not marked";
        release();
        for (int n = 4; n <= 9; ++n) {
            EXPECT_TRUE(visible(n)) << n;
        }
        EXPECT_FALSE(visible(10));
    }
}

TEST_F(IndicatorReadout, TheColumnUnderX)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> widths;
        double panewidth;
        float x;
        int column;
        long long left, gap;
    };
    // These widths put the column edges at 0, 30, 80 and 100. An x of 100 or more gives column 4,
    // one past the last, together with the left edge of the last column, 80.
    const std::vector<std::int32_t> three{30, 50, 20};
    // A width of -999 marks a bar without data. Each takes an even share of the pane, 1000 / 10 =
    // 100, and that room is put left of all columns. So x 250 less 200 is 50, inside column 3,
    // while x 150 does not get past the room.
    std::vector<std::int32_t> gaps{-999, -999, 100, 100, 100, 100, 100, 100, 100, 100};
    const Case cases[] = {
        {"x 0: column 1", three, 300, 0, 1, 0, 0},
        {"a boundary belongs to the column on its right", three, 300, 30, 2, 30, 0},
        {"inside column 2", three, 300, 79.9f, 2, 30, 0},
        {"right of the last column", three, 300, 100, 4, 80, 0},
        {"two leading gaps of 100 each: 50 into the first column with data", gaps, 1000, 250, 3, 0, 200},
        {"inside the gaps' room: a bar without data", gaps, 1000, 150, 1, 999, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Table<std::int32_t> widths(c.widths.size());
        for (std::size_t k = 0; k < c.widths.size(); ++k) {
            // The table counts from 1 and the vector from 0.
            widths[static_cast<long long>(k) + 1] = c.widths[k];
        }
        const volumepricecolumn found = columnatx(widths, static_cast<int>(c.widths.size()), c.panewidth, c.x);
        EXPECT_EQ(found.column, c.column);
        EXPECT_EQ(found.left, c.left);
        EXPECT_EQ(found.gap, c.gap);
    }
}

TEST_F(IndicatorReadout, TheVolumePriceColumnIsMarkedInBothPanes)
{
    draw(130, 200);  // row 150, without data, is shown in column 50
    const platform::Table<std::int32_t>& widths = chartstate.volumepricewidths;
    ASSERT_EQ(widths.size(), 100u);
    const double slot = window.lower.width() / 100;
    // Columns with data stand side by side, each as wide as its width entry, so a centre is the
    // sum of the widths before it plus half its own. The bar without data adds one rounded slot in
    // front of all of them, and its own centre stays 0.
    long long edge = 0;
    std::vector<double> centres(101);
    for (int k = 1; k <= 100; ++k) {
        if (widths[k] != -999) {
            centres[static_cast<std::size_t>(k)] = static_cast<double>(platform::roundHalfEven(slot) + edge) + widths[k] / 2.0;
            edge += widths[k];
        }
    }
    const auto xat = [&](int k) { return static_cast<float>(centres[static_cast<std::size_t>(k)]); };

    press(middle, alt, xat(20));
    EXPECT_FALSE(chartstate.drag.readoutmode) << "the middle button reads nothing";
    EXPECT_EQ(store::displayendindex, 200) << "and pages nothing";
    release(middle);

    press(right, alt, xat(20));
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[120].date));
    EXPECT_NEAR(lineat(window.lower), xat(20), 0.01) << "the lower line at the column's centre";
    // The lower pane's columns differ in width, but the upper pane has even slots. The same bar,
    // number 20, is therefore marked at 19.5 slots there, and the two lines need not be at the
    // same x.
    EXPECT_NEAR(lineat(window.upper), (20 - 0.5) * window.upper.width() / 100, 0.01) << "the upper at the slot's";
    EXPECT_FALSE(visible(9));
    move(xat(70));
    EXPECT_NEAR(lineat(window.lower), xat(70), 0.01);
    EXPECT_NEAR(lineat(window.upper), (70 - 0.5) * window.upper.width() / 100, 0.01);
    // `columnatx` gives a number past the last column here, which the readout has to take as the
    // last bar.
    move(1e6f);
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[200].date)) << "right of every column: the last";
    // Half a slot is still inside the room kept for the bar without data, before the first real
    // column begins.
    move(static_cast<float>(slot / 2));
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(store::dailybars[101].date))
        << "the room of the bar without data lies left of every column: column 1";
    release(right);
    EXPECT_TRUE(visible(9));
    expectreleased();

    // A window whose volumes are all 0 has no column at all.
    for (int row = 101; row <= 200; ++row) {
        store::dailybars[row].volume = 0;
    }
    // The chart is drawn again because the readout goes by the widths of the last drawing, not by
    // the volumes.
    draw(130, 200);
    press(left, alt, xof(30));
    EXPECT_FALSE(chartstate.drag.readoutmode);
    EXPECT_TRUE(xorlines(window.lower).empty());
    release();

    // Columns the last drawing did not make do not exist.
    chartstate.volumepricewidths.reset(10);
    for (int k = 1; k <= 10; ++k) {
        chartstate.volumepricewidths[k] = 50;
    }
    press(left, alt, 700);
    EXPECT_FALSE(chartstate.drag.readoutmode);
    press(left, alt, 400);
    EXPECT_TRUE(chartstate.drag.readoutmode) << "a column of the table reads out";
    release();
}

TEST_F(IndicatorReadout, TheVolumePriceReleaseWithoutDataOnTheLastBarStillErasesBothLines)
{
    draw(130, 150);  // the last shown bar has no data
    press(left, alt, 10);
    ASSERT_TRUE(chartstate.drag.readoutmode);
    // The release normally writes the last shown bar's values into the panels. That bar has no
    // data here, so this text has to survive, while panel 9 and the cursor lines are still put
    // right.
    chartstate.statusbar.panels[3].text = "kept";
    readoutpanelsshow(9, 9, false);
    release();
    EXPECT_EQ(panel(3), "kept");
    EXPECT_TRUE(visible(9));
    expectreleased();
}

TEST_F(IndicatorReadout, AMiddleButtonReleaseEndsAVolumePriceReadoutCleanly)
{
    // The left button's readout ends at any release over the pane, so the lines go with it.
    draw(130, 200);
    press(left, alt, xof(30));
    ASSERT_TRUE(chartstate.drag.readoutmode);
    // The button differs from the one pressed, and the result must be the same as after a left
    // release.
    release(middle);
    expectreleased();
}

TEST_F(IndicatorReadout, TheReverseWatchMarksTheSameSlotInBothPanes)
{
    kind(140);
    // The press is a little right of the slot's centre and the next move a little left of it. The
    // line stands on the centre both times, so the move must not draw it again: a second xor would
    // wipe it out.
    press(middle, alt, xof(40) + 2);
    EXPECT_NEAR(lineat(window.lower), xof(40), 0.01);
    EXPECT_NEAR(lineat(window.upper), xof(40), 0.01) << "both panes are equally wide";
    move(xof(40) - 2);
    EXPECT_NEAR(lineat(window.lower), xof(40), 0.01) << "a move within the slot leaves both lines";
    EXPECT_NEAR(lineat(window.upper), xof(40), 0.01);
    move(xof(60));
    EXPECT_NEAR(lineat(window.upper), xof(60), 0.01);
    release();
    expectreleased();
}

TEST_F(IndicatorReadout, ThePointAndFigureColumnUnderTheCursor)
{
    settings::pointandfigure_reversecount = 1;
    draw(170, days);
    const int columns = indicators::pointfigurecolumncount;
    // With at least three columns, column 2 is neither the first nor the last, so the clamping at
    // the ends cannot produce it.
    ASSERT_GE(columns, 3);
    // The column width is rounded to a whole unit before the centres are taken. Unrounded centres
    // would drift away from the readout's with each further column.
    const double width = platform::roundHalfEven(window.lower.width() / columns);
    platform::Table<indicators::pointfigurebox> boxes;
    platform::Table<indicators::pointfigurecolumn> built;
    indicators::pointfiguredaily(100, 1, 1, 0, boxes, built, -999);
    const auto centre = [&](int c) { return (c - 1) * width + width / 2; };
    // A column can cover many bars, so its number says nothing about the slot in the upper pane.
    // The bar is found by the date the column carries.
    const auto slotcentre = [&](int c) {
        for (int k = 1; k <= 100; ++k) {
            if (store::dailybars[rowof(k)].date == built[c].date) {
                return xof(k);
            }
        }
        return -1.0f;
    };

    press(left, alt, static_cast<float>(centre(2)));
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(built[2].date));
    EXPECT_EQ(panel(4), value("値幅率 ", "1"));
    EXPECT_EQ(panel(5), value("値幅値 ", platform::formatNumber(indicators::pointfigureboxsize)));
    EXPECT_EQ(panel(6), value("ポイント数 ", std::to_string(built[2].boxes)));
    EXPECT_EQ(panel(7), value("終値 ", std::to_string(built[2].close)));
    EXPECT_FALSE(visible(8));
    EXPECT_FALSE(visible(9));
    EXPECT_EQ(chartstate.dailycaptions.labels[4].text, shortdatelabel(built[2].date));
    EXPECT_NEAR(lineat(window.lower), centre(2), 0.01);
    EXPECT_NEAR(lineat(window.upper), slotcentre(2), 0.01) << "the bar on which the column last grew";

    // The press has hidden both panels; they are shown again so that the next move has something
    // to hide.
    readoutpanelsshow(8, 9, true);
    move(-50);
    EXPECT_EQ(panel(6), value("ポイント数 ", std::to_string(built[1].boxes))) << "left of the pane: column 1";
    EXPECT_FALSE(visible(8)) << "a move hides panels 8 and 9 as well";
    // An x beyond either side is held to the nearest column, and the upper line follows to the bar
    // of that column.
    move(1e6f);
    EXPECT_EQ(panel(3), "日付 " + platform::formatDate(built[columns].date)) << "right of it: the last";
    EXPECT_NEAR(lineat(window.lower), centre(columns), 0.01);
    EXPECT_NEAR(lineat(window.upper), slotcentre(columns), 0.01);
    release();
    EXPECT_TRUE(visible(8) && visible(9));
    expectreleased();
}

/// The chart window with a lower pane 960 pixels wide at the resolution given.
struct narrowwindow : RecordingWindow {
    explicit narrowwindow(double dpi) : pane(960, 400, dpi) {}
    chartpanes lowerpanes() override { return {pane, lowerband}; }
    RecordingCanvas pane;
};

TEST_F(IndicatorReadout, APointAndFigurePressWithoutAColumnDoesNothing)
{
    struct Case {
        const char* name;
        std::uint8_t check;
        double dpi;  // of a pane 960 pixels wide
    };
    const Case cases[] = {
        {"the chart switched off", 0, 96},
        {"columns that round to no width", 1, 1e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::pointandfigure_check = c.check;
        kind(170);
        store::displayendindex = 250;
        narrowwindow narrow(c.dpi);
        setchartwindowhost(&narrow);
        press(left, alt, 1);
        // The press opened no readout, so the move after it has nothing to follow and must draw no
        // line.
        move(2);
        EXPECT_FALSE(chartstate.drag.readoutmode);
        EXPECT_TRUE(panel(3).empty());
        EXPECT_TRUE(narrow.pane.shown(DrawKind::Line).empty());
        EXPECT_EQ(store::displayendindex, 250) << "no paging either";
        release();
        // The host is held by pointer and `narrow` ends with this pass of the loop, so the
        // ordinary window has to be put back first.
        setchartwindowhost(&window);
    }
}

TEST_F(IndicatorReadout, APressWithoutAltAloneStillPages)
{
    kind(170);
    store::displayendindex = 250;
    // Shift together with Alt is not the readout's key. The press is handled as paging and moves
    // the display end back from 250.
    press(left, alt + shiftkey, xof(50));
    release();
    EXPECT_LT(store::displayendindex, 250);
    EXPECT_FALSE(chartstate.drag.readoutmode);
}

}  // namespace
}  // namespace qarn::chart::testing
