/*
 * Feeds recorded ticks, given as texts, to the minute stores and reads the minute's cells back
 * from the .dat, .da1 and .da2 files. Ticks must come in time order, because a minute's volume is
 * the cumulative volume less that of the earlier minutes. The tests cover the ordinary store, the
 * one for the rates and the one that takes its session minutes as an argument, then input that is
 * refused or damaged.
 */
#include <gtest/gtest.h>

#include "realtime/recording/minute_tick_store.h"
#include "tick_fixture.h"

namespace qarn::testing {
namespace {

using Cells = std::array<float, 5>;

class MinuteTickStore : public TickFixture {
protected:
    /// A recorded tick at the clock time "hh:nn" with the quotes 5, 6 (prices) and 1 to 4.
    static realtime::recordedtick tick(const std::string& time, const std::string& price, const std::string& volume,
                                       int number)
    {
        // A recorded tick carries its slot and not its time, so the time is converted here:
        // "09:01" becomes "2".
        return {price, volume, "5", "6", "1", "2", "3", "4", std::to_string(number),
                realtime::timetominuteslot(time)};
    }
};

TEST_F(MinuteTickStore, ARecordedDayRebuildsItsMinutes)
{
    minutes.book(todayfile, stockslot, 1, 0, 0, 0, 0);
    minutes.write();
    struct step {
        realtime::recordedtick tick;
        int slot;
        Cells dat;
        Cells da2;
        float tickrun;
    };
    // Volumes are in thousands: the fourth tick's 4000 less the 3000 of 09:00 gives 1. The average
    // weighs each price by its new volume, 1 at 100 and 2 at 102. The .da2 counts start again at 1
    // in each minute, but the tick run carries over: 0, up at 102, down at 99, unchanged at 99,
    // down at 98.
    const step steps[] = {
        {tick("09:00", "100", "1000", 1), 1, {100, 100, 100, 100, 1}, {100, 1, 1, 5, 6}, 0},
        {tick("09:00", "102", "3000", 2), 1, {100, 102, 100, 102, 3}, {(100 + 2 * 102) / 3.0f, 2, 2, 5, 6}, 1},
        // No new volume: the average stays.
        {tick("09:00", "99", "3000", 3), 1, {100, 102, 99, 99, 3}, {(100 + 2 * 102) / 3.0f, 3, 3, 5, 6}, 0},
        {tick("09:01", "99", "4000", 4), 2, {99, 99, 99, 99, 1}, {99, 1, 1, 5, 6}, 0},
        {tick("09:01", "98", "4000", 5), 2, {99, 99, 98, 98, 1}, {99, 2, 2, 5, 6}, -1},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.tick.ticknumber);
        realtime::minutetickstore(todayfile, stockslot, s.tick);
        EXPECT_EQ(slot(todayfile, stockslot, s.slot), s.dat);
        const Cells da2 = slot(todayfile, stockslot, s.slot, ".da2");
        EXPECT_FLOAT_EQ(da2[0], s.da2[0]);
        // The average has been compared with a float's tolerance above, so it is blanked on both
        // sides and the other cells must match exactly.
        EXPECT_EQ((Cells{0, da2[1], da2[2], da2[3], da2[4]}), (Cells{0, s.da2[1], s.da2[2], s.da2[3], s.da2[4]}));
        EXPECT_EQ(store::realtimeworktable[stockslot].tickrun, s.tickrun);
    }
    // The quantities 1 to 4 are stored in another order than the tick gives them: ask quantity,
    // ask total, bid quantity, bid total.
    EXPECT_EQ(slot(todayfile, stockslot, 2, ".da1"), (Cells{1, 3, 2, 4, 0}));
    // Not a number, or a price of 0: nothing changes.
    realtime::minutetickstore(todayfile, stockslot, tick("09:02", "0", "5000", 6));
    realtime::minutetickstore(todayfile, stockslot, tick("09:02", "x", "5000", 6));
    // A volume of -1 marks a minute without one, here a minute never stored.
    EXPECT_EQ(slot(todayfile, stockslot, 3), (Cells{0, 0, 0, 0, -1}));
}

TEST_F(MinuteTickStore, SessionRulesApplyExceptForTheRates)
{
    minutes.price(todayfile, stockslot, 1, 100, 100, 100, 100, 0);
    minutes.price(todayfile, dollarslot, 1, 140, 140, 140, 140, 0);
    minutes.write();
    for (int s : {stockslot, dollarslot}) {
        // Both stores take the same arguments, so the same ticks go through each and only the
        // session rules differ.
        const auto store = s == stockslot ? realtime::minutetickstore : realtime::minutetickstorefx;
        store(todayfile, s, tick("09:01", "101", "1000", 1));
        store(todayfile, s, tick("16:00", "102", "2000", 2));
        store(todayfile, s, tick("16:29", "103", "3000", 3));
        store(todayfile, s, tick("16:30", "104", "4000", 4));
    }
    EXPECT_EQ(slot(todayfile, stockslot, 1)[4], -1);
    EXPECT_EQ(slot(todayfile, stockslot, 421), (Cells{102, 102, 102, 102, -1}));
    EXPECT_EQ(slot(todayfile, stockslot, 450), (Cells{103, 103, 103, 103, -1}));
    // 16:30 gets 4000 - 3000 = 1 although slots 421 and 450 show -1: a dropped minute keeps its
    // prices, and its volume does not spill into the evening's first minute.
    EXPECT_EQ(slot(todayfile, stockslot, 451), (Cells{104, 104, 104, 104, 1}));
    // The rates trade through these minutes, so their first slot keeps its 0 and the others their
    // volume.
    EXPECT_EQ(slot(todayfile, dollarslot, 1)[4], 0);
    EXPECT_EQ(slot(todayfile, dollarslot, 421)[4], 1);
    EXPECT_EQ(slot(todayfile, dollarslot, 450)[4], 1);
}

TEST_F(MinuteTickStore, ARunOverRecordedTicksTakesItsSessionMinutes)
{
    // With these slots, 102 and 200 lie between 100 and the evening's 201, so they lose their
    // volume.
    const realtime::replaysessionslots early{100, 200, 201};
    realtime::minutetickstoresim(todayfile, stockslot, tick("10:41", "101", "1000", 1), early);  // slot 102
    realtime::minutetickstoresim(todayfile, stockslot, tick("12:19", "102", "2000", 2), early);  // slot 200
    realtime::minutetickstoresim(todayfile, stockslot, tick("12:20", "103", "3000", 3), early);  // slot 201
    EXPECT_EQ(slot(todayfile, stockslot, 102)[4], -1);
    EXPECT_EQ(slot(todayfile, stockslot, 200)[4], -1);
    // The pre-evening minute counted as earlier volume before it was dropped.
    EXPECT_EQ(slot(todayfile, stockslot, 201), (Cells{103, 103, 103, 103, 1}));
}

TEST_F(MinuteTickStore, APlaceOutsideTheFilesThrowsBeforeWriting)
{
    // The tick is written out by hand because the time conversion gives no slot past 1440, the
    // last one.
    EXPECT_THROW(realtime::minutetickstore(todayfile, stockslot, {"100", "1000", "5", "6", "1", "2", "3", "4", "1", "1441"}),
                 std::out_of_range);
    EXPECT_THROW(realtime::minutetickstore(todayfile, 7, tick("09:00", "100", "1000", 1)), std::out_of_range);
    EXPECT_EQ(slot(todayfile, stockslot, 1), (Cells{0, 0, 0, 0, -1}));
    // The place is checked before the first write, so the work file has not even been created.
    EXPECT_FALSE(std::filesystem::exists(temp / "qarn.rtw"));
}

TEST_F(MinuteTickStore, ADamagedVolumeKeepsTheMinutesVolumeAndStoresThePrice)
{
    realtime::minutetickstore(todayfile, stockslot, tick("09:02", "100", "5000", 1));
    // The text is a valid number but too large to be a volume. The minute keeps 5 while the price
    // still raises the high to 101.
    realtime::minutetickstore(todayfile, stockslot, tick("09:02", "101", "1E+30", 2));
    EXPECT_EQ(slot(todayfile, stockslot, 3), (std::array<float, 5>{100, 101, 100, 101, 5}));
    realtime::minutetickstore(todayfile, stockslot, tick("09:02", "99", "6000", 3));
    // The next good volume is stored as 6, so the damaged one was not carried forward.
    EXPECT_EQ(slot(todayfile, stockslot, 3), (std::array<float, 5>{100, 101, 99, 99, 6}));
}

}  // namespace
}  // namespace qarn::testing
