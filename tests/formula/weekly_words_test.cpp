// The weekly words of stage 1 through the program's term chain: the inline words and their
// rules, each row against the library member it calls with the offset added, the counts
// they accept, the failures the weekly words make explicit (a week past the newest, a
// kagi window or turning point beyond the series), and the weekly ranking run.

#include "formula/channel_mode.h"
#include "formula/price_sums.h"
#include "formula/terms/term_chain.h"
#include "indicators/averages.h"
#include "indicators/correlation.h"
#include "indicators/directional.h"
#include "indicators/energies.h"
#include "indicators/extremes.h"
#include "indicators/ichimoku.h"
#include "indicators/kagi.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/ranges.h"
#include "indicators/risefall.h"
#include "indicators/volumes.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "support/indicator_series.h"

#include "term_outcomes.h"

#include <gtest/gtest.h>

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

// Twelve weeks closing 100, 102, 104, 103, 105, 107, 106, 108, 110, 112, 109, 111, highs 2
// above, lows 2 below, opens 1 below, volumes 100 … 1200; margin sell balances 510 … 620
// and buy balances 300 … 289.
std::vector<dailybar> twelveweeks()
{
    // The tests below depend on these exact closes: week 1 is 100, week 10 has the top close of
    // 112, and weeks 3 to 4, 6 to 7 and 10 to 11 are the falls.
    const float closes[] = {100, 102, 104, 103, 105, 107, 106, 108, 110, 112, 109, 111};
    std::vector<dailybar> bars;
    for (int i = 0; i < 12; ++i) {
        const float c = closes[i];
        // The arguments run high, low, close, volume, open: week 1 becomes 102, 98, 100, 100 and
        // 99.
        bars.push_back(pricebar(c + 2, c - 2, c, 100.0f * static_cast<float>(i + 1), c - 1));
    }
    return tests::dated(bars, platform::dateSerial(2024, 1, 8));
}

// Loads twelve known weeks before each test and looks terms up through the whole chain. GoogleTest
// builds a new fixture object for each test, so a change to the context, such as the ranking mode,
// ends with its test.
class WeeklyWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parabolic settings are global, so they are given fixed values before the weeks are
        // loaded.
        settings::sarafinitial = 0.02f;
        settings::sarafupcount = 0.01f;
        settings::sarafmax = 0.2f;
        load(twelveweeks());
    }
    void TearDown() override { store::resetpricetables(); }

    // Puts the same bars into the daily and both weekly series, and builds a margin row for each
    // week. A test may call it again with its own weeks to replace those from SetUp.
    static void load(const std::vector<dailybar>& weeks)
    {
        tests::loaddaily(weeks);
        tests::loadweekly(weeks);
        tests::loadsecondweekly(weeks);
        store::marginbars.reset(weeks.size());
        // Margin rows count from 1 while the vector counts from 0, hence i - 1. Row 1 holds a sell
        // balance of 510 and a buy balance of 300, row 12 holds 620 and 289.
        for (std::size_t i = 1; i <= weeks.size(); ++i) {
            store::marginbars[i] = {weeks[i - 1].date, 500.0f + 10.0f * static_cast<float>(i),
                                    300.0f - static_cast<float>(i - 1)};
        }
    }

    // The offset is taken by value, so the chain works on this call's own copy and the caller's
    // number stays as it was.
    TermOutcome look(std::string_view term, std::int32_t barOffset = 0)
    {
        return programtermchain().lookup(term, barOffset, context);
    }

    // The expected value is a number or one of the markers fails and failskeeping; the term is
    // passed on to label the check.
    void expect(std::string_view term, double expected, std::int32_t barOffset = 0)
    {
        expectoutcome(look(term, barOffset), expected, term);
    }

    EvaluationContext context;
};

TEST_F(WeeklyWordsTest, InlineWordsReadOneWeekInsideTheSeries)
{
    struct Case {
        const char* term;
        double expected;
        std::int32_t barOffset = 0;
    };
    // Offsets count back from week 12: 0 reads 111 and -11 reads week 1. The range check applies
    // to the sum of the term's offset and barOffset, so (1) fails alone but reads 111 with a
    // barOffset of -1. The change from the week before needs two weeks and therefore stops at -10,
    // where 102 - 100 gives 2.
    const Case cases[] = {
        {"週間終値(0)", 111},
        {"週間終値(-1)", 109},
        {"週間終値(0)", 112, -2},
        {"週間終値(1)", fails},
        {"週間終値(1)", 111, -1},
        {"週間終値(-11)", 100},
        {"週間終値(-12)", fails},
        {"週間終値(40000)", fails},
        {"週間終値(0,1)", failskeeping},
        {"週間始値(0)", 110},
        {"週間高値(0)", 113},
        {"週間安値(0)", 109},
        {"週間出来高(-1)", 1100},
        {"前週比(0)", 2},
        {"前週比(-1)", -3},
        {"前週比(-10)", 2},
        {"前週比(-11)", fails},  // the first week has no week before it
        {"週間売り残(0)", 620},
        {"週間買い残(-11)", 300},
        {"週間売り残(1)", fails},
        {"週中平均株価(0)", 111},  // the newest week's one day
        {"週中平均株価(3)", 111},  // an offset of 0 or more is the newest week
    };
    for (const Case& c : cases) {
        expect(c.term, c.expected, c.barOffset);
    }
}

TEST_F(WeeklyWordsTest, AWeekWithoutDataFailsTheVolumeWordKeepingItsMinusOne)
{
    std::vector<dailybar> weeks = twelveweeks();
    weeks[11] = emptybar();
    load(weeks);
    // The outcome is taken apart here because both the failure and the value left with it matter.
    const TermOutcome volume = look("週間出来高(0)");
    EXPECT_EQ(volume.kind, TermOutcome::Kind::Failed);
    EXPECT_EQ(volume.value, -1);
    // Only the volume word fails on the empty week. The close reads as 0, and the change is then 0
    // - 109 = -109.
    expect("週間終値(0)", 0);
    expect("前週比(0)", -109);
}

TEST_F(WeeklyWordsTest, EachWordCallsItsMemberWithTheOffsetAdded)
{
    using namespace indicators;
    using E = EnergyMeasure;
    // The expected value is a function, so a row can hold either a call to the library member or a
    // sum worked out by hand from the twelve weeks.
    struct Case {
        const char* term;
        std::function<double()> expected;
        std::int32_t barOffset = 0;
    };
    // Each direct call must name the total offset: the moving average has -3 in the term and -2 as
    // barOffset, so the member is called with -5. The hand sums run back from the newest week of
    // the window, as in the opens 110, 108 and 111 of weeks 12, 11 and 10. The channel mode member
    // returns an optional that is dereferenced here, so its arguments must give a result on this
    // data.
    const Case cases[] = {
        {"週間始値合計(3,0)", [] { return 110.0 + 108 + 111; }},
        {"週間高値合計(3,-1)", [] { return 111.0 + 114 + 112; }},
        {"週間安値合計(2,0)", [] { return pricesum(PriceSumSeries::weekly, &dailybar::low, 2, 0, -999); }},
        {"週間終値合計(2,0)", [] { return 109.0 + 111; }},
        {"週間出来高合計(2,-1)", [] { return 1100.0 + 1000; }},
        {"週間移動平均(3,-3)", [] { return movingaverageweekly(3, -5, -999); }, -2},
        {"週間移動平均乖離率(5,0)", [] { return madivergenceweekly(5, 0, -999); }},
        {"週間最高値(4,0)", [] { return highestpriceweekly(4, 0, -999); }},
        {"週間最安値(4,-1)", [] { return lowestpriceweekly(4, -1, -999); }},
        {"週間終値最高値(13,0)", [] { return highestcloseweekly(13, 0, -999); }},
        {"週間終値最安値(5,0)", [] { return lowestcloseweekly(5, 0, -999); }},
        {"週間出来高最大値(5,-2)", [] { return maxvolumeweekly(5, -2, -999); }},
        {"週間出来高最小値(5,0)", [] { return minvolumeweekly(5, 0, -999); }},
        {"週間出来高合計最大値(3,4,0)", [] { return volumesummaxweekly(3, 4, 0, -999); }},
        {"週間出来高合計最小値(3,4,0)", [] { return volumesumminweekly(3, 4, 0, -999); }},
        {"週間ＲＣＩ(9,0)", [] { return rciweekly(9, 0, -999); }},
        {"週間ＲＳＩ(9,0)", [] { return rsiweekly(9, 0, -999); }},
        {"週間ＶＲ(5,0)", [] { return volumeratioweekly(5, 0, -999); }},
        {"週間％Ｋ(5,0)", [] { return stochastickweekly(5, 0, -999); }},
        {"週間％Ｄ(5,3,0)", [] { return stochasticdweekly(5, 3, 0, -999); }},
        {"週間基準値(9,0)", [] { return ichimokulineweekly(9, 0, -999); }},
        {"週間転換値(4,0)", [] { return ichimokulineweekly(4, 0, -999); }},
        {"週間先行スパン１(3,5,2,0)", [] { return leadingspan1weekly(3, 5, 2, 0, -999); }},
        {"週間先行スパン２(5,3,0)", [] { return leadingspan2weekly(5, 3, 0, -999); }},
        {"週間遅行スパン(3,-4)", [] { return laggingspanweekly(3, -4, -999); }},
        {"週間売り残最大値(4,-1)", [] { return 610.0; }},
        {"週間出来高比率(4,0)", [] { return volumeshareweekly(4, 0, -999); }},
        {"週間出来高比率合計(4,3,0)", [] { return volumesharesumweekly(4, 3, 0, -999); }},
        {"週間株価上昇週出来高合計(6,0)", [] { return upbarvolumesumweekly(6, 0, -999); }},
        {"週間株価下降週出来高合計(6,0)", [] { return downbarvolumesumweekly(6, 0, -999); }},
        {"週間株価上昇週上昇幅合計(6,0)", [] { return upbarrisesumweekly(6, 0, 0, -999); }},
        {"週間株価下降週下降幅合計(6,0,1)", [] { return downbarfallsumweekly(6, 0, 1, -999); }},
        {"週間株価上昇週数(6,-1)", [] { return upbarcountweekly(6, -1, 0, -999); }},
        {"週間株価下降週数(6,0,1)", [] { return downbarcountweekly(6, 0, 1, -999); }},
        {"週間ボリンジャーバンド(5,2,0)", [] { return bollingerbandweekly(5, 2, 0, -999); }},
        {"週間最高値経過週数(5,0)", [] { return barssincehighweekly(5, 0, -999); }},
        {"週間最安値経過週数(5,0)", [] { return barssincelowweekly(5, 0, -999); }},
        {"週間ＭＡＣＤ(2,4,0)", [] { return macdweekly(2, 4, 0, -999); }},
        {"週間ＡＴＲ(4,0)", [] { return averagetruerangeweekly(4, 0, -999); }},
        {"週間ＰＤＩ(4,0)", [] { return pdiweekly(4, 0, -999); }},
        {"週間ＭＤＩ(4,-1)", [] { return mdiweekly(4, -1, -999); }},
        {"週間ＡＤＸ(2,3,0)", [] { return adxweekly(2, 3, 0, -999); }},
        {"週間ＳＡＲ(0)", [] { return sarweekly(0, -999); }},
        {"週間α値(2,3,0)", [] { return correlationalphaweekly(2, 3, 0, -999); }},
        {"週間β値(2,3,0)", [] { return correlationbetaweekly(2, 3, 0, -999); }},
        {"週間γ値(2,3,0)", [] { return correlationgammaweekly(2, 3, 0, -999); }},
        {"週間強エネルギー(3,0)", [] { return energy(E::strongenergy, EnergySeries::weekly, 3, 0, -999); }},
        {"週間弱エネルギー(3,0)", [] { return energy(E::weakenergy, EnergySeries::weekly, 3, 0, -999); }},
        {"週間強人気(3,0)", [] { return energy(E::strongpopularity, EnergySeries::weekly, 3, 0, -999); }},
        {"週間弱人気(3,0)", [] { return energy(E::weakpopularity, EnergySeries::weekly, 3, 0, -999); }},
        {"週間プラスエネルギー(3,0)", [] { return energy(E::plusenergy, EnergySeries::weekly, 3, 0, -999); }},
        {"週間マイナスエネルギー(3,-1)", [] { return energy(E::minusenergy, EnergySeries::weekly, 3, -1, -999); }},
        {"週間チャネルモード(1,0)", [] { return *channelmodeweekly(1, 0, -999); }},
    };
    for (const Case& c : cases) {
        // The member is called first, as an argument, and the term is looked up afterwards inside
        // expect.
        expect(c.term, c.expected(), c.barOffset);
    }
}

TEST_F(WeeklyWordsTest, CountsTheWordsDoNotAcceptLeaveTheValue)
{
    expect("週間株価上昇週数(6,0)", 4);  // 108, 110, 112 and 111 rose; 106 and 109 fell
    expect("週間株価上昇週数(6,0,0)", 4);
    // This word takes two or three arguments, so one is too few and four are too many. The words
    // below have a single count each: two for RSI, three for ADX and one for SAR.
    expect("週間株価上昇週数(6)", failskeeping);
    expect("週間株価上昇週数(6,0,0,0)", failskeeping);
    expect("週間ＲＳＩ(9)", failskeeping);
    expect("週間ＡＤＸ(2,3)", failskeeping);
    expect("週間ＳＡＲ(0,0)", failskeeping);
}

// A window past the newest week fails the term, whatever the member would answer there.
TEST_F(WeeklyWordsTest, AWeekPastTheNewestFailsEveryWord)
{
    const char* terms[] = {
        "週間出来高合計(0,1)",       // a window of no weeks would sum to 0
        "週間株価上昇週数(0,1)",     "週間始値合計(0,1)", "週間強エネルギー(0,1)",
        "週間最高値出来高(1,1)",     "週間チャネルモード(3,1)", "週間出来高比率合計(2,0,1)",
        "週間移動平均(3,32767)",     "週間ＳＡＲ(1)",
    };
    for (const char* term : terms) {
        expect(term, fails);
    }
    // A count of 0 is no failure in itself: inside the series the sum of no weeks is 0.
    expect("週間出来高合計(0,0)", 0);
    // The offsets 2 and -2 add up to week 12, so the term passes although its own offset points
    // past the newest week.
    expect("週間出来高合計(0,2)", 0, -2);
    // The energy pair's tested week at n = 0 and offset 0 lies past the newest week.
    expect("週間強エネルギー(0,0)", fails);
    // One week further back the tested week is week 12, which exists, and the empty window gives
    // 0.
    expect("週間強エネルギー(0,-1)", 0);
}

TEST_F(WeeklyWordsTest, LowSumLeavesOutLowsOfZero)
{
    load(tests::dated({pricebar(101, 100, 100), pricebar(101, 0, 100), pricebar(101, 98, 100), pricebar(101, 97, 100)}));
    // 100 + 98 + 97 = 295; the week with a low of 0 still counts as one of the four.
    expect("週間安値合計(4,0)", 295);
    expect("週間安値合計(0,0)", 0);
    load(tests::dated({pricebar(101, 100, 100), pricebar(101, 98, 100), pricebar(101, 97, 100)}));
    // The same three lows would add up to 295 again, but a window of four weeks does not fit into
    // three, and that fails the term.
    expect("週間安値合計(4,0)", fails);
}

TEST_F(WeeklyWordsTest, ChannelModeReportsTheLatestBreakOfTheWeeksBefore)
{
    // Weeks within 95 .. 105; week 5 closes at 106, above them; week 6 closes at 105,
    // level with the highest high before it, which is no break.
    std::vector<dailybar> weeks(4, pricebar(105, 95, 100));
    weeks.push_back(pricebar(106, 100, 106));
    weeks.push_back(pricebar(105, 100, 105));
    load(tests::dated(weeks));
    // Offset -1 ends at week 5, whose close of 106 is above the earlier highs of 105: an upward
    // break, reported as 1.
    expect("週間チャネルモード(3,-1)", 1);
    // Week 6 brings no break of its own, so the search goes back to week 5 and still answers 1.
    expect("週間チャネルモード(3,0)", 1);
    // A close of 94 is under the lowest low of 95, and this later downward break replaces the
    // upward one.
    weeks.push_back(pricebar(100, 90, 94));
    load(tests::dated(weeks));
    expect("週間チャネルモード(3,0)", -1);
    load(tests::dated(std::vector<dailybar>(6, pricebar(105, 95, 100))));
    // With every close at 100 inside 95 .. 105 there is no break to report, and the term fails
    // instead of giving 0.
    expect("週間チャネルモード(3,0)", fails);
}

TEST_F(WeeklyWordsTest, AsideWordsTakeTheVolumeOfTheirOwnCall)
{
    std::vector<dailybar> weeks = twelveweeks();
    weeks[8].high = 120;  // week 9, volume 900
    weeks[10].high = 120;  // week 11, volume 1100: the later of two equal highs
    load(weeks);
    // A window of 13 weeks is longer than the twelve loaded and is still answered.
    expect("週間最高値出来高(13,0)", 1100);
    expect("週間最高値経過週数(13,0)", 1);
    // Offset -2 ends the window at week 10, which leaves week 11 out; among weeks 8 to 10 the high
    // of 120 is in week 9.
    expect("週間最高値出来高(3,-2)", 900);
    expect("週間最安値出来高(3,0)", 1100);  // the low of 107 in week 11
    // The lowest low of all twelve weeks is 98 in week 1, which has a volume of 100.
    expect("週間最安値出来高(12,0)", 100);
}

TEST_F(WeeklyWordsTest, KagiWordsFollowTheWeeklyDisplayEnd)
{
    std::vector<dailybar> weeks;
    for (float close : {100.0f, 103.0f, 94.0f, 98.0f, 99.0f, 104.0f, 90.0f}) {
        weeks.push_back(pricebar(close, close, close));
    }
    load(tests::dated(weeks));
    // The kagi window ends at this index plus the offset, not at the newest week. With 6 of 7
    // weeks displayed, an offset of 1 is still inside the series.
    store::weeklydisplayendindex = 6;
    // The second argument is the turn size in percent. From the low of 94, the close of 98 is only
    // 4.3 % up, but 99 is 5.3 % up and makes 94 the one turning point.
    expect("週間かぎ足転換数(6,5,0)", 1);
    // The third argument picks the turning point, with 0 for the latest: 94 here, and 104 once the
    // window reaches week 7.
    expect("週間かぎ足値(6,5,0,0)", 94);
    expect("週間かぎ足値(6,5,-1,0)", fails);
    expect("週間かぎ足値(6,5,1,0)", 0);   // past the last turn, within the window
    expect("週間かぎ足値(6,5,6,0)", fails);  // beyond the window's six turning points
    expect("週間かぎ足値(0,5,0,0)", fails);
    // Seven weeks ending at week 6 would start at week 0; the count word answers 0 here and does
    // not fail.
    expect("週間かぎ足転換数(7,5,0)", 0);  // the window would begin before week 1
    expect("週間かぎ足転換数(6,5,1)", 2);  // 104 then turns at 90
    expect("週間かぎ足転換数(6,5,2)", fails);  // past the newest week
    store::weeklydisplayendindex = 7;
    // With the display end at week 7, offset 0 covers the same weeks as offset 1 did before, so
    // the count is again 2.
    expect("週間かぎ足転換数(6,5,0)", 2);
    expect("週間かぎ足値(6,5,0,0)", 104);
    expect("週間かぎ足転換数(6,50,0)", 0);  // no move of 50 %: no turn, and no value
    expect("週間かぎ足値(6,50,0,0)", fails);
}

TEST_F(WeeklyWordsTest, AWeeklyRankingRunAnswersDailyWordsFromTheWeeks)
{
    // Mode 1 makes the chain read unprefixed words as weekly ones, so the expected averages and
    // RSI come from the weekly members.
    context.inputs.rankingseriesmode = 1;
    expect("終値(0)", 111);
    expect("前日比(0)", 2);
    expect("移動平均(3,0)", indicators::movingaverageweekly(3, 0, -999));
    expect("ＲＳＩ(9,-1)", indicators::rsiweekly(9, -1, -999));
}

}  // namespace
}  // namespace qarn::formula
