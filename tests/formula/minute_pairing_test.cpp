/*
 * Checks how the base series and the second stock's series are matched into pairs, and the line
 * and correlation computed from such pairs. Pairing writes the second stock to correlationsamplex
 * and the base stock to correlationsampley, oldest first from index 1, and returns the number of
 * pairs. Those two tables are shared, so their contents have to be read before the next pairing.
 * Both series must be built before they are paired. Two tests leave this path: one takes the
 * correlation from a text file, the other follows the daily load that comes before the pairing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "formula/minute/minute_macd.h"
#include "formula/minute/minute_pairing.h"
#include "indicators/indicator_tables.h"
#include "minute_test_series.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/scoped_env.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::formula {
namespace {

using indicators::correlationsamplex;
using indicators::correlationsampley;
using MinuteSeries = store::MinuteSeries;

constexpr auto second = MinuteSeries::second;
constexpr std::int16_t nocheck = 1;  // any flag but 0 pairs the loaded second stock as it is

class MinutePairingTest : public ::testing::Test {
protected:
    // The code c chooses what is paired and how, n is the number of pairs wanted. When n pairs
    // cannot be made the count is 0, not a smaller number.
    std::int32_t pair(std::int16_t c, std::int16_t n)
    {
        return *pairedseriesminute(context, c, n, 0, correlationsamplex, correlationsampley, nocheck);
    }
    // Copies the rows in use, so comparing with a whole vector also catches a row too many left by
    // an earlier pairing.
    std::vector<float> column(const platform::Table<float>& table) const
    {
        return {table.rows().begin(), table.rows().end()};
    }

    testing::MinuteSeriesFixture minutes;
    EvaluationContext context;
};

// The base series has bars at 10:00, 10:05, 10:10 and 10:20, the second at 10:00, 10:10, 10:15 and
// 10:20. That leaves three common times, which is why asking for four gives 0.
TEST_F(MinutePairingTest, PairsByTimeOrByPosition)
{
    minutes.bars(MinuteSeries::base, 3, 10, 0, {{1, 1, 1, 10}, {1, 1, 1, 11}, {1, 1, 1, 12}});
    minutes.closes(MinuteSeries::base, 3, 10, 20, {13});
    minutes.bars(second, 3, 10, 0, {{1, 1, 1, 20}});
    minutes.bars(second, 3, 10, 10, {{1, 1, 1, 22}, {30, 30, 30, 30}, {23, 23, 23, 23}});
    minutes.build(MinuteSeries::base);
    minutes.build(second);
    // The times both series have, newest last; 10:05 and 10:15 are passed over.
    EXPECT_EQ(pair(0, 3), 3);
    EXPECT_EQ(column(correlationsamplex), (std::vector<float>{20, 22, 23}));
    EXPECT_EQ(column(correlationsampley), (std::vector<float>{10, 12, 13}));
    EXPECT_EQ(pair(0, 4), 0);
    // Any negative code but -1000 and -2000 pairs the last bars in order.
    EXPECT_EQ(pair(-1, 3), 3);
    // By position the times no longer agree: the second stock's 22 of 10:10 stands against the
    // base close 11 of 10:05.
    EXPECT_EQ(column(correlationsamplex), (std::vector<float>{22, 30, 23}));
    EXPECT_EQ(column(correlationsampley), (std::vector<float>{11, 12, 13}));
    // Candle directions by time: a close equal to the open counts +1.
    EXPECT_EQ(pair(-2000, 3), 3);
    EXPECT_EQ(column(correlationsamplex), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(column(correlationsampley), (std::vector<float>{1, 1, 1}));
}

// A positive code is the length of the mean, and a deviation of 1 percent is stored as 100. Code 5
// with three pairs takes all eight bars. Code 6 gives 0, although its three means would read no
// more than eight: one further bar is required.
TEST_F(MinutePairingTest, DeviationsFromTheMovingMean)
{
    // Four closes of 399 and one of 404: 1 percent above their mean of 400.
    minutes.closes(MinuteSeries::base, 3, 10, 0, {399, 399, 399, 399, 399, 399, 399, 404});
    minutes.closes(second, 3, 10, 0, {399, 399, 399, 399, 399, 399, 399, 399});
    minutes.build(MinuteSeries::base);
    minutes.build(second);
    EXPECT_EQ(pair(5, 3), 3);  // 8 pairs made
    EXPECT_FLOAT_EQ(correlationsampley[3], 100.0f);
    EXPECT_EQ(correlationsampley[2], 0.0f);
    EXPECT_EQ(correlationsamplex[3], 0.0f);
    EXPECT_EQ(pair(6, 3), 0);
}

TEST_F(MinutePairingTest, MacdsPairedByPosition)
{
    // The closes repeat every 7 bars in one series and every 5 in the other, so the expected MACDs
    // come from clearly different series. Both sessions end at 14:00, which makes 13:55 the pair
    // before the newest.
    minutes.session(MinuteSeries::base, 3, 9, 0, 14, 0, [](int k) { return 500 + k % 7; });
    minutes.session(second, 3, 9, 0, 14, 0, [](int k) { return 300 + k % 5; });
    minutes.build(MinuteSeries::base);
    minutes.build(second);
    EXPECT_EQ(pair(-1000, 2), 2);
    EXPECT_EQ(correlationsamplex[2], *macdminute(context, second, 9, 25, 0, -999));
    EXPECT_EQ(correlationsampley[2], *macdminute(context, MinuteSeries::base, 9, 25, 0, -999));
    EXPECT_EQ(correlationsampley[1], *macdminute(context, MinuteSeries::base, 9, 25, minutes.offset(3, 13, 55), -999));
}

TEST_F(MinutePairingTest, AlphaBetaGammaOfTheLine)
{
    minutes.closes(second, 3, 10, 0, {1, 2, 3, 5});
    minutes.closes(MinuteSeries::base, 3, 10, 0, {5, 7, 9, 13});  // y = 2x + 3
    minutes.build(MinuteSeries::base);
    minutes.build(second);
    EXPECT_FLOAT_EQ(*correlationalphaminute(context, 0, 4, 0, nocheck, -999), 3.0f);
    EXPECT_FLOAT_EQ(*correlationbetaminute(context, 0, 4, 0, nocheck, -999), 2.0f);
    EXPECT_FLOAT_EQ(*correlationgammaminute(context, 0, 4, 0, nocheck, -999), 1.0f);
    // Four pairs exist, so asking for five gives the default, unlike the constant partner below,
    // where the slope has no value.
    EXPECT_EQ(correlationalphaminute(context, 0, 5, 0, nocheck, -999), -999.0f);
    // A constant partner: no line, and a correlation of 0.
    minutes.closes(second, 3, 10, 0, {4, 4, 4, 4});
    minutes.build(second);
    EXPECT_FALSE(correlationbetaminute(context, 0, 4, 0, nocheck, -999));
    EXPECT_EQ(correlationgammaminute(context, 0, 4, 0, nocheck, -999), 0.0f);
}

// No bars are set, so the numbers can come from the file alone; without a file the result is 0.
// The last line counts, and the value is the number between its first semicolon and the next
// separator: 0.655 in the first text, 2 in the one with 1;2;3.
TEST_F(MinutePairingTest, GammaReadsTheSchedulersFile)
{
    qarn::testing::TempFolder folder;
    // Declared after the folder, so the variable is restored before the folder goes away.
    const qarn::testing::ScopedEnv home("QARN_HOME", (folder.path().string() + "/").c_str());
    const auto gamma = [&] { return correlationgammaminute(context, 0, 3, 0, gammafilemode, -999); };
    EXPECT_EQ(gamma(), 0.0f);
    const auto write = [&](const std::string& text) {
        // The temporary stream replaces the old content and closes at the end of the statement, so
        // the text is on disk before gamma() reads it.
        std::ofstream(folder / "第二銘柄情報.txt", std::ios::binary) << text;
    };
    const std::string older = "現在の第二銘柄：1001|0.100;0.200,-0.100,2026年12月17日 09:00:00\r\n";
    write(older + "現在の第二銘柄：1001|0.812;0.655,0.157,2026年12月17日 09:01:00\r\n");
    EXPECT_FLOAT_EQ(*gamma(), 0.655f);
    // A last line without a semicolon gives 0; the older line's 0.200 is not used in its place.
    write(older + "現在の第二銘柄：1001|0.812,0.655\r\n");
    EXPECT_EQ(gamma(), 0.0f);
    write("1001|1;2;3,4,5,6,7,8,9,10,11,12,13");
    EXPECT_EQ(gamma(), 2.0f);
    write("1001|1;abc,0");
    EXPECT_EQ(gamma(), 0.0f);
}

TEST(MinutePairingStockTest, LoadingTheCorrelationStockKeepsTheChartStocksDayAxis)
{
    testing::MinuteSeriesFixture minutes;
    settings::barsshown = 240;
    store::resetsystemtables();
    store::resetpricetables();
    qarn::testing::TempFolder folder;
    qarn::testing::StoreBuilder builder{folder};
    // The store holds 150 days but the chart stops at day 100, so a load that ran on to the newest
    // stored day would move the counts compared below.
    builder.stocks(3).days(150).open();
    // The chart stock as of day 100, the second stock another than the correlation stock.
    store::dailypriceload(store::currentstockselect(builder.code(2)), builder.date(100));
    store::dailypriceloadsecond(store::secondstockselect(builder.code(3)), builder.date(100));
    settings::correlation_meigaracode = builder.code(1);
    // Taken after both daily loads and before the pairing, which is the step that must leave them
    // alone.
    const int days = store::newestdayindex;
    const int weeks = store::weeklycount;
    const int months = store::monthlycount;
    const int weekend = store::weeklydisplayendindex;
    EvaluationContext context;
    // The store has no minute files: what matters here is the daily load before the pairing.
    pairedseriesminute(context, 0, 3, 0, correlationsamplex, correlationsampley, 0);
    // Shows that the pairing really replaced stock 3 by the correlation stock; without that, the
    // unchanged counts would prove nothing.
    EXPECT_EQ(store::secondstockcode, builder.code(1));
    EXPECT_EQ(store::newestdayindex, days);
    EXPECT_EQ(store::weeklycount, weeks);
    EXPECT_EQ(store::monthlycount, months);
    EXPECT_EQ(store::weeklydisplayendindex, weekend);
    EXPECT_EQ(store::secondbars[days].date, builder.date(100));
}

}  // namespace
}  // namespace qarn::formula
