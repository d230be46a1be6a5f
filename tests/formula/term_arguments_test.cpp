// The argument resolvers: every daily argument word and suffix form with its failures,
// tcurrentday over the four series, and the plain split of stage 10.

#include "formula/terms/term_arguments.h"

#include "platform/notifier.h"

#include "term_test_words.h"

#include <gtest/gtest.h>

#include <vector>

namespace qarn::formula {
namespace {

// Runs single terms through the daily resolver and the plain split and compares the numbers that
// come out, or the lack of them. SetUp loads the ten-day price fixture and then sets the
// simulation marks, analysis dates and stored-day count that the named words read. The daily
// helper turns a term into an argument list and resolves it against the shared context and
// barOffset, so one call can change the offset that later calls in the same test see. Tests may
// alter the global price tables freely, because TearDown empties them.
class TermArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: it fills the global tables and sets the stored-day count to 10, which
        // the last line of this method then raises to 12.
        testing::loaddaily10();
        FormulaInputs& inputs = context.inputs;
        // Marks are bar numbers, the three buys before the three sells, and a word gives the mark
        // less the newest bar number. Daily buy1 is 8 - 10 = -2 and sell3 is 9 - 10 = -1; weekly
        // buy3 is 1 - 2 = -1, and a zero mark in the single month is 0 - 1 = -1.
        inputs.simulationmarkdaily = {8, 0, 0, 0, 0, 9};
        inputs.simulationmarkweekly = {0, 0, 1, 0, 0, 0};
        inputs.simulationmarkmonthly = {0, 0, 0, 0, 0, 0};
        inputs.simulationsweepvalue = 15;
        inputs.analysisdatedaily[1] = 5;
        inputs.analysisrunstartdaily = 10;
        // Entries of the list for analysisdate2, picked by the suffix forms from 100 upwards. The
        // tens digit is the zero-based entry and the units digit the days further back: 110 takes
        // entry 1, 7 - 10 = -3, and 123 takes entry 2, 9 - 10 - 3 = -4.
        inputs.analysisdatelists[1][1] = 7;
        inputs.analysisdatelists[1][2] = 9;
        inputs.analysisdateweekly[0] = 1;
        inputs.analysisrunstartweekly = 5;
        inputs.analysisdatemonthly[0] = 1;
        inputs.analysisrunstartmonthly = 2;
        store::masterheader.daysinlastblock = 12;  // two days stored after the loaded end
    }
    void TearDown() override { testing::unloadprices(); }

    // The numbers the daily resolver gives for the term, or nothing when it fails.
    std::optional<std::vector<double>> daily(std::string_view term)
    {
        // The bracket position is a byte index into the term, and each term passed here has a
        // bracket.
        ArgumentList list = formulaargsdaily(argumenttexts(term, term.find('(')));
        ArgumentScope scope{context, barOffset, currentdayseries(term)};
        TermArguments out;
        // The scope refers to the fixture's barOffset, so a successful tcurrentday writes through
        // to it.
        if (!list.resolve(scope, out)) {
            return std::nullopt;
        }
        // The count can pass ten, as in the twelve-argument case, so the copy is capped at ten
        // values.
        return std::vector<double>(out.values.begin(), out.values.begin() + std::min(out.count, 10));
    }

    EvaluationContext context{testing::testtermchain()};
    // Not zero, so that a reset by tcurrentday can be told from an offset left alone.
    std::int32_t barOffset = -5;
};

using Numbers = std::vector<double>;

struct ArgumentCase {
    const char* name;
    const char* term;
    std::optional<Numbers> expected;  // nothing: the term fails
};

TEST_F(TermArgumentsTest, DailyArgumentWords)
{
    // A named word out of its place reads as 0 like other text, while a recognised word with a bad
    // suffix fails the whole term. The marks and analysis dates act in the last position; the
    // sweep word and tcurrentday also act before it.
    const ArgumentCase cases[] = {
        {"number", "終値(0)", Numbers{0}},
        {"twoNumbers", "移動平均(25,-3)", Numbers{25, -3}},
        {"leadingBlank", "終値( 7)", Numbers{7}},
        {"textIsZero", "移動平均(abc,0)", Numbers{0, 0}},
        {"emptyBracket", "終値()", Numbers{0}},
        {"emptyParts", "移動平均(,)", Numbers{0, 0}},
        {"parenthesisLast", "終値(", std::nullopt},
        {"simulationBuy", "終値(simulationbuy1)", Numbers{-2}},
        {"simulationSell", "終値(simulationsell3)", Numbers{-1}},
        {"simulationNotLast", "移動平均(simulationbuy1,0)", Numbers{0, 0}},
        {"weeklyMark", "週間終値(wsimulationbuy3)", Numbers{-1}},
        {"monthlyMark", "月間終値(msimulationsell1)", Numbers{-1}},
        {"markIsCaseSensitive", "終値(SimulationBuy1)", Numbers{0}},
        // H - newestdayindex = 2, the result date 5 bars before the run's start: D = -3.
        {"analysisDate", "終値(analysisdate2)", Numbers{-3}},
        {"analysisDateMinus", "終値(analysisdate2-3)", Numbers{-6}},
        {"analysisDatePlus", "終値(analysisdate2+2)", Numbers{-1}},
        {"analysisDateFraction", "終値(analysisdate2-1.5)", Numbers{-4.5}},
        {"analysisDateNinetyNine", "終値(analysisdate2-99)", Numbers{-102}},
        {"listedSecond", "終値(analysisdate2+110)", Numbers{-3}},
        {"listedSignIgnored", "終値(analysisdate2-110)", Numbers{-3}},
        {"listedThirdBack3", "終値(analysisdate2-123)", Numbers{-4}},
        {"listedEmpty", "終値(analysisdate2+199)", std::nullopt},
        {"listedBeyondTen", "終値(analysisdate2+200)", std::nullopt},
        {"analysisDateBadSuffix", "終値(analysisdate1x)", std::nullopt},
        {"analysisDateEight", "終値(analysisdate8)", Numbers{0}},
        {"analysisDateNotLast", "移動平均(analysisdate2,0)", Numbers{0, 0}},
        // weekly: 2 / 5 + (1 - 5); monthly: 2 / 22 + (1 - 2), as 32-bit floats in text.
        {"weeklyAnalysisDate", "週間終値(wanalysisdate1)", Numbers{-3.6}},
        {"monthlyAnalysisDate", "月間終値(manalysisdate1)", Numbers{-0.9090909}},
        {"weeklyAnalysisDateNoSuffix", "週間終値(wanalysisdate1-1)", Numbers{0}},
        {"sweepAnywhere", "移動平均(simulationvariableparm1,0)", Numbers{15, 0}},
        {"currentDay", "終値(tcurrentday)", Numbers{0}},
        {"currentDayMinus", "終値(tcurrentday-1)", Numbers{-1}},
        {"currentDayPlus", "終値(tcurrentday+2)", Numbers{2}},
        {"currentDayNotLast", "移動平均(tcurrentday-1,0)", Numbers{-1, 0}},
        {"currentDayBadSuffix", "終値(tcurrentdayabc)", std::nullopt},
        {"failureInAnyPosition", "移動平均(1,2,3,4,5,6,7,8,9,10,11,tcurrentdayx)", std::nullopt},
    };
    for (const ArgumentCase& c : cases) {
        auto got = daily(c.term);
        // A fatal check, since the sizes and elements below may be read only when both sides hold
        // a value or neither does.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            ASSERT_EQ(got->size(), c.expected->size()) << c.name;
            for (std::size_t i = 0; i < got->size(); ++i) {
                EXPECT_DOUBLE_EQ((*got)[i], (*c.expected)[i]) << c.name << " argument " << i + 1;
            }
        }
    }
}

TEST_F(TermArgumentsTest, RunTimeErrorsOfTheDailyWords)
{
    store::masterheader.lastblockfile = 400;  // H beyond 16 bits
    // These checks ask whether a list came back at all; a resolved argument of 0 would still count
    // as true.
    EXPECT_FALSE(daily("終値(analysisdate2)"));
    EXPECT_FALSE(daily("週間終値(wanalysisdate1)"));
    store::masterheader.lastblockfile = 1;
    context.inputs.analysisdatedaily[1] = -30000;
    context.inputs.analysisrunstartdaily = 10000;
    // With H back at 12 the sum is 2 - 30000 - 10000 = -39998, below the 16-bit minimum of -32768.
    // The next check reads a different date entry and still fits, so the failure belongs to the
    // one word and not to the run.
    EXPECT_FALSE(daily("終値(analysisdate2)"));
    EXPECT_TRUE(daily("終値(analysisdate1)"));
}

TEST_F(TermArgumentsTest, CurrentDayResetsTheCallersBarOffset)
{
    EXPECT_TRUE(daily("終値(0)"));
    EXPECT_EQ(barOffset, -5);
    EXPECT_TRUE(daily("終値(tcurrentday)"));
    EXPECT_EQ(barOffset, 0);
    // Set back by hand because the successful call above has already made it 0, which would hide a
    // wrong reset.
    barOffset = -5;
    EXPECT_FALSE(daily("終値(tcurrentdayz)"));
    EXPECT_EQ(barOffset, -5);  // the suffix fails before the word acts
}

// The minute day's last slot carries the next calendar date: a past day points at the
// following trading day, the newest day and a Friday fall back to the day itself.
TEST_F(TermArgumentsTest, CurrentDayOverTheFourSeries)
{
    struct DayCase {
        const char* name;
        int minuteday;
        std::int16_t shift;
        CurrentDaySeries series;
        std::int16_t expected;
    };
    // Minute days 1, 2 and 3 are daily bars 8, 9 and 10. Day 1 ends in a slot dated 01-18, which
    // is bar 9, so the daily offset is 9 - 10 = -1, and a shift of -2 makes it -3. That date lies
    // in the newest week and month, hence 0 for both, whatever the shift.
    const DayCase cases[] = {
        {"newestDay", 3, 0, CurrentDaySeries::daily, 0},
        {"fridayBeforeWeekend", 3, 0, CurrentDaySeries::daily, 0},
        {"thursdayReadsFriday", 2, 0, CurrentDaySeries::daily, 0},
        {"wednesdayReadsThursday", 1, 0, CurrentDaySeries::daily, -1},
        {"dailyAddsShift", 1, -2, CurrentDaySeries::daily, -3},
        {"second", 1, 0, CurrentDaySeries::second, -1},
        {"secondAddsShift", 1, -2, CurrentDaySeries::second, -3},
        {"weekly", 1, 0, CurrentDaySeries::weekly, 0},
        {"weeklyIgnoresShift", 1, -2, CurrentDaySeries::weekly, 0},
        {"monthly", 1, -2, CurrentDaySeries::monthly, 0},
    };
    for (const DayCase& c : cases) {
        store::minutedisplayday = c.minuteday;
        context.inputs.minutedayoffset = c.shift;
        EXPECT_EQ(tcurrentdayoffset(c.series, context), c.expected) << c.name;
    }
    // The series is chosen from the word in front of the bracket; a word without one of the three
    // prefixes is daily.
    EXPECT_EQ(currentdayseries("週間終値(0)"), CurrentDaySeries::weekly);
    EXPECT_EQ(currentdayseries("月間終値(0)"), CurrentDaySeries::monthly);
    EXPECT_EQ(currentdayseries("第二銘柄終値(0)"), CurrentDaySeries::second);
    EXPECT_EQ(currentdayseries("終値(0)"), CurrentDaySeries::daily);
}

TEST_F(TermArgumentsTest, CurrentDayBeforeTheFirstBarIsRecordedNotShown)
{
    platform::ScriptedNotifier shown;
    platform::NotifierScope scope(shown);
    // Slot 12 is the last slot of the shown day 3. Its new date is a week before the first daily
    // bar, so no bar on or before it can be found.
    store::minutebars[12].datetime = platform::dateSerial(2024, 1, 1) + 0.125;
    // The not-found index -999 still has the newest bar number 10 taken off, giving -1009 as a
    // value and not as a failure.
    EXPECT_EQ(tcurrentdayoffset(CurrentDaySeries::daily, context), -999 - 10);
    EXPECT_EQ(context.warning, "日付：2024/01/01が見つかりません。");
    // Emptied so that the same text afterwards proves the second-stock series recorded it too.
    context.warning.clear();
    EXPECT_EQ(tcurrentdayoffset(CurrentDaySeries::second, context), -999 - 10);
    EXPECT_EQ(context.warning, "日付：2024/01/01が見つかりません。");
    EXPECT_TRUE(shown.shown().empty());
    store::minutedisplayday = 4;  // beyond the loaded slots
    // Day 4 would end at slot 16 of 12. The result is then empty, which differs from an offset of
    // 0.
    EXPECT_FALSE(tcurrentdayoffset(CurrentDaySeries::daily, context));
    store::minutebars.clear();
    store::minutedisplayday = 1;
    EXPECT_FALSE(tcurrentdayoffset(CurrentDaySeries::daily, context));
}

TEST_F(TermArgumentsTest, StageTenSplitsPlainly)
{
    const ArgumentCase cases[] = {
        {"numbersStay", "分足終値(1,-2.5)", Numbers{1, -2.5}},
        {"namedWordIsZero", "分足終値(tcurrentday)", Numbers{0}},
        {"tenArguments", "分足終値(1,2,3,4,5,6,7,8,9,10)", Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"elevenArguments", "分足終値(1,2,3,4,5,6,7,8,9,10,11)", std::nullopt},
        {"parenthesisLast", "分足終値(", std::nullopt},
    };
    for (const ArgumentCase& c : cases) {
        std::string_view term = c.term;
        // The plain split knows no named words and allows ten arguments, so tcurrentday becomes 0
        // and an eleventh argument fails the term.
        ArgumentList list = plainarguments(argumenttexts(term, term.find('(')));
        ArgumentScope scope{context, barOffset};
        TermArguments out;
        ASSERT_EQ(list.resolve(scope, out), c.expected.has_value()) << c.name;
        if (c.expected) {
            EXPECT_EQ(Numbers(out.values.begin(), out.values.begin() + out.count), *c.expected) << c.name;
        }
    }
    // The 3 is the byte position of the bracket, as the one character before it takes three bytes
    // in UTF-8.
    ArgumentList list = plainarguments(argumenttexts("語(+1,x)", 3));
    EXPECT_EQ(list.first[0].text, "+1");  // numbers stay as written
    EXPECT_EQ(list.first[1].text, "0");
    // Still the starting value although a tcurrentday term went through the loop above: here the
    // word is plain text and resets nothing.
    EXPECT_EQ(barOffset, -5);
}

}  // namespace
}  // namespace qarn::formula
