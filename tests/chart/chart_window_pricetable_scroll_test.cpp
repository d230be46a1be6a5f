// The price table's scroll bar: the table follows the bar, the daily chart follows the table.

#include "chart/kinds/pricetable_scroll.h"
#include "chart_window_fixture.h"
#include "store/stock_lookup.h"

namespace qarn::chart::testing {
namespace {

class PriceTableScroll : public ChartWindowTest {
protected:
    /// Opens stock 2 with price table 1 to 5, or kind 940 (table 0).
    void opentable(int table)
    {
        settings::pricetablechoice = static_cast<std::int16_t>(std::max(table, 1));
        openstock(2, table == 0 ? 940 : 10);
        window.upper.forget();
    }
};

TEST_F(PriceTableScroll, ValueIsRaisedToTheLowestRowOfTheLayout)
{
    data.stocks(3).days(300).emptyday(2, 250).emptyday(2, 251).open();
    struct Case {
        float share;
        int table;  // 0: the spread table
        int value;
        int row;
        int end;
    };
    const Case cases[] = {
        {0.5F, 1, 3, 9, 240},     {0.0F, 1, 3, 27, 240},  {0.0F, 0, 26, 27, 240},
        {0.5F, 1, 270, 270, 270}, {0.5F, 1, 250, 250, 252},  // a day without data: the next with data
        {0.7F, 0, 251, 251, 252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.table) + " at " + std::to_string(c.value));
        opentable(c.table);
        settings::mainchartshare = c.share;
        EXPECT_EQ(pricetablescroll(c.value), c.row);
        EXPECT_EQ(store::dailytableendindex, c.row);
        EXPECT_EQ(store::displayendindex, c.end);
        EXPECT_EQ(drawn, (std::vector<kindcall>{{c.table == 0 ? 940 : 10, c.table == 0 ? 0 : 1, c.row}}));
        EXPECT_EQ(window.upper.calls().empty(), c.share == 0.0F) << "the daily chart is drawn again while shown";
    }
}

TEST_F(PriceTableScroll, NewestDayWithoutDataLeavesTheChartAtTheRow)
{
    data.stocks(3).days(300).emptyday(2, 298).emptyday(2, 299).emptyday(2, 300).open();
    opentable(1);
    pricetablescroll(298);
    EXPECT_EQ(store::displayendindex, 298);
}

TEST_F(PriceTableScroll, WeeklyAndMonthlyRowsMoveTheChartToTheirFirstDay)
{
    data.stocks(3).days(300).open();
    settings::barsshown = 20;
    opentable(2);
    pricetablescroll(30);
    EXPECT_EQ(store::weeklytableendindex, 30);
    EXPECT_EQ(store::displayendindex, store::dailydateindex(store::weeklybars[30].date));
    EXPECT_EQ(drawn, (std::vector<kindcall>{{10, 2, 30}}));

    opentable(3);
    pricetablescroll(10);
    EXPECT_EQ(store::monthlytableendindex, 10);
    EXPECT_EQ(store::displayendindex, store::dailydateindex(store::monthlybars[10].date));

    // A bar date the daily series lacks: the warning, and the chart at barsshown.
    store::monthlybars[11].date = platform::dateSerial(2024, 1, 6);  // a Saturday
    pricetablescroll(11);
    EXPECT_EQ(store::displayendindex, 20);
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_EQ(notifier.shown().back().text, "日付：2024/01/06が見つかりません。");
}

TEST_F(PriceTableScroll, MinuteRowsMoveTheChartToTheirDayOrLeaveIt)
{
    data.stocks(3).days(300).open();
    settings::barsshown = 20;
    opentable(4);
    int friday = 100;  // a day followed by a day without trading
    while (data.date(friday + 1) == data.date(friday) + 1) {
        ++friday;
    }
    store::minutebars.reset(40);
    store::minutebars[12].datetime = data.date(100) + 0.45;
    store::minutebars[13].datetime = data.date(friday) + 1.45;
    pricetablescroll(12);
    EXPECT_EQ(chartstate.minutetablerow, 12);
    EXPECT_EQ(store::displayendindex, 100);
    pricetablescroll(13);
    EXPECT_EQ(store::displayendindex, friday) << "the nearest day before";
    store::displayendindex = 150;
    pricetablescroll(14);  // no date: the chart stays
    EXPECT_EQ(store::displayendindex, 150);
    EXPECT_EQ(drawn.back(), (kindcall{10, 4, 14}));

    // With two of the three kept days shown, row 12 is the twelfth slot of the second day.
    settings::DaytimeFileViewcount = 2;
    store::minutebars.reset(3 * 288);
    store::minutebars[288 + 12].datetime = data.date(120) + 0.45;
    pricetablescroll(12);
    EXPECT_EQ(store::displayendindex, 120);
}

TEST_F(PriceTableScroll, OtherKindsIgnoreTheBar)
{
    data.stocks(3).days(300).open();
    openstock(2, 40);
    EXPECT_EQ(pricetablescroll(3), 3);
    EXPECT_EQ(store::displayendindex, 300);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace qarn::chart::testing
