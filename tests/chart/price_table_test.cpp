// The price tables of the lower pane: the page each fill describes for the window's grid,
// on the store builder's daily bars and a test term lookup.

#include <gtest/gtest.h>

#include "../formula/fake_terms.h"
#include "chart/chart_kinds.h"
#include "chart/kinds/price_table.h"
#include "chart_fixture.h"

namespace qarn::chart::testing {
namespace {

class PriceTableTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chartstate.pricetablewidth = 1000;
        chartstate.pricetableheight = 500;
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
        pricetablecontext() = formula::EvaluationContext();
        ChartTest::TearDown();
    }

    /// Twelve bars closing 100, 110, ... with the fourth without data; the tenth falls.
    static void loadtwelve()
    {
        std::vector<store::dailybar> bars;
        for (int i = 0; i < 12; ++i) {
            const float close = i == 9 ? 99.875f : 100.0f + 10 * i;
            bars.push_back(tests::pricebar(close + 0.345f, close - 12.5f, close, 1234.56789f + i, close - 1));
        }
        bars[3].volume = -1;
        load(bars);
    }

    static const std::vector<std::string>& row(int r) { return chartstate.pricetablepage.cells.at(r); }

    formula::testing::FakeTerms terms;
};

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
    EXPECT_EQ(row(2)[5], "0") << "after a bar without data";
    EXPECT_EQ(row(7)[4], "99.88");
    EXPECT_EQ(row(7)[5], "-80.13");
    EXPECT_EQ(row(9), (std::vector<std::string>{platform::formatDate(store::dailybars[12].date), "209", "210.35",
                                                "197.5", "210", "10", "1245.568", "0", "", "0 "}));
    EXPECT_EQ(row(1)[7], "-8") << "the top row's offset";
    EXPECT_EQ(row(1)[9], "8.04 ") << "the third column ends in a blank";
    EXPECT_EQ(row(1)[8], "") << "a failing formula leaves its cell empty";
}

TEST_F(PriceTableTest, FullHeightPageAndShortSeries)
{
    loadtwelve();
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
    EXPECT_EQ(row(16)[5], "0") << "bar 1";
    EXPECT_EQ(row(16)[7], "-11");
    EXPECT_EQ(row(27)[9], "") << "an empty formula: no value and no blank";

    end = 40;  // beyond the series
    chartkinddraw(10, 1, {pane, band}, end);
    EXPECT_EQ(row(27), std::vector<std::string>(10));
    EXPECT_EQ(row(0)[0], "年月日");
}

TEST_F(PriceTableTest, MembersDiffer)
{
    loadtwelve();
    tests::loadmonthly({tests::pricebar(120, 100, 110, 123.56f), tests::pricebar(130, 90, 95, 7)});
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
        EXPECT_EQ(row(8)[6], c.volume);
        EXPECT_EQ(row(9)[5], "-15");
        EXPECT_EQ(chartstate.pricetablepage.maximum, 2);
    }
    EXPECT_EQ(row(0)[7], "月間差");
    EXPECT_EQ(row(8)[7], "-1") << "monthly offsets count in months";
}

}  // namespace
}  // namespace qarn::chart::testing
