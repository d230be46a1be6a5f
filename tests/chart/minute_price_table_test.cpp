// The minute price tables of the lower pane: the page each fill describes for the window's
// grid and the printed table, on a small minute store in memory and a test term lookup
// ("足位置(0)" is the bar offset a formula is evaluated at).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../formula/fake_terms.h"
#include "chart/chart_kinds.h"
#include "chart/kinds/price_table.h"
#include "chart/kinds/table_columns.h"
#include "chart_fixture.h"
#include "support/minute_series.h"

namespace qarn::chart::testing {
namespace {

using qarn::testing::BarPrices;
using qarn::testing::MinuteSeriesFixture;
using cells = std::vector<std::string>;
using store::MinuteSeries;

// Checks the two minute price tables, filled for the window and printed, against bars that a test
// puts into a small store. A test may replace the store with usestore, adds its bars and then
// calls fill or print, which build the store and draw a page. Filled cells are read back from
// chartstate.pricetablepage, printed ones from the calls a RecordingCanvas keeps. Settings and
// chart state are shared globals, so usestore has to come before a test's own bars and settings:
// it replaces the one and overwrites many of the others.
class MinutePriceTable : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        usestore(3, 3, 5);
        terms.fail("失敗(0)");
        // The context holds a pointer to a member of this fixture, so TearDown has to replace the
        // context before the fixture is gone.
        pricetablecontext().resolver = &terms;
    }
    void TearDown() override
    {
        pricetablecontext() = formula::EvaluationContext();
        series.reset();
        ChartTest::TearDown();
    }

    /// A minute store of files days (shown of them shown) of bars of the given length, the
    /// formula pairs set for the tests and the grid 1000 by 500.
    void usestore(int files, int shown, int minutes)
    {
        series.reset();
        series.emplace(files, minutes);  // settings back to their defaults
        settings::settingsfolder = settings::appfolder = folder.path().string() + "/";
        settings::inisectionsload();
        settings::minutecompositesettingsload();
        settings::DaytimeFileViewcount = static_cast<std::int16_t>(shown);
        // With 0.5 a page holds 9 slots below its titles, with 0 it holds 27. Tests that want 0
        // set it after usestore.
        settings::mainchartshare = 0.5;
        chartstate.pricetablewidth = 1000;
        chartstate.pricetableheight = 500;
        store::currentcompanyname = "極洋";
        store::currentstockcode = 1301;
        settings::timekoumoku1 = "位置";
        settings::timeanalysis1 = "足位置(0)";
        // An empty title over a failing formula: column 8 of table one stays blank from the title
        // down but keeps its place, so the third pair remains in column 9.
        settings::timekoumoku2 = "";
        settings::timeanalysis2 = "失敗(0)";
        settings::timekoumoku3 = "三";
        // At position 577 of 864 the offset is -287, which gives 1004.5 + 0.1234 = 1004.6234; two
        // slots later it is 997.6234. One page thus shows the rounding on both sides of 1000.
        settings::timeanalysis3 = "足位置(0) * -3.5 + 0.1234";
        settings::timeanalysis5 = "足位置(0)";
        settings::timeanalysis6 = "";
        settings::timeanalysis12 = "値(0)";
    }

    /// Day 2 trades at 14:55; day 3 from 09:00 (position 577 of 864) trades in some slots.
    void tradingmorning()
    {
        // 14:55 is slot 72 of day 2, position 360. The change at position 577 has to look back
        // over 216 untraded slots to this close: 1004.25 - 990.5 = 13.75.
        series->bars(MinuteSeries::base, 2, 14, 55, {{990, 991, 989, 990.5f, 10}});
        // Ties round away from zero: 1010.125 shows as 1010.13, and the change 999 - 1002.125 =
        // -3.125 at 09:40 as -3.13.
        series->bars(MinuteSeries::base, 3, 9, 0, {{1000, 1010.125f, 995, 1004.25f, 1234.56789f}});
        series->bars(MinuteSeries::base, 3, 9, 10, {{1004, 1006, 1003, 1001.5f, 200}});
        series->bars(MinuteSeries::base, 3, 9, 25,
                     {{1001.5f, 1001.5f, 999, 1001.5f, 300}, {1001, 1003, 1001, 1002.125f, 400}});
        series->bars(MinuteSeries::base, 3, 9, 40, {{1000, 1000, 998, 999, 500}});
    }

    // The position is that of the last row, so row r holds slot position - pagestep + r: with 9
    // rows, position 585 puts slot 577 in row 1. Positions count from 1 over the shown days only.
    void fill(int table, int position)
    {
        series->build();
        chartkinddraw(10, table, {pane, band}, position);
    }
    static const cells& row(int r) { return chartstate.pricetablepage.cells.at(static_cast<std::size_t>(r)); }

    void print(RecordingCanvas& page, int table, int position)
    {
        series->build();
        // Neither 13 nor 13 / 1.5, the sizes the titles are printed in, so the print test can tell
        // that the caller's size is put back.
        page.setFontSize(9);
        chartkindprint(10, table, page, position);
    }

    std::optional<MinuteSeriesFixture> series;
    formula::testing::FakeTerms terms;
};

TEST(PriceTableColumns, AShortColumnTakesWhatItLacksFromTheRoomOfTheOthers)
{
    struct Case {
        const char* name;
        std::vector<int> widths, needs, fitted;
    };
    // The fitted widths keep the sum of the old ones. In the second case the date column lacks 30
    // while the others can spare 50 and 20; their shares 21.4 and 8.6 are taken as 22 and 8,
    // leaving 76 and 90. In the last case three equal shares of 32 would each round to 11 and take
    // 33, so the third column gives only 10.
    const Case cases[] = {
        {"every text fits: the widths stay", {120, 98, 98}, {80, 40, 98}, {120, 98, 98}},
        {"the date column takes from the others by their room", {120, 98, 98}, {150, 48, 78}, {150, 76, 90}},
        {"too little room: the short column gets what there is", {120, 98, 98}, {200, 90, 98}, {128, 90, 98}},
        {"two short columns share the room by what they lack", {100, 100, 100}, {130, 110, 40}, {130, 110, 60}},
        {"the shares' rounding makes no column short", {42, 42, 42, 40}, {31, 31, 31, 72}, {31, 31, 32, 72}},
    };
    for (const Case& c : cases) {
        const std::vector<int> fitted = chart::columnwidthsfitted(c.widths, c.needs);
        EXPECT_EQ(fitted, c.fitted) << c.name;
    }
}

TEST_F(MinutePriceTable, TableOneListsTheSlotsWithPricesChangeVolumeAndFormulas)
{
    tradingmorning();
    // Both labels need a text beforehand: the fill has to empty label 8 and leave label 9 alone.
    chartstate.lowercaptions.label(8).text = "cleared";
    chartstate.lowercaptions.label(9).text = "kept";
    fill(4, 585);  // day 3, 09:40

    EXPECT_EQ(settings::charttype, 10);
    EXPECT_EQ(settings::pricetablechoice, 4);
    EXPECT_EQ(chartstate.lowercaptions.windowcaption, "チャート銘柄：極洋(1301)");
    EXPECT_EQ(chartstate.lowercaptions.label(7).text, "【株価データ（分足）】");
    EXPECT_EQ(chartstate.lowercaptions.label(8).text, "");
    EXPECT_EQ(chartstate.lowercaptions.label(9).text, "kept");
    const pricetablepagerecord& page = chartstate.pricetablepage;
    EXPECT_EQ(page.pagestep, 9);
    EXPECT_EQ(page.maximum, 864) << "the slots of the three shown days";
    EXPECT_EQ(page.rowheights, std::vector<int>(10, 49));
    EXPECT_EQ(page.columnwidths, (std::vector<int>{120, 98, 98, 98, 98, 98, 98, 98, 98, 98}));
    ASSERT_EQ(page.cells.size(), 10u);
    EXPECT_EQ(row(0), (cells{"日時", "始値", "高値", "安値", "終値", "前分比", "出来高", "位置", "", "三"}));

    const cells expected[] = {
        // against day 2's 14:55 across the night's untraded slots; 1004.6234 from 1000 up: two decimals
        {"261216 09:00", "1000", "1010.13", "995", "1004.25", "13.75", "1234.568", "-287", "", "1004.62 "},
        {"261216 09:05", "", "", "", "", "", "", "", "", ""},
        {"261216 09:10", "1004", "1006", "1003", "1001.5", "-2.75", "200", "-285", "", "997.623 "},
        {"261216 09:15", "", "", "", "", "", "", "", "", ""},
        {"261216 09:20", "", "", "", "", "", "", "", "", ""},
        {"261216 09:25", "1001.5", "1001.5", "999", "1001.5", "0", "300", "-282", "", "987.123 "},
        {"261216 09:30", "1001", "1003", "1001", "1002.13", "0.63", "400", "-281", "", "983.623 "},
        {"261216 09:35", "", "", "", "", "", "", "", "", ""},
        {"261216 09:40", "1000", "1000", "998", "999", "-3.13", "500", "-279", "", "976.623 "},
    };
    // An untraded slot keeps only its date and time, and the next change skips it: 1001.5 at 09:10
    // is set against 1004.25 at 09:00, giving -2.75. On screen a number in the last column ends in
    // a blank, one in column 7 does not.
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(row(r), expected[r - 1]) << "row " << r;
    }
}

TEST_F(MinutePriceTable, FewerDaysShownThanKeptStartAtTheOldestShownDay)
{
    usestore(3, 2, 5);
    // This close lies before position 1 and must not serve as the earlier price for day 2's first
    // trade; otherwise row 2 would show a change of 600.5 - 500 = 100.5.
    series->bars(MinuteSeries::base, 1, 14, 0, {{500, 500, 500, 500, 10}});  // kept, not shown
    series->bars(MinuteSeries::base, 2, 9, 5, {{600, 600, 600, 600.5f, 20}});
    series->bars(MinuteSeries::base, 2, 9, 15, {{601, 601, 601, 601, 30}});
    settings::mainchartshare = 0;
    fill(4, 27);

    const pricetablepagerecord& page = chartstate.pricetablepage;
    EXPECT_EQ(page.maximum, 576);
    EXPECT_EQ(page.pagestep, 27);
    ASSERT_EQ(page.cells.size(), 28u);
    EXPECT_EQ(page.rowheights, std::vector<int>(28, 18));
    EXPECT_EQ(row(1), (cells{"261215 09:00", "", "", "", "", "0", "", "", "", ""}))
        << "position 1 untraded: its change is 0";
    EXPECT_EQ(row(2), (cells{"261215 09:05", "600", "600", "600", "600.5", "", "20", "-574", "", "2009.12 "}))
        << "no traded slot back to position 1: no change; offsets count from the shown days' end";
    EXPECT_EQ(row(4)[5], "0.5");
    EXPECT_EQ(row(27)[0], "261215 11:10");
}

TEST_F(MinutePriceTable, FewerSlotsThanRowsLeaveTheFirstRowsBlank)
{
    // One day of 60-minute bars has 24 slots for 27 rows. A page ending at slot 24 starts at 24 -
    // 27 + 1 = -2, so rows 1 to 3 stand for -2, -1 and 0.
    usestore(1, 1, 60);
    series->bars(MinuteSeries::base, 1, 9, 0, {{100, 100, 100, 100, 1}});
    settings::mainchartshare = 0;
    fill(5, 24);
    ASSERT_EQ(chartstate.pricetablepage.cells.size(), 28u);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(row(r), cells(10)) << "row " << r << " lies before the first slot";
    }
    EXPECT_EQ(row(4)[0], "261214 09:00");
    EXPECT_EQ(row(4)[2], "-23");
    // Slot 24 starts 23 hours after 09:00 and carries the date of the calendar day it falls on,
    // although it belongs to the day before.
    EXPECT_EQ(row(27)[0], "261215 08:00");
}

TEST_F(MinutePriceTable, TableTwoListsTheDateTimeAndNineFormulas)
{
    tradingmorning();
    settings::timekoumoku4 = "四";
    settings::timeanalysis4 = "";
    fill(5, 585);
    EXPECT_EQ(settings::pricetablechoice, 5);
    EXPECT_EQ(chartstate.lowercaptions.label(7).text, "【株価データ（分足２）】");
    EXPECT_EQ(row(0), (cells{"日時", "四", "分足安値", "分足終値", "分足１００移動", "分足２５移動", "分足値幅",
                             "分足傾き", "分足ボ形状", "分足ボ幅率"}))
        << "an empty formula keeps its title";
    EXPECT_EQ(row(1)[1], "") << "an empty formula";
    EXPECT_EQ(row(1)[2], "-287");
    EXPECT_EQ(row(1)[3], "");
    EXPECT_EQ(row(2), (cells{"261216 09:05", "", "", "", "", "", "", "", "", ""})) << "untraded";

    // The formula rule by value: three decimals below 1000 (negatives too), two from 1000.
    const std::pair<double, const char*> values[] = {
        {12.34567, "12.346 "},   {-3.14159, "-3.142 "},    {1000, "1000 "},     {999.9996, "1000 "},
        {1234.5678, "1234.57 "}, {-1234.5678, "-1234.568 "}, {0, "0 "}, {1e300, ""},
    };
    // Row 9 is the traded slot 585, and its last column evaluates this term. -1234.5678 is below
    // 1000 and so keeps three decimals, trailing zeros are dropped, and 1e300 leaves the cell
    // empty, without even the closing blank.
    for (const auto& [value, text] : values) {
        terms.set("値(0)", value);
        fill(5, 585);
        EXPECT_EQ(row(9)[9], text) << value;
    }
}

/// The texts printed on one line of the page, in print order.
std::vector<std::string> printedline(const std::vector<DrawCall>& texts, double y)
{
    // The y values are compared exactly, as the cells of a row share one y. Empty cells are
    // printed too, so an expected line lists all ten columns.
    std::vector<std::string> line;
    for (const DrawCall& call : texts) {
        if (call.y1 == y) {
            line.push_back(call.text);
        }
    }
    return line;
}

const DrawCall& printed(const std::vector<DrawCall>& texts, const std::string& text)
{
    // The result refers into texts, which has to outlive it. The first match counts, and a missing
    // text throws, so the failure names it.
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const DrawCall& c) { return c.text == text; });
    if (found == texts.end()) {
        throw std::runtime_error("not printed: " + text);
    }
    return *found;
}

TEST_F(MinutePriceTable, PrintedInLandscapeAndPortrait)
{
    series->bars(MinuteSeries::base, 1, 9, 0, {{1000, 1001, 999, 1000.5f, 7}});
    series->bars(MinuteSeries::base, 1, 9, 10, {{1000, 1001, 999, 1001.25f, 8}});
    chartstate.printincolour = true;
    settings::chartfixchar_color = 255;  // the headers in colour; the rows' white prints black
    settings::timeanalysis4 = "足位置(0) + 1864";
    terms.set("値(0)", 2.5);  // the default minute words of pairs 7 to 11 are no words here: blank
    struct Case {
        int table;
        float share;
        int rows;
        const char* title;
        std::vector<std::string> first;   // position 1, 09:00 of day 1
        std::vector<std::string> third;   // position 3, 09:10; column 9's blank in table 2 only
        const char* lastheader;
        double lastheaderwidths;          // its place right of its rule, in widths of "あ"
    };
    const Case cases[] = {
        {4, 0.5F, 9, "【株価データ（分足）】",
         {"261214 09:00", "1000", "1001", "999", "1000.5", "", "7", "-863", "", "3020.62"},
         {"261214 09:10", "1000", "1001", "999", "1001.25", "0.75", "8", "-861", "", "3013.62"}, "三", 2.5},
        {5, 0.0F, 27, "【株価データ（分足２）】",
         {"261214 09:00", "1001", "-863", "", "", "", "", "", "", "2.5 "},
         {"261214 09:10", "1003", "-861", "", "", "", "", "", "", "2.5 "}, "分足ボ幅率", 0.5},
    };
    for (const Case& c : cases) {
        settings::mainchartshare = c.share;
        for (const bool portrait : {true, false}) {
            SCOPED_TRACE(std::string(c.title) + (portrait ? " portrait" : " landscape"));
            RecordingCanvas page{portrait ? 794 : 1123, portrait ? 1123 : 794};  // A4
            print(page, c.table, c.rows);

            const double W = page.width();
            const double H = page.height();
            const double column = W / 10.2;
            // Two roundings, not one: portrait with share 0.5 gives 505.35 and 56.15, so 505 + 56
            // = 561, while rounding half of 1123 at once would give 562.
            const double top = platform::roundHalfEven((1 - c.share - 0.05) * H) + platform::roundHalfEven(0.05 * H);
            const auto texts = page.shown(DrawKind::Text);
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts[0].text, c.title);
            EXPECT_DOUBLE_EQ(texts[0].x1, 189);
            EXPECT_DOUBLE_EQ(texts[0].y1, top);
            EXPECT_EQ(texts[0].color, 0u) << "white text prints black";

            std::vector<double> across;
            std::vector<double> down;
            for (const DrawCall& call : page.shown(DrawKind::Line)) {
                (call.y1 == call.y2 ? across : down).push_back(call.x1 == call.x2 ? call.x1 / column : call.y1);
                EXPECT_EQ(call.color, 8421504u) << "the rules' grey";
            }
            EXPECT_EQ(across.size(), static_cast<std::size_t>(c.rows + 2)) << "the header band and one band a row";
            ASSERT_EQ(down.size(), 11u);
            for (std::size_t k = 0; k < down.size(); ++k) {
                // The rule after the date stands at 1.1 columns, which widens the date column at
                // the cost of the next.
                EXPECT_NEAR(down[k], k == 1 ? 1.1 : static_cast<double>(k), 1e-9) << "rule " << k;
            }

            const DrawCall& datehead = printed(texts, "日時");
            // The date title starts 1.5 widths of "あ" from the left edge, so this recovers that
            // width in the font in use; the places below are measured in it.
            const double a = datehead.x1 / 1.5;
            EXPECT_DOUBLE_EQ(datehead.font.size, portrait ? 13 / 1.5 : 13)
                << "portrait headers and rows in a font 1.5 times smaller than the title's";
            EXPECT_EQ(datehead.color, 255u);
            // A title of n characters starts (6 - n) / 2 widths into its column: 2.5 for one
            // character, 0.5 for five, and 2, 1.5 and 1 for the titles of two, three and four
            // below.
            EXPECT_DOUBLE_EQ(printed(texts, c.lastheader).x1, 9 * column + c.lastheaderwidths * a);
            if (c.table == 4) {
                EXPECT_DOUBLE_EQ(printed(texts, "始値").x1, column + 2 * a);
                EXPECT_DOUBLE_EQ(printed(texts, "前分比").x1, 5 * column + 1.5 * a);
            } else {
                EXPECT_DOUBLE_EQ(printed(texts, "分足高値").x1, column + a);
            }

            const DrawCall& first = printed(texts, c.first[0]);
            EXPECT_EQ(printedline(texts, first.y1), c.first) << "the change at position 1 is empty in print";
            EXPECT_EQ(first.color, 0u);
            EXPECT_EQ(printedline(texts, printed(texts, c.third[0]).y1), c.third);
            const DrawCall& offset = printed(texts, "-861");
            // Numbers are placed on columns of W / 10.1, titles and rules on W / 10.2. The four
            // narrow characters of -861 take 2 widths, which leaves 5 - 2 = 3 before them.
            EXPECT_DOUBLE_EQ(offset.x1, (c.table == 4 ? 7 : 2) * W / 10.1 + 3 * a) << "right-aligned on 5 widths";
            EXPECT_DOUBLE_EQ(page.fontSize(), 9) << "the font size comes back";
        }
    }
}

}  // namespace
}  // namespace qarn::chart::testing
