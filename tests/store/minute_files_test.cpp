/*
 * Fixes the byte layout of the minute files and how they read back: file names, the date record,
 * the templates of a new set and the extent of a stock's minutes. Expected records are built field
 * by field with RecordBytes and compared as strings with what the store functions encode. The
 * reading test writes a small file to a temporary folder and checks that absent data still comes
 * back as a full day of slots.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "support/minute_fixture.h"
#include "support/record_bytes.h"

namespace qarn::store {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using testing::bytesString;
using testing::RecordBytes;

TEST(MinuteFilesTest, NamesCarryTheDayNumberInFourDigits)
{
    EXPECT_EQ(minutefilepath("/m/", 7, ".dat"), "/m/qarnt0007.dat");
    EXPECT_EQ(minutefilepath("/m/", 12, ".adm"), "/m/qarnt0012.adm");
    EXPECT_EQ(minutefilepath("", 9999, ".scr"), "qarnt9999.scr");
    EXPECT_TRUE(samefilepath("/Data/qarnt0001.dat", "/DATA/QARNT0001.DAT"));
    EXPECT_FALSE(samefilepath("/data/a", "/data/b"));
}

TEST(MinuteFilesTest, DateRecordRunsFromNineToNineNextMorning)
{
    const platform::DateTime day = dateSerial(2026, 12, 16);
    const platform::Bytes record = minutedaterecord(day);
    // 1440 slots of 20 bytes: an eight-byte time, a four-byte slot number and eight zero bytes.
    ASSERT_EQ(record.size(), 28800u);
    RecordBytes first, last;
    first.f64(day + timeSerial(9, 0, 0)).f32(1).zeros(8);
    last.f64(day + 1 + timeSerial(8, 59, 0)).f32(1440).zeros(8);
    EXPECT_EQ(bytesString(record).substr(0, 20), first.str());
    EXPECT_EQ(bytesString(record).substr(1439 * 20, 20), last.str());
    const std::vector<platform::DateTime> times = minutedatetimes(record);
    // The vector counts from 0 and slots from 1, so index 899 is slot 900.
    EXPECT_EQ(times[899], day + timeSerial(23, 59, 0));
    EXPECT_EQ(times[900], day + 1);  // slot 901 is the next calendar day exactly
    EXPECT_EQ(minuteslotofclock(9, 0), 1);
    EXPECT_EQ(minuteslotofclock(23, 59), 900);
    EXPECT_EQ(minuteslotofclock(0, 0), 901);
    EXPECT_EQ(minuteslotofclock(8, 59), 1440);
}

TEST(MinuteFilesTest, TemplatesOfANewSet)
{
    RecordBytes emptyslot;
    // Volume is -1 because 0 would read as a trade of no shares.
    emptyslot.f32(0).f32(0).f32(0).f32(0).f32(-1);
    EXPECT_EQ(bytesString(emptyminutepricerecord()).substr(20 * 700, 20), emptyslot.str());

    RecordBytes header;
    // The version sits at byte 204, after the two-byte row count and 202 zeros.
    header.i16(0).zeros(202).f32(5.0f).zeros(4);
    EXPECT_EQ(bytesString(encodeminutesummaryheader({})), header.str());

    RecordBytes row;
    row.i32(0).text("", 16).f32(0).f32(0).f32(0).f32(0).f32(-1).zeros(8).zeros(164);
    EXPECT_EQ(bytesString(defaultminutesummaryrecord()), row.str());
}

TEST(MinuteFilesTest, OutdatedSummaryHeaderReadsItsVersion)
{
    RecordBytes old;
    old.i16(3).zeros(202).f32(4.9f).zeros(4);
    // The named string keeps the bytes alive while the decoder reads through the pointer.
    const std::string bytes = old.str();
    const minutesummaryheader header =
        decodeminutesummaryheader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(header.rowcount, 3);
    EXPECT_LT(header.version, minutesummaryversion);
}

TEST(MinuteFilesTest, AStockBeyondTheFileReadsAsNoTrade)
{
    testing::TempFolder temp;
    const std::string path = (temp / "qarnt0001.dat").string();
    {
        // The enclosing block ends the writer before the file is read. Record 1 holds the dates
        // and record 2 the only stock, so stock 5 lies past the end.
        platform::RecordFile file(path, minuterecordlength, platform::FileAccess::write);
        file.write(1, minutedaterecord(dateSerial(2026, 12, 16)));
        minutedayrecord traded = emptyminutedayrecord(true);
        traded[0].cells = {1, 2, 3, 4, 0};  // volume 0 is a trade
        file.write(2, encodeminutedayrecord(traded));
    }
    const minutefileread stock = readminutestock(path, 2, true);
    EXPECT_EQ(stock.slots[0].cells[datvolume], 0);
    EXPECT_EQ(stock.datetimes[0], dateSerial(2026, 12, 16) + timeSerial(9, 0, 0));
    const minutefileread beyond = readminutestock(path, 5, true);
    ASSERT_EQ(beyond.slots.size(), 1440u);
    for (const minuteslot& slot : beyond.slots) {
        ASSERT_EQ(slot.cells, (std::array<float, 5>{0, 0, 0, 0, -1}));
    }
    // With false an absent record has 0 in the fifth cell, not -1.
    EXPECT_EQ(readminutestock(path, 5, false).slots[3].cells[4], 0);
    // A missing file also reads as 1440 slots, and reading must not create it.
    EXPECT_EQ(readminutestock((temp / "missing.da1").string(), 2, false).slots.size(), 1440u);
    EXPECT_FALSE(platform::fileExists(temp / "missing.da1"));
}

// Where a stock's minutes end: its last trade (volume 0 is one), and its last trade or
// quote (an untraded minute with a close, as the evening's opening quote; a close of -0 is
// none), at either end of the record.
TEST(MinuteFilesTest, ARecordsExtentIsItsLastTradeAndItsLastTradeOrQuote)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::array<float, 5>>> minutes;
        int traded, quoted;
    };
    const std::array<float, 5> trade{100, 110, 90, 105, 300};
    const std::array<float, 5> quote{0, 0, 0, 500, -1};
    // Slot 451 is 16:30. In the fourth case the last trade is at 300 and a later quote at 451, so
    // the two ends differ. An untraded minute counts only through its close: the open price at
    // 1000 leaves both ends at 1.
    const Case cases[] = {
        {"no minute", {}, 0, 0},
        {"the first minute alone", {{1, trade}}, 1, 1},
        {"a trade of no shares", {{1, trade}, {7, {5, 5, 5, 5, 0}}}, 7, 7},
        {"a quote after the last trade", {{1, trade}, {300, trade}, {451, quote}}, 300, 451},
        {"a quote alone", {{451, quote}}, 0, 451},
        {"a close of -0 after the last trade", {{20, trade}, {21, {0, 0, 0, -0.0f, -1}}}, 20, 20},
        {"the last minute", {{1, trade}, {1440, trade}}, 1440, 1440},
        {"an open price alone after the last trade", {{1, trade}, {1000, {5, 0, 0, 0, -1}}}, 1, 1},
        {"a quote among the empty minutes of the day's end", {{1, trade}, {1425, quote}}, 1, 1425},
    };
    for (const Case& c : cases) {
        // A fresh template for each case keeps one case's minutes out of the next and leaves
        // unnamed slots untraded.
        platform::Bytes record = emptyminutepricerecord();
        for (const auto& [slot, cells] : c.minutes) {
            minuteslotcellsput(record, slot, cells);
        }
        const minuteextent extent = minuterecordextent(record.data());
        EXPECT_EQ(extent.traded, c.traded) << c.name;
        EXPECT_EQ(extent.quoted, c.quoted) << c.name;
    }
}

}  // namespace
}  // namespace qarn::store
