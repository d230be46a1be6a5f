// Stage 9's words through the program's term chain: the screening values and order
// variables with their two ok rules, the manual-trade requests and state flags, the bar
// lengths, the resolved argument, and the M-point words with and without a search and for
// every selector.

#include "formula/terms/term_chain.h"
#include "settings/settings.h"

#include "support/minute_series.h"

#include "mpoint_fixture.h"
#include "term_outcomes.h"

#include <string>

#include <gtest/gtest.h>

namespace qarn::formula {
namespace {

using testing::bartime;
using testing::expectoutcome;
using testing::fails;
using testing::failskeeping;

class ScreeningWordsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        store::resetminutetables();
        settings::resetsettings();
    }

    TermOutcome lookup(std::string_view term)
    {
        std::int32_t barOffset = 0;
        return programtermchain().lookup(term, barOffset, context);
    }

    void expectall(std::initializer_list<testing::TermCase> cases) { testing::expectterms(context, cases); }

    EvaluationContext context;
};

TEST_F(ScreeningWordsTest, ScreeningValuesAndOrderVariables)
{
    FormulaInputs& in = context.inputs;
    in.screenedtickrun = -3;
    in.screenedrank = -999;  // the pass over all received stocks
    in.screeninglimitprice = -999;
    context.orders.analysistemp = -999;
    context.orders.entrymagnification = 2;
    context.orders.divisionnumber = 3;
    context.orders.newlimitpriceid = 100000;
    context.orders.paylimitpriceid = 999;
    context.orders.profitmargin = -999;
    context.orders.cutlossmargin = 12.5;
    context.orders.cutlossrate = 0;
    context.orders.qarnautodealsimulation = 1;
    expectall({
        {"分足歩み情報(0)", -3},
        {"分足ランキング順位(0)", fails},
        {"分析仮情報(0)", fails},
        {"エントリー倍率(0)", 2},
        {"エントリー倍率", 2},  // the bare word reads as (0)
        {"エントリー倍率(abc)", 2},
        {"エントリー倍率(0,0)", failskeeping},
        {"返済分割数(9)", 3},
        {"指し値価格(0)", -999},  // ok whatever the value
        {"新規指し値ＩＤ(0)", 100000},
        {"返済指し値ＩＤ(0)", 999},
        {"利益確定幅(0)", -999},
        {"ロスカット幅(0)", 12.5},
        {"ロスカット率(0)", 0},
        {"動的シミュレーションモード(0)", 1},
    });
}

TEST_F(ScreeningWordsTest, ManualRequestsAndStateFlags)
{
    expectall({
        {"分足手動取引エントリー(0)", 0},
        {"分足ＳＱ売買最終日(0)", 0},
        {"分足イブニングスクリーニング停止", 0},
    });
    FormulaInputs& in = context.inputs;
    in.manualentryrequest = 1;
    in.manualexitrequest = 1;
    in.manualcancelrequest = 1;
    in.sqlastday = 1;
    in.eveningscreeningstop = -1;
    in.orderinprogress = 1;
    expectall({
        {"分足手動取引エントリー(0)", 1},
        {"分足手動取引イグジット(0)", 1},
        {"分足手動取引キャンセル(0)", 1},
        {"分足ＳＱ売買最終日(0)", 1},
        {"分足イブニングスクリーニング停止(0)", -1},
        {"分足注文執行中(0)", 1},
        {"分足注文執行中(0,1)", failskeeping},
    });
}

TEST_F(ScreeningWordsTest, BarLengthsAndTheResolvedArgument)
{
    settings::minutesperbar = 5;
    settings::minutesperbarx = 15;
    settings::minutesperbary = 60;
    expectall({
        {"分足値(0)", 5},
        {"分足値", 5},
        {"分足値Ｘ(0)", 15},
        {"分足値Ｙ(0)", 60},
        {"分足値(0,0)", failskeeping},
        {"分足特殊文字値(2.5)", 2},  // halves to the even neighbour
        {"分足特殊文字値(3.5)", 4},
        {"分足特殊文字値(-7)", -7},
        {"分足特殊文字値(abc)", 0},  // the minute resolver reads any other text as 0
        {"分足特殊文字値(40000)", fails},
        {"分足特殊文字値(1,2)", failskeeping},
    });
}

// The band of the VWAP plus k root-mean-square distances: the VWAP (130 + 140 + 100 + 100)
// / 4 counts the 08:00 hour, the distances only the highs and lows from 09:00 (17.7834).
TEST_F(ScreeningWordsTest, MpvaBandAroundTheVwap)
{
    qarn::testing::MinuteSeriesFixture minutes;
    const auto base = store::MinuteSeries::base;
    minutes.closes(base, 2, 8, 0, {130});
    minutes.closes(base, 2, 8, 30, {140});
    minutes.bars(base, 3, 9, 0, {{100, 102, 98, 100}, {100, 104, 96, 100}});
    minutes.build();
    const std::string at = std::to_string(minutes.offset(3, 9, 5));
    const std::string evening = std::to_string(minutes.offset(2, 16, 0));
    for (const testing::TermCase& c : std::initializer_list<testing::TermCase>{
             {"分足ＭＰＶＡ値(2,@)", 153.07f},
             {"分足ＭＰＶＡ値(-2,@)", 81.93f},
             {"分足ＭＰＶＡ値(2,@,0)", 153.07f},
             {"分足ＭＰＶＡ値(2,@,1)", 190.13f},  // the first slot only: VWAP 130, highs and lows 102, 98
             {"分足ＭＰＶＡ値(2)", failskeeping},
             {"分足ＥＭＰＶＡ値(2,~)", fails},
         }) {
        std::string term = c.term;
        if (const auto marker = term.find_first_of("@~"); marker != std::string::npos) {
            term.replace(marker, 1, term[marker] == '@' ? at : evening);
        }
        expectoutcome(lookup(term), c.expected, term);
    }
}

// The buy example: M1 100 (bar 1), M2 110 (bar 3), M3 101 (bar 5), bar 6 breaks above
// 110. Offset 0 is bar 6.
class MpointWordsTest : public ScreeningWordsTest {
protected:
    void SetUp() override
    {
        testing::loadpacked(store::MinuteSeries::base,
                            testing::minutebars({{105, 100}, {106, 101}, {110, 103}, {108, 102}, {107, 101}, {111, 103}}));
        context.barindex.realtime = true;
    }
};

TEST_F(MpointWordsTest, ASearchThenReadsEverySelector)
{
    expectall({
        {"分足ＭＰＯＩＮＴ値(6,0,0,0,0)", 1},
        {"分足ＭＰＯＩＮＴ値(6,0,1,0,0)", 110},
        {"分足ＭＰＯＩＮＴ値(6,0,2,0,0)", bartime(6)},
        {"分足ＭＰＯＩＮＴ値(6,0,3,0,0)", 101},
        {"分足ＭＰＯＩＮＴ値(6,0,4,2,0)", 1},
        {"分足ＭＰＯＩＮＴ値(6,0,5,0,0)", 1},
        {"分足ＭＰＯＩＮＴ値(6,0,6,0,0)", 105},
        {"分足ＭＰＯＩＮＴ値(6,0,7,0,0)", 100},
        {"分足ＭＰＯＩＮＴ値(6,0,8,0,0)", bartime(1)},
        {"分足ＭＰＯＩＮＴ値(6,0,9,0,0)", 110},
        {"分足ＭＰＯＩＮＴ値(6,0,10,0,0)", 103},
        {"分足ＭＰＯＩＮＴ値(6,0,11,0,0)", bartime(3)},
        {"分足ＭＰＯＩＮＴ値(6,0,12,0,0)", 107},
        {"分足ＭＰＯＩＮＴ値(6,0,13,0,0)", 101},
        {"分足ＭＰＯＩＮＴ値(6,0,14,0,0)", bartime(5)},
    });
    // A selector outside the table fails with the search's value.
    TermOutcome outside = lookup("分足ＭＰＯＩＮＴ値(6,0,15,0,0)");
    EXPECT_EQ(outside.kind, TermOutcome::Kind::Failed);
    EXPECT_EQ(outside.value, 1);
}

TEST_F(MpointWordsTest, OtherModesReadTheLastSearchOfTheirSeries)
{
    expectall({
        {"分足ＭＰＯＩＮＴ値(6,0,8,1,0)", failskeeping},  // nothing searched yet
        {"分足ＭＰＯＩＮＴ値(6,0,4,0,-1)", fails},  // no break up to bar 5: the search's -999
        {"分足ＭＰＯＩＮＴ値(6,0,4,0,0)", 1},
        // Without a search n, d and o are not read, not even converted.
        {"分足ＭＰＯＩＮＴ値(99999,0,8,1,99999)", bartime(1)},
        {"分足ＭＰＯＩＮＴ値(6,0,4,1,0)", 1},
        {"分足ＭＰＯＩＮＴ値Ｘ(6,0,4,1,0)", failskeeping},  // another series' record
        {"分足ＭＰＯＩＮＴ値(6,0,8,1,0,0)", failskeeping},
        {"分足ＭＰＯＩＮＴ値(6,0,8,1)", failskeeping},
        {"分足ＭＰＯＩＮＴ値(6,0,99999,1,0)", fails},
    });
}

// The words none of stages 3 to 9 knows go on to stage 10, and a word nobody knows ends
// the chain untouched.
TEST_F(ScreeningWordsTest, OtherWordsGoOnToStageTen)
{
    EXPECT_EQ(lookup("分足未知語(0)").kind, TermOutcome::Kind::Untouched);
    EXPECT_EQ(lookup("Ｓｑｒ(0)").value, 10);
    EXPECT_EQ(context.barindex.argshift, 0);
    EXPECT_EQ(context.barindex.loopshift, 0);
}

}  // namespace
}  // namespace qarn::formula
