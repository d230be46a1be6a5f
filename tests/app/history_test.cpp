/*
 * Checks the list of recently shown stocks: how a code is added, how the list is saved to and
 * loaded from qarn.mem, and how it becomes menu captions. The list lives in globals, a slot array
 * and a count, with the oldest code in slot 1 and the newest at the count. Tests set that state
 * with fill, call one function and read it back through codes. The globals are reset before and
 * after each test, and each test has its own temporary folder as system folder.
 */
#include "app_fixture.h"
#include "platform/record_file.h"
#include "support/master_fixture.h"
#include "support/record_bytes.h"
#include "store/stock_master.h"

namespace qarn::testing {
namespace {

class HistoryTest : public ::testing::Test {
protected:
    HistoryTest() { resetstartupglobals(); }
    ~HistoryTest() override { resetstartupglobals(); }

    std::string system() const { return folder.path().string() + "/"; }
    // Copies the first historycount codes, oldest first. rows() begins at slot 1, so the unused
    // slot 0 does not appear here, although the file stores it.
    std::vector<std::int32_t> codes() const
    {
        return {app::historycodes.rows().begin(), app::historycodes.rows().begin() + app::historycount};
    }
    void fill(std::initializer_list<std::int32_t> list)
    {
        app::historycodes.reset(app::historyslots);
        app::historycount = 0;
        for (std::int32_t code : list) {
            // The count is raised before the write, so the first code goes to slot 1 and slot 0
            // stays zero.
            app::historycodes[++app::historycount] = code;
        }
    }

    TempFolder folder;
};

TEST_F(HistoryTest, AddMovesAKnownCodeToTheNewestEndAndDropsTheOldestWhenFull)
{
    fill({1, 2, 3});
    app::historyadd(2, 10);
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{1, 3, 2}));
    app::historyadd(2, 10);
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{1, 3, 2}));

    fill({1, 2, 3});
    // The list already holds as many codes as the limit of 3, so 1 is dropped to make room for 4.
    // The next add has a limit of 4 and drops nothing.
    app::historyadd(4, 3);
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{2, 3, 4}));
    app::historyadd(5, 4);
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{2, 3, 4, 5}));
}

TEST_F(HistoryTest, SaveWritesOneZeroPaddedRecordOf1026Bytes)
{
    fill({7203, 9984});
    app::historysave(system());
    RecordBytes expected;
    // The size adds up as 2 bytes of count, 4 for slot 0, 8 for the two codes and 4 * 253 = 1012
    // zeros: 1026 in all, or 256 slots after the count.
    expected.i16(2).i32(0).i32(7203).i32(9984).zeros(4 * 253);
    EXPECT_EQ(readBytes(folder / "qarn.mem"), expected.str());
}

TEST_F(HistoryTest, SaveKeepsBytesAfterTheRecordAndNothingIsWrittenWithoutASystemFolder)
{
    // Four bytes longer than a record, so the test can tell an overwrite in place from a file that
    // was cut and written anew.
    writeBytes(folder / "qarn.mem", std::string(1030, 'x'));
    fill({1});
    app::historysave(system());
    EXPECT_EQ(readBytes(folder / "qarn.mem").substr(1026), "xxxx");
    app::historysave("");
    EXPECT_EQ(readBytes(folder / "qarn.mem").size(), 1030U);
}

TEST_F(HistoryTest, LoadKeepsTheNewestEntriesWithinTheLimit)
{
    RecordBytes record;
    // Twelve codes are stored but the limit is 10, so loading skips the two oldest, 100 and 200,
    // and 300 moves to slot 1.
    record.i16(12).i32(0);
    for (int code = 1; code <= 12; ++code) {
        record.i32(code * 100);
    }
    record.zeros(4 * 243);
    writeBytes(folder / "qarn.mem", record);
    app::historyload(system(), 10);
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200}));
}

TEST_F(HistoryTest, AStoredCountOutsideItsRangeIsClampedAndAMissingFileIsEmpty)
{
    RecordBytes record;
    // A count of 300 exceeds the 255 usable slots and is cut to 255, while the codes themselves
    // are still read. A negative count becomes 0.
    record.i16(300).i32(0).i32(42);
    record.zeros(1026 - record.size());
    writeBytes(folder / "qarn.mem", record);
    app::historyload(system(), 255);
    EXPECT_EQ(app::historycount, 255);
    EXPECT_EQ(app::historycodes[1], 42);

    RecordBytes negative;
    negative.i16(-5).zeros(1024);
    writeBytes(folder / "qarn.mem", negative);
    app::historyload(system(), 10);
    EXPECT_EQ(app::historycount, 0);

    app::historyload(system() + "none/", 10);
    EXPECT_EQ(app::historycount, 0);
}

TEST_F(HistoryTest, CaptionsAreNewestFirstWithTheShortNameAndCode)
{
    writeBytes(folder / "qarn.sys", masterBytes({{1001, 2, 1, 10, "日経平均"}, {7203, 3, 1, 10, "トヨタ 自動車"}}));
    writeBytes(folder / "qarn.del", "");
    // The captions take their names from the stock master, so it must be loaded before
    // historyentries is called. The short name is the part before the space: "トヨタ 自動車" gives トヨタ.
    store::stockmasterload(system(), 1);
    fill({1001, 7203});
    const std::vector<picking::HistoryEntry> entries = app::historyentries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code, 7203);
    EXPECT_EQ(entries[0].caption, "トヨタ（7203）");
    EXPECT_EQ(entries[1].code, 1001);
    EXPECT_EQ(entries[1].caption, "日経平均（1001）");
}

TEST_F(HistoryTest, EveryChangeRefreshesTheMenus)
{
    int refreshed = 0;
    app::sethistorychanged([&] { ++refreshed; });
    app::historyadd(1, 10);
    // The second add leaves the list as it was, yet it still calls the callback, so the count
    // reaches 2.
    app::historyadd(1, 10);
    EXPECT_EQ(refreshed, 2);
}

}  // namespace
}  // namespace qarn::testing
