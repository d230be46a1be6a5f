// The analysis-result words of stages 7, 8 and 9 through the program's term chain, each
// case in the base, Ｘ and Ｙ spelling over its own list set: a title before the first
// build, with no result, with one and two results, a blanked latest result, recorded
// values of -999, the count words, and the bars since a result (base set only).

#include "formula/terms/term_chain.h"
#include "platform/dates.h"
#include "support/minute_series.h"

#include "term_outcomes.h"

#include <gtest/gtest.h>

#include <string>

namespace qarn::formula {
namespace {

using platform::timeSerial;
using testing::expectoutcome;
using testing::fails;
using testing::failskeeping;

// The sets by the letter their words carry.
struct SetSpelling {
    const char* letter;
    AnalysisResultLists FormulaInputs::*lists;
};
constexpr SetSpelling sets[] = {
    {"", &FormulaInputs::analysisresultlists},
    {"Ｘ", &FormulaInputs::analysisresultlistsx},
    {"Ｙ", &FormulaInputs::analysisresultlistsy},
};

class AnalysisResultWordsTest : public ::testing::Test {
protected:
    // Five-minute bars 09:00 to 15:00 on three days; offset 0 is the 15:00 bar of day 3.
    void SetUp() override
    {
        for (int day = 1; day <= 3; ++day) {
            minutes.session(store::MinuteSeries::base, day, 9, 0, 15, 0, [](int k) { return 100 + k; });
        }
        minutes.build();
    }

    // Results newest first, with the invalidated results before each; the latest with its
    // seven item values. No result leaves one time of 0, as the screening's build does.
    static AnalysisResultList built(std::vector<double> times, std::vector<std::int32_t> invalidated)
    {
        AnalysisResultList list;
        list.resultcount = static_cast<float>(times.size());
        if (times.empty()) {
            list.resulttimes = {0};
            list.resultinvalidated = {0};
            return list;
        }
        list.resulttimes = times;
        list.resultinvalidated = invalidated;
        list.latestresult = {times[0], 11, -999, 13, 14, 15, 16, 17};
        return list;
    }

    // Title 1: no result; title 2: before the first build; title 3: 09:30:00 and 14:45:10
    // of day 3; title 4: 01:30 in the night after day 3, blanked; title 5 the same, not
    // blanked; title 10: one result at 10:00 of day 3.
    void fill(AnalysisResultLists& lists)
    {
        lists[0] = built({}, {});
        lists[2] = built({latest, earlier}, {2, 1});
        lists[3] = built({night}, {0});
        lists[3].latestresult[0] = 0;
        lists[4] = built({night}, {0});
        lists[9] = built({day3 + timeSerial(10, 0, 0)}, {0});
    }

    struct Case {
        const char* term;  // "@" stands for the set's letter
        double expected;
    };
    void expectinallsets(std::initializer_list<Case> cases)
    {
        for (const SetSpelling& set : sets) {
            EvaluationContext context;
            fill(context.inputs.*set.lists);
            for (const Case& c : cases) {
                std::string term = c.term;
                term.replace(term.find('@'), 1, set.letter);
                std::int32_t barOffset = 0;
                expectoutcome(programtermchain().lookup(term, barOffset, context), c.expected, term);
            }
        }
    }

    qarn::testing::MinuteSeriesFixture minutes;
    const double day3 = minutes.day(3);
    const double latest = day3 + timeSerial(14, 45, 10);
    const double earlier = day3 + timeSerial(9, 30, 0);
    const double night = day3 + 1 + timeSerial(1, 30, 0);
};

TEST_F(AnalysisResultWordsTest, LatestResultItsItemsAndEarlierTimes)
{
    expectinallsets({
        {"分足分析結果@３(0)", 53110.0 / 86400},
        {"分足分析結果@３(0.5)", 53110.0 / 86400},  // halves to the even neighbour
        {"分足分析結果@３(-1)", 34200.0 / 86400},
        {"分足分析結果@３(-2)", failskeeping},
        {"分足分析結果@３(-1.5)", failskeeping},  // i = -2: the third result
        {"分足分析結果@３(-32766)", failskeeping},
        {"分足分析結果@３(-32767)", fails},  // the result number beyond 16 bits
        {"分足分析結果@３(1)", 11},
        {"分足分析結果@３(2)", -999},  // a recorded -999 is a value
        {"分足分析結果@３(7)", 17},
        {"分足分析結果@３(8)", fails},
        {"分足分析結果@５(0)", 1.0625},  // 01:30 in the night sorts after the evening
        {"分足分析結果@４(0)", 0},       // blanked
        {"分足分析結果@１０(0)", 10.0 / 24},
    });
}

TEST_F(AnalysisResultWordsTest, OneResultsTimeDateAndInvalidatedCount)
{
    expectinallsets({
        {"分足分析結果@３(0,0)", 53110},
        {"分足分析結果@３(-1,0)", 34200},
        {"分足分析結果@３(0,1)", minutes.day(3)},
        {"分足分析結果@３(0,2)", latest},
        {"分足分析結果@３(-1,2)", earlier},
        {"分足分析結果@３(0,4)", 2},
        {"分足分析結果@３(-1,4)", 1},
        {"分足分析結果@３(-2,0)", failskeeping},
        {"分足分析結果@３(1,0)", failskeeping},
        {"分足分析結果@３(0,5)", failskeeping},
        {"分足分析結果@３(0,-1)", failskeeping},
        {"分足分析結果@３(0,0,0)", failskeeping},
        {"分足分析結果@３(0,40000)", fails},
        // The blanking leaves the list of times: the night result is still there.
        {"分足分析結果@４(0,0)", 91800},
        {"分足分析結果@４(0,1)", minutes.day(3)},
    });
}

// With no result, and before the first build, the two-argument form fails for the latest
// result as it does for an older one, rather than give 86400 seconds or 0 as a value.
TEST_F(AnalysisResultWordsTest, ATitleWithoutResultsFails)
{
    expectinallsets({
        {"分足分析結果@１(0)", 0},
        {"分足分析結果@１(1)", failskeeping},
        {"分足分析結果@１(-1)", failskeeping},
        {"分足分析結果@１(0,0)", failskeeping},
        {"分足分析結果@１(0,1)", failskeeping},
        {"分足分析結果@１(0,2)", failskeeping},
        {"分足分析結果@１(0,4)", failskeeping},
        {"分足分析結果@１(-1,2)", failskeeping},
        {"分足分析結果@２(0)", 0},
        {"分足分析結果@２(3)", failskeeping},
        {"分足分析結果@２(-1)", failskeeping},
        {"分足分析結果@２(0,2)", failskeeping},
        {"分足分析結果数@１(0)", 0},
        {"分足分析結果数@２(0)", 0},
    });
}

TEST_F(AnalysisResultWordsTest, CountWordsTakeOneArgumentOfAnyText)
{
    expectinallsets({
        {"分足分析結果数@３(0)", 2},
        {"分足分析結果数@３(abc)", 2},
        {"分足分析結果数@３()", 2},
        {"分足分析結果数@３", 2},  // the bare word reads as (0)
        {"分足分析結果数@３(0,0)", failskeeping},
        {"分足分析結果数@１０(0)", 1},
    });
}

// A blanked latest result still hands out its item values, as failures.
TEST_F(AnalysisResultWordsTest, ABlankedLatestResultsItemsFail)
{
    for (const SetSpelling& set : sets) {
        EvaluationContext context;
        fill(context.inputs.*set.lists);
        const std::string term = std::string("分足分析結果") + set.letter + "４(3)";
        std::int32_t barOffset = 0;
        const TermOutcome outcome = programtermchain().lookup(term, barOffset, context);
        EXPECT_EQ(outcome.kind, TermOutcome::Kind::Failed) << term;
        EXPECT_EQ(outcome.value, 13) << term;
    }
}

// The bars of the base series after a result: only stage 7 knows them.
TEST_F(AnalysisResultWordsTest, BarsSinceAResultInTheBaseSetOnly)
{
    EvaluationContext context;
    for (const SetSpelling& set : sets) {
        fill(context.inputs.*set.lists);
    }
    const auto lookup = [&](std::string_view term) {
        std::int32_t barOffset = 0;
        return programtermchain().lookup(term, barOffset, context);
    };
    expectoutcome(lookup("分足分析結果３(0,3)"), 3, "14:50, 14:55 and 15:00");
    expectoutcome(lookup("分足分析結果３(-1,3)"), 66, "09:35 to 15:00");
    expectoutcome(lookup("分足分析結果Ｘ３(0,3)"), failskeeping, "Ｘ");
    expectoutcome(lookup("分足分析結果Ｙ３(0,3)"), failskeeping, "Ｙ");
}

}  // namespace
}  // namespace qarn::formula
