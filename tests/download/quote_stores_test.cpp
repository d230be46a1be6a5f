#include <gtest/gtest.h>

#include "download/polling_tables.h"
#include "download/quote_stores.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/minute_fixture.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"

namespace qarn::testing {
namespace {

constexpr int today = 3;   // the newest of three minute files
constexpr int dataslot = 3;

/// The stores over a minute folder of three day files of four records and a store of
/// three stocks whose last block file has 20 days used; the work files are written as the
/// parsers write them.
class QuoteStores : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::minutefilecount = 3;
        builder.stocks(3).days(20);
        builder.open();
        settings::systemfolder = work.path().string() + "/";
        minutes.emplace(minutefolder);
        for (int n = 1; n <= 3; ++n) {
            minutes->date(n, platform::dateSerial(2026, 12, 15 + n));
        }
    }

    void quote(int slot, const std::string& values, const std::string& name = "\"極洋\"")
    {
        const std::string line = "1301,1," + name + "," + values + "\r\n";
        writeBytes(work / "dailyupdate.txt", platform::cp932FromUtf8(std::to_string(slot) + "\r\n" + line));
        writeBytes(work / "dailyupdate2.txt", platform::cp932FromUtf8("20261218\r\n" + line));
    }

    /// Polls the quote and compares today's minute file with one written with the cells.
    void pollandexpect(const std::function<void(MinuteDayFiles&)>& expected, const char* what)
    {
        download::minuteslotupdate(dataslot);
        TempFolder other;
        MinuteDayFiles want(other);
        want.date(today, platform::dateSerial(2026, 12, 18));
        for (const auto& [key, cells] : stored_) {
            want.price(today, dataslot, key, cells[0], cells[1], cells[2], cells[3], cells[4]);
        }
        expected(want);
        want.write();
        EXPECT_EQ(readBytes(minutefolder / "qarnt0003.dat"), readBytes(other / "qarnt0003.dat")) << what;
        settings::minutefolder = minutefolder.path().string() + "/";
    }

    /// A minute stored before the polls, in the file and in the expectation.
    void stored(int slot, float open, float high, float low, float close, float volume)
    {
        minutes->price(today, dataslot, slot, open, high, low, close, volume);
        stored_[slot] = {open, high, low, close, volume};
    }

    TempFolder folder;
    TempFolder work;
    TempFolder minutefolder;
    StoreBuilder builder{folder};
    std::optional<MinuteDayFiles> minutes;
    std::map<int, std::array<float, 5>> stored_;
};

TEST_F(QuoteStores, TheFirstPollOfTheDayTakesThePagesOpenHighAndLowAndTheWholeVolume)
{
    for (int slot : {1, 91}) {  // at 09:00 and, with nothing earlier, only at 10:30
        minutes->write();
        quote(slot, "500,520,490,510,12.5");
        pollandexpect([slot](MinuteDayFiles& want) { want.price(today, dataslot, slot, 500, 520, 490, 510, 12.5F); },
                      "first poll");
    }
}

TEST_F(QuoteStores, LaterMinutesStartFromTheLastCloseAndPollsWithinAMinuteWidenItsBar)
{
    stored(1, 480, 500, 470, 490, 60);
    stored(2, 0, 0, 0, 0, -1);  // no trade: left out of the volume
    stored(3, 490, 500, 490, 500, 0);
    stored(62, 500, 502, 499, 500, 40);  // 10:01
    minutes->write();
    const int slot = 66;  // 10:05
    quote(slot, "480,510,470,505,120");
    pollandexpect([](MinuteDayFiles& want) { want.price(today, dataslot, 66, 500, 505, 500, 505, 20); }, "10:05");
    stored_[66] = {500, 505, 500, 505, 20};

    quote(slot, "480,510,470,498,125");  // lower than the minute's low
    pollandexpect([](MinuteDayFiles& want) { want.price(today, dataslot, 66, 500, 505, 498, 498, 25); }, "again");
    quote(slot, "480,510,470,507,125");  // higher than its high
    pollandexpect([](MinuteDayFiles& want) { want.price(today, dataslot, 66, 500, 507, 498, 507, 25); }, "higher");
}

TEST_F(QuoteStores, AnIndexWithoutVolumeKeepsZeroAndANameWithACommaShiftsNoValue)
{
    stored(1, 100, 100, 100, 100, 0);
    minutes->write();
    quote(5, "90,110,95,104,0", "\"日経,平均\"");
    pollandexpect([](MinuteDayFiles& want) { want.price(today, dataslot, 5, 100, 104, 100, 104, 0); }, "index");
}

TEST_F(QuoteStores, AQuoteOutsideTheFilesStoresNothing)
{
    struct badcase {
        const char* name;
        int slot;
        int dataslot;
    };
    const badcase cases[] = {{"before nine", 0, dataslot}, {"after the last slot", 1441, dataslot},
                             {"data slot 0", 5, 0}};
    minutes->write();
    const std::string before = readBytes(minutefolder / "qarnt0003.dat");
    for (const badcase& c : cases) {
        quote(c.slot, "500,520,490,510,12.5");
        download::minuteslotupdate(c.dataslot);
        EXPECT_EQ(readBytes(minutefolder / "qarnt0003.dat"), before) << c.name;
    }
    writeBytes(work / "dailyupdate.txt", "");  // the parser found no quote
    download::minuteslotupdate(dataslot);
    EXPECT_EQ(readBytes(minutefolder / "qarnt0003.dat"), before);
}

TEST_F(QuoteStores, TheDailyStoreOverwritesTheNewestDayOfTheStocksRecord)
{
    platform::FixedClock clock(builder.date(20) + platform::timeSerial(10, 0, 0));
    const std::string block = folder.path().string() + "/qarn001.dat";
    std::string expected = readBytes(block);
    quote(361, "500,520,490,510,12.5");
    download::todaybarupdate(dataslot);
    const std::string day = RecordBytes().f32(500).f32(520).f32(490).f32(510).f32(12.5F).str();
    expected.replace((dataslot - 1) * 2000 + 19 * 20, 20, day);
    EXPECT_EQ(readBytes(block), expected);

    // A record beyond the end of the file, a day count outside the block, no quote: unchanged.
    download::todaybarupdate(99);
    for (int days : {0, 101}) {
        store::masterheader.daysinlastblock = static_cast<std::int16_t>(days);
        download::todaybarupdate(dataslot);
    }
    store::masterheader.daysinlastblock = 20;
    writeBytes(work / "dailyupdate2.txt", "");
    download::todaybarupdate(dataslot);
    EXPECT_EQ(readBytes(block), expected);
}

}  // namespace
}  // namespace qarn::testing
