#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/series_load.h"
#include "store/system_tables.h"
#include "store/trendline_files.h"
#include "support/bar_compare.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"

namespace qarn::store {
namespace {

using platform::dateSerial;
using testing::StoredDay;

class DailyLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        resetsystemtables();
        resetpricetables();
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
    }

    // Opens the store and loads stock s as the chart stock as of the date (0: everything).
    void loadchart(int stock, platform::DateTime asof = 0)
    {
        int slot = currentstockselect(store.code(stock));
        ASSERT_EQ(slot, store.slot(stock));
        dailypriceload(slot, asof == 0 ? store.date(store.daycount()) : asof);
    }

    static void expectbar(const dailybar& bar, const StoredDay& day, platform::DateTime date)
    {
        EXPECT_EQ(bar.date, date);
        EXPECT_EQ(bar.open, day.open);
        EXPECT_EQ(bar.high, day.high);
        EXPECT_EQ(bar.low, day.low);
        EXPECT_EQ(bar.close, day.close);
        EXPECT_EQ(bar.volume, day.volume);
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
};

TEST_F(DailyLoaderTest, BlockFileNamesAndDayIndex)
{
    settings::pricefolder = "/p/";
    EXPECT_EQ(dailyblockpath(7), "/p/qarn007.dat");
    EXPECT_EQ(dailyblockpath(1000), "/p/qarn1000.dat");
    store.firstblockfile(3).days(240).stocks(2).open();
    EXPECT_EQ(newestdayindex, 240);
    loadchart(2);
    expectbar(dailybars[101], store.price(2, 101), store.date(101));
    EXPECT_EQ(store.blockfileof(101), 4);
}

TEST_F(DailyLoaderTest, LoadsEveryDayAcrossBlockFiles)
{
    store.stocks(3).days(250).emptyday(2, 30).open();
    loadchart(2);
    ASSERT_EQ(newestdayindex, 250);
    ASSERT_EQ(dailybars.size(), 250u);
    for (int day : {1, 29, 30, 100, 101, 200, 201, 250}) {
        SCOPED_TRACE(day);
        expectbar(dailybars[day], store.price(2, day), store.date(day));
    }
    EXPECT_EQ(dailybars[30].volume, -1);
    EXPECT_EQ(displayendindex, 250);
    EXPECT_EQ(dailytableendindex, 250);
    EXPECT_EQ(tradingdatetable.size(), 250u);
    EXPECT_EQ(tradingdatetable[250].date, store.date(250));
}

TEST_F(DailyLoaderTest, ARecordBeyondAShortFileReadsEmptyAndTheFileStays)
{
    store.stocks(3).days(150).shortblockfile(1, 3).open();  // stock 3 (slot 4) is not in file 1
    loadchart(3);
    expectbar(dailybars[50], {}, store.date(50));
    expectbar(dailybars[150], store.price(3, 150), store.date(150));
    EXPECT_EQ(std::filesystem::file_size(folder / "qarn001.dat"), 6000u);

    std::filesystem::remove(folder / "qarn002.dat");  // a missing file: unstamped, empty days
    loadchart(3);
    expectbar(dailybars[150], {}, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn002.dat"));  // reading creates nothing
}

TEST_F(DailyLoaderTest, AsOfCut)
{
    store.stocks(2).days(120).open();
    loadchart(2, store.date(60) + 0.5);
    EXPECT_EQ(newestdayindex, 60);
    EXPECT_EQ(dailybars.size(), 120u);  // rows after the cut stay
    loadchart(2, store.date(1) - 1);
    EXPECT_EQ(newestdayindex, 1);
}

TEST_F(DailyLoaderTest, SplitListAdjustsTheDaysUpToTheRightsDate)
{
    store.stocks(3).days(150).split(2, 120, 2.0F).split(3, 150, 2.0F).open();
    loadchart(2);
    EXPECT_EQ(currentsplitindex, splitlistindex(store.code(2)));
    for (int day : {1, 119, 120, 121, 150}) {
        SCOPED_TRACE(day);
        expectbar(dailybars[day], store.price(2, day), store.date(day));
    }
    loadchart(3);  // rights on the newest day: not applied
    expectbar(dailybars[150], store.stored(3, 150), store.date(150));
    EXPECT_EQ(dailybars[150].close, 2 * store.price(3, 150).close);

    settings::bunkatsu_auto_check = 0;
    loadchart(2);
    expectbar(dailybars[1], store.stored(2, 1), store.date(1));
}

TEST_F(DailyLoaderTest, ManualSplitRatioRaisesTheWindowAfterTheDrop)
{
    const float closes[] = {800, 800, 790, 395, 400};  // day 146 stands before the window
    for (int i = 0; i < 5; ++i) {
        float c = closes[i];
        store.setday(2, 146 + i, {c, c, c, c, 1000});
    }
    store.stocks(2).days(150).open();
    settings::bunkatsu_auto_check = 0;
    settings::barsshown = 2;  // the window: days 147 to 150
    splitratio = 2;

    splitdirection = 2;
    loadchart(2);
    EXPECT_EQ(dailybars[147].close, 800);
    EXPECT_EQ(dailybars[148].close, 790);
    EXPECT_EQ(dailybars[149].close, 790);
    EXPECT_EQ(dailybars[149].volume, 500);
    EXPECT_EQ(dailybars[150].close, 800);

    splitdirection = 1;
    loadchart(2);
    EXPECT_EQ(dailybars[147].close, 400);
    EXPECT_EQ(dailybars[148].close, 395);
    EXPECT_EQ(dailybars[149].close, 395);
    EXPECT_EQ(dailybars[150].close, 400);
    EXPECT_EQ(dailybars[150].volume, 1000);
    EXPECT_EQ(dailybars[146].close, 800);
}

TEST_F(DailyLoaderTest, WeeksAndMonthsFromDays)
{
    // 2024-01-04 is a Thursday; 2024-01-08 (Monday) a holiday.
    store.stocks(2).days(60).holiday(dateSerial(2024, 1, 8)).emptyday(2, 4).open();
    loadchart(2);
    // Week 1: Thu 4, Fri 5. Week 2: days 3 to 6, Tue 9 to Fri 12, with Wed 10 empty.
    EXPECT_EQ(weeklybars[1].date, dateSerial(2024, 1, 4));
    EXPECT_EQ(weeklybars[2].date, dateSerial(2024, 1, 9));
    EXPECT_EQ(weeklybars[3].date, dateSerial(2024, 1, 15));
    const dailybar& week = weeklybars[2];
    EXPECT_EQ(week.open, store.price(2, 5).open);  // restarted on Thursday 11
    EXPECT_EQ(week.close, store.price(2, 6).close);
    EXPECT_EQ(week.volume, store.price(2, 5).volume + store.price(2, 6).volume);
    EXPECT_EQ(week.high, std::max(store.price(2, 5).high, store.price(2, 6).high));
    EXPECT_EQ(week.low, std::min(store.price(2, 5).low, store.price(2, 6).low));
    EXPECT_EQ(weeklycount, 13);
    EXPECT_EQ(weeklyloadedcount, 13);
    EXPECT_EQ(weeklydisplayendindex, 13);
    EXPECT_EQ(monthlycount, 3);
    EXPECT_EQ(monthlybars[2].date, dateSerial(2024, 2, 1));
    EXPECT_EQ(monthlybars[3].date, dateSerial(2024, 3, 1));
    EXPECT_EQ(monthlytableendindex, 3);
}

// Weeks or months of days 1..count by the rule, day by day: a flagged day opens a period;
// inside one, a day with data after an empty day restarts it, any other day adds to it (an
// empty day's zeros and -1 drop the low, the close and the volume).
std::vector<dailybar> foldperiods(const BarTable& days, int count, std::uint8_t opening)
{
    std::vector<platform::DateTime> dates;
    for (int row = 1; row <= count; ++row) {
        dates.push_back(days[row].date);
    }
    const std::vector<std::uint8_t> openings = periodopenings(dates);
    std::vector<dailybar> periods;
    for (int row = 1; row <= count; ++row) {
        const dailybar& day = days[row];
        if ((openings[static_cast<std::size_t>(row - 1)] & opening) != 0) {
            periods.push_back(day);
            continue;
        }
        dailybar& period = periods.back();
        if (days[row - 1].empty() && !day.empty()) {
            period = {period.date, day.open, day.high, day.low, day.close, day.volume};
            continue;
        }
        period.high = std::max(period.high, day.high);
        period.low = std::min(period.low, day.low);
        period.close = day.close;
        period.volume = day.volume == -1 ? -1 : period.volume + day.volume;
    }
    return periods;
}

void expectperiods(const BarTable& table, int count, const std::vector<dailybar>& expected, const std::string& what)
{
    ASSERT_EQ(count, static_cast<int>(expected.size())) << what;
    ASSERT_EQ(table.size(), expected.size()) << what;
    for (int row = 1; row <= count; ++row) {
        testing::expectsamebar(table[row], expected[static_cast<std::size_t>(row - 1)],
                               [&] { return what + " " + std::to_string(row); });
    }
}

TEST_F(DailyLoaderTest, WeeksAndMonthsFollowTheDayByDayRuleOverEmptyDays)
{
    // Single empty days at random (some on a period's first or last day), a run longer than
    // a month, and the newest days empty.
    store.stocks(2).days(400);
    std::mt19937 random(17);
    for (int day = 1; day <= 400; ++day) {
        if (random() % 9 == 0 || (day >= 120 && day <= 150) || day >= 395) {
            store.emptyday(2, day);
        }
    }
    store.open();
    loadchart(2);
    expectperiods(weeklybars, weeklycount, foldperiods(dailybars, newestdayindex, opensweek), "week");
    expectperiods(monthlybars, monthlycount, foldperiods(dailybars, newestdayindex, opensmonth), "month");

    weeklybars.clear();
    dailypriceloadnomonthly(store.slot(2), store.date(300));
    expectperiods(weeklybars, weeklycount, foldperiods(dailybars, newestdayindex, opensweek), "week without months");
}

// The same bars bit for bit, NaNs and the signs of zeros told apart.
void expectsamebits(const BarTable& table, int count, const std::vector<dailybar>& expected, const std::string& what)
{
    ASSERT_EQ(count, static_cast<int>(expected.size())) << what;
    const auto bits = [](const dailybar& bar) {
        const auto single = [](float value) { return std::bit_cast<std::uint32_t>(value); };
        return std::vector<std::uint64_t>{std::bit_cast<std::uint64_t>(bar.date), single(bar.open), single(bar.high),
                                          single(bar.low), single(bar.close), single(bar.volume)};
    };
    for (int row = 1; row <= count; ++row) {
        EXPECT_EQ(bits(table[row]), bits(expected[static_cast<std::size_t>(row - 1)])) << what << " " << row;
    }
}

TEST_F(DailyLoaderTest, WeeksAndMonthsFollowTheDayByDayRuleOverNaNsZerosAndInfinities)
{
    // Prices drawn from NaNs (quiet, signalling, negative), both zeros, infinities and plain
    // values, volumes from a NaN, both zeros, plain values and an empty day's -1, on the
    // first and the later days of weeks and months: a NaN on a period's first day stays, a
    // later one is passed over, the first of 0 and -0 stays. Stock 3 has no empty day, so
    // that no period of it is folded again day by day.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const float prices[] = {nan, -nan, std::numeric_limits<float>::signaling_NaN(), 0.0F, -0.0F, infinity, -infinity, 3, 5};
    // One NaN among the volumes: a sum of two NaNs may keep either.
    const float volumes[] = {nan, 0.0F, -0.0F, 100, 250, -1};
    store.stocks(3).days(300);
    std::mt19937 random(29);
    const auto pick = [&](const auto& values, std::size_t count) { return values[random() % count]; };
    for (int stock : {2, 3}) {
        const std::size_t volumecount = std::size(volumes) - (stock == 3 ? 1 : 0);
        for (int day = 1; day <= 300; ++day) {
            const std::size_t pricecount = std::size(prices);
            store.setday(stock, day, {pick(prices, pricecount), pick(prices, pricecount), pick(prices, pricecount),
                                      pick(prices, pricecount), pick(volumes, volumecount)});
        }
    }
    store.open();
    for (int stock : {2, 3}) {
        SCOPED_TRACE(stock);
        loadchart(stock);
        const std::vector<dailybar> weeks = foldperiods(dailybars, newestdayindex, opensweek);
        const std::vector<dailybar> months = foldperiods(dailybars, newestdayindex, opensmonth);
        expectsamebits(weeklybars, weeklycount, weeks, "week");
        expectsamebits(monthlybars, monthlycount, months, "month");

        // The market pass folds each day into its week and month as it reads the day.
        MarketPass pass(store.date(300));
        pass.load(currentstockselect(store.code(stock)));
        expectsamebits(weeklybars, weeklycount, weeks, "week of the market pass");
        expectsamebits(monthlybars, monthlycount, months, "month of the market pass");
    }
}

TEST_F(DailyLoaderTest, WeekBoundaryRules)
{
    struct Case {
        const char* name;
        platform::DateTime before;
        platform::DateTime day;
        bool newweek;
    } cases[] = {
        {"Wednesday after Friday", dateSerial(2024, 1, 5), dateSerial(2024, 1, 10), true},
        {"Monday after Monday", dateSerial(2024, 1, 1), dateSerial(2024, 1, 8), true},
        {"Tuesday eight days after Monday", dateSerial(2024, 1, 1), dateSerial(2024, 1, 9), true},
        {"Tuesday after Monday", dateSerial(2024, 1, 8), dateSerial(2024, 1, 9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetsystemtables();
        testing::TempFolder other;
        testing::StoreBuilder two(other);
        two.stocks(1).days(2).firstday(c.before);
        two.setday(1, 1, {1, 1, 1, 1, 1}).setday(1, 2, {2, 2, 2, 2, 2});
        two.build();
        // Put the second day on the case's date.
        testing::RecordBytes date;
        date.f64(c.day);
        std::string bytes = testing::readBytes(other / "qarn001.dat");
        bytes.replace(20, 8, date.str());
        testing::writeBytes(other / "qarn001.dat", bytes);
        two.open();
        currentstockselect(1001);
        dailypriceload(2, c.day);
        EXPECT_EQ(weeklycount, c.newweek ? 2 : 1);
    }
}

TEST_F(DailyLoaderTest, StockListedLaterHasEmptyWeeksUntilItsFirstDay)
{
    store.stocks(2).days(40).listedfrom(2, 13).open();  // day 13: Tue 2024-01-23
    loadchart(2);
    EXPECT_EQ(weeklybars[2].volume, -1);
    EXPECT_EQ(weeklybars[4].date, dateSerial(2024, 1, 22));
    EXPECT_EQ(weeklybars[4].open, store.price(2, 13).open);
    EXPECT_EQ(weeklybars[4].low, std::min({store.price(2, 13).low, store.price(2, 14).low,
                                           store.price(2, 15).low, store.price(2, 16).low}));
}

TEST_F(DailyLoaderTest, DeletedStockEndsOnItsLastTradedDay)
{
    store.stocks(2).days(60);
    for (int day = 31; day <= 60; ++day) {
        store.emptyday(2, day);
    }
    store.open();
    stockmaster[3].deletedflag = -1;
    loadchart(2);
    EXPECT_EQ(displayendindex, 30);

    stockmaster[3].deletedflag = 0;
    viewpreviousdate = -1;
    displayendindex = 0;
    loadchart(2);
    EXPECT_EQ(displayendindex, 60);
    displayendindex = 20;
    loadchart(2);
    EXPECT_EQ(displayendindex, 20);
    displayendindex = 45;  // no data from there on
    loadchart(2);
    EXPECT_EQ(displayendindex, 60);
}

TEST_F(DailyLoaderTest, TrendLinesOfBothFiles)
{
    store.stocks(2).days(20).open();
    testing::RecordBytes record;
    record.f64(100).i64(12340000).f64(200).i64(23450000);
    record.zeros(32);
    record.f64(300).i64(1).f64(400).i64(2);
    record.zeros(32 * 7);
    testing::writeBytes(folder / "qarn.lin", std::string(320 * 2, '\0') + record.str());
    loadchart(2);
    EXPECT_EQ(dailytrendlinecount, 3);
    EXPECT_EQ(dailytrendlines[1].startprice, 12340000);
    EXPECT_EQ(dailytrendlines[2].startdate, 0);
    EXPECT_EQ(dailytrendlines[3].enddate, 400);
    EXPECT_EQ(minutetrendlinecount, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "qarnt.lin"));  // reading creates nothing

    secondstockselect(store.code(2));
    trendlineloadsecond(store.slot(2));
    EXPECT_EQ(secondtrendlinecount, 3);
    dailypriceloadbare(store.slot(2), store.date(20));
    EXPECT_EQ(dailytrendlinecount, 0);
}

TEST_F(DailyLoaderTest, TodayCountedShowsTheDayBeforeOnABlankNewestDay)
{
    store.stocks(2).days(20).emptyday(2, 20).open();
    tradingdayappended = -1;
    loadchart(2);
    EXPECT_EQ(dailybars[20].close, store.price(2, 19).close);
    EXPECT_EQ(dailybars[20].volume, -1);
}

// The day counted today, on a session without live data: the series of the chart stock and
// of the second stock end on the stored day until the store holds the chart stock's record
// of today; on a live session a blank today shows the day before.
TEST_F(DailyLoaderTest, TodayCountedWithoutLiveDataEndsOnTheStoredDayUntilTheChartStockHoldsIt)
{
    store.stocks(3).days(20).emptyday(2, 20).open();  // stock 3 holds today's day 20
    tradingdayappended = -1;
    tradingdayappendeddate = store.date(20);
    struct Case {
        const char* name;
        bool live;
        int chart, second;
        int newest;  // the day the series end on
        int closeof;  // the stored day whose close the newest bar shows
    };
    const Case cases[] = {
        {"without live data", false, 2, 3, 19, 19},
        {"the chart stock holds today", false, 3, 2, 20, 20},
        {"a live session", true, 2, 3, 20, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tradingdaylive = c.live;
        loadchart(c.chart);
        EXPECT_EQ(newestdayindex, c.newest);
        EXPECT_EQ(dailybars[newestdayindex].close, store.price(c.chart, c.closeof).close);
        EXPECT_EQ(weeklybars[weeklycount].close, dailybars[newestdayindex].close) << "the week ends with the days";
        dailypriceloadsecond(secondstockselect(store.code(c.second)), store.date(20));
        EXPECT_EQ(newestdayindex, c.newest) << "the second stock on the chart stock's days";
    }
}

}  // namespace
}  // namespace qarn::store

namespace qarn::store {
namespace {

TEST_F(DailyLoaderTest, TheDayAxisGivesTheNewestDayNotAfterTheDate)
{
    store.days(230).build();
    store.open();
    const int newest = newestdayindex;
    EXPECT_EQ(dailyaxisday(store.date(150)), store.date(150));
    EXPECT_EQ(dailyaxisday(store.date(150) + 0.5), store.date(150));
    EXPECT_EQ(dailyaxisday(store.date(1) - 10), store.date(1));
    EXPECT_EQ(dailyaxisday(store.date(230) + 30), store.date(230));
    EXPECT_EQ(newestdayindex, newest);  // nothing loaded
}

// The second stock (stock 3) where a stock's series end, today being day 242, Thursday
// 2024/02/01: in the week of Monday 01/29 (days 239-241 stored before it) and the first day
// of its month. Wherever a stock's series reach today the second's row of today is its
// stored record, or on a blank record the day before's prices without volume, its week and
// month taking that row on; wherever they end on the stored day the second's days, week and
// month end there too. Each load and pass of a run that reads the second stock: the chart
// stock's load before or after the second's, a whole-history pass over the second loaded
// before it, a look-back pass that loads the second itself.
TEST_F(DailyLoaderTest, TheSecondStockEndsWhereEachStocksSeriesEnd)
{
    struct SecondEnd {
        int day;  // the day the series end on
        float open, close, volume;
        float weekclose, weekvolume;
        float monthclose, monthvolume;
    };
    // Stock 3 stores day d with volume 3000 + d: day 241 opens at 1308 and closes at 1313, day
    // 242 1315 and 1320; January holds days 219-241, 74290 traded.
    const SecondEnd onstoredday{241, 1308, 1313, 3241, 1313, 3239 + 3240 + 3241, 1313, 74290};
    const SecondEnd todaystored{242, 1315, 1320, 3242, 1320, 3239 + 3240 + 3241 + 3242, 1320, 3242};
    const SecondEnd todayfilled{242, 1308, 1313, -1, 1313, -1, 1313, -1};
    struct Case {
        const char* name;
        bool counted;  // today counted in this run
        bool live;     // with live data
        std::vector<int> blank;  // the stocks without a record of today
        std::array<const SecondEnd*, 4> ends;  // where stock 1, 2, 3, 4 loaded ends the second
    };
    const Case cases[] = {
        {"today stored", false, false, {}, {&todaystored, &todaystored, &todaystored, &todaystored}},
        {"counted without live data, no stock holding today", true, false, {1, 2, 3, 4},
         {&onstoredday, &onstoredday, &onstoredday, &onstoredday}},
        {"counted without live data, others holding today, the second too", true, false, {2},
         {&todaystored, &onstoredday, &todaystored, &todaystored}},
        {"counted without live data, others holding today, not the second", true, false, {2, 3},
         {&todayfilled, &onstoredday, &onstoredday, &todayfilled}},
        {"counted with live data", true, true, {2, 3}, {&todayfilled, &todayfilled, &todayfilled, &todayfilled}},
    };
    const auto expectsecond = [](const SecondEnd& end, int firstday) {
        EXPECT_EQ(firstday + newestdayindex - 1, end.day);
        ASSERT_TRUE(secondbars.contains(newestdayindex));
        const dailybar& day = secondbars[newestdayindex];
        EXPECT_EQ(day.open, end.open);
        EXPECT_EQ(day.close, end.close);
        EXPECT_EQ(day.volume, end.volume);
        ASSERT_TRUE(secondweeklybars.contains(weeklycount));
        EXPECT_EQ(secondweeklybars[weeklycount].close, end.weekclose);
        EXPECT_EQ(secondweeklybars[weeklycount].volume, end.weekvolume);
        ASSERT_TRUE(secondmonthlybars.contains(monthlycount));
        EXPECT_EQ(secondmonthlybars[monthlycount].close, end.monthclose);
        EXPECT_EQ(secondmonthlybars[monthlycount].volume, end.monthvolume);
    };
    for (const Case& c : cases) {
        testing::TempFolder casefolder;
        testing::StoreBuilder market{casefolder};
        market.stocks(4).firstday(dateSerial(2023, 3, 1)).days(242);
        for (const int stock : c.blank) {
            market.emptyday(stock, 242);
        }
        market.open();
        ASSERT_EQ(market.date(242), dateSerial(2024, 2, 1));
        const platform::DateTime today = market.date(242);
        const auto loadsecond = [&] { dailypriceloadsecond(secondstockselect(market.code(3)), today); };
        const auto loadstock = [&](int stock) { dailypriceload(currentstockselect(market.code(stock)), today); };
        const auto passover = [&](std::optional<Lookback> lookback) {
            MarketPass pass(today, lookback, market.slot(3));
            for (int stock = 1; stock <= 4; ++stock) {
                SCOPED_TRACE(stock);
                pass.load(currentstockselect(market.code(stock)));
                expectsecond(*c.ends[stock - 1], pass.firstday());
            }
        };
        const auto eachchartstock = [&](bool secondfirst) {
            for (int stock = 1; stock <= 4; ++stock) {
                SCOPED_TRACE(stock);
                if (secondfirst) {
                    loadsecond();
                }
                loadstock(stock);
                if (!secondfirst) {
                    loadsecond();
                }
                expectsecond(*c.ends[stock - 1], 1);
            }
        };
        struct Kind {
            const char* name;
            std::function<void()> run;
        };
        const Kind kinds[] = {
            {"the chart stock, then the second", [&] { eachchartstock(false); }},
            {"the second, then the chart stock", [&] { eachchartstock(true); }},
            {"a whole-history pass",
             [&] {
                 loadstock(2);
                 loadsecond();
                 passover(std::nullopt);
             }},
            {"a look-back pass",
             [&] {
                 loadsecond();
                 passover(Lookback{.daily = 2, .weekly = 2, .monthly = 2, .second = true});
             }},
        };
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            resetpricetables();
            tradingdayappended = c.counted ? -1 : 0;
            tradingdayappendeddate = c.counted ? today : 0;
            tradingdaylive = c.live;
            kind.run();
        }
    }
}

}  // namespace
}  // namespace qarn::store
