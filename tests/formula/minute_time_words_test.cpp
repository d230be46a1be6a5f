/*
 * Checks formulas that count back from a bar or a day to give clock times, spans, true ranges and
 * range ratios, and the lookup from a date-time to a row of the minute table. The formula tests
 * trade a few bars, call build() to pack them and then evaluate through a context. The lookup
 * tests skip that step and edit the times in the global table directly. There the plain walk,
 * minutebarposition, is checked against fixed rows first and then serves as the reference for the
 * prepared lookup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "formula/minute/minute_bar_position.h"
#include "formula/minute/minute_time_words.h"
#include "minute_test_series.h"
#include "support/indicator_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;
using tests::pricebar;

// Date-times count in days, so clock times are fractions of 1 and most are compared with a
// tolerance.
constexpr double day = 1.0;
constexpr double hour = day / 24;
constexpr double minute = hour / 60;

class MinuteTimeWordsTest : public ::testing::Test {
protected:
    testing::MinuteSeriesFixture minutes;
    EvaluationContext context;
};

TEST_F(MinuteTimeWordsTest, StretchesAcrossTheMiddayBreak)
{
    const auto price = [](int) { return 100; };
    minutes.session(MinuteSeries::base, 3, 9, 0, 11, 25, price);
    minutes.session(MinuteSeries::base, 3, 12, 30, 13, 0, price);
    // The two stretches pack to 30 + 7 = 37 bars with none for the break, so counting back steps
    // from 12:30 straight to 11:25.
    minutes.build();
    // Sixty minutes are 12 bars back from 13:00: the 11:00 bar, two hours of clock time,
    // one of them the break.
    EXPECT_NEAR(*validtimeminute(context, 60, -999), 11 * hour, 1e-9);
    EXPECT_NEAR(*validspanminute(context, 60, -999), 2 * hour, 1e-9);
    EXPECT_NEAR(*invalidspanminute(context, 60, -999), 1 * hour, 1e-9);
    // A fraction of a bar counts as a bar, and the sign does not count.
    EXPECT_NEAR(*validtimeminute(context, 7, -999), 12 * hour + 50 * minute, 1e-9);
    EXPECT_NEAR(*validtimeminute(context, -10, -999), 12 * hour + 50 * minute, 1e-9);
    EXPECT_EQ(*invalidspanminute(context, 25, -999), 0);
    // No more bars than the count: the default.
    EXPECT_EQ(*validspanminute(context, 5 * 37, -999), -999);
    // 36 bars back from the 37th is the first bar, the furthest count that has an answer.
    EXPECT_NE(*validspanminute(context, 5 * 36, -999), -999);
    // INT32_MIN has no positive counterpart in 32 bits, so its sign cannot be dropped; the result
    // is no value, not the default.
    EXPECT_FALSE(validtimeminute(context, INT32_MIN, -999));
}

TEST_F(MinuteTimeWordsTest, NightBarsCountAfterTheEvening)
{
    // The night after day 3: 23:50 to 02:10.
    minutes.session(MinuteSeries::base, 3, 23, 50, 2, 10, [](int) { return 100; });
    minutes.build();
    // The latest bar, 02:10, reads as one day plus 2:10, so the span back to 23:50 comes out as
    // 26:10 - 23:50 = 2:20 and not negative.
    EXPECT_NEAR(*validtimeminute(context, 0, -999), 1 + 2 * hour + 10 * minute, 1e-9);
    EXPECT_EQ(*validspanminute(context, 0, -999), 0);
    // 130 minutes back: the 00:00 bar reads 0; 140 minutes: 23:50 of the evening.
    EXPECT_EQ(*validtimeminute(context, 130, -999), 0);
    EXPECT_NEAR(*validtimeminute(context, 140, -999), 23 * hour + 50 * minute, 1e-9);
    EXPECT_NEAR(*validspanminute(context, 140, -999), 2 * hour + 20 * minute, 1e-9);
    EXPECT_EQ(*invalidspanminute(context, 140, -999), 0);
}

TEST_F(MinuteTimeWordsTest, AverageTrueRange)
{
    // The first bar only supplies a previous close: the second bar's own range is 5, but its low
    // of 100 lies 10 below that close of 110.
    minutes.bars(MinuteSeries::base, 3, 9, 0,
                 {{110, 110, 110, 110}, {102, 105, 100, 102}, {102, 105, 100, 102}, {102, 105, 100, 102}});
    minutes.build();
    // True ranges 10 (against the close of 110), 5 and 5.
    EXPECT_FLOAT_EQ(*averagetruerangeminute(context, 3, 0, -999), 20.0f / 3);
    // Four true ranges would need a fifth bar for the oldest one's previous close.
    EXPECT_EQ(*averagetruerangeminute(context, 4, 0, -999), -999.0f);
    EXPECT_EQ(*averagetruerangeminute(context, 0, 0, -999), -999.0f);
    // The offset below ends the window at 09:10, because the 09:15 bar keeps its range of 5. An
    // average of 0 gives the default.
    minutes.closes(MinuteSeries::base, 3, 9, 0, {100, 100, 100});
    minutes.build();
    EXPECT_EQ(*averagetruerangeminute(context, 2, minutes.offset(3, 9, 10), -999), -999.0f);  // flat
}

TEST_F(MinuteTimeWordsTest, RangeRatioOverTheDaysBeforeTheNewest)
{
    // Of the five days before the newest, the first, second and fifth hold the price 1000 between
    // low and high, ends included: 3 / 5 is 60 percent. Of the last three only the fifth does,
    // 33.33 percent. The newest day, 10 to 2000, would raise these shares if it were counted.
    std::vector<store::dailybar> days = {pricebar(1010, 990, 1000), pricebar(1005, 1000, 1000),
                                         pricebar(999, 980, 990),   pricebar(1020, 1001, 1010),
                                         pricebar(1000, 995, 998),  pricebar(2000, 10, 1000)};
    tests::loaddaily(tests::dated(days));
    minutes.closes(MinuteSeries::base, 3, 9, 0, {999, 1000});
    minutes.build();
    EXPECT_EQ(*rangeratiominute(context, 5, 0, 0, -999), 60.0f);
    EXPECT_EQ(*rangeratiominute(context, 5, 0, 15, -999), 20.0f);
    EXPECT_EQ(*rangeratiominute(context, 3, 0, 0, -999), 33.33f);
    EXPECT_EQ(*rangeratiominute(context, 6, 0, 0, -999), -999.0f);  // history too short
    EXPECT_EQ(*rangeratiominute(context, 0, 0, 0, -999), -999.0f);
    days[0] = tests::emptybar();
    tests::loaddaily(tests::dated(days));
    EXPECT_EQ(*rangeratiominute(context, 5, 0, 0, -999), -999.0f);
    // Four days stop short of the emptied oldest one, and two of them hold 1000.
    EXPECT_EQ(*rangeratiominute(context, 4, 0, 0, -999), 50.0f);
}

class MinuteBarPositionTest : public ::testing::Test {
protected:
    static std::int32_t position(platform::DateTime datetime) { return minutebarposition(datetime); }
    platform::DateTime time(std::int32_t row) const { return store::minutebars[row].datetime; }

    testing::MinuteSeriesFixture minutes;
    // Initialised from the fixture, so it must stay declared after it.
    std::int32_t rows = minutes.endslot();
};

TEST_F(MinuteBarPositionTest, RowsOfTheShownDays)
{
    // Half a slot: a time between two rows belongs to the later one, so past the last row there is
    // nothing to find.
    const double half = 2.5 * minute;
    EXPECT_EQ(position(time(rows)), rows);
    EXPECT_EQ(position(time(rows) - half), rows);
    EXPECT_EQ(position(time(rows) + half), -999);
    EXPECT_EQ(position(time(100)), 100);
    EXPECT_EQ(position(time(100) + half), 101);
    // The first shown row holds its own bar; nothing lies before it.
    EXPECT_EQ(position(time(1)), 1);
    EXPECT_EQ(position(time(1) - half), -999);
    // Beside a row without a bar only an exact time finds a row.
    store::minutebars[50].datetime = 0;
    // This time would fall to row 50, which has no time to compare with.
    EXPECT_EQ(position(time(49) + half), -999);
    EXPECT_EQ(position(time(51) - half), -999);
    EXPECT_EQ(position(time(51)), 51);
}

TEST_F(MinuteBarPositionTest, ShownDaysDecideTheScan)
{
    // With 288 slots a day and 864 rows, the newest day starts at row 577; the row before it is
    // loaded but not shown.
    const std::int32_t firstshown = rows - minutes.perday() + 1;
    settings::DaytimeFileViewcount = 1;
    EXPECT_EQ(position(time(firstshown)), firstshown);
    EXPECT_EQ(position(time(firstshown - 1)), -999);
    settings::DaytimeFileViewcount = 0;
    EXPECT_EQ(position(time(rows)), -999);
    // Four days would start before row 1, and then even the newest row is not found.
    settings::DaytimeFileViewcount = 4;  // more than loaded
    EXPECT_EQ(position(time(rows)), -999);
}

// The prepared lookup answers as the walk: over rising times by its search, over times
// that do not rise by the walk itself. Each case adds its change to those before it.
TEST_F(MinuteBarPositionTest, PreparedLookupAnswersAsTheWalk)
{
    // Taken before the first change, so later cases still ask for times whose rows have been
    // cleared, doubled or swapped.
    std::vector<platform::DateTime> times;
    for (std::int32_t row = 1; row <= rows; ++row) {
        times.push_back(time(row));
    }
    const auto settime = [](std::int32_t row, platform::DateTime at) { store::minutebars[row].datetime = at; };
    const std::int32_t perday = minutes.perday();
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"rising", [] {}},
        {"oldest day without times",
         [&] {
             for (std::int32_t row = 1; row <= perday; ++row) {
                 settime(row, 0);
             }
         }},
        {"a row without a time inside", [&] { settime(rows - 30, 0); }},
        {"one time twice", [&] { settime(rows - 40, time(rows - 41)); }},
        {"times out of order",
         [&] {
             const platform::DateTime kept = time(rows - 50);
             settime(rows - 50, time(rows - 51));
             settime(rows - 51, kept);
         }},
        {"one day shown", [] { settings::DaytimeFileViewcount = 1; }},
        {"more days shown than loaded", [] { settings::DaytimeFileViewcount = 4; }},
    };
    const double half = 2.5 * minute;
    for (const auto& row : cases) {
        row.change();
        // Made anew after each change, so that it answers for the same table and settings the walk
        // reads.
        const minutebarpositions prepared;
        for (const platform::DateTime at : times) {
            for (const platform::DateTime asked : {at - half, at, at + half}) {
                EXPECT_EQ(prepared(asked), position(asked)) << row.name << " " << asked;
            }
        }
        // 0 is also the time held by the cleared rows, so both lookups must treat it alike.
        EXPECT_EQ(prepared(0), position(0)) << row.name;
    }
}

}  // namespace
}  // namespace qarn::formula
