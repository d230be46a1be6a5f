/*
 * Checks how untraded bars are squeezed out of a minute series and how a slot offset then finds
 * its packed bar. The tests mark slots as traded or quoted, call barindexbuild, and read the
 * count, the packed bars and the slot map it leaves in globals. The lookups work on that result,
 * so they follow a build. The fixture fills the shared series before each test and resets it
 * afterwards, together with the settings.
 */
#include <gtest/gtest.h>

#include "support/minute_fixture.h"
#include "store/minute_bar_index.h"

namespace qarn::store {
namespace {

using platform::dateSerial;
using platform::timeSerial;

// Day d fills positions (d - 1) * 288 + 1 to d * 288, counted from 1.
constexpr int perday = 288;  // 5-minute bars
const platform::DateTime firstday = dateSerial(2026, 12, 14);

/// The base series of `files` days at 5 minutes, untraded everywhere, each slot dated.
void emptyseries(MinuteBarTable& bars, int files)
{
    bars.reset(static_cast<std::size_t>(files * perday));
    for (int d = 1; d <= files; ++d) {
        for (int k = 1; k <= perday; ++k) {
            minutebar& bar = bars[(d - 1) * perday + k];
            // Bar 1 starts at minute slot 1, 09:00, and bar 288 at slot 1436, 08:55 the next
            // morning.
            bar.datetime = minuteslottime(firstday + d - 1, (k - 1) * 5 + 1);
            bar.volume = -1;
        }
    }
}

/// Position of the bar at h:m on day d of a 5-minute series.
int position(int d, int hour, int minute) { return (d - 1) * perday + (testing::slotat(hour, minute) - 1) / 5 + 1; }

/// Traded bars from 09:00 to 11:25 and 12:30 to 14:55 on every day.
void sessions(MinuteBarTable& bars, int files)
{
    // Bars 1 to 30 and 43 to 72 of a day, so 60 a day. Volumes are only set, never cleared: empty
    // the series first, and days past `files` stay as they were.
    for (int d = 1; d <= files; ++d) {
        for (int p = position(d, 9, 0); p <= position(d, 11, 25); ++p) {
            bars[p].volume = 1;
        }
        for (int p = position(d, 12, 30); p <= position(d, 14, 55); ++p) {
            bars[p].volume = 1;
        }
    }
}

// Gives each test three days of 60 traded bars, 180 in all, not yet packed.
class BarIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::minutesettings();
        emptyseries(minutebars, 3);
        sessions(minutebars, 3);
    }
    void TearDown() override { settings::resetsettings(); resetminutetables(); }

    platform::FixedClock clock{dateSerial(2026, 12, 16) + timeSerial(20, 0, 0)};
};

TEST_F(BarIndexTest, PacksTradedBarsAndMapsEverySlotToTheLatestBar)
{
    const std::uint64_t before = minuteseriesgeneration(MinuteSeries::base);
    const std::uint64_t x = minuteseriesgeneration(MinuteSeries::x);
    EXPECT_EQ(barindexbuild(MinuteSeries::base), 180);
    EXPECT_GT(minuteseriesgeneration(MinuteSeries::base), before);
    EXPECT_EQ(minuteseriesgeneration(MinuteSeries::x), x);
    EXPECT_EQ(minutebarcount, 180);
    EXPECT_EQ(minutebarmap[3 * perday], 180);
    // The midday break has no bars, so its slots map to the 11:25 bar before it: 60 + 60 + 30 =
    // 150.
    for (int p = position(3, 11, 30); p <= position(3, 12, 25); ++p) {
        EXPECT_EQ(minutebarmap[p], 150) << p;
    }
    EXPECT_EQ(packedminutebars[1].datetime, minutebars[position(1, 9, 0)].datetime);
    EXPECT_EQ(packedminutebars[180].datetime, minutebars[position(3, 14, 55)].datetime);
    EXPECT_EQ(minuteviewslots, 3 * perday);
    EXPECT_EQ(minutedisplayend, position(3, 14, 55)) << "the tables open on the newest trade";

    // Offset 0 is slot 864 and the newest trade is slot 576 + 72 = 648, offset -216. Down to there
    // the lookup gives bar 180; one slot further back is bar 179.
    for (int offset = 0; offset >= -216; --offset) {
        ASSERT_EQ(barindexminute(offset, {}), 180) << offset;
    }
    EXPECT_EQ(barindexminute(-217, {}), 179);
    EXPECT_THROW(barindexminute(1, {}), std::out_of_range);
}

TEST_F(BarIndexTest, ShiftedLookupsCountPackedBarsAndNeverGiveTheNewest)
{
    barindexbuild(MinuteSeries::base);
    // A word with offset -1 evaluated at 11:30 of the last day, inside the midday break.
    const int evaluation = position(3, 11, 30) - 3 * perday;
    // The offset itself is slot 606, 11:25, whose bar is 150. The lookup takes the unshifted slot
    // 607, also 150, and steps back one packed bar to 149.
    EXPECT_EQ(barindexminute(evaluation - 1, {.argshift = -1}), 149);
    // A loop shift undoes the word's shift; the newest bar is then refused.
    EXPECT_EQ(barindexminute(0, {.argshift = -1, .loopshift = -1}), 0);
    EXPECT_EQ(barindexminute(0, {}), 180);
}

TEST_F(BarIndexTest, RealTimeModesCountBackFromTheNewestBar)
{
    emptyseries(minutebars, 3);
    for (int p = 1; p <= 40; ++p) {
        minutebars[2 * perday + p].volume = 1;
    }
    ASSERT_EQ(barindexbuild(MinuteSeries::base), 40);
    EXPECT_EQ(barindexminute(-5, {.realtime = true}), 35);
    // 40 - 45 lies before the first bar: real time gives 0 for that, replay the negative count.
    EXPECT_EQ(barindexminute(-45, {.realtime = true}), 0);
    EXPECT_EQ(barindexminute(-45, {.realtime = true, .replay = true}), -5);
}

TEST_F(BarIndexTest, OnlyTheShownDaysArePacked)
{
    settings::DaytimeFileViewcount = 1;
    EXPECT_EQ(barindexbuild(MinuteSeries::base), 60);
    for (int p = 1; p <= 2 * perday; ++p) {
        ASSERT_EQ(minutebarmap[p], 0) << p;
    }
    EXPECT_EQ(barindexminute(-2 * perday - 10, {}), 0);
    EXPECT_EQ(minuteviewslots, perday);
}

TEST_F(BarIndexTest, TheTablesOpenAtTheNewestTradedSlotOfTheShownDays)
{
    struct Case {
        const char* name;
        int shown;      // days shown of the three kept
        int lasttrade;  // position of the newest traded bar in the record, 0 for none
        int kept;       // display end before the build
        int opens;
    };
    const Case cases[] = {
        {"the evening's last trade, not the untraded morning after", 3, position(3, 23, 55), 0, position(3, 23, 55)},
        {"one day shown: positions count from its first slot", 1, position(3, 14, 55), 0, position(1, 14, 55)},
        {"the newest day untraded: the day before", 3, position(2, 14, 55), 0, position(2, 14, 55)},
        {"nothing traded: the last slot", 3, 0, 0, 3 * perday},
        {"a position kept from a scroll stays", 3, position(3, 14, 55), 100, 100},
    };
    for (const Case& c : cases) {
        emptyseries(minutebars, 3);
        // Trades every slot up to lasttrade, nights included, so that position is the newest
        // trade; 0 leaves the series untraded.
        for (int p = 1; p <= c.lasttrade; ++p) {
            minutebars[p].volume = 1;
        }
        settings::DaytimeFileViewcount = static_cast<std::int16_t>(c.shown);
        // 0 lets the build choose the display end; the 100 of the last case must survive it.
        minutedisplayend = c.kept;
        barindexbuild(MinuteSeries::base);
        EXPECT_EQ(minutedisplayend, c.opens) << c.name;
    }
}

TEST_F(BarIndexTest, EndShiftStopsPackingBeforeTheEndSlot)
{
    // These 216 bars join the 180 of the sessions, so 396 are packed without a shift.
    for (int p = position(3, 15, 0); p <= 3 * perday; ++p) {
        minutebars[p].volume = 1;  // every bar to the end traded
    }
    const int all = barindexbuild(MinuteSeries::base);
    // Leaves 390 bars. Offset -6 is slot 858, whose own bar is 390, yet the lookup gives 384.
    barindexendshift = -6;
    EXPECT_EQ(barindexbuild(MinuteSeries::base), all - 6);
    EXPECT_EQ(barindexminute(0, {}), all - 6);
    // Slots below the end of packing map below their bars by the unpacked slots.
    EXPECT_EQ(barindexminute(-6, {}), all - 12);

    // A shift past the end is not applied, and the build sets it back to 0.
    barindexendshift = 4;
    EXPECT_EQ(barindexbuild(MinuteSeries::base), all);
    EXPECT_EQ(barindexendshift, 0);
}

TEST_F(BarIndexTest, SessionOpeningQuotesAreKeptOnTheLiveDayOnly)
{
    struct Case {
        int day, hour, minute;  // the untraded bar with a quote
        int clockhour, clockminute;
        bool kept;
    };
    const Case cases[] = {
        {3, 12, 30, 12, 27, true},  {3, 12, 30, 12, 30, false}, {3, 12, 30, 12, 24, false},
        {3, 16, 30, 16, 25, true},  {3, 16, 30, 16, 31, false}, {2, 12, 30, 12, 27, false},
        {2, 16, 30, 16, 29, false},
    };
    for (const Case& c : cases) {
        emptyseries(minutebars, 3);
        sessions(minutebars, 2);
        for (int p = position(3, 9, 0); p <= position(3, 11, 25); ++p) {
            minutebars[p].volume = 1;
        }
        if (c.day == 2) {
            for (int p = position(2, 12, 30); p <= position(2, 14, 55); ++p) {
                // Otherwise the 12:30 bar would be packed as a trade and could not show that its
                // quote was dropped.
                minutebars[p].volume = -1;
            }
        }
        minutebars[position(c.day, c.hour, c.minute)].close = 1500;
        // The date is day 3 in every case, so a quote on day 2 is in the past at any hour. Of the
        // times tried, 12:27 and 16:25 keep the quote of day 3.
        clock.set(firstday + 2 + timeSerial(c.clockhour, c.clockminute, 59));
        const int count = barindexbuild(MinuteSeries::base);
        const bool newestisquote =
            packedminutebars[count].datetime == minutebars[position(c.day, c.hour, c.minute)].datetime;
        EXPECT_EQ(newestisquote, c.kept && c.day == 3) << c.day << " " << c.hour << " at " << c.clockhour << ":" << c.clockminute;
        // Day 3 has 30 morning bars on top of 120; clearing the afternoon of day 2 takes 30 away.
        const int expected = (c.day == 3 ? 150 : 120) + (c.kept ? 1 : 0);
        EXPECT_EQ(count, expected) << c.day << " " << c.hour;
    }
}

TEST_F(BarIndexTest, MorningQuoteIsKeptBeforeTheLiveDayOpens)
{
    emptyseries(minutebars, 3);
    sessions(minutebars, 2);
    minutebars[position(3, 9, 0)].close = 800;
    minutebars[position(2, 9, 0)].close = 790;
    // Leaves 119 trades. The 120th bar has to be the 800 of day 3, as the 790 belongs to a past
    // day.
    minutebars[position(2, 9, 0)].volume = -1;
    clock.set(firstday + 2 + timeSerial(8, 40, 0));
    EXPECT_EQ(barindexbuild(MinuteSeries::base), 120);
    EXPECT_EQ(packedminutebars[120].close, 800);
    EXPECT_EQ(barindexminute(0, {}), 120);

    clock.set(firstday + 2 + timeSerial(9, 40, 0));
    EXPECT_EQ(barindexbuild(MinuteSeries::base), 119);
}

TEST_F(BarIndexTest, SecondSeriesReplayAlignsWithTheNewestBaseBar)
{
    barindexbuild(MinuteSeries::base);  // newest base bar: day 3, 14:55
    emptyseries(minutebarssecond, 3);
    sessions(minutebarssecond, 3);
    for (int p = position(3, 15, 0); p <= position(3, 15, 20); ++p) {
        minutebarssecond[p].volume = 1;  // the second stock traded on after it
    }
    ASSERT_EQ(barindexbuild(MinuteSeries::second), 185);
    // Replay counts from the second stock's bar at 14:55, the time of the newest base bar: 180,
    // not its own newest, 185.
    EXPECT_EQ(barindexminute2(0, {.realtime = true, .replay = true}), 180);
    EXPECT_EQ(barindexminute2(-3, {.realtime = true, .replay = true}), 177);
    // The real-time count of series 2 also counts from an empty series.
    resetminutetables();
    minutebarssecond.reset(3 * perday);
    minutebarmapsecond.reset(3 * perday);
    EXPECT_EQ(barindexminute2(-3, {.realtime = true, .replay = true}), -3);
    EXPECT_EQ(barindexminute2(-3, {.realtime = true}), 0);
}

}  // namespace
}  // namespace qarn::store
