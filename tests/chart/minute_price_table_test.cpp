// The minute price tables of the lower pane: the page each fill describes for the window's
// grid and the printed table, on a small minute store in memory and a test term lookup
// ("足位置(0)" is the bar offset a formula is evaluated at).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../formula/fake_terms.h"
#include "chart/chart_kinds.h"
#include "chart/kinds/price_table.h"
#include "chart_fixture.h"
#include "support/minute_series.h"

namespace qarn::chart::testing {
namespace {

using qarn::testing::BarPrices;
using qarn::testing::MinuteSeriesFixture;
using cells = std::vector<std::string>;
using store::MinuteSeries;

class MinutePriceTable : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        usestore(3, 3, 5);
        terms.fail("失敗(0)");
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
        settings::mainchartshare = 0.5;
        chartstate.pricetablewidth = 1000;
        chartstate.pricetableheight = 500;
        store::currentcompanyname = "極洋";
        store::currentstockcode = 1301;
        settings::timekoumoku1 = "位置";
        settings::timeanalysis1 = "足位置(0)";
        settings::timekoumoku2 = "";
        settings::timeanalysis2 = "失敗(0)";
        settings::timekoumoku3 = "三";
        settings::timeanalysis3 = "足位置(0) * -3.5 + 0.1234";
        settings::timeanalysis5 = "足位置(0)";
        settings::timeanalysis6 = "";
        settings::timeanalysis12 = "値(0)";
    }

    /// Day 2 trades at 14:55; day 3 from 09:00 (position 577 of 864) trades in some slots.
    void tradingmorning()
    {
        series->bars(MinuteSeries::base, 2, 14, 55, {{990, 991, 989, 990.5f, 10}});
        series->bars(MinuteSeries::base, 3, 9, 0, {{1000, 1010.125f, 995, 1004.25f, 1234.56789f}});
        series->bars(MinuteSeries::base, 3, 9, 10, {{1004, 1006, 1003, 1001.5f, 200}});
        series->bars(MinuteSeries::base, 3, 9, 25,
                     {{1001.5f, 1001.5f, 999, 1001.5f, 300}, {1001, 1003, 1001, 1002.125f, 400}});
        series->bars(MinuteSeries::base, 3, 9, 40, {{1000, 1000, 998, 999, 500}});
    }

    void fill(int table, int position)
    {
        series->build();
        chartkinddraw(10, table, {pane, band}, position);
    }
    static const cells& row(int r) { return chartstate.pricetablepage.cells.at(static_cast<std::size_t>(r)); }

    void print(RecordingCanvas& page, int table, int position)
    {
        series->build();
        page.setFontSize(9);
        chartkindprint(10, table, page, position);
    }

    std::optional<MinuteSeriesFixture> series;
    formula::testing::FakeTerms terms;
};

TEST_F(MinutePriceTable, TableOneListsTheSlotsWithPricesChangeVolumeAndFormulas)
{
    tradingmorning();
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
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(row(r), expected[r - 1]) << "row " << r;
    }
}

TEST_F(MinutePriceTable, FewerDaysShownThanKeptStartAtTheOldestShownDay)
{
    usestore(3, 2, 5);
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
    for (const auto& [value, text] : values) {
        terms.set("値(0)", value);
        fill(5, 585);
        EXPECT_EQ(row(9)[9], text) << value;
    }
}

}  // namespace
}  // namespace qarn::chart::testing
