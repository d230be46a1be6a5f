/*
 * Checks how one stock's bar for today is formed, written into its block file and read back. Most
 * tests set a fixed clock, keep the file's bytes, store a bar and compare the whole file with
 * those bytes, or with the same bytes changed at one 20-byte entry. The hour decides whether
 * traded prices, the bid or nothing is written, and the date whether the last entry may be
 * touched.
 */
#include <gtest/gtest.h>

#include "download/quote_stores.h"
#include "platform/clock.h"
#include "platform/record_file.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/today_bar.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/file_step_faults.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::testing {
namespace {

/// Today's bar of the row's texts written alone, as an update that stores no minute does.
void todaybarput(int slot, const char* open, const char* high, const char* low, const char* close, const char* volume,
                 const char* bid)
{
    if (const auto bar = realtime::todaybarof(slot, open, high, low, close, volume, bid)) {
        realtime::todaybarwrite(*bar);
    }
}

constexpr int dataslot = 3;

/// A store of three stocks whose last block file holds 20 days, the clock on the 20th.
class TodayBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.stocks(3).days(20);
        builder.open();
        block = folder.path().string() + "/qarn001.dat";
    }
    void TearDown() override { settings::resetsettings(); }

    void at(int hour, int minute, int dayafter = 0)
    {
        clock.set(builder.date(20) + dayafter + platform::timeSerial(hour, minute, 0));
    }
    /// The block file with the stock's 20th day replaced.
    std::string withday(float open, float high, float low, float close, float volume) const
    {
        // Slots count from 1, with 2000 bytes for each stock and 20 for each day, so slot 3's 20th
        // day starts at 2 * 2000 + 19 * 20 = 4380. The test must fill before first: on an empty
        // string replace throws std::out_of_range.
        std::string bytes = before;
        bytes.replace((dataslot - 1) * 2000 + 19 * 20, 20,
                      RecordBytes().f32(open).f32(high).f32(low).f32(close).f32(volume).str());
        return bytes;
    }

    TempFolder folder;
    StoreBuilder builder{folder};
    std::string block;
    std::string before;
    platform::FixedClock clock{0};
};

TEST_F(TodayBar, TheRowsTextsOrTheBidBeforeTrading)
{
    struct storecase {
        int hour;
        const char* open;
        const char* volume;
        std::optional<std::array<float, 5>> day;  // nothing: the file unchanged
    };
    // Volume is stored in thousands, so 12500 becomes 12.5. With no open, the bid 1200 fills all
    // four prices at 8:30 and the volume is -1; at 7:30 and 10:30 the same texts write nothing.
    const storecase cases[] = {
        {8, "", "", std::array<float, 5>{1200, 1200, 1200, 1200, -1}},
        {7, "", "", std::nullopt},
        {8, "1190", "12500", std::array<float, 5>{1190, 1210, 1180, 1200, 12.5f}},
        {10, "1190", "12500", std::array<float, 5>{1190, 1210, 1180, 1200, 12.5f}},
        {10, "", "", std::nullopt},
    };
    for (const storecase& c : cases) {
        SCOPED_TRACE(c.hour);
        // Read anew for each case, since the bar an earlier case stored stays in the file.
        before = readBytes(block);
        at(c.hour, 30);
        const bool traded = *c.open != 0;
        todaybarput(dataslot, c.open, traded ? "1210" : "", traded ? "1180" : "", traded ? "1200" : "", c.volume, "1200");
        const auto& d = c.day;
        EXPECT_EQ(readBytes(block), d ? withday((*d)[0], (*d)[1], (*d)[2], (*d)[3], (*d)[4]) : before);
    }
}

TEST_F(TodayBar, RelayedQuotesByTheShiftedHour)
{
    auto relayed = [] { return realtime::todaybarofrelay(dataslot, 10, 12, 9, 11, 3000, 10.5f); };
    before = readBytes(block);
    at(7, 15);
    // At 7:15 there is no bar although traded prices came; at 8:15 the bid 10.5 stands in for
    // them.
    EXPECT_FALSE(relayed());
    at(8, 15);
    realtime::todaybarwrite(*relayed());
    EXPECT_EQ(readBytes(block), withday(10.5f, 10.5f, 10.5f, 10.5f, -1));
    at(2, 0, 1);  // the night after: still the same trading day
    realtime::todaybarwrite(*relayed());
    EXPECT_EQ(readBytes(block), withday(10, 12, 9, 11, 3));
}

TEST_F(TodayBar, NeverOverAnotherDaysBar)
{
    before = readBytes(block);
    at(10, 0, 1);  // the next day before its day is appended
    todaybarput(dataslot, "1", "2", "1", "2", "5000", "1");
    // The relayed bar does exist here, as the dereference needs; it is the write that leaves the
    // file alone, its last day not being the clock's.
    realtime::todaybarwrite(*realtime::todaybarofrelay(dataslot, 1, 2, 1, 2, 5000, 1));
    writeBytes(folder / "dailyupdate2.txt", "20240201\r\n1303,1,\"x\",0,0,0,1,2,1,2,5\r\n");
    download::todaybarupdate(dataslot);
    EXPECT_EQ(readBytes(block), before);
}

TEST_F(TodayBar, AStopAtItsWriteLeavesTheEntryAsBeforeOrAfterAndTheNextStoreGoesThrough)
{
    at(10, 0);
    before = readBytes(block);
    const std::string after = withday(1190, 1210, 1180, 1200, 12.5f);
    bool failed = false;
    auto store = [this, &failed] {
        try {
            todaybarput(dataslot, "1190", "1210", "1180", "1200", "12500", "0");
        } catch (const platform::FileError&) {
            failed = true;  // the dispatch notes it in the retry trace
        }
    };
    auto asbefore = [&] {
        // Old bytes and a cleared flag start a round: store only ever sets the flag, so an earlier
        // failure would otherwise pass for this one.
        writeBytes(block, before);
        failed = false;
    };
    auto nextstore = [&](const std::string& step) {
        store();
        EXPECT_EQ(readBytes(block), after) << step;
    };
    const int kills = killedateveryfilestep(asbefore, store, [&](const std::string& step) {
        // A kill may fall on either side of the write, but a half-changed entry is not accepted.
        const std::string now = readBytes(block);
        EXPECT_TRUE(now == before || now == after) << step;
        nextstore(step);
    });
    const int failures = failedateveryfilestep(asbefore, store, [&](const std::string& step) {
        EXPECT_TRUE(failed) << step;
        EXPECT_EQ(readBytes(block), before) << step;
        nextstore(step);
    });
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(failures, 2);  // the block file's opening too
}

TEST_F(TodayBar, ReadBackAsTexts)
{
    at(10, 0);
    todaybarput(dataslot, "1190.5", "1210", "1180", "1200", "12500", "0");
    EXPECT_EQ(realtime::todaybarread(dataslot), (std::array<std::string, 5>{"1190.5", "1210", "1180", "1200", "12500"}));
    at(8, 0);
    todaybarput(dataslot, "", "", "", "", "", "1200");
    // The stored -1 is multiplied by 1000 on reading, just as 12.5 is.
    EXPECT_EQ(realtime::todaybarread(dataslot)[4], "-1000");
    EXPECT_EQ(realtime::todaybarread(99), (std::array<std::string, 5>{"0", "0", "0", "0", "0"}));
}

}  // namespace
}  // namespace qarn::testing
