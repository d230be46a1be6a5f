#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/feed/futures_fx_rows.h"
#include "realtime/feed/futures_offsets.h"
#include "realtime/feed/minute_scans.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using testing::slotat;

store::minutedayrecord recordof(std::initializer_list<std::pair<int, store::minuteslot>> minutes)
{
    store::minutedayrecord record = store::emptyminutedayrecord(true);
    for (const auto& [slot, minute] : minutes) {
        record[static_cast<std::size_t>(slot - 1)] = minute;
    }
    return record;
}

TEST(MinuteScans, RangesFallbacksAndEmptyRanges)
{
    // Minutes with data at slots 5 (an index minute of volume 0), 10 and 20; slot 7 is
    // untraded and holds quotes only.
    const store::minutedayrecord record = recordof({{5, {{100, 104, 99, 101, 0}}},
                                                    {7, {{500, 500, 1, 500, -1}}},
                                                    {10, {{102, 108, 97, 103, 12}}},
                                                    {20, {{105, 106, 98, 104, 3}}}});
    struct Case {
        const char* name;
        int first;
        int last;
        bool fallback;
        float open, high, low;
    } cases[] = {
        {"whole day", 1, 1440, true, 100, 108, 97},
        {"from an untraded minute", 6, 15, false, 102, 108, 97},
        {"empty range without fallback", 11, 19, false, 0, 0, 0},
        {"empty range falls back to the newest before it", 11, 19, true, 102, 108, 97},
        {"nothing before the range", 1, 4, true, 0, 0, 0},
        {"range past the record", 1400, 2000, true, 105, 106, 98},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(minutefirstopen(c.first, c.last, record, c.fallback), c.open) << c.name;
        EXPECT_EQ(minutehighest(c.first, c.last, record, c.fallback), c.high) << c.name;
        EXPECT_EQ(minutelowest(c.first, c.last, record, c.fallback), c.low) << c.name;
    }
    EXPECT_EQ(lastminuteclose(1440, record), 104);
    EXPECT_EQ(lastminuteclose(19, record), 103);
    EXPECT_EQ(lastminuteclose(4, record), 0);
    EXPECT_EQ(minutevolumesum(1, 1440, record), 15);
}

/// Trading days 2026/12/14 .. 12/18 in the block file; today is the 18th, counted in.
/// Minute file 3 is today's, 2 the previous one.
class FuturesFxRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        feedstatereset();
        store::resetsystemtables();
        store.days(5).firstday(dateSerial(2026, 12, 14)).open();
        settings::minutefolder = minutes.folder();
        settings::minutefilecount = 3;
        settings::realtimesettings.TickersymbolUSDJPY = "USDJPY_";
        minutes.date(1, dateSerial(2026, 12, 16));
        minutes.date(2, dateSerial(2026, 12, 17));
        minutes.date(3, dateSerial(2026, 12, 18));
    }
    void TearDown() override
    {
        feedstatereset();
        store::resetsystemtables();
        settings::resetsettings();
    }

    void row(int index, const char* symbol, int dataslot)
    {
        quoterows[index].rowsymbol = symbol;
        quoterows[index].rowslot = static_cast<std::int16_t>(dataslot);
        quoterowcount = std::max(quoterowcount, index);
    }

    static void expectrange(std::int32_t code, dayregister expected)
    {
        const dayregister& range = trackedrange(code);
        EXPECT_EQ(range.open, expected.open) << code;
        EXPECT_EQ(range.high, expected.high) << code;
        EXPECT_EQ(range.low, expected.low) << code;
        EXPECT_EQ(range.last, expected.last) << code;
    }

    testing::TempFolder temp;
    testing::StoreBuilder store{temp};
    testing::MinuteDayFiles minutes{temp, 6};
    platform::FixedClock clock{dateSerial(2026, 12, 18) + timeSerial(8, 50, 0)};
};

TEST_F(FuturesFxRows, RestoreTakesTodaysMinutesAndTheMorningOfThePreviousFile)
{
    row(1, "N225.FUT01.OS", 2);  // started at 08:50: today's file still empty
    row(2, "USD/JPY.R", 3);
    row(3, "7203.T", 4);
    row(4, "USDJPY_", 5);  // the terminal's ticker shares the USD/JPY register; no morning minutes
    minutes.trade(2, 2, slotat(8, 45), 38000, 5);
    minutes.price(2, 2, slotat(8, 47), 38010, 38050, 37990, 38020, 7);
    minutes.trade(2, 2, slotat(5, 30), 37000, 9);  // the evening before 06:15 belongs to yesterday
    minutes.trade(3, 3, slotat(10, 0), 150.2F, 0);
    minutes.price(3, 3, slotat(11, 0), 150.1F, 150.9F, 150.0F, 150.5F, 0);
    minutes.trade(2, 3, slotat(6, 15), 149.5F, 0);
    minutes.price(2, 3, slotat(7, 0), 149.6F, 151.0F, 149.4F, 150.0F, 0);
    minutes.trade(2, 5, slotat(6, 14), 140, 0);
    minutes.write();
    trackedrange(1007) = {10, 11, 9, 10};  // no row of its symbol

    futuresfxrestore();
    expectrange(1006, {38000, 38050, 37990, 0});
    // Row 4 comes after row 2 in the first pass (its file holds nothing today), and the
    // morning merge of row 2 runs after both.
    expectrange(1061, {149.5F, 151.0F, 149.4F, 0});
    expectrange(1007, {10, 11, 9, 10});
}

TEST_F(FuturesFxRows, RestoreWithoutMorningMinutesKeepsTheFirstPass)
{
    row(1, "TOPX.FUT01.OS", 2);
    minutes.trade(3, 2, slotat(9, 0), 2800, 1);
    minutes.price(3, 2, slotat(9, 1), 2801, 2810, 2795, 2805, 2);
    minutes.trade(2, 2, slotat(6, 14), 2500, 1);  // the morning starts at 06:15
    minutes.price(2, 2, slotat(7, 0), 0, 0, 0, 0, -1);
    minutes.write();
    futuresfxrestore();
    expectrange(1007, {2800, 2810, 2795, 2805});

    // Before 2016/07/19 the previous file is never read.
    clock.set(dateSerial(2016, 7, 18) + timeSerial(9, 30, 0));
    minutes.trade(2, 2, slotat(8, 50), 2000, 1);
    minutes.write();
    futuresfxrestore();
    EXPECT_EQ(trackedrange(1007).low, 2795);
}

TEST_F(FuturesFxRows, SessionVolumesCountThePreviousFileOnlyWhenItIsThePreviousTradingDay)
{
    minutes.trade(2, 2, slotat(16, 28), 100, 1);   // before the evening session
    minutes.trade(2, 2, slotat(16, 29), 100, 2);
    minutes.trade(2, 2, slotat(3, 0), 100, 4);
    minutes.trade(2, 2, slotat(6, 0), 100, 8);
    minutes.trade(2, 2, slotat(6, 1), 100, 16);    // after it
    minutes.trade(2, 2, slotat(8, 45), 100, 32);
    minutes.trade(2, 2, slotat(8, 59), 100, 64);
    minutes.trade(3, 2, slotat(9, 0), 100, 128);
    minutes.trade(3, 2, slotat(16, 28), 100, 256);
    minutes.trade(3, 2, slotat(16, 29), 100, 512);
    minutes.write();
    EXPECT_EQ(previoustradingdate(), dateSerial(2026, 12, 17));
    EXPECT_EQ(preveveningvolume(2), 14);
    EXPECT_EQ(prevdaylatevolume(2), 96);
    EXPECT_EQ(todaydaysessionvolume(2), 384 + 96);

    // A day without recording: the previous file is the 16th's and counts for nothing,
    // in the day session's volume too.
    minutes.date(2, dateSerial(2026, 12, 16));
    minutes.write();
    EXPECT_EQ(preveveningvolume(2), 0);
    EXPECT_EQ(prevdaylatevolume(2), 0);
    EXPECT_EQ(todaydaysessionvolume(2), 384);
}

TEST_F(FuturesFxRows, OffsetsAreComputedAfreshOnANewDayAndAtEachStart)
{
    minutes.trade(2, 2, slotat(20, 0), 100, 3);   // the 17th's evening
    minutes.trade(3, 2, slotat(10, 0), 100, 40);  // the 18th's day session
    minutes.write();
    EXPECT_EQ(dayvolumeoffset(1006, 2), 3000);
    EXPECT_EQ(eveningvolumeoffset(1006, 2), 40000);

    // The 18th's evening; the window stays open into the 19th, whose files have rolled.
    minutes.trade(3, 2, slotat(20, 0), 100, 7);
    minutes.write();
    EXPECT_EQ(dayvolumeoffset(1006, 2), 3000) << "kept through the day";
    clock.set(dateSerial(2026, 12, 21) + timeSerial(9, 0, 0));
    store.days(6).build();  // the 21st counted in: the 18th is the previous trading day
    store.open();
    settings::minutefilecount = 4;
    minutes.date(4, dateSerial(2026, 12, 21));
    minutes.trade(4, 2, slotat(9, 0), 100, 11);
    minutes.write();
    EXPECT_EQ(dayvolumeoffset(1006, 2), 7000);
    EXPECT_EQ(eveningvolumeoffset(1006, 2), 11000);

    minutes.trade(4, 2, slotat(9, 1), 100, 1);
    minutes.write();
    EXPECT_EQ(eveningvolumeoffset(1006, 2), 11000);
    futuresoffsetsreset();
    EXPECT_EQ(eveningvolumeoffset(1006, 2), 12000) << "a start of acquisition sums again";
}

TEST_F(FuturesFxRows, PreviousTradingDayOfTheFirstDayOfABlockIsTheLastOfTheBlockBefore)
{
    store::masterheader.lastblockfile = 2;
    store::masterheader.daysinlastblock = 1;
    EXPECT_EQ(previoustradingdate(), std::nullopt);  // block 1 holds five days, not a hundred
    store::masterheader.lastblockfile = 1;
    store::masterheader.daysinlastblock = 0;
    EXPECT_EQ(previoustradingdate(), std::nullopt);
}

}  // namespace
}  // namespace qarn::realtime
