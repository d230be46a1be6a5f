/*
 * Runs the minute loader from files to bars: day files written to a temporary folder are read,
 * formed into bars, packed and indexed. A test enters prices and quotes by minute, and load writes
 * them out and loads the chart stock into the global tables. Settings and split data are global
 * too and must be in place before the load. A second load in one test starts from the tables the
 * first one left, which the refresh test relies on.
 */
#include <gtest/gtest.h>

#include "support/minute_fixture.h"
#include "store/minute_bar_index.h"
#include "store/minute_loader.h"

namespace qarn::store {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using testing::slotat;

// Day file n is dated day1 + n - 1, so files 1 to 3 are the 14th to the 16th.
const platform::DateTime day1 = dateSerial(2026, 12, 14);
constexpr int slot = 2;  // the chart stock's data slot

// Starts from three day files that are dated but hold no trades; each test adds what it needs
// before loading.
class MinuteLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::minutesettings();
        settings::minutefolder = files.folder();
        resetsystemtables();
        resetpricetables();
        for (int n = 1; n <= 3; ++n) {
            files.date(n, day1 + n - 1);
        }
    }
    void TearDown() override
    {
        settings::resetsettings();
        resetminutetables();
        resetsystemtables();
        resetpricetables();
    }

    /// Writes the files and loads the chart stock's base series.
    void load()
    {
        files.write();
        minutebarload(slot);
    }
    /// The base bar of day file n starting at h:m.
    const minutebar& bar(int n, int hour, int minute) const
    {
        // The bar length follows the current setting. With 288 bars a day w is 5, so 10:00 on day
        // 3, slot 61, is bar 576 + 60 / 5 + 1 = 589.
        const int perday = settings::barsperday;
        const int w = 1440 / perday;
        return minutebars[(n - 1) * perday + (slotat(hour, minute) - 1) / w + 1];
    }

    platform::FixedClock clock{day1 + 2 + timeSerial(20, 0, 0)};
    // Declared before files, which is constructed from it.
    testing::TempFolder temp;
    testing::MinuteDayFiles files{temp};
};

TEST_F(MinuteLoaderTest, FormsBarsAtEveryBarLength)
{
    // A trade of one share at every minute of the newest day.
    for (int s = 1; s <= 1440; ++s) {
        files.trade(3, slot, s, 100, 1);
    }
    files.write();
    // Each pass rereads the same files at another bar length. One share a minute makes a bar's
    // volume equal its length: 60-minute bars give 24 bars of 60.
    for (int w : {1, 2, 3, 5, 10, 15, 30, 60}) {
        testing::minutesettings(3, 3, w);
        settings::minutefolder = files.folder();
        minutebarload(slot);
        const int perday = 1440 / w;
        ASSERT_EQ(minutebars.size(), static_cast<std::size_t>(3 * perday)) << w;
        for (int k = 1; k <= perday; ++k) {
            const minutebar& b = minutebars[2 * perday + k];
            ASSERT_EQ(b.volume, w) << w << " bar " << k;
            ASSERT_EQ(b.datetime, minuteslottime(day1 + 2, (k - 1) * w + 1)) << w << " bar " << k;
        }
        EXPECT_EQ(minutebarcount, perday) << w;
    }
}

TEST_F(MinuteLoaderTest, ABarLengthThatDoesNotDivideTheDayIsRefused)
{
    files.write();
    // 1440 divided by 7 leaves 5, and 0 bars give no length at all.
    for (int perday : {0, 7}) {
        settings::barsperday = perday;
        EXPECT_THROW(minutebarload(slot), std::domain_error) << perday;
    }
}

TEST_F(MinuteLoaderTest, FiveMinuteBarsSpanTheTradingDay)
{
    load();
    EXPECT_EQ(bar(3, 9, 0).datetime, day1 + 2 + timeSerial(9, 0, 0));
    EXPECT_EQ(minutebars[3 * 288].datetime, day1 + 3 + timeSerial(8, 55, 0));
    // A day without any trade: no bar, prices and ticks 0.
    const minutebar& untraded = bar(3, 10, 0);
    EXPECT_EQ(untraded.volume, -1);
    EXPECT_EQ(untraded.open, 0);
    EXPECT_EQ(untraded.averageprice, 0);
    EXPECT_EQ(minutebarcount, 0);
}

TEST_F(MinuteLoaderTest, OpeningQuoteStartsTheBarOnlyAtSessionOpenings)
{
    for (int hour : {9, 10, 16}) {
        const int minute = hour == 16 ? 30 : 0;
        // An untraded quote of 500, then a trade opening at 505 one minute later. The bars at
        // 09:00 and 16:30 open at the quote, the one at 10:00 at the trade.
        files.price(3, slot, slotat(hour, minute), 500, 500, 500, 500, -1);
        files.price(3, slot, slotat(hour, minute) + 1, 505, 506, 499, 503, 4);
    }
    load();
    for (int hour : {9, 16}) {
        const minutebar& b = bar(3, hour, hour == 16 ? 30 : 0);
        EXPECT_EQ(b.open, 500) << hour;
        EXPECT_EQ(b.high, 506);
        EXPECT_EQ(b.low, 499);
        EXPECT_EQ(b.close, 503);
        // The -1 of the quote minute is not summed, which would give 3.
        EXPECT_EQ(b.volume, 4);
    }
    const minutebar& ten = bar(3, 10, 0);
    EXPECT_EQ(ten.open, 505);
    EXPECT_EQ(ten.high, 506);
    EXPECT_EQ(ten.low, 499);
}

TEST_F(MinuteLoaderTest, AveragePriceTicksAndQuotesOfABar)
{
    // 09:00 bar: the first minute untraded, two traded minutes.
    files.trade(3, slot, slotat(9, 1), 100, 3);
    files.extra(3, slot, slotat(9, 1), 100, 2, 4, 101, 99);
    files.trade(3, slot, slotat(9, 3), 104, 1);
    files.extra(3, slot, slotat(9, 3), 104, 3, 1, 105, 103);
    files.book(3, slot, slotat(9, 3), 10, 20, 30, 40);
    load();
    const minutebar& b = bar(3, 9, 0);
    // Weighted by volume: (100 * 3 + 104 * 1) / 4 = 101.
    EXPECT_EQ(b.averageprice, 101);
    // Ticks add up over the minutes, 2 + 3, while the ask price below is that of the later minute.
    EXPECT_EQ(b.pricetickcount, 5);
    EXPECT_EQ(b.volumetickcount, 5);
    EXPECT_EQ(b.volume, 4);
    EXPECT_EQ(b.askprice, 105);
    EXPECT_EQ(b.bidtotalquantity, 40);
    // The next bar has no trade: it keeps the quantities and quotes, not the ticks.
    const minutebar& next = bar(3, 9, 5);
    EXPECT_EQ(next.volume, -1);
    EXPECT_EQ(next.askprice, 105);
    EXPECT_EQ(next.askquantity, 10);
    EXPECT_EQ(next.pricetickcount, 0);
    EXPECT_EQ(next.averageprice, 0);
    // The carried quotes start again at 0 on each day.
    EXPECT_EQ(bar(2, 9, 0).askprice, 0);
}

TEST_F(MinuteLoaderTest, AMinuteWhoseTradingValueIsOutOfRangeReadsAsUntraded)
{
    files.trade(3, slot, slotat(9, 0), 100, 2);
    files.extra(3, slot, slotat(9, 0), 100);
    files.trade(3, slot, slotat(9, 1), 100, 3);
    files.extra(3, slot, slotat(9, 1), 1e30f);  // a damaged average price
    files.trade(3, slot, slotat(9, 5), 100, 3);
    files.extra(3, slot, slotat(9, 5), 1e30f);
    load();
    // Only the damaged minute is dropped, so the bar keeps the 2 shares of 09:00. The 09:05 bar
    // has no other minute and becomes untraded.
    EXPECT_EQ(bar(3, 9, 0).volume, 2);
    EXPECT_EQ(bar(3, 9, 0).averageprice, 100);
    EXPECT_EQ(bar(3, 9, 5).volume, -1);
}

TEST_F(MinuteLoaderTest, OneMinuteBarsCopyTheirMinute)
{
    testing::minutesettings(3, 3, 1);
    settings::minutefolder = files.folder();
    files.price(3, slot, 5, 0, 0, 0, 0, -1);
    files.extra(3, slot, 5, 250.5f, 7, 8, 251, 250);
    files.book(3, slot, 5, 1, 2, 3, 4);
    load();
    const minutebar& b = minutebars[2 * 1440 + 5];
    // Untraded, yet the average and ticks are kept, where a five-minute bar without a trade shows
    // 0.
    EXPECT_EQ(b.volume, -1);
    EXPECT_EQ(b.averageprice, 250.5f);
    EXPECT_EQ(b.pricetickcount, 7);
    EXPECT_EQ(b.volumetickcount, 8);
    EXPECT_EQ(b.bidprice, 250);
    EXPECT_EQ(b.bidtotalquantity, 4);
}

TEST_F(MinuteLoaderTest, BodiesOnlyAndDaySessionOnly)
{
    // The body runs from 95 to 100 inside a range of 94 to 103, so the two settings of high and
    // low can be told apart.
    files.price(3, slot, slotat(10, 0), 100, 103, 94, 95, 1);
    // 15:55 stays with the evening switched off, while 16:00 and everything after it goes. With
    // 10:00 that leaves 2 bars.
    for (auto [hour, minute] : {std::pair{15, 55}, {16, 0}, {16, 30}, {23, 55}, {2, 0}}) {
        files.trade(3, slot, slotat(hour, minute), 200, 1);
    }
    settings::daily_hige_check = 0;
    eveningdataoff = -1;
    load();
    EXPECT_EQ(bar(3, 10, 0).high, 100);
    EXPECT_EQ(bar(3, 10, 0).low, 95);
    EXPECT_EQ(bar(3, 15, 55).volume, 1);
    for (auto [hour, minute] : {std::pair{16, 0}, {16, 30}, {23, 55}, {2, 0}}) {
        EXPECT_EQ(bar(3, hour, minute).volume, -1) << hour;
    }
    EXPECT_EQ(minutebarcount, 2);
}

TEST_F(MinuteLoaderTest, SplitsAdjustBarsUpToTheRightsDate)
{
    // Bars dated up to and including the 15th have prices halved and volumes doubled: 1000 becomes
    // 500 and 3 becomes 6.
    testing::splitstock(slot, 2.0f, day1 + 1);
    files.trade(2, slot, slotat(10, 0), 1000, 3);
    files.extra(2, slot, slotat(10, 0), 1000);
    // An untraded bar must keep its -1; doubling the marker would make it -2.
    files.price(2, slot, slotat(10, 5), 0, 0, 0, 0, -1);
    files.trade(2, slot, slotat(23, 55), 1000, 3);
    files.trade(2, slot, slotat(0, 0), 1000, 3);
    files.trade(3, slot, slotat(10, 0), 1000, 3);
    load();
    EXPECT_EQ(bar(2, 10, 0).close, 500);
    EXPECT_EQ(bar(2, 10, 0).averageprice, 500);
    EXPECT_EQ(bar(2, 10, 0).volume, 6);
    EXPECT_EQ(bar(2, 10, 5).volume, -1);
    EXPECT_EQ(bar(2, 23, 55).close, 500);
    EXPECT_EQ(bar(2, 0, 0).close, 1000);  // after midnight: the next calendar day
    EXPECT_EQ(bar(3, 10, 0).close, 1000);

    settings::bunkatsu_auto_check = 0;
    minutebarload(slot);
    EXPECT_EQ(bar(2, 10, 0).close, 1000);
}

TEST_F(MinuteLoaderTest, OnlyTheShownDayFilesAreRead)
{
    // Five days kept, three shown: the 576 bars of the first two stay at their defaults, without
    // even a date, and the others give one traded bar each.
    testing::minutesettings(5, 3, 5);
    settings::minutefolder = files.folder();
    for (int n = 1; n <= 5; ++n) {
        files.date(n, day1 + n - 1);
        files.trade(n, slot, 1, 100, 1);
    }
    load();
    for (int p = 1; p <= 2 * 288; ++p) {
        ASSERT_EQ(minutebars[p], minutebar{}) << p;
    }
    EXPECT_EQ(minutebars[2 * 288 + 1].volume, 1);
    EXPECT_EQ(minutebarcount, 3);
}

TEST_F(MinuteLoaderTest, AStockPastTheEndOfTheFilesLoadsEmpty)
{
    files.trade(3, slot, 1, 100, 1);
    files.write();
    // The bars still get their dates, which come from the date record and not from the stock's
    // own.
    minutebarload(9);  // the files hold records up to 4
    EXPECT_EQ(minutebars[2 * 288 + 1].volume, -1);
    EXPECT_EQ(minutebars[2 * 288 + 1].datetime, day1 + 2 + timeSerial(9, 0, 0));
    EXPECT_EQ(minutebarcount, 0);
}

TEST_F(MinuteLoaderTest, RefreshRewritesTheNewestBarUntilANewBarStarts)
{
    files.trade(3, slot, slotat(9, 0), 100, 1);
    load();
    ASSERT_EQ(minutebarcount, 1);
    // Another minute of the same bar: only the packed bar changes.
    minutebarmap[1] = 77;  // a marker that a rebuild would clear
    files.trade(3, slot, slotat(9, 1), 101, 2);
    const std::uint64_t built = minuteseriesgeneration(MinuteSeries::base);
    const std::uint64_t second = minuteseriesgeneration(MinuteSeries::second);
    load();
    // A refresh, like every load and build, tells the caches that the series moved.
    EXPECT_GT(minuteseriesgeneration(MinuteSeries::base), built);
    EXPECT_EQ(minuteseriesgeneration(MinuteSeries::second), second);
    EXPECT_EQ(packedminutebars[1].volume, 3);
    EXPECT_EQ(packedminutebars[1].close, 101);
    EXPECT_EQ(minutebarmap[1], 77);
    // The forced rebuild repacks and clears the flag.
    minuteforcerebuild = -1;
    load();
    EXPECT_EQ(minutebarmap[1], 0);
    EXPECT_EQ(minuteforcerebuild, 0);
    // A new bar repacks.
    files.trade(3, slot, slotat(9, 5), 102, 1);
    const std::uint64_t refreshed = minuteseriesgeneration(MinuteSeries::base);
    load();
    EXPECT_GT(minuteseriesgeneration(MinuteSeries::base), refreshed);
    EXPECT_EQ(minutebarcount, 2);
    EXPECT_EQ(packedminutebars[2].close, 102);
}

TEST_F(MinuteLoaderTest, PreviousDayIsTheDailyBarBeforeTheShownDay)
{
    dailybars.reset(4);
    for (int i = 1; i <= 4; ++i) {
        // Bar i closes at 10.5 * i, so an expected close tells which bar was picked.
        dailybars[i] = {day1 + i - 3, 10.0f * i, 11.0f * i, 9.0f * i, 10.5f * i, 100.0f * i};
    }
    newestdayindex = 4;  // days 12, 13, 14, 15 of the month
    secondbars = dailybars;
    // Differs from the 21 in dailybars, so 77 shows that the second stock's own series was read.
    secondbars[2].close = 77;
    load();
    EXPECT_EQ(minutedisplayday, 3);
    EXPECT_EQ(previousdayclose, 10.5f * 4);  // day file 3 is the 16th: the 15th before it
    minutedisplayday = 2;  // the 15th
    // Keeps the loads below on the day chosen by hand.
    keepviewdate = -1;
    minutebarloadsecond(3);
    EXPECT_EQ(previousdayclosesecond, 10.5f * 3);
    minutedisplayday = 1;  // the 14th
    minutebarloadsecond(3);
    EXPECT_EQ(previousdayclosesecond, 77);
    // In real time the shown day does not decide: the result is bar 3, just before the newest,
    // where the day before the 14th would be bar 2.
    realtimeanalysisactive = -1;
    minuteindexrebuild();
    EXPECT_EQ(previousdayclose, 10.5f * 3);
    // Nothing before the shown day: a day without data.
    realtimeanalysisactive = 0;
    minutedisplayday = 1;
    dailybars.reset(1);
    // Dated the 19th, after the shown 14th, so no daily bar comes before that day.
    dailybars[1] = {day1 + 5, 1, 1, 1, 1, 1};
    newestdayindex = 1;
    minuteindexrebuild();
    EXPECT_EQ(previousdayclose, 0);
    EXPECT_EQ(previousdayvolume, -1);
}

}  // namespace
}  // namespace qarn::store
