// The clock words under the system clock and under the replay clock, across midnight and
// 06:00: the time of day adds a day for hours 0 to 5, the seconds count hours 0 to 6 as 24
// to 30, the current date goes back a day for hours 0 to 5.

#include "formula/prepare.h"
#include "platform/clock.h"
#include "platform/dates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qarn::formula {
namespace {

using platform::dateSerial;
using platform::timeSerial;

// The text is prepared anew on each call, so a formula evaluated twice shares nothing but the
// context. Failure is not reported here: a caller that cares reads context.ok afterwards.
double evaluate(const std::string& text, EvaluationContext& context)
{
    PreparedFormula formula = prepareformula(text, context);
    std::int32_t barOffset = 0;
    return evaluateprepared(formula, barOffset, context);
}

struct ClockCase {
    const char* name;
    // A serial date in days whose fraction is the time of day, so 03:00 adds 0.125.
    double moment;
    const char* formula;
    double expected;
};

// The three moments straddle the two limits: at 03:00 all the rules apply, at 06:00 the date no
// longer goes back, and at 06:30 only the seconds still count on.
const double night = dateSerial(2024, 1, 10) + timeSerial(3, 0, 0);
const double morning = dateSerial(2024, 1, 10) + timeSerial(6, 30, 0);
const double six = dateSerial(2024, 1, 10) + timeSerial(6, 0, 0);

// At 03:00 the time is 1 + 3/24 = 1.125 and the seconds are (24 + 3) * 3600 = 97200. At 06:30 the
// seconds are 30 * 3600 + 1800 = 109800, while the time stays below one.
const ClockCase systemclockcases[] = {
    {"timeAfterMidnightAddsADay", night, "分足現在時刻(0)", 1.125},
    {"secondsAfterMidnightCountOn", night, "分足現在時刻秒(0)", 97200},
    {"dateAfterMidnightIsTheDayBefore", night, "分足現在日付(0)", dateSerial(2024, 1, 9)},
    {"dateTimeIsTheMoment", night, "分足現在日時(0)", night},
    {"halfPastSixAddsNoDay", morning, "分足現在時刻", timeSerial(6, 30, 0)},
    {"butItsSecondsCountHourSixAs30", morning, "分足現在時刻秒(0)", 109800},
    {"dateAtSixIsTheDayItself", six, "分足現在日付(0)", dateSerial(2024, 1, 10)},
    {"emptyArgumentListIsAccepted", night, "分足現在時刻()", 1.125},
};

TEST(MinuteClockWords, ReadTheSystemClock)
{
    for (const ClockCase& c : systemclockcases) {
        SCOPED_TRACE(c.name);
        platform::FixedClock clock(c.moment);
        EvaluationContext context;
        EXPECT_NEAR(evaluate(c.formula, context), c.expected, 1e-9);
        EXPECT_TRUE(context.ok);
    }
}

TEST(MinuteClockWords, ReadTheReplayedSlotWhileAReplayRuns)
{
    platform::FixedClock clock(morning);
    EvaluationContext context;
    context.inputs.replayclockon = true;
    context.inputs.replayclock = dateSerial(2024, 1, 11) + timeSerial(1, 0, 0);
    // The time of day is handed over with its extra day already added; the seconds expected from
    // it are (24 + 1) * 3600 = 90000, against 109800 by the system clock.
    context.inputs.replaytimeofday = 1 + timeSerial(1, 0, 0);
    EXPECT_DOUBLE_EQ(evaluate("分足現在日時(0)", context), context.inputs.replayclock);
    EXPECT_DOUBLE_EQ(evaluate("分足現在日付(0)", context), dateSerial(2024, 1, 10));
    EXPECT_DOUBLE_EQ(evaluate("分足現在時刻(0)", context), 1 + timeSerial(1, 0, 0));
    EXPECT_DOUBLE_EQ(evaluate("分足現在時刻秒(0)", context), 90000);
    // The replay values stay set, so the flag alone decides which clock is read.
    context.inputs.replayclockon = false;
    EXPECT_DOUBLE_EQ(evaluate("分足現在日時(0)", context), morning);
}

TEST(MinuteClockWords, ReadTheClockOncePerEvaluation)
{
    double moment = night;
    // Each reading moves the clock on by one second, so the difference below is 0 only if both
    // words share one reading.
    platform::setClock([&moment] { return moment += 1.0 / 86400; });
    EvaluationContext context;
    EXPECT_EQ(evaluate("分足現在日時(0)-分足現在日時(0)", context), 0);
    const double first = evaluate("分足現在日時(0)", context);
    EXPECT_GT(evaluate("分足現在日時(0)", context), first);  // a new evaluation reads anew
    // The installed clock holds a reference to the local moment and must be replaced before the
    // test returns.
    platform::setClock({});
}

}  // namespace
}  // namespace qarn::formula
