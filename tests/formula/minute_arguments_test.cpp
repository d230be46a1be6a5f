// The minute argument resolver over three days of 5-minute bars (09:00 to 15:00 traded in
// the base series; Ｘ lacks 09:35 to 09:45 of the last day and Ｙ its 09:50), so that the
// bar offset 0 is the last day's 15:00 bar: each step of the test chain in its order, the
// named moments with and without their suffixes, the clock-time forms by term name and
// series, tcurrentday's reset, and random argument texts.

#include "formula/terms/term_arguments.h"

#include "support/indicator_series.h"
#include "support/minute_series.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;
using Numbers = std::vector<double>;

// Times are fractions of a day added to the date, so with day 0 this gives a bare time of day:
// at(0, 14, 0) is 14 / 24.
constexpr platform::DateTime at(platform::DateTime day, int hour, int minute, int second = 0)
{
    return day + (hour * 3600 + minute * 60 + second) / 86400.0;
}

class MinuteArgumentsTest : public ::testing::Test {
protected:
    MinuteArgumentsTest()
    {
        for (MinuteSeries series : {MinuteSeries::base, MinuteSeries::x, MinuteSeries::y}) {
            for (int day = 1; day <= 3; ++day) {
                fixture.session(series, day, 9, 0, 15, 0, [day](int k) { return 100 * day + k; });
            }
        }
        // A volume of -1 marks a slot as not traded. The slot stays in the grid, but counts of
        // bars pass over it.
        for (int minute : {35, 40, 45}) {
            fixture.bar(MinuteSeries::x, 3, 9, minute).volume = -1;
        }
        fixture.bar(MinuteSeries::y, 3, 9, 50).volume = -1;
        for (MinuteSeries series : {MinuteSeries::base, MinuteSeries::x, MinuteSeries::y}) {
            fixture.build(series);
        }
        // Eight trading days ending on the last minute day, for tcurrentday.
        std::vector<float> closes(8, 500);
        // The daily tables and the display day live in the store namespace, outside this object,
        // which is why the destructor resets the price tables for the next test.
        tests::loaddaily(tests::dated(tests::closebars(closes), fixture.day(3) - 9));
        store::minutedisplayday = 3;
    }
    ~MinuteArgumentsTest() override { store::resetpricetables(); }

    // The numbers the minute resolver gives for the term at the bar offset, or nothing when
    // the term fails.
    std::optional<Numbers> minute(std::string_view term)
    {
        // The name before the parenthesis decides how the arguments are read, so it goes to
        // formulaargsminute apart from the text that argumenttexts splits.
        std::size_t paren = term.find('(');
        ArgumentList list = formulaargsminute(term.substr(0, paren), argumenttexts(term, paren));
        // The scope works on barOffset itself, not on a copy: tcurrentday changes it, and the
        // tests read it back afterwards.
        ArgumentScope scope{context, barOffset};
        TermArguments out;
        if (!list.resolve(scope, out)) {
            return std::nullopt;
        }
        // Only the first count entries of values belong to the term.
        return Numbers(out.values.begin(), out.values.begin() + out.count);
    }

    struct Case {
        const char* term;
        std::optional<Numbers> expected;  // nothing: the term fails
    };
    void check(std::initializer_list<Case> cases, std::int32_t offset = 0)
    {
        for (const Case& c : cases) {
            // Set again for each case, since a term before it may have moved the offset.
            barOffset = offset;
            EXPECT_EQ(minute(c.term), c.expected) << c.term;
        }
    }

    testing::MinuteSeriesFixture fixture;
    EvaluationContext context;
    std::int32_t barOffset = 0;
    // Must stay declared after fixture, which it calls while the members are being initialized. It
    // runs before the constructor body writes any session, so it can rest only on the slot grid
    // and not on traded bars.
    const std::int32_t at10 = fixture.offset(3, 10, 0);
};

TEST_F(MinuteArgumentsTest, NumbersStayAndOtherTextsAreZero)
{
    // An empty list still yields one argument, 0. Ten arguments are the most a term takes; an
    // eleventh, or a missing closing parenthesis, fails the whole term instead of giving zeros.
    check({
        {"分足終値(-3,5,1.5)", Numbers{-3, 5, 1.5}},
        {"分足終値()", Numbers{0}},
        {"分足終値(abc,2024/01/05,2024/01/05 10:00)", Numbers{0, 0, 0}},
        {"分足終値(1,2,3,4,5,6,7,8,9,10)", Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"分足終値(1,2,3,4,5,6,7,8,9,10,11)", std::nullopt},
        {"分足終値(", std::nullopt},
    });
}

// A list of numbers alone is worked out once, as the term is prepared: what it gives is
// what resolving the list gives, at any offset; a list with a named word, or one that
// fails, gives nothing to keep.
TEST_F(MinuteArgumentsTest, ANumberListIsWorkedOutOnceAsResolvingGivesIt)
{
    // A clock time can be kept in a time window term, where it is minutes after nine whatever the
    // offset, but not in 分足終値, where 9:30 is a distance from the starting bar.
    const struct {
        const char* term;
        bool kept;
    } cases[] = {
        {"分足終値(-3,5,1.5)", true},
        {"分足終値()", true},
        {"分足終値(abc,40000,-2.5,0.5)", true},
        {"分足時刻高値(9:30:30,25:30,0)", true},
        {"分足終値(1,2,3,4,5,6,7,8,9,10)", true},
        {"分足終値(9:30,1)", false},
        {"分足終値(buyselltime,1)", false},
        {"分足終値(1,2,3,4,5,6,7,8,9,10,11)", false},
        {"分足終値(", false},
    };
    for (const auto& c : cases) {
        const std::string_view term = c.term;
        const std::size_t paren = term.find('(');
        const ArgumentList list = formulaargsminute(term.substr(0, paren), argumenttexts(term, paren));
        const std::optional<TermArguments> kept = list.numbers();
        ASSERT_EQ(kept.has_value(), c.kept) << c.term;
        if (!kept) {
            continue;
        }
        // Two offsets far apart would expose a kept list that in fact depends on the starting bar.
        for (const std::int32_t offset : {0, at10}) {
            barOffset = offset;
            ArgumentScope scope{context, barOffset};
            TermArguments resolved;
            ASSERT_TRUE(list.resolve(scope, resolved)) << c.term;
            EXPECT_EQ(kept->count, resolved.count) << c.term;
            EXPECT_EQ(kept->values, resolved.values) << c.term;
            EXPECT_EQ(kept->texts, resolved.texts) << c.term;
            EXPECT_EQ(kept->wholes, resolved.wholes) << c.term;
            EXPECT_EQ(kept->wholeknown, resolved.wholeknown) << c.term;
        }
    }
}

TEST_F(MinuteArgumentsTest, ClockTimesInTimeWindowTermsAreMinutesAfterNine)
{
    // 10:30 is 90 minutes after 9:00. Early hours belong to the following night, so 1:30 equals
    // 25:30: 16.5 * 60 = 990, while 8:00 stays before nine at -60. Seconds become a fraction
    // rounded to two decimals: 20 s gives 30.33.
    check({
        {"分足時刻高値(9:00,10:30,0)", Numbers{0, 90, 0}},
        {"分足時刻高値(25:30,1:30,8:00,15:00)", Numbers{990, 990, -60, 360}},
        {"分足時刻高値(9:30:30,9:30:20,9:30:10,33:00)", Numbers{30.5, 30.33, 30.17, 1440}},
        // 48:00 is no clock time even less 24 hours: on through the chain to 0.
        {"分足時刻高値(48:00,9:61)", Numbers{0, 0}},
        // Elsewhere an hour of 24 or more is no clock time.
        {"分足終値(25:30)", Numbers{0}},
    });
}

// The series follows from the term's name. Between 9:30 and 10:00 the base series has 6 steps; Ｘ
// lacks three of those bars and gives -3, Ｙ lacks one and gives -5. 分足ＡＤＸ ends in the same letter
// as the Ｘ terms but still counts base bars.
TEST_F(MinuteArgumentsTest, PlainClockTimesAreBarOffsetsOfTheTermsSeries)
{
    // A time between bars takes the bar before it, so 9:32 equals 9:30. A fourth field of 5 goes
    // five bars further back, -6 - 5 = -11; fields 0 and 5 give the same distance as a positive
    // number, 11. Ten fields that form no time give 0, but eleven fail the term.
    check(
        {
            {"分足終値(9:30,9:32,9:30:00)", Numbers{-6, -6, -6}},
            {"分足終値(10:00,10:30)", Numbers{0, 0}},  // not before the starting bar
            {"分足終値(9:30:00:5,9:30:00:0:5,9:30:00:x)", Numbers{-11, 11, 0}},
            {"分足終値(9:30:00:1:2:3,1:2:3:4:5:6:7:8:9:10)", Numbers{0, 0}},
            {"分足終値(1:2:3:4:5:6:7:8:9:10:11)", std::nullopt},
            {"分足特殊文字値(9:30)", Numbers{-6}},
            {"分足終値Ｘ(9:30)", Numbers{-3}},
            {"分足終値Ｙ(9:30)", Numbers{-5}},
            {"分足ＡＤＸ(9:30)", Numbers{-6}},
            {"(9:30)", Numbers{-6}},
        },
        at10);
}

TEST_F(MinuteArgumentsTest, OpenPositionTime)
{
    // Date and time of day are held apart as floats. 14:00 is 12 bars before 15:00, and a suffix
    // shifts that result: -2 gives -14 and +1 gives -11. A malformed suffix fails the term.
    context.inputs.buyselldate = static_cast<float>(fixture.day(3));
    context.inputs.buyselltimeofday = static_cast<float>(at(0, 14, 0));
    check({
        {"分足終値(buyselltime,buyselltime-2,buyselltime+1)", Numbers{-12, -14, -11}},
        {"分足終値Ｘ(buyselltime,buyselltimex,buyselltimey-1)", Numbers{-12, -12, -13}},
        {"分足終値(buyselltime-x)", std::nullopt},
        {"分足終値(buyselltimez)", std::nullopt},
    });
    // Half a minute past 14:00 still belongs to the 14:00 bar.
    context.inputs.buyselltimeofday = static_cast<float>(at(0, 14, 0, 30));
    check({{"分足終値(buyselltime)", Numbers{-12}}});
    context.inputs.buyselltimeofday = static_cast<float>(at(0, 15, 0));
    check({{"分足終値(buyselltime)", Numbers{0}}});  // at the starting bar: nothing
    // The suffix applies even when no bar is found: 0 - 3 = -3.
    context.inputs.buyselltimeofday = 0;             // 00:00:00 is no time
    check({{"分足終値(buyselltime-3)", Numbers{-3}}});
}

TEST_F(MinuteArgumentsTest, AnalysisTimesAndIntervals)
{
    AnalysisResultList& first = context.inputs.analysisresultlists[0];
    first.latestresult[0] = at(fixture.day(3), 14, 0);
    first.resulttimes = {at(fixture.day(3), 14, 0), at(fixture.day(3), 13, 0), at(fixture.day(3), 12, 0)};
    first.resultcount = 3;
    // Only latestresult is filled here, and that is enough for the plain form of the word, which
    // does not need resulttimes or resultcount.
    context.inputs.analysisresultlists[9].latestresult[0] = at(fixture.day(3), 12, 0);
    // The sixth result differs from the five before it, so only a correct pick gives 48 bars, the
    // distance from 15:00 back to 11:00.
    AnalysisResultList& secondx = context.inputs.analysisresultlistsx[1];
    secondx.resulttimes.assign(6, at(fixture.day(3), 14, 0));
    secondx.resulttimes[5] = at(fixture.day(3), 11, 0);
    secondx.resultcount = 6;
    // In a shift from -100 to -999 the tens digit picks the result, counted from 0, and the
    // hundreds digit times the ones digit is the extra bars. So -312 takes 13:00, 24 bars back,
    // and adds 3 * 2 for -30; -150 takes the sixth result with no extra. The interval words give
    // the same distance with the sign turned.
    check({
        {"分足終値(dailyanalysistime1,dailyanalysisinterval1)", Numbers{-12, 12}},
        {"分足終値(dailyanalysistime1-5,dailyanalysisinterval1-5)", Numbers{-17, 17}},
        {"分足終値(dailyanalysistime3,dailyanalysisinterval3)", Numbers{0, 0}},
        // -100: the latest result; -312: the second, 2 x 3 bars further; -999: the tenth
        // (none), 9 x 9 bars back from nothing; -99 an ordinary shift; -1000 nothing.
        {"分足終値(dailyanalysistime1-100,dailyanalysistime1-312)", Numbers{-12, -30}},
        {"分足終値(dailyanalysistime1-999,dailyanalysisinterval1-999)", Numbers{-81, 81}},
        {"分足終値(dailyanalysistime1-99,dailyanalysistime1-1000)", Numbers{-111, 0}},
        {"分足終値(dailyanalysistime10,dailyanalysistime10-5,dailyanalysisinterval10)", Numbers{-36, -41, 36}},
        {"分足終値(dailyanalysisintervalx2-150,dailyanalysistimex1,dailyanalysistimey1)", Numbers{48, 0, 0}},
        {"分足終値(dailyanalysistime1x)", std::nullopt},
        {"分足終値(dailyanalysisintervaly4-)", std::nullopt},
        {"分足終値(dailyanalysistime0,dailyanalysistime)", Numbers{0, 0}},
    });
}

TEST_F(MinuteArgumentsTest, MpointTimesAndValues)
{
    context.mpoint.minute.m1.time = at(fixture.day(3), 14, 0);
    context.mpoint.minutex.m2.time = at(fixture.day(3), 13, 0);
    context.mpoint.minutey.breaktime = at(fixture.day(3), 14, 30);
    // The value words turn the sign after the shift is applied: -150 gives -(-12 - 150) = 162 and
    // +1 gives -(-24 + 1) = 23. Three-digit shifts have no special reading here, unlike in the
    // analysis words.
    check({
        {"分足終値(dailypmpoint1time,dailypmpoint1value,dailypmpoint1time-3)", Numbers{-12, 12, -15}},
        {"分足終値(dailypmpoint1value-150,dailypmpointbtime,dailypmpoint2value)", Numbers{162, 0, 0}},
        {"分足終値(dailypmpointx2time,dailypmpointx2value+1,dailypmpointybtime)", Numbers{-24, 23, -6}},
        {"分足終値(dailypmpoint1timex)", std::nullopt},
        {"分足終値(dailypmpointq1time,dailypmpoint1)", Numbers{0, 0}},
    });
}

TEST_F(MinuteArgumentsTest, CurrentDayResetsTheOffsetForLaterArguments)
{
    // From 10:00 the first 9:30 is 6 bars back. After tcurrentday the start is 15:00, so the same
    // text gives -66. The -1 suffix changes only that argument's value, and the offset left to the
    // caller is 0.
    barOffset = at10;
    EXPECT_EQ(minute("分足終値(9:30,tcurrentday,9:30,tcurrentday-1)"), (Numbers{-6, 0, -66, -1}));
    EXPECT_EQ(barOffset, 0);
    barOffset = at10;
    EXPECT_EQ(minute("分足終値(tcurrentdayabc)"), std::nullopt);
}

// The last day traded from 09:00 to 10:00 only, or on into the night until 01:00.
class EconomicWordsTest : public MinuteArgumentsTest {
protected:
    void setlastday(int hour, int minute)
    {
        // The whole day must be blanked before the shorter session is written; otherwise bars of
        // the longer session from the constructor would remain after the new end.
        fixture.session(MinuteSeries::base, 3, 9, 0, 8, 55, [](int) { return 0; }, -1);
        fixture.session(MinuteSeries::base, 3, 9, 0, hour, minute, [](int k) { return 300 + k; });
        fixture.build();
    }
    void calendar(std::initializer_list<const char*> times, std::initializer_list<const char*> levels)
    {
        // Entries are copied to the front of the arrays, and slots beyond the lists keep what they
        // held.
        EconomicCalendar& entries = context.inputs.economiccalendar;
        std::copy(times.begin(), times.end(), entries.econtimes.begin());
        std::copy(levels.begin(), levels.end(), entries.econlevels.begin());
    }
};

TEST_F(EconomicWordsTest, SlotsInTimeWindowAndSpecialValueTerms)
{
    // Slots are numbered from 1, and these terms take minutes after nine: 21:30 gives 750 and
    // 02:00 of the next morning 1020. After economicindextimelevel come the level and then the
    // rank within it, so 21 is the first level 2 entry, 10:00. An empty, malformed or missing
    // entry gives -120.
    calendar({"9:30", "10:00", "21:30", "02:00", "", "10:7x"}, {"1", "2", "1", "2"});
    check({
        {"分足時刻高値(economicindextime1,economicindextime3,economicindextime4)", Numbers{30, 750, 1020}},
        {"分足時刻高値(economicindextime5,economicindextime6,economicindextime3x)", Numbers{-120, -120, -120}},
        {"分足時刻高値(economicindextime10,economicindextime0,economicindextime)", Numbers{-120, -120, -120}},
        {"分足時刻高値(economicindextimelevel21,economicindextimelevel22,economicindextimelevel23)",
         Numbers{60, 1020, -120}},
        {"分足特殊文字値(economicindextime3,economicindextimelevel22-1)", Numbers{750, -120}},
    });
    // Level 2 has two entries, so ranks 3 and 9 find none and fall to the ninth slot, although
    // calendar() gave that slot no level: 23:00 is 14 * 60 = 840.
    context.inputs.economiccalendar.econtimes[8] = "23:00";
    check({{"分足時刻高値(economicindextimelevel23,economicindextimelevel29)", Numbers{840, 840}}});
}

TEST_F(EconomicWordsTest, OffsetsFromTheLatestBar)
{
    setlastday(10, 0);
    // The distance is whole bars cut toward zero: 9:33 is 27 minutes before 10:00, and -27 / 5
    // gives -5. A clock time argument would instead take the 9:30 bar. Times after the latest bar
    // and unreadable ones give 0.
    calendar({"9:33", "10:02", "9:30", "", "9:5x"}, {"1", "1", "2"});
    check({
        {"分足終値(economicindextime1,economicindextime2,economicindextime3)", Numbers{-5, 0, -6}},
        {"分足終値(economicindextime4,economicindextime5,economicindextime1x)", Numbers{0, 0, 0}},
        {"分足終値(economicindextimelevel21,economicindextimelevel22)", Numbers{-6, 0}},
    });
}

TEST_F(EconomicWordsTest, AfterMidnightTheBarsClockRunsOn)
{
    setlastday(1, 0);
    // The 01:00 bar counts as 25:00, which puts 22:30 2.5 hours, or 30 bars, behind it and 0:30 6
    // bars behind. 1:30 is still ahead and gives 0.
    calendar({"22:30", "0:30", "1:30"}, {});
    check({
        {"分足終値(economicindextime1,economicindextime2,economicindextime3)", Numbers{-30, -6, 0}},
        {"分足終値(0:30,23:30,1:30)", Numbers{-6, -18, 0}},
    });
}

TEST_F(EconomicWordsTest, WithoutBarsThePresentTimeCounts)
{
    store::resetminutetables();
    calendar({"9:30"}, {});
    check({{"分足終値(economicindextime1)", Numbers{(570 - 1200) / 5}}});  // the clock stands at 20:00
}

// Nine days of bars for most searches, three for the base series' indexed form: with
// 2-hour bars traded round the clock, twelve bars a day.
TEST(MinuteArgumentWidths, SearchesStopAtTheirWidth)
{
    testing::MinuteSeriesFixture fixture(12, 120);
    for (int day = 1; day <= 12; ++day) {
        for (MinuteSeries series : {MinuteSeries::base, MinuteSeries::x}) {
            fixture.session(series, day, 9, 0, 7, 0, [](int k) { return 100 + k; });
        }
    }
    fixture.build();
    fixture.build(MinuteSeries::x);
    EvaluationContext context;
    auto resolve = [&](std::string_view term) {
        std::size_t paren = term.find('(');
        ArgumentList list = formulaargsminute(term.substr(0, paren), argumenttexts(term, paren));
        std::int32_t barOffset = 0;
        ArgumentScope scope{context, barOffset};
        TermArguments out;
        return list.resolve(scope, out) ? std::optional<double>(out.values[0]) : std::nullopt;
    };
    for (int daysback : {2, 4, 8, 10}) {
        SCOPED_TRACE(daysback);
        platform::DateTime time = at(fixture.day(12 - daysback), 9, 0);
        // 07:00 is 11 two-hour steps after 09:00, and each day back adds 12, so two days back is
        // -35.
        double bars = -12.0 * daysback - 11;  // back from 07:00 of the last day
        AnalysisResultList& list = context.inputs.analysisresultlists[0];
        list.latestresult[0] = time;
        list.resulttimes = {time};
        list.resultcount = 1;
        context.inputs.analysisresultlistsx[0] = list;
        context.inputs.buyselldate = static_cast<float>(fixture.day(12 - daysback));
        context.inputs.buyselltimeofday = static_cast<float>(at(0, 9, 0));
        context.mpoint.minute.m1.time = time;
        // Nine days are 108 bars: eight days back needs 107 and is found, ten needs 131 and is
        // not.
        bool innine = daysback < 9;
        EXPECT_EQ(resolve("分足終値(dailyanalysistime1)"), innine ? bars : 0);
        EXPECT_EQ(resolve("分足終値(buyselltimex)"), innine ? bars : 0);
        EXPECT_EQ(resolve("分足終値(dailypmpoint1time)"), innine ? bars : 0);
        EXPECT_EQ(resolve("分足終値(dailyanalysistimex1-100)"), innine ? bars : 0);
        // The base series' indexed form reaches three days, 36 bars, so 35 is found and four days,
        // 59 bars, is not. The extra 1 * 1 bar is taken off either way, which leaves -1 on a miss.
        EXPECT_EQ(resolve("分足終値(dailyanalysistime1-101)"), daysback < 3 ? bars - 1 : -1);
    }
}

TEST_F(MinuteArgumentsTest, RandomArgumentTextsResolveOrFailCleanly)
{
    // The pieces include lone bytes of a multibyte character, which can leave a term with invalid
    // UTF-8, and 1e39, which is beyond the range of a float and would turn infinite if narrowed.
    const char* pieces[] = {
        "0", "-1", "2.5", "1e39", ",", ":", " ", "x", "-", "+", ".", "9", "30", "25", "10", "(", ")",
        "buyselltime", "buyselltimex", "economicindextime", "economicindextimelevel2", "dailyanalysistime",
        "dailyanalysisintervaly", "dailypmpoint", "dailypmpointx1", "time", "value", "tcurrentday", "-100",
        "-999", "-312", "\xE7", "\x80", "終",
    };
    const char* names[] = {"分足終値", "分足時刻高値", "分足特殊文字値", "分足終値Ｘ", "分足ＡＤＸ", "分足終値Ｙ", ""};
    context.inputs.buyselldate = static_cast<float>(fixture.day(2));
    context.inputs.buyselltimeofday = 0.5F;
    context.inputs.analysisresultlists[0].resulttimes = {at(fixture.day(1), 10, 0)};
    context.inputs.analysisresultlists[0].resultcount = 40;  // more than it holds
    context.inputs.economiccalendar.econtimes = {"9:30", "25:00", "x", "", "0:00", "23:59:59", "1", "9:", ":"};
    context.inputs.economiccalendar.econlevels = {"2", "2", "2", "2", "2", "2", "2", "2", "2"};
    context.mpoint.minute.m3.time = at(fixture.day(2), 11, 0);
    // The variable sets the number of rounds. Text that is not a number reads as 0, and the loop
    // then tests nothing.
    const char* setting = std::getenv("QARN_FORMULA_RANDOM_CASES");
    long cases = setting ? std::atol(setting) : 20000;
    // The fixed seed repeats the same terms on each run, so a failing term can be reproduced.
    std::mt19937 random(20261230);
    for (long i = 0; i < cases; ++i) {
        std::string term = names[random() % std::size(names)];
        term += "(";
        for (int n = static_cast<int>(random() % 16); n > 0; --n) {
            term += pieces[random() % std::size(pieces)];
        }
        term += ")";
        // Offsets run from -1500 to 499, which covers starting points both before the first bar
        // and past the newest.
        barOffset = static_cast<std::int32_t>(random() % 2000) - 1500;
        auto numbers = minute(term);
        // Failing is an accepted outcome for a random term; a term that resolves must give finite
        // numbers.
        if (numbers) {
            for (double value : *numbers) {
                ASSERT_TRUE(std::isfinite(value)) << term;
            }
        }
    }
}

}  // namespace
}  // namespace qarn::formula
