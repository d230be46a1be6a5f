// The daily, monthly and second-stock words of stages 1 and 2 through the program's term
// chain: each family's rows against the library function they call, the counts they
// accept, the offset added to the caller's, the ok rules and the words with rules of
// their own.

#include "formula/terms/term_chain.h"
#include "indicators/averages.h"
#include "indicators/directional.h"
#include "indicators/energies.h"
#include "indicators/extremes.h"
#include "indicators/oscillators.h"
#include "indicators/ranges.h"
#include "indicators/regression.h"
#include "indicators/risefall.h"
#include "indicators/spreads.h"
#include "indicators/volumes.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "support/indicator_series.h"
#include "support/temp_folder.h"

#include "term_outcomes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qarn::formula {
namespace {

using store::dailybar;
using tests::emptybar;
using tests::pricebar;

using testing::expectoutcome;
using testing::fails;
using testing::failskeeping;

// Ten weekdays 2024-03-04 … 2024-03-15: closes 100, 102, 104, 103, 105, 107, 106, 108,
// 110, 112, highs 2 above, lows 2 below, opens 1 below, volumes 100 … 1000. The second
// stock closes 50 below; four months of the same bars.
std::vector<dailybar> tendays()
{
    const float closes[] = {100, 102, 104, 103, 105, 107, 106, 108, 110, 112};
    std::vector<dailybar> bars;
    for (int i = 0; i < 10; ++i) {
        const float c = closes[i];
        bars.push_back(pricebar(c + 2, c - 2, c, 100.0f * static_cast<float>(i + 1), c - 1));
    }
    return tests::dated(bars, platform::dateSerial(2024, 3, 4));
}

class DailyWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        load(tendays());
        settings::appfolder = folder.path().string() + "/";
    }
    void TearDown() override { settings::appfolder.clear(); }

    static void load(const std::vector<dailybar>& bars)
    {
        tests::loaddaily(bars);
        std::vector<dailybar> second = bars;
        for (dailybar& bar : second) {
            if (!bar.empty()) {
                bar.open -= 50, bar.high -= 50, bar.low -= 50, bar.close -= 50;
            }
        }
        tests::loadsecond(second);
        tests::loadmonthly(bars);
        store::tradingdatetable.reset(bars.size());
        store::tradingdatetable[bars.size()].sellorders = 1234;
    }

    TermOutcome look(std::string_view term, std::int32_t barOffset = 0)
    {
        return programtermchain().lookup(term, barOffset, context);
    }

    void expect(std::string_view term, double expected, std::int32_t barOffset = 0)
    {
        expectoutcome(look(term, barOffset), expected, term);
    }

    qarn::testing::TempFolder folder;
    EvaluationContext context;
};

TEST_F(DailyWordsTest, InlinePriceWordsOfEachSeries)
{
    struct Case {
        const char* term;
        double expected;
        std::int32_t barOffset;
    };
    const Case cases[] = {
        {"終値(0)", 112, 0},
        {"終値(-1)", 110, 0},
        {"終値(0)", 108, -2},
        {"終値(1)", fails, 0},
        {"終値(1)", 112, -1},
        {"終値(0,1)", failskeeping, 0},
        {"終値(40000)", fails, 0},
        {"終値(-32768)", fails, -1},
        {"始値(abc)", 111, 0},
        {"高値(0)", 114, 0},
        {"安値(0)", 110, 0},
        {"前日比(0)", 2, 0},
        {"前日比(-9)", fails, 0},
        {"出来高(0)", 1000, 0},
        {"月間終値(-1)", 110, 0},
        {"月間終値(1)", fails, 0},
        {"前月比(-1)", 2, 0},
        {"前月比(-9)", fails, 0},
        {"月間出来高(0)", 1000, 0},
        {"第二銘柄終値(0)", 62, 0},
        {"第二銘柄前日比(0)", 2, 0},
        {"第二銘柄出来高(0)", 1000, 0},
        {"日付(0)", 45366, 0},
        {"日付２(-1)", 45365, 0},
        {"さや(0)", 50, 0},
        {"外資系売り注文数(0)", 1234, 0},
        {"外資系買い注文数(-1)", 0, 0},
    };
    for (const Case& c : cases) {
        expect(c.term, c.expected, c.barOffset);
    }
}

TEST_F(DailyWordsTest, DaysWithoutDataAndTheVolumeRule)
{
    std::vector<dailybar> bars = tendays();
    bars[9] = emptybar();
    bars[9].date = platform::dateSerial(2024, 3, 15);
    load(bars);
    tests::loadsecond(std::vector<dailybar>(10, emptybar()));
    expect("出来高(0)", -1);
    expect("始値(0)", 0);
    const TermOutcome monthly = look("月間出来高(0)");
    EXPECT_EQ(monthly.kind, TermOutcome::Kind::Failed);
    EXPECT_EQ(monthly.value, -1) << "the volume rule keeps the -1";
    expect("第二銘柄終値(0)", 0);
    const TermOutcome second = look("第二銘柄出来高(0)");
    EXPECT_EQ(second.kind, TermOutcome::Kind::Failed);
    EXPECT_EQ(second.value, -1);
    expect("さや(-1)", 110);  // the second stock's empty day reads 0
}

TEST_F(DailyWordsTest, EachWordCallsItsFunctionWithTheOffsetAdded)
{
    using namespace indicators;
    using E = EnergyMeasure;
    struct Case {
        const char* term;
        std::function<double()> expected;
        std::int32_t barOffset = 0;
    };
    const Case cases[] = {
        {"移動平均(3,-3)", [] { return movingaveragedaily(3, -5, -999); }, -2},
        {"高値合計(3,0)", [] { return 114.0 + 112 + 110; }},
        {"出来高合計(2,-1)", [] { return 900.0 + 800; }},
        {"ＲＳＩ(5,0)", [] { return rsidaily(5, 0, -999); }},
        {"ボリンジャーバンド(5,1.5,0)", [] { return bollingerbanddaily(5, 2, 0, -999); }},
        {"ボリンジャーバンド(5,-2,0)", [] { return bollingerbanddaily(5, -2, 0, -999); }},
        {"株価上昇日数(5,0)", [] { return upbarcountdaily(5, 0, 0, -999); }},
        {"株価上昇日数(5,-1,1)", [] { return upbarcountdaily(5, -1, 1, -999); }},
        {"％Ｄ(3,2,0)", [] { return stochasticddaily(3, 2, 0, -999); }},
        {"ＭＡＣＤ(2,4,0)", [] { return macddaily(2, 4, 0, -999); }},
        {"ＡＤＸ(2,3,0)", [] { return adxdaily(2, 3, 0, -999); }},
        {"強人気(3,0)", [] { return energy(E::strongpopularity, EnergySeries::daily, 3, 0, -999); }},
        {"ＡＴＲ(3,-1)", [] { return averagetruerangedaily(3, -1, -999); }},
        {"ドレンドライン傾き(4,0)", [] { return regressionslopedaily(4, 0, -999); }},
        {"レンジ率(3,0,0)", [] { return rangeratiodaily(3, 0, 0, -999); }},
        {"出来高比率合計最大値(2,2,3,0)", [] { return volumesharesummaxdaily(2, 2, 3, 0, -999); }},
        {"月間移動平均(3,0)", [] { return movingaveragemonthly(3, 0, -999); }, 0},
        {"月間株価上昇月数(5,0,1)", [] { return upbarcountmonthly(5, 0, 1, -999); }},
        {"月間ＡＴＲ(3,0)", [] { return averagetruerangemonthly(3, 0, -999); }},
        {"月間マイナスエネルギー(2,0)", [] { return energy(E::minusenergy, EnergySeries::monthly, 2, 0, -999); }},
        {"第二銘柄ＶＲ(3,0)", [] { return volumeratiosecond(3, 0, -999); }},
        {"第二銘柄プラスエネルギー(2,-1)", [] { return energy(E::plusenergy, EnergySeries::second, 2, -1, -999); }},
        {"第二銘柄株価上昇日数(5,0,1)", [] { return upbarcountsecond(5, 0, 1, -999); }},
        {"第二銘柄レンジ率(3,1,0)", [] { return rangeratiosecond(3, 1, 0, -999); }},
    };
    for (const Case& c : cases) {
        expect(c.term, c.expected(), c.barOffset);
    }
    // Counts a word does not accept, and offsets beyond 16 bits.
    expect("株価上昇日数(10)", failskeeping);
    expect("第二銘柄株価上昇日上昇幅合計(3,0,1)", failskeeping);
    expect("移動平均(3,32767)", fails, 1);
    expect("かぎ足値(0,7,0,0)", fails);
    expect("ＭＰＯＩＮＴ値(60,0,2,0)", failskeeping);
}

TEST_F(DailyWordsTest, AsideWordsTakeTheBarOfTheExtremeWithItsTies)
{
    // The highest high 114 on the newest day; the largest volume also on it.
    expect("最高値出来高(3,0)", 1000);
    expect("最安値出来高(3,0)", 800);
    expect("最大出来高日高値(3,-1)", 112);
    expect("最大出来高日安値(3,-1)", 108);
    // All three bars span 4: the later bar wins a tie.
    expect("最大値幅日高値(3,-1)", 112);
    expect("月間最高値出来高(2,-1)", 900);
    expect("月間終値最高値出来高(3,0)", 1000);
    expect("第二銘柄最安値出来高(4,0)", 700);
    expect("最高値出来高(3,1)", fails);
    // Prices past the start value of a minimum: no bar is taken, the word gives the start
    // value and its aside the volume of no bar.
    load(std::vector<dailybar>(3, pricebar(3e9F, 2e9F, 2e9F)));
    expect("最安値(3,0)", 1e9);
    expect("最安値出来高(3,0)", -1);
    expect("最高値(3,0)", 3e9);
}

TEST_F(DailyWordsTest, EconomicDaysChannelRunsAndTheMpointRecord)
{
    expect("経済指標発表日(0)", failskeeping);
    context.inputs.economiccalendar.econdayflag = true;
    expect("経済指標発表日(0)", 1);
    expect("経済指標発表日レベル２(0)", failskeeping);
    expect("経済指標発表日(0,1)", failskeeping);

    // No breakout in ten days of a narrow range: no mode and no run.
    load(std::vector<dailybar>(10, pricebar(101, 99, 100)));
    expect("チャネルモード(3,0)", fails);
    expect("チャネルモード連続日数(3,0)", fails);
    expect("第二銘柄チャネルモード連続日数(3,0)", fails);

    // A search that found no break fails, and so does reading it again.
    expect("ＭＰＯＩＮＴ値(8,0,2,0,0)", fails);
    expect("ＭＰＯＩＮＴ値(8,0,8,1,0)", fails);

    // A rising pattern: point 1 (10, 8), point 2 (12, 9), point 3 (11, 8.5), then a break
    // above 12. The search (mode 0 or 2) leaves its record in the context; mode 1 reads it
    // without searching, even over other bars.
    load(tests::dated({pricebar(20, 5, 10), pricebar(10, 8, 9), pricebar(12, 9, 10), pricebar(11, 8.5f, 10),
                       pricebar(13, 10, 12)}));
    expect("ＭＰＯＩＮＴ値(4,0,1,2,0)", 12);  // mode 2 searches as well
    expect("ＭＰＯＩＮＴ値(4,0,1,0,0)", 12);
    expect("ＭＰＯＩＮＴ値(4,0,6,1,0)", 10);
    load(std::vector<dailybar>(10, pricebar(101, 99, 100)));
    expect("ＭＰＯＩＮＴ値(4,0,13,1,0)", 8.5);
    expect("ＭＰＯＩＮＴ値(4,0,13,0,0)", fails);
    expect("ＭＰＯＩＮＴ値(4,0,15,1,0)", fails);
}

TEST_F(DailyWordsTest, DateWordsAndTheHolidayFile)
{
    // The newest day is Friday 2024-03-15.
    struct Case {
        const char* term;
        double expected;
    };
    const Case cases[] = {
        {"年月日(1,0)", 2024}, {"年月日(2,0)", 3}, {"年月日(3,20)", 4}, {"年月日(4,0)", 6},
        {"年月日(5,1)", 0},    {"年月日(5,0)", 1}, {"年月日(6,0)", 20240315},
        {"年月日(7,0)", fails}, {"年月日(1)", failskeeping},
    };
    for (const Case& c : cases) {
        expect(c.term, c.expected);
    }
    expect("年月日(3,0)", 14, -1);
    {
        std::ofstream holidays(folder.path() / "Holiday.txt", std::ios::binary);
        holidays << "# holidays\r\n2024/03/15\r\n2024-03-18\r\n";
    }
    expect("年月日(5,0)", 0);
    expect("年月日(5,3)", 0);
    expect("年月日(5,4)", 1);
    std::filesystem::remove(folder.path() / "Holiday.txt");
    expect("年月日(5,0)", 1);
}

TEST_F(DailyWordsTest, SpreadWordsSetTheirOwnFlag)
{
    tests::loaddaily(tests::dated(tests::closebars({104, 104, 104, 104, 104, 104, 104, 104, 104, 105}),
                                  platform::dateSerial(2024, 3, 4)));
    tests::loadsecond(tests::dated(tests::closebars({100, 100, 100, 100, 100, 100, 100, 100, 102, 102.5f}),
                                   platform::dateSerial(2024, 3, 4)));
    // Spreads 2 and 2.5: the average 2.25 rounds to 2.3, the band at k = 1 to 2.6.
    expect("さや平均値(2,0)", static_cast<double>(2.3f));
    expect("さや標準偏差(2,1,0)", static_cast<double>(2.6f));
    expect("さや最大値(3,0)", 4);
    expect("さや平均値(11,0)", failskeeping);
    tests::loadsecond(std::vector<dailybar>(10, emptybar()));
    expect("さや最大値(3,0)", failskeeping);
}

TEST_F(DailyWordsTest, AMonthlyRankingRunAnswersDailyWordsFromTheMonths)
{
    std::vector<dailybar> months = tendays();
    for (dailybar& month : months) {
        month.close += 1000;
    }
    tests::loadmonthly(months);
    context.inputs.rankingseriesmode = 2;
    expect("終値(0)", 1112);
    expect("前日比(0)", 2);
    expect("移動平均(2,0)", indicators::movingaveragemonthly(2, 0, -999));
}

}  // namespace
}  // namespace qarn::formula
