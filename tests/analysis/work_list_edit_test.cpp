/*
 * Edits the stock lists through the add, delete and date-change calls and compares the stored file
 * byte for byte with records built by hand. The tests start from a fresh settings folder and fill
 * a list by adding, by loading a written file or by setting the memory directly. An edit can show
 * in the list in memory, in the file and in the messages held by notes, so these are checked side
 * by side. The current layout is a 12-byte header that starts with the entry count, then 12 bytes
 * per entry: a 32-bit code and a 64-bit date.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/stock_list_sort.h"
#include "analysis/work_list_edit.h"
#include "chart/chart_state.h"
#include "chart/work_lists.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "store/user_files.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "work_list_fixture.h"

namespace qarn::analysis {
namespace {

// The day of the fixed clock. An add with false as its third argument is dated 45300; one with
// true takes its fourth argument as the date.
constexpr platform::DateTime today = 45300;

class WorkListEdit : public WorkListFixture {
protected:
    WorkListEdit() : WorkListFixture(today) {}
    std::string per() const { return testing::readBytes(folder / "qarn.per"); }
    void load(const testing::RecordBytes& bytes)
    {
        testing::writeBytes(folder / "qarn.per", bytes.str());
        store::worklistload(3);
    }
    std::vector<std::int32_t> codes() const
    {
        std::vector<std::int32_t> out;
        // Entries are numbered from 1, and the header's count decides how many of them are valid.
        for (int i = 1; i <= store::personalworkheader.count; ++i) {
            out.push_back(store::personalworklist[i].code);
        }
        return out;
    }
};

TEST_F(WorkListEdit, AddsAppendAndADeleteRewritesTheFileClosedUp)
{
    EXPECT_TRUE(stockentryadd(1301, "極洋", false, 0));
    testing::RecordBytes one;
    one.i16(1).i16(1).zeros(8).i32(1301).f64(today);
    EXPECT_EQ(per(), one.str());
    EXPECT_TRUE(stocklistchanged);

    // Any value but 0 will do here: the check after the adds shows that a stored add puts the
    // position back to 0.
    chart::chartstate.personalposition = 2;
    EXPECT_TRUE(stockentryadd(7203, "トヨタ", false, 0));
    EXPECT_TRUE(stockentryadd(9984, "ＳＢＧ", true, 45000));
    EXPECT_EQ(chart::chartstate.personalposition, 0);

    // Removing the middle of three entries must shorten the file from 48 to 36 bytes; a gap or a
    // leftover tail would fail the comparison.
    stockentrydelete(7203);
    testing::RecordBytes two;
    two.i16(2).i16(1).zeros(8).i32(1301).f64(today).i32(9984).f64(45000);
    EXPECT_EQ(per(), two.str());
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{1301, 9984}));
    EXPECT_TRUE(notes.shown().empty());
}

TEST_F(WorkListEdit, ADuplicateIsToldOutsideABulkAddAndChangesNothing)
{
    stockentryadd(1301, "極洋 株式会社", false, 0);
    const std::string before = per();
    // With true the duplicate is refused by the return value alone. It runs before the call with
    // false, so notes is still empty when checked.
    EXPECT_FALSE(stockentryadd(1301, "極洋 株式会社", true, 45000));
    EXPECT_TRUE(notes.shown().empty());
    EXPECT_FALSE(stockentryadd(1301, "極洋 株式会社", false, 0));
    ASSERT_EQ(notes.shown().size(), 1u);
    // The message shows the name only up to its first space, followed by the code.
    EXPECT_EQ(notes.shown()[0].text, "銘柄名：極洋（1301）は登録済みです。");
    EXPECT_EQ(notes.shown()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(per(), before);
}

TEST_F(WorkListEdit, ReservedHeaderBytesAreWrittenBackAsRead)
{
    testing::RecordBytes stored;
    // Eight different values, so that zeroed, shifted or swapped header bytes would all show after
    // the rewrite.
    stored.i16(1).i16(1).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).i32(1301).f64(44000);
    load(stored);
    stockentryadd(7203, "トヨタ", false, 0);
    testing::RecordBytes added;
    added.i16(2).i16(1).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).i32(1301).f64(44000).i32(7203).f64(today);
    EXPECT_EQ(per(), added.str());
    stockentrydatechange(1301, 44500);
    testing::RecordBytes dated;
    dated.i16(2).i16(1).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).i32(1301).f64(44500).i32(7203).f64(today);
    EXPECT_EQ(per(), dated.str());
    // The whole rewrite leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(WorkListEdit, ATwiceHeldCodeIsDeletedWholeAndReDatedAtItsLastEntry)
{
    // 1234 stands at entries 1 and 3. The date change touches only entry 3, from 3 to 99, while
    // the delete removes both and takes the count from 3 to 1.
    load(testing::RecordBytes().i16(3).i16(1).zeros(8).i32(1234).f64(1).i32(5678).f64(2).i32(1234).f64(3));
    stockentrydatechange(1234, 99);
    EXPECT_EQ(per(), testing::RecordBytes().i16(3).i16(1).zeros(8).i32(1234).f64(1).i32(5678).f64(2).i32(1234).f64(99).str());
    stockentrydelete(1234);
    EXPECT_EQ(per(), testing::RecordBytes().i16(1).i16(1).zeros(8).i32(5678).f64(2).str());
}

TEST_F(WorkListEdit, AnOldLayoutListIsEditedInTheNewLayout)
{
    // A 0 in the second field marks the old layout: the codes follow at once, without reserved
    // bytes or dates, 16 bytes in all.
    load(testing::RecordBytes().i16(3).i16(0).i32(1301).i32(7203).i32(1001));
    // The load alone has already rewritten the file: 12 header bytes and 3 entries of 12 make 48.
    // The converted entries get date 0.
    EXPECT_EQ(per().size(), 48u);
    stockentryadd(9984, "ＳＢＧ", false, 0);
    EXPECT_EQ(per(), testing::RecordBytes()
                         .i16(4).i16(1).zeros(8)
                         .i32(1301).f64(0).i32(7203).f64(0).i32(1001).f64(0).i32(9984).f64(today)
                         .str());
}

TEST_F(WorkListEdit, ASortIsStoredByTheNextDateChangeButNotByAnAdd)
{
    load(testing::RecordBytes().i16(3).i16(1).zeros(8).i32(1301).f64(10).i32(7203).f64(30).i32(9984).f64(20));
    stocklistsort(1, 1);
    // The sort has put memory in the order 7203, 9984, 1301 by falling date. The add puts its
    // record at the end of the file and raises the count, so the file keeps its old order while
    // memory stays sorted.
    stockentryadd(1001, "日経平均", false, 0);
    EXPECT_EQ(per(), testing::RecordBytes().i16(4).i16(1).zeros(8).i32(1301).f64(10).i32(7203).f64(30)
                             .i32(9984).f64(20).i32(1001).f64(today).str());
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{7203, 9984, 1301, 1001}));

    // A date change writes the whole list from memory, which is how the sorted order reaches the
    // file.
    stockentrydatechange(9984, 25);
    EXPECT_EQ(per(), testing::RecordBytes().i16(4).i16(1).zeros(8).i32(7203).f64(30).i32(9984).f64(25)
                         .i32(1301).f64(10).i32(1001).f64(today).str());
}

TEST_F(WorkListEdit, MemoryListsAndTheListsBeingBuiltFollowTheKind)
{
    worklistkind = 2;
    stockentryadd(1301, "極洋", false, 0);
    EXPECT_EQ(testing::readBytes(folder / "qarn.cwk"), testing::RecordBytes().i16(1).i16(1).zeros(8).i32(1301).f64(today).str());
    // With this set, the same kind 2 adds to compareeditlist instead of the list stored in
    // qarn.cwk.
    stocklistedit = 1;
    stockentryadd(7203, "トヨタ", false, 0);
    EXPECT_EQ(compareeditcount, 1);
    EXPECT_EQ(compareeditlist[1].code, 7203);
    worklistkind = 4;
    // Edits of kind 4 must leave the personal list's position alone, so 5 has to survive them.
    chart::chartstate.personalposition = 5;
    stockentryadd(9984, "ＳＢＧ", false, 0);
    stockentryadd(1001, "日経平均", false, 0);
    stockentrydelete(9984);
    EXPECT_EQ(registeredcount, 1);
    EXPECT_EQ(registeredlist[1].code, 1001);
    EXPECT_EQ(chart::chartstate.personalposition, 5);
    EXPECT_FALSE(stocklistchanged);
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.per"));
    worklistkind = 7;
    EXPECT_FALSE(stockentryadd(1301, "極洋", false, 0));
}

TEST_F(WorkListEdit, AFullListRefusesTheAddWithAMessage)
{
    // Filling the header and the list directly reaches the limit without thousands of adds or a
    // file, so a qarn.per found afterwards could only come from the refused add.
    store::personalworkheader.count = store::worklistcapacity;
    store::personalworklist.resize(store::worklistcapacity);
    EXPECT_FALSE(stockentryadd(1301, "極洋", false, 0));
    ASSERT_EQ(notes.shown().size(), 1u);
    EXPECT_EQ(notes.shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(store::personalworkheader.count, store::worklistcapacity);
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.per"));
}

TEST_F(WorkListEdit, AListWhoseFileCannotBeWrittenIsReportedAndKept)
{
    store::personalworklist.push_back({1301, 44000});
    store::personalworkheader.count = 1;
    // A directory under the file's own name makes every attempt to write it fail.
    std::filesystem::create_directory(folder / "qarn.per");
    chart::chartstate.personalposition = 2;
    const std::string failure = "ファイル（" + (folder / "qarn.per").string() + "）に書き込めませんでした。";
    const std::function<void()> writes[] = {
        [] { EXPECT_FALSE(stockentryadd(7203, "トヨタ", false, 0)); },
        [] { stockentrydelete(1301); },
        [] { stockentrydatechange(1301, 45000); },
        [] { chart::worklistadd(3, 7203); },
    };
    // Each call must give exactly one message and leave the entry as it was, which also gives the
    // next call the same starting state.
    for (const auto& write : writes) {
        const std::size_t before = notes.shown().size();
        write();
        ASSERT_EQ(notes.shown().size(), before + 1);
        EXPECT_EQ(notes.shown().back().text, failure);
        EXPECT_EQ(notes.shown().back().icon, platform::MessageIcon::Warning);
        ASSERT_EQ(store::personalworkheader.count, 1);
        EXPECT_EQ(store::personalworklist[1].code, 1301);
        EXPECT_EQ(store::personalworklist[1].date, 44000);
    }
    // The position is reset only by an add that was stored, so it is still 2 after the failures.
    EXPECT_EQ(chart::chartstate.personalposition, 2);
}

}  // namespace
}  // namespace qarn::analysis
