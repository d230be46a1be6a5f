// The stage frame that every term passes: literals, the bare aliases and the ranking rewrite,
// the count rule, the standard call's shapes, the ok rules, the error path with both bar
// shifts cleared, the argument resolvers on a word's way, and the prepared lookup giving
// what the text lookup gives.

#include "formula/terms/bare_words.h"
#include "formula/terms/term_chain.h"

#include "term_outcomes.h"
#include "term_test_words.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qarn::formula {
namespace {

using testing::loaddaily10;
using testing::probecalls;
using testing::testtermchain;

// Drives whole terms through the chain and checks the kind of outcome, the value and the state
// left behind. Most tests go through expect, which calls look to run the prepared and the text
// lookup on one context and require equal results, then compares the outcome with a number or with
// a marker such as this one. Tests that count built-in calls or start with shifts set call the
// chain directly, because the double lookup would disturb both. The price tables and the probe
// record are global, so the fixture resets them around each test.
constexpr double chainended = -12345;  // expected: the chain ended, the operand counts as 0
using testing::fails;
using testing::failskeeping;

class TermChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loaddaily10();
        // The record is a static shared by the whole process, so calls from an earlier test would
        // otherwise still be in it.
        probecalls().clear();
    }
    void TearDown() override { testing::unloadprices(); }

    // Looks the term up through the text path and the prepared path; both must agree.
    TermOutcome look(std::string_view term, std::int32_t& barOffset)
    {
        TermChain& chain = testtermchain();
        // Copied before either lookup runs, so that both start from the same offset even if one of
        // them resets it.
        std::int32_t preparedOffset = barOffset;
        auto prepared = chain.prepare(term, context);
        TermOutcome viaPrepared = chain.lookup(*prepared, term, preparedOffset, context);
        TermOutcome viaText = chain.lookup(term, barOffset, context);
        EXPECT_EQ(viaPrepared.kind, viaText.kind) << term;
        EXPECT_EQ(viaPrepared.value, viaText.value) << term;
        EXPECT_EQ(preparedOffset, barOffset) << term;
        // Whatever the outcome, a lookup has to leave both shifts at 0, or they would move the
        // bars read by the next term.
        EXPECT_EQ(context.barindex.argshift, 0) << term;
        EXPECT_EQ(context.barindex.loopshift, 0) << term;
        return viaText;
    }

    // The offset is a copy here, so a test that needs to see it reset calls look itself.
    void expect(std::string_view term, double expected, std::int32_t barOffset = 0)
    {
        TermOutcome outcome = look(term, barOffset);
        // The markers are compared exactly and must not be values that a term could really give.
        // This one is handled first because expectoutcome would otherwise take it up under its own
        // name for the same number.
        if (expected == chainended) {
            EXPECT_EQ(outcome.kind, TermOutcome::Kind::Untouched) << term;
        } else {
            testing::expectoutcome(outcome, expected, term);
        }
    }

    // Built with the test chain; a context made without an argument gets the program's chain
    // instead.
    EvaluationContext context{testtermchain()};
};

struct TermCase {
    const char* name;
    const char* term;
    double expected;
};

TEST_F(TermChainTest, LiteralsAndBareTexts)
{
    // Numbers pass through single precision, so 0.1 comes back as the float nearest to it,
    // widened, and 1e39 fails because a float ends near 3.4e38. A word without brackets ends the
    // chain unless it is an alias or the sweep word.
    const TermCase cases[] = {
        {"decimal", "12.5", 12.5},
        {"singlePrecision", "0.1", static_cast<double>(0.1F)},
        {"negative", "-3", -3},
        {"exponent", "2.5E2", 250},
        {"beyondSingleRange", "1e39", fails},
        {"bareWordNotAnAlias", "終値", chainended},
        {"bareMinuteWord", "分足終値", chainended},
        {"plainText", "abc", chainended},
        {"emptyText", "", chainended},
        {"sweepWord", "simulationvariableparm1", 15},
        {"sweepWordWithArguments", "simulationvariableparm1(0)", chainended},
    };
    context.inputs.simulationsweepvalue = 15;
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        expect(c.term, c.expected);
    }
}

TEST_F(TermChainTest, BareAliasesAndRankingRewrite)
{
    EXPECT_TRUE(isbarealias("銘柄ランク"));
    EXPECT_TRUE(isbarealias("第二銘柄四季報特定株"));
    EXPECT_TRUE(isbarealias("分足分析結果数Ｙ１０"));
    EXPECT_FALSE(isbarealias("終値"));
    struct RewriteCase {
        const char* name;
        const char* text;
        int mode;
        const char* rewritten;  // nullptr: stays
    };
    // Two steps in order: a bare alias gains "(0)", then a ranking mode other than 0 adds the
    // weekly or monthly prefix. In mode 1 a bare alias therefore gets both. Numbers are left
    // alone, and the day-change words are swapped for their weekly or monthly counterparts instead
    // of being prefixed.
    const RewriteCase rewrites[] = {
        {"alias", "銘柄ランク", 0, "銘柄ランク(0)"},
        {"aliasWithArguments", "銘柄ランク(1)", 0, nullptr},
        {"plainWord", "終値(0)", 0, nullptr},
        {"weekly", "終値(0)", 1, "週間終値(0)"},
        {"weeklyTwoArguments", "移動平均(13,0)", 1, "週間移動平均(13,0)"},
        {"weeklyChange", "前日比(0)", 1, "前週比(0)"},
        {"monthly", "終値(0)", 2, "月間終値(0)"},
        {"anyOtherModeMonthly", "終値(0)", 7, "月間終値(0)"},
        {"monthlyChange", "前日比(0)", 2, "前月比(0)"},
        {"weeklyAlias", "時価総額", 1, "週間時価総額(0)"},
        {"numberStays", "25", 1, nullptr},
        {"bareNonNumber", "simulationvariableparm1", 1, "週間simulationvariableparm1"},
        {"functionWord", "Ａｂｓ(0)", 2, "月間Ａｂｓ(0)"},
    };
    for (const RewriteCase& c : rewrites) {
        auto rewritten = termrewrite(c.text, static_cast<std::uint8_t>(c.mode));
        // An empty result means that the text is used as it stands; the marker lets both sides be
        // compared as strings.
        EXPECT_EQ(rewritten.value_or("(stays)"), c.rewritten ? c.rewritten : "(stays)") << c.name;
    }
    // The alias is looked up as if written with (0), giving 1234 + 0; the explicit argument 1
    // gives 1235.
    expect("時価総額", 1234);
    expect("時価総額(0)", 1234);
    expect("時価総額(1)", 1235);
    // The mode is read from the context at each lookup, so the same terms now reach the weekly
    // words.
    context.inputs.rankingseriesmode = 1;
    expect("時価総額", 5678);
    // The program's weekly words answer: the two weeks close at 101 and 106.
    expect("前日比(0)", 5);
    expect("試験引数(4)", 4);  // 週間試験引数
    // The prefix goes on here as well, and no word has the prefixed name, so the sweep value is
    // out of reach in a ranking mode.
    expect("simulationvariableparm1", chainended);
    expect("25", 25);
    expect("Ａｂｓ(0)", chainended);
    context.inputs.rankingseriesmode = 2;
    // The program's monthly words answer: the one month closes at 101 and has none before it.
    expect("終値(0)", 101);
    expect("前日比(0)", fails);
    expect("試験引数(5)", 5);  // 月間試験引数, at stage 2
}

TEST_F(TermChainTest, CountRuleAndArgumentConversion)
{
    // A wrong argument count fails and leaves the value at 0, while a bad row, a number beyond 16
    // bits or a failed argument list gives -999. Row 0 is the newest bar, 10, so an argument of -2
    // reads bar 8 and gives 108, and 1 asks for bar 11, which does not exist. The last character
    // is dropped without a look at what it is, so "(-1終" still reads as -1.
    const TermCase cases[] = {
        {"accepted", "試験終値(0)", 110},
        {"earlierBar", "試験終値(-2)", 108},
        {"tooManyLeavesValue", "試験終値(0,1)", failskeeping},
        {"oneOfThreeCounts", "試験引数(1,2,3)", 3},
        {"fourNotAccepted", "試験引数(1,2,3,4)", failskeeping},
        {"emptyBracketIsOneArgument", "試験終値()", 110},
        {"textReadsAsZero", "試験終値(abc)", 110},
        {"leadingBlank", "試験引数( 7)", 7},
        {"rowAfterNewest", "試験終値(1)", fails},
        {"beyondSixteenBits", "試験終値(40000)", fails},
        {"parenthesisLast", "試験終値(", fails},
        {"lastCharacterDropped", "試験終値(-1終", 109},
        {"numberAsWritten", "試験引数(2.5)", 2.5},
        {"elevenAtStageOne", "試験引数(1,2,3,4,5,6,7,8,9,10,11)", failskeeping},
        {"stageTwo", "第二試験引数(6)", 6},
        {"stageTen", "試験基礎(3)", 3},
        {"stageTenZeroFails", "試験基礎(0)", failskeeping},
        {"stageTenNamedWordIsZero", "試験基礎(simulationbuy1)", failskeeping},
        {"unknownWord", "未知語(0)", chainended},
        {"unknownWordElevenArguments", "未知語(1,2,3,4,5,6,7,8,9,10,11)", fails},
        {"unknownWordTenArguments", "未知語(1,2,3,4,5,6,7,8,9,10)", chainended},
        {"functionCode", "Ｓｑｒ(0)", 10},
        {"functionCodeCount", "Ｓｑｒ(0,0)", failskeeping},
        {"maxBound", "Ｍａｘ(5)", 5000 + static_cast<double>(0.1F)},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        expect(c.term, c.expected);
    }
    // The bar offset is added to the argument: 0 + 10 - 5 is bar 5, closing at 105, and the offset
    // word itself gives -2 - 5 = -7.
    expect("試験終値(0)", 105, -5);
    expect("試験終値(1)", 106, -5);
    expect("試験位置(-2)", -7, -5);
}

TEST_F(TermChainTest, OkRules)
{
    struct RuleCase {
        const char* name;
        const char* term;
        TermOutcome::Kind kind;
        double value;
    };
    using Kind = TermOutcome::Kind;
    // The outcome is compared by kind and value directly, since a -999 that counts as a value
    // cannot be told apart by the markers. The standard rule fails on -999 alone, the volume rule
    // on -1 too, and the zero rule on 0 but not on -999. Under the aside rule the returned number
    // decides, and the value left aside, 42, replaces it on success.
    const RuleCase cases[] = {
        {"standardMinus999", "試験引数(-999)", Kind::Failed, -999},
        {"standardMinusOne", "試験引数(-1)", Kind::Value, -1},
        {"volumeMinusOne", "試験出来高(-1)", Kind::Failed, -1},
        {"volumeMinus999", "試験出来高(-999)", Kind::Failed, -999},
        {"volumeValue", "試験出来高(300)", Kind::Value, 300},
        {"asideValue", "試験脇(5)", Kind::Value, 42},
        {"asideFails", "試験脇(-999)", Kind::Failed, -999},
        {"zeroFails", "試験基礎(0)", Kind::Failed, 0},
        {"zeroFailsOtherwiseValue", "試験基礎(-999)", Kind::Value, -999},
        {"functionCodeLeavesFlag", "Ａｂｓ(0)", Kind::Value, 1},
    };
    for (const RuleCase& c : cases) {
        std::int32_t barOffset = 0;
        TermOutcome outcome = look(c.term, barOffset);
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.value, c.value) << c.name;
    }
}

TEST_F(TermChainTest, StandardCallShapes)
{
    struct ShapeCase {
        const char* name;
        const char* term;
        std::int32_t barOffset;
        double value;
        testing::ProbeCall call;
    };
    // The probe returns period x 100 + offset, so the value shows what was passed: 2 and -1 with a
    // bar offset of -10 give 200 - 11 = 189. Halves round to the even neighbour, so 2.5 and -2.5
    // become 2 and -2, giving 198, while 3.5 and -1.5 become 4 and -2, giving 398.
    const ShapeCase cases[] = {
        {"flagLeftOut", "試験分足(3,0)", 0, 300, {3, 0, -1, -999, 0, 0}},
        {"flagGiven", "試験分足(3,-1,1)", 0, 299, {3, -1, 1, -999, -1, 0}},
        {"barOffsetAdded", "試験分足(2,-1)", -10, 189, {2, -11, -1, -999, -1, 0}},
        {"halvesToEven", "試験分足(2.5,-2.5)", 0, 198, {2, -2, -1, -999, -2, 0}},
        {"minusHalfIsZero", "試験分足(1,-0.5)", 0, 100, {1, 0, -1, -999, 0, 0}},
        {"oddHalfUp", "試験分足(3.5,-1.5)", 0, 398, {4, -2, -1, -999, -2, 0}},
    };
    for (const ShapeCase& c : cases) {
        // Emptied for each row, so that the single record checked below belongs to this term.
        probecalls().clear();
        std::int32_t barOffset = c.barOffset;
        // A direct lookup, because look would call the probe twice and break the count of one.
        TermOutcome outcome = testtermchain().lookup(c.term, barOffset, context);
        EXPECT_EQ(outcome.value, c.value) << c.name;
        ASSERT_EQ(probecalls().size(), 1u) << c.name;
        const testing::ProbeCall& got = probecalls()[0];
        EXPECT_EQ(got.period, c.call.period) << c.name;
        EXPECT_EQ(got.offset, c.call.offset) << c.name;
        EXPECT_EQ(got.flag, c.call.flag) << c.name;
        EXPECT_EQ(got.fallback, c.call.fallback) << c.name;
        EXPECT_EQ(got.argshift, c.call.argshift) << c.name;  // the offset argument, during the call
        EXPECT_EQ(context.barindex.argshift, 0) << c.name;
    }
    expect("試験分足(99,0)", fails);        // a built-in's -999
    expect("試験分足(3)", failskeeping);    // the period shape takes 2 or 3 arguments
    expect("試験分足(3,0,1,1)", failskeeping);
    expect("試験分足(3,40000)", fails);
    // A good call after the failures still gives its value, so nothing from them stays in the
    // context.
    expect("試験分足(3,0)", 300, 0);
}

TEST_F(TermChainTest, ErrorPathClearsBothShifts)
{
    // Both shifts start away from 0, so finding 0 afterwards shows that the lookup cleared them
    // and did not merely leave them alone.
    context.barindex.argshift = 4;
    context.barindex.loopshift = 5;
    context.barindex.realtime = true;
    std::int32_t barOffset = 0;
    // The built-in sets the loop shift to 3 and then throws. The exception must stay inside the
    // lookup and turn into a failure with -999.
    TermOutcome outcome = testtermchain().lookup("試験異常(-2)", barOffset, context);
    EXPECT_EQ(outcome.kind, TermOutcome::Kind::Failed);
    EXPECT_EQ(outcome.value, -999);
    EXPECT_EQ(context.barindex.argshift, 0);
    EXPECT_EQ(context.barindex.loopshift, 0);
    EXPECT_TRUE(context.barindex.realtime);  // the modes are the run's, not the stage's
    // One term for each way out: a wrong argument count, the end of the chain, a row past the
    // newest bar, a plain number and a failed argument.
    for (const char* term : {"試験分足(3,0,1,1)", "未知語(0)", "試験終値(1)", "12", "試験終値(tcurrentdayx)"}) {
        // Set again for each term, as the lookup before has cleared them.
        context.barindex.argshift = 4;
        context.barindex.loopshift = 5;
        testtermchain().lookup(term, barOffset, context);
        EXPECT_EQ(context.barindex.argshift, 0) << term;
        EXPECT_EQ(context.barindex.loopshift, 0) << term;
    }
}

// Every stage on a word's way resolves the arguments again: the daily resolver's failure
// ends even a word of the minute stages at stage 1, the minute resolver's a word of stage 10.
TEST_F(TermChainTest, TheFirstResolverOnTheWayDecides)
{
    expect("試験分足(3,tcurrentdayx)", fails);
    expect("試験基礎(1,2,3,4,5,6,7,8,9,10,11)", fails);
    // The twelfth argument fails the resolver before the count rule is reached, hence -999. With
    // twelve plain numbers, as in the next check, the list resolves and the count rule fails the
    // term with the value kept.
    expect("試験終値(0,1,2,3,4,5,6,7,8,9,10,tcurrentdayx)", fails);
    expect("試験終値(0,1,2,3,4,5,6,7,8,9,10,11)", failskeeping);
    // tcurrentday resets the caller's bar offset even where the word reads it as 0.
    std::int32_t barOffset = -5;
    // The term itself fails, since its argument reads as 0 under the zero rule, but an earlier
    // stage has already reset the offset.
    look("試験基礎(tcurrentday)", barOffset);
    EXPECT_EQ(barOffset, 0);
    barOffset = -5;
    look("未知語(tcurrentday)", barOffset);
    EXPECT_EQ(barOffset, 0);
}

TEST_F(TermChainTest, PreparedTermFollowsTheRankingMode)
{
    TermChain& chain = testtermchain();
    // Prepared in mode 0 and then looked up in both modes: the preparation must not fix the mode,
    // or the second lookup would still give 1234.
    auto prepared = chain.prepare("時価総額", context);
    std::int32_t barOffset = 0;
    EXPECT_EQ(chain.lookup(*prepared, "時価総額", barOffset, context).value, 1234);
    context.inputs.rankingseriesmode = 1;
    EXPECT_EQ(chain.lookup(*prepared, "時価総額", barOffset, context).value, 5678);
    // A chain without words. It must not answer from the words of the chain that prepared the
    // term, so the operand stays untouched.
    TermChain other;
    EXPECT_EQ(other.lookup(*prepared, "時価総額", barOffset, context).kind, TermOutcome::Kind::Untouched);
}

TEST_F(TermChainTest, ProgramContextsUseTheProgramChain)
{
    EvaluationContext programContext;
    EXPECT_EQ(programContext.resolver, &programtermchain());
    std::int32_t barOffset = 0;
    EXPECT_EQ(programtermchain().lookup("Ｓｑｒ(0)", barOffset, programContext).value, 10);
}

}  // namespace
}  // namespace qarn::formula
