/*
 * Checks appending stocks to the numbered work lists, by direct call and by key command, and
 * reading a revision list from a text file. Appends are compared byte for byte with the files in
 * the temporary folder and also with the tables held in the store. The entry date expected for an
 * append is 10 January 2024, whichever stock is added.
 */
#include <gtest/gtest.h>

#include "chart/key_commands.h"
#include "chart/work_lists.h"
#include "commands_fixture.h"
#include "platform/record_file.h"
#include "store/user_files.h"
#include "support/record_bytes.h"

namespace qarn::chart::testing {
namespace {

class WorkLists : public CommandsTest {
protected:
    WorkLists() { stockmasterset({{1301}, {1302}, {1303}}); }

    std::string entrybytes(std::int32_t code, platform::DateTime date)
    {
        // An entry takes 12 bytes: a 4-byte code, then the date as an 8-byte double.
        return qarn::testing::RecordBytes().i32(code).f64(date).str();
    }
};

TEST_F(WorkLists, AppendCreatesTheFileWithHeaderAndEntry)
{
    // Non-zero beforehand, so the append's reset to 0 shows.
    chartstate.personalposition = 4;
    worklistadd(1, 1302);
    const std::string header = qarn::testing::RecordBytes().i16(1).i16(1).zeros(8).str();
    EXPECT_EQ(qarn::testing::readBytes(folder / "qarn.swk"), header + entrybytes(1302, day(2024, 1, 10)));
    EXPECT_EQ(store::serialworkheader.count, 1);
    EXPECT_EQ(chartstate.personalposition, 0);
    worklistadd(1, 1302);  // already there: the file stays as it is
    EXPECT_EQ(qarn::testing::readBytes(folder / "qarn.swk"), header + entrybytes(1302, day(2024, 1, 10)));
}

TEST_F(WorkLists, AppendKeepsTheRestOfTheHeaderAndTheOldEntries)
{
    // The eight trailing header bytes are filled with letters to show that an append raises the
    // count from 1 to 2 and carries them over unchanged.
    const std::string old = qarn::testing::RecordBytes().i16(1).i16(1).text("ABCDEFGH", 8).str() +
                            entrybytes(1301, day(2023, 1, 4));
    qarn::testing::writeBytes(folder / "qarn.per", old);
    store::worklistload(settings::settingsfolder, 3);
    worklistadd(3, 1303);
    EXPECT_EQ(qarn::testing::readBytes(folder / "qarn.per"),
              qarn::testing::RecordBytes().i16(2).i16(1).text("ABCDEFGH", 8).str() + entrybytes(1301, day(2023, 1, 4)) +
                  entrybytes(1303, day(2024, 1, 10)));
    EXPECT_EQ(store::personalworklist[2].code, 1303);
    worklistadd(4, 1302);  // no such list
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.ser"));
}

TEST_F(WorkLists, BlindModeKeyAppendsTheRealCode)
{
    store::blindmode = -1;
    // Stocks start at row 2, so 1303 is row 4. The append has to take its code from the master, as
    // currentstockcode holds 10000 here.
    ASSERT_EQ(store::currentstockselect(1303), 4);
    EXPECT_EQ(store::currentstockcode, 10000);  // what the screen shows
    settings::key_adm_make_check = 1;
    store::keytable.reset(200);
    // Key 78 with shift 2 matches this entry, and its command appends to the personal list.
    store::keytable[1] = {2, 78, 0, 6120};
    store::keycount = 1;
    int key = 78;
    int shift = 2;
    EXPECT_TRUE(keycommandlookup(key, shift));
    ASSERT_EQ(store::personalworkheader.count, 1);
    EXPECT_EQ(store::personalworklist[1].code, 1303);
}

TEST_F(WorkLists, RevisionReadGivesTwoEntriesAPairAndReportsUnknownCodes)
{
    const std::string path = groupfile("c.txt", {"T:比較", "1301,a,1302,b,2023/01/05,2023/01/06", "1301,a,9999,b"});
    const std::optional<revisionlist> revision = revisionlistread(path, true);
    ASSERT_TRUE(revision);
    EXPECT_EQ(revision->count, 2);
    EXPECT_EQ(revision->entries[2].code, 1302);
    EXPECT_EQ(revision->entries[2].date, day(2023, 1, 6));
    EXPECT_EQ(revision->title, "比較");
    EXPECT_EQ(texts(), std::vector<std::string>{"銘柄コード：9999が見つかりません。"});
    EXPECT_FALSE(revisionlistread((folder / "none.txt").string(), false));
}

}  // namespace
}  // namespace qarn::chart::testing
