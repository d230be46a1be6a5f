// The price tables of the lower pane: the page each fill describes for the window's grid,
// on the store builder's daily bars and a test term lookup.

#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "../formula/fake_terms.h"
#include "chart/chart_kinds.h"
#include "chart/kinds/price_table.h"
#include "chart_fixture.h"

namespace qarn::chart::testing {
namespace {

// The tests fill a page through chartkinddraw or print one through printpage, then compare the
// texts in chartstate.pricetablepage or the calls recorded on the canvas. The store's tables count
// bars from 1 while the vectors built here start at 0, so bars[3] becomes bar 4. The end bar takes
// the last row: with nine data rows and an end of 12, row r holds bar r + 3.
class PriceTableTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Row heights and column widths are derived from this grid size, and the numbers expected
        // in the tests are worked out for 1000 by 500.
        chartstate.pricetablewidth = 1000;
        chartstate.pricetableheight = 500;
        // The three formula columns cover different outcomes: a plain value, a column without a
        // caption whose formula fails, and a product that needs rounding.
        settings::daykoumoku1 = "位置";
        settings::dayanalysis1 = "足位置(0)";
        settings::daykoumoku2 = "";
        settings::dayanalysis2 = "失敗(0)";
        settings::daykoumoku3 = "三";
        settings::dayanalysis3 = "足位置(0) * -1.005";
        terms.fail("失敗(0)");
        pricetablecontext().resolver = &terms;
    }
    void TearDown() override
    {
        // The resolver points at terms, a member that is destroyed with this fixture after
        // TearDown. Replacing the whole context drops that pointer before a later test could
        // follow it.
        pricetablecontext() = formula::EvaluationContext();
        ChartTest::TearDown();
    }

    /// Twelve bars closing 100, 110, ... with the fourth without data; the tenth falls.
    static void loadtwelve()
    {
        std::vector<store::dailybar> bars;
        for (int i = 0; i < 12; ++i) {
            // The arguments run high, low, close, volume, open: bar 12 holds 210.345, 197.5, 210,
            // about 1245.568 and 209. The 99.875 of bar 10 is exact in binary, so the change
            // computed from it is a true rounding half.
            const float close = i == 9 ? 99.875f : 100.0f + 10 * i;
            bars.push_back(tests::pricebar(close + 0.345f, close - 12.5f, close, 1234.56789f + i, close - 1));
        }
        // The volume of -1 alone marks bar 4 as without data. Its prices stay in place, so a test
        // can see which cells still use them.
        bars[3].volume = -1;
        load(bars);
    }

    static const std::vector<std::string>& row(int r) { return chartstate.pricetablepage.cells.at(r); }

    /// Prints the kind's page ending at end on the page in a 9-point font.
    static void printpage(RecordingCanvas& page, int code, int variant, int end)
    {
        // The print switches to other sizes for its title and header, so the tests can check that
        // this size is restored afterwards.
        page.setFontSize(9);
        chartkindprint(code, variant, page, end);
    }

    /// Twelve days of both stocks: the ninth without data for the chart stock, the tenth
    /// for neither, the last close beyond a 32-bit integer; a long name and a growth-market
    /// second stock; four formula columns of which one fails and one is empty.
    static void loadspread()
    {
        std::vector<store::dailybar> own;
        std::vector<store::dailybar> second;
        for (int i = 0; i < 12; ++i) {
            // All these closes lie on exact halves, which go to the even neighbour in the table:
            // bar 4 holds 103.5 and 6.5, shown as 104 and 6.
            own.push_back(tests::pricebar(200, 100, 100.5f + i));
            second.push_back(tests::pricebar(200, 0, 0.5f + 2 * i));
        }
        own[8] = tests::emptybar();
        own[9] = tests::emptybar();
        second[9] = tests::emptybar();
        // The largest signed 32-bit integer is 2,147,483,647, so bar 12 has data but a close that
        // the page cannot show as a whole number.
        own[11].close = 3e9f;
        load(own);
        tests::loadsecond(second);
        store::currentcompanyname = "とても長い銘柄の名前です";
        store::currentstockcode = 1302;
        store::secondcompanyname = "指数";
        store::secondstockcode = 1001;
        store::secondlistingcode = 3;
        settings::marginkoumoku4 = "四";
        settings::marginanalysis1 = "足位置(0) / 3";
        settings::marginanalysis2 = "失敗(0)";
        settings::marginanalysis3 = "";
        settings::marginanalysis4 = "2";
    }

    formula::testing::FakeTerms terms;
};

// The second argument allows one decimal fewer than its value: 1234.5678 with 4 gives 1234.568,
// and 123.56 with 2 gives 123.6. Trailing zeros are dropped, a value that rounds to zero loses its
// minus sign, and a magnitude such as 1e15 gives an empty text.
TEST_F(PriceTableTest, NumberTexts)
{
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {12.345, 3, "12.35"}, {-12.345, 3, "-12.35"}, {123.5, 3, "123.5"}, {120.0, 3, "120"}, {0.0, 3, "0"},
        {-0.004, 3, "0"},     {123.56, 2, "123.6"},   {1234.5678, 4, "1234.568"},        {1e15, 3, ""},
        {-1e300, 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tablenumber(c.value, c.digits), c.text) << c.value << " digits " << c.digits;
    }
}

TEST_F(PriceTableTest, DailyPageWithTheUpperPaneShown)
{
    loadtwelve();
    // Both labels hold a text before the draw, so the test can tell a label that is cleared from
    // one that is left alone.
    chartstate.lowercaptions.label(9).text = "kept";
    chartstate.lowercaptions.label(8).text = "cleared";
    int end = 12;
    chartkinddraw(10, 1, {pane, band}, end);

    const pricetablepagerecord& page = chartstate.pricetablepage;
    EXPECT_EQ(settings::charttype, 10);
    EXPECT_EQ(settings::pricetablechoice, 1);
    EXPECT_EQ(chartstate.lowercaptions.label(7).text, "【株価データ（日足）】");
    EXPECT_EQ(chartstate.lowercaptions.label(8).text, "");
    EXPECT_EQ(chartstate.lowercaptions.label(9).text, "kept");
    EXPECT_FALSE(chartstate.lowercaptions.paneshown);
    // A page step is the ten rows less the header, and the maximum is the number of bars in the
    // series.
    EXPECT_EQ(page.pagestep, 9);
    EXPECT_EQ(page.maximum, 12);
    ASSERT_EQ(page.cells.size(), 10u);
    EXPECT_EQ(page.rowheights, std::vector<int>(10, 49));  // 500 / 10 - 500 / 500
    EXPECT_EQ(page.columnwidths, (std::vector<int>{120, 98, 98, 98, 98, 98, 98, 98, 98, 98}));
    EXPECT_EQ(row(0), (std::vector<std::string>{"年月日", "始値", "高値", "安値", "終値", "前日比", "出来高", "位置",
                                                "", "三"}));

    // Row 1 holds bar 4 (no data), row 9 the end bar.
    EXPECT_EQ(row(1)[0], platform::formatDate(store::dailybars[4].date));
    EXPECT_EQ(row(1)[6], "0") << "no data: volume 0";
    EXPECT_EQ(row(1)[4], "130") << "the prices as held";
    EXPECT_EQ(row(1)[5], "10") << "its close against the previous bar's";
    // Bar 5 closes at 140 against 130, but bar 4 has no data, so the change is 0 and not 10. Bar 4
    // itself still gets 130 - 120 = 10.
    EXPECT_EQ(row(2)[5], "0") << "after a bar without data";
    EXPECT_EQ(row(7)[4], "99.88");
    // 99.875 - 180 = -80.125 is an exact half, and it is rounded away from zero.
    EXPECT_EQ(row(7)[5], "-80.13");
    EXPECT_EQ(row(9), (std::vector<std::string>{platform::formatDate(store::dailybars[12].date), "209", "210.35",
                                                "197.5", "210", "10", "1245.568", "0", "", "0 "}));
    // The offset counts back from bar 12, so bar 4 stands at -8 and the third formula gives -8 *
    // -1.005 = 8.04.
    EXPECT_EQ(row(1)[7], "-8") << "the top row's offset";
    EXPECT_EQ(row(1)[9], "8.04 ") << "the third column ends in a blank";
    EXPECT_EQ(row(1)[8], "") << "a failing formula leaves its cell empty";
}

TEST_F(PriceTableTest, FullHeightPageAndShortSeries)
{
    loadtwelve();
    // A share of 0 for the main chart gives the table 28 rows instead of ten. With an end of 12,
    // row r then holds bar r - 15: rows 1 to 15 fall before the series and bar 1 lands in row 16.
    settings::mainchartshare = 0;
    settings::dayanalysis3 = "";
    int end = 12;
    chartkinddraw(10, 1, {pane, band}, end);
    const pricetablepagerecord& page = chartstate.pricetablepage;
    ASSERT_EQ(page.cells.size(), 28u);
    EXPECT_EQ(page.pagestep, 27);
    EXPECT_EQ(page.rowheights, std::vector<int>(28, 18));  // 500 / 28
    for (int r = 1; r <= 15; ++r) {
        EXPECT_EQ(row(r), std::vector<std::string>(10)) << "no bar for row " << r;
    }
    // Bar 1 has no bar before it, so its change is 0 and not its own close.
    EXPECT_EQ(row(16)[5], "0") << "bar 1";
    EXPECT_EQ(row(16)[7], "-11");
    EXPECT_EQ(row(27)[9], "") << "an empty formula: no value and no blank";

    // The data rows would now stand for bars 14 to 40, all past the twelve loaded. The draw must
    // blank a row left from the previous page and still write the header.
    end = 40;  // beyond the series
    chartkinddraw(10, 1, {pane, band}, end);
    EXPECT_EQ(row(27), std::vector<std::string>(10));
    EXPECT_EQ(row(0)[0], "年月日");
}

TEST_F(PriceTableTest, MembersDiffer)
{
    loadtwelve();
    tests::loadmonthly({tests::pricebar(120, 100, 110, 123.56f), tests::pricebar(130, 90, 95, 7)});
    // Weeks and months get the same two bars, so the differing texts come from the choice alone.
    // The volume 123.56 keeps two decimals in the weekly table and one in the monthly, against
    // three in the daily.
    store::weeklybars = store::monthlybars;
    store::weeklycount = 2;
    settings::monthanalysis1 = "足位置(0)";
    struct Case {
        int choice;
        const char* title;
        const char* change;
        const char* volume;
    };
    for (const Case& c : {Case{2, "【株価データ（週足）】", "前週比", "123.56"},
                          Case{3, "【株価データ（月足）】", "前月比", "123.6"}}) {
        SCOPED_TRACE(c.choice);
        int end = 2;
        chartkinddraw(10, c.choice, {pane, band}, end);
        EXPECT_EQ(settings::pricetablechoice, c.choice);
        EXPECT_EQ(chartstate.lowercaptions.label(7).text, c.title);
        EXPECT_EQ(row(0)[5], c.change);
        // With an end of 2, row 8 holds bar 1 and row 9 bar 2, whose change is 95 - 110 = -15.
        EXPECT_EQ(row(8)[6], c.volume);
        EXPECT_EQ(row(9)[5], "-15");
        EXPECT_EQ(chartstate.pricetablepage.maximum, 2);
    }
    // The page still holds the last case of the loop, the monthly table.
    EXPECT_EQ(row(0)[7], "月間差");
    EXPECT_EQ(row(8)[7], "-1") << "monthly offsets count in months";
}

TEST_F(PriceTableTest, PrintedInLandscapeAndPortrait)
{
    loadtwelve();
    chartstate.printincolour = true;
    // Text, rules and header each get a colour of their own, so a recorded call can be traced to
    // the setting it used.
    settings::chartchar_color = 255;
    settings::chartline_color = 65280;
    settings::chartfixchar_color = 16777215;  // white prints black
    for (const bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        RecordingCanvas page{portrait ? 794 : 1123, portrait ? 1123 : 794};  // A4
        // The end lies one bar before the last, so the nine rows hold bars 3 to 11.
        printpage(page, 10, 1, 11);

        const double H = page.height();
        // The two distances are rounded separately before they are added; rounding half the height
        // in one step could differ by a unit.
        const double lower = platform::roundHalfEven(0.45 * H);
        const double gap = platform::roundHalfEven(0.05 * H);
        const auto texts = page.shown(DrawKind::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, "【株価データ（日足）】");
        EXPECT_DOUBLE_EQ(texts[0].x1, 189);
        EXPECT_DOUBLE_EQ(texts[0].y1, lower + gap);
        EXPECT_EQ(texts[0].color, 255u);
        EXPECT_DOUBLE_EQ(page.fontSize(), 9) << "the font size comes back";

        // The rules across are recorded first, so grid[0] to grid[10] enclose the header and nine
        // bars, and grid[11] is the left edge. The pitch is negative because y grows upward on the
        // page.
        const auto grid = page.shown(DrawKind::Line);
        ASSERT_EQ(grid.size(), 22u) << "11 rules across, 11 down";
        EXPECT_EQ(grid[0].color, 65280u);
        const double pitch = grid[1].y1 - grid[0].y1;  // 1.2 character heights, downward
        EXPECT_LT(pitch, 0);
        EXPECT_DOUBLE_EQ(grid[11].x1, 0);
        EXPECT_NEAR(grid.back().x1, page.width() * 10 / 10.2, 1e-6);

        std::vector<const DrawCall*> dates;
        for (const DrawCall& call : texts) {
            // Dates are picked out by their form, ten characters with a slash after the year. Bar
            // 4 prints its date although it has no data, so nine are found.
            if (call.text.size() == 10 && call.text[4] == '/') {
                dates.push_back(&call);
            }
        }
        ASSERT_EQ(dates.size(), 9u);
        EXPECT_EQ(dates.front()->text, platform::formatDate(store::dailybars[3].date));
        EXPECT_EQ(dates.back()->text, platform::formatDate(store::dailybars[11].date));
        for (std::size_t i = 1; i < dates.size(); ++i) {
            EXPECT_NEAR(dates[i]->y1 - dates[i - 1]->y1, pitch, 1.0) << "rows on the grid's pitch";
        }
        // Dividing the pitch by 1.2 gives one character height, and grid[1] is the rule between
        // the header and the first bar.
        EXPECT_NEAR(dates[0]->y1 - (grid[1].y1 + 0.1 * pitch / 1.2), 0, 1.0) << "0.1 character below its rule";

        const DrawCall* header = nullptr;
        for (const DrawCall& call : texts) {
            if (call.text == "年月日") {
                header = &call;
            }
        }
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->color, 0u);
        EXPECT_DOUBLE_EQ(header->font.size, portrait ? 13 / 1.5 : 13);
        // Bar 11 is one before the last bar even though it ends this page, so the formula gives -1
        // * -1.005 = 1.005, shown as 1.01.
        EXPECT_EQ(texts.back().text, "1.01") << "the third formula without the screen's blank";
    }
}

TEST_F(PriceTableTest, SpreadNumberTexts)
{
    const std::pair<double, const char*> cases[] = {{2, "2"},          {0.25, "0.25"},    {1.2344, "1.234"},
                                                    {-1.2346, "-1.235"}, {100.0 / 3, "33.333"}, {0.0004, "0"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(spreadnumber(value), text) << value;
    }
}

TEST_F(PriceTableTest, SpreadPage)
{
    loadspread();
    int end = 12;
    chartkinddraw(940, 0, {pane, band}, end);
    EXPECT_EQ(settings::charttype, 940);
    // The call passes variant 0, yet the choice ends up as 1.
    EXPECT_EQ(settings::pricetablechoice, 1);
    EXPECT_EQ(chartstate.lowercaptions.windowcaption, "チャート銘柄：とても長い銘柄の名前です(1302)－指数(1001)");
    EXPECT_EQ(chartstate.lowercaptions.label(6).text, "　グロース");
    EXPECT_EQ(chartstate.lowercaptions.label(7).text, "【さや株価データ】");
    EXPECT_EQ(chartstate.lowercaptions.label(8).text, "とても長い銘柄の名前です");
    EXPECT_EQ(chartstate.lowercaptions.label(11).text, "　指数");
    const pricetablepagerecord& page = chartstate.pricetablepage;
    EXPECT_EQ(page.columnwidths, (std::vector<int>{120, 160, 160, 112, 112, 112, 112, 112}));
    EXPECT_EQ(page.maximum, 12);
    // The screen's header cuts the chart stock's twelve-character name to eight, while the print
    // shows it in full.
    EXPECT_EQ(row(0), (std::vector<std::string>{"年月日", "とても長い銘柄の", "指数", "さや", "さや最小値", "さや最大値",
                                                "最大－最小", "四"}));
    const std::string date = platform::formatDate(store::dailybars[4].date);
    // The closes are rounded before they are subtracted: 104 - 6 = 98, where 103.5 - 6.5 would
    // give 97. The first formula is -8 / 3.
    EXPECT_EQ(row(1), (std::vector<std::string>{date, "104", "6", "98", "-2.667", "", "", "2 "}));
    EXPECT_EQ(row(2)[1], "104") << "104.5 to the even neighbour";
    EXPECT_EQ(row(5), (std::vector<std::string>{platform::formatDate(store::dailybars[8].date), "108", "14", "94",
                                                "-1.333", "", "", "2 "}));
    EXPECT_EQ(row(6)[1], "") << "the chart stock without data";
    EXPECT_EQ(row(6)[2], "16");
    EXPECT_EQ(row(6)[3], "");
    EXPECT_EQ(row(7)[1], "");
    EXPECT_EQ(row(7)[2], "") << "neither stock with data: date and formulas only";
    EXPECT_EQ(row(7)[7], "2 ");
    // The close that does not fit also blanks the spread, but the formulas do not depend on it: 0
    // / 3 still shows 0.
    EXPECT_EQ(row(9)[1], "") << "a close beyond a 32-bit integer";
    EXPECT_EQ(row(9)[3], "");
    EXPECT_EQ(row(9)[4], "0");
}

TEST_F(PriceTableTest, SpreadPrintedInLandscapeAndPortrait)
{
    loadspread();
    chartstate.printincolour = true;
    settings::chartchar_color = 65280;
    settings::mnuchar_color = 255;  // the second stock's name colour
    for (const bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        RecordingCanvas page{portrait ? 794 : 1123, portrait ? 1123 : 794};  // A4
        printpage(page, 940, 0, 12);

        const double W = page.width();
        const double top = platform::roundHalfEven(0.45 * page.height()) + platform::roundHalfEven(0.05 * page.height());
        const auto texts = page.shown(DrawKind::Text);
        ASSERT_GE(texts.size(), 4u);
        // The title line: the section at the paper's edge in the entry font, printed black
        // for its white colour; the title; both names meeting at the middle.
        const std::tuple<std::string, double, double, platform::Color> titleline[] = {
            {"グロース", -4 * 189, 9, 0},
            {"【さや株価データ】", 189, 13, 65280},
            {"とても長い銘柄の名前です", W / 2 - 168 * 13, 13, 255},
            {"　　指数", W / 2, 13, 255}};
        // The title texts are drawn before the table, so their positions 0 to 3 identify them and
        // texts[4] begins the header.
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& [text, x, size, colour] = titleline[i];
            EXPECT_EQ(texts[i].text, text);
            EXPECT_DOUBLE_EQ(texts[i].x1, x) << text;
            EXPECT_DOUBLE_EQ(texts[i].y1, top) << text;
            EXPECT_DOUBLE_EQ(texts[i].font.size, size) << text;
            EXPECT_EQ(texts[i].color, colour) << text;
        }

        std::vector<double> rules;
        for (const DrawCall& call : page.shown(DrawKind::Line)) {
            // A rule down the page has the same x at both ends. Scaling by 10.2 / W turns that x
            // into column units, so the expected positions hold for both orientations.
            if (call.x1 == call.x2) {
                rules.push_back(call.x1 * 10.2 / W);
            }
        }
        ASSERT_EQ(rules.size(), 9u) << "no rules inside the two-unit close columns";
        for (std::size_t i = 0; i < rules.size(); ++i) {
            EXPECT_NEAR(rules[i], (std::array{0, 1, 3, 5, 6, 7, 8, 9, 10})[i], 1e-9);
        }

        // The first match is returned, which matters for a text such as 104 that stands in the
        // rows of both day 4 and day 5. A missing text records a failure and yields an empty call,
        // so the remaining checks still run.
        const auto at = [&](const std::string& text) {
            for (const DrawCall& call : texts) {
                if (call.text == text) {
                    return call;
                }
            }
            ADD_FAILURE() << "no text " << text;
            return DrawCall{};
        };
        // The three-character header starts 1.5 character widths in, so a is one width. Headers
        // centre 3 widths into a one-unit column (2 + 2 / 2 for two characters) and 6 widths into
        // a two-unit one (5 + 2 / 2).
        const double a = at("年月日").x1 / 1.5;
        EXPECT_EQ(at("年月日").color, 0u) << "the header colour, black by default";
        EXPECT_EQ(texts[4].text, "年月日");
        EXPECT_EQ(texts[5].text, "とても長い銘柄の名前です") << "the header names in full";
        EXPECT_DOUBLE_EQ(texts[5].x1, W / 10.2) << "twelve characters centred 6 widths right of the rule";
        EXPECT_DOUBLE_EQ(at("指数").x1, 3 * W / 10.2 + 5 * a);
        EXPECT_DOUBLE_EQ(at("さや").x1, 5 * W / 10.2 + 2 * a);
        EXPECT_DOUBLE_EQ(at("四").x1, 9 * W / 10.2 + 2.5 * a);

        // The first row (day 4): date, closes 104 and 6, spread 98, formulas.
        const DrawCall close = at("104");
        // The rows step by W / 10.1, not by the header's W / 10.2. Numbers are right-aligned 5
        // widths in at half a width per character: 3.5 + 3 / 2 for 104, 4 + 2 / 2 for 98, 2 + 6 /
        // 2 for -2.667.
        EXPECT_DOUBLE_EQ(close.x1, 2 * W / 10.1 + 3.5 * a);
        EXPECT_EQ(close.color, 65280u);
        EXPECT_DOUBLE_EQ(at("98").x1, 5 * W / 10.1 + 4 * a);
        EXPECT_DOUBLE_EQ(at("-2.667").x1, 6 * W / 10.1 + 2 * a);
        EXPECT_EQ(texts.back().text, "2") << "the fourth formula without the screen's blank";
        EXPECT_DOUBLE_EQ(texts.back().x1, 9 * W / 10.1 + 4.5 * a);
        EXPECT_DOUBLE_EQ(page.fontSize(), 9) << "the font size comes back";
        EXPECT_EQ(page.foreColor(), 65280u) << "the text colour saved after the section name";
    }
}

}  // namespace
}  // namespace qarn::chart::testing
