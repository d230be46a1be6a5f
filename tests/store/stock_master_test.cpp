/*
 * Checks the loading, conversion and saving of the stock master by writing qarn.sys byte by byte
 * into a temporary folder, running a load or save on it, and comparing the shared tables or the
 * bytes left on disk. Record 1 of the file is the header and takes slot 1 of stockmaster, so
 * stocks start at slot 2 and stockcount is one more than their number. Current records are 48
 * bytes long, those of the old layout 30. A load also fills the counters by industry and code
 * block, which depend on the deleted list loaded before it.
 */
#include <gtest/gtest.h>

#include "platform/notifier.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_master.h"
#include "support/master_fixture.h"

namespace qarn::store {
namespace {

using testing::MasterStock;
using testing::folderOf;

class StockMasterTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and with it a new folder, for each test, but the loaded
    // tables are shared by the whole process. Without the resets a test could pass on stocks or
    // deleted codes left by the one before.
    void SetUp() override
    {
        resetsystemtables();
        resetpricetables();
        deletedlistload(dir());  // an empty deleted list
    }
    std::string dir() const { return folderOf(temp); }
    std::string sys() const { return (temp / "qarn.sys").string(); }

    testing::TempFolder temp;
};

TEST_F(StockMasterTest, LoadsStocksAndHeader)
{
    testing::writeBytes(temp / "qarn.sys",
                        testing::masterBytes({{1001, 2, 9, 0, "日経平均"},
                                              {1301, 3, 1, 10, "極洋　　株式会社"},
                                              {7203, 4, 1, 160, "ＡＢＣ?ＤＥＦ?ＧＨＩＪ"}},
                                             1, 12, 37));
    stockmasterload(dir(), 0);
    ASSERT_EQ(stockcount, 4);
    EXPECT_EQ(stockmaster[1].code, 1);
    EXPECT_EQ(stockmaster[1].dataslot, 1);
    EXPECT_EQ(stockmaster[3].code, 1301);
    EXPECT_EQ(stockmaster[3].dataslot, 3);
    EXPECT_EQ(stockmaster[3].companyname, "極洋　　株式会社");
    // The 16-byte name field ends after the Ｇ, at two bytes for each wide character. The load
    // turns both question marks into hyphens and drops the Ｇ, leaving eight characters. Not every
    // question mark is replaced: 極洋? in the old-layout test keeps its own.
    EXPECT_EQ(stockmaster[4].companyname, "ＡＢＣ-ＤＥＦ-");
    EXPECT_EQ(masterheader.lastblockfile, 12);
    EXPECT_EQ(masterheader.daysinlastblock, 37);
    // A block file holds 100 days, so the index is (last - first) * 100 + days in the last block:
    // (12 - 1) * 100 + 37 = 1137.
    EXPECT_EQ(newestdayindex, 1137);
    EXPECT_EQ(dailybars.size(), 1137u);
    EXPECT_EQ(displayendindex, 0);
}

TEST_F(StockMasterTest, HeaderOnlyFileLoadsWithoutStocks)
{
    testing::writeBytes(temp / "qarn.sys", testing::masterBytes({}, 3, 5, 40));
    stockmasterload(dir(), 0);
    EXPECT_EQ(stockcount, 1);
    EXPECT_EQ(newestdayindex, 240);
    EXPECT_EQ(industrycountsall[450], 0);
    EXPECT_EQ(codeblockcounts[1], 0);
}

TEST_F(StockMasterTest, RecordCountLeavesOutAPartialRecord)
{
    // The header and nine stocks make 480 bytes. With 30 more the size is 510, which is also 17
    // old records of 30 bytes, yet it must be read as ten of 48; rounding 510 / 48 up would give
    // 11. With 72 more, one whole zero-filled record is counted and the last 24 bytes are not.
    struct Case {
        int extra;
        int records;
    } cases[] = {{30, 10}, {20, 10}, {47, 10}, {48 + 24, 11}};
    for (const Case& c : cases) {
        std::string bytes = testing::masterBytes({}, 1, 1, 5);
        for (int i = 2; i <= 10; ++i) {
            bytes += testing::masterStockBytes({1000 + i, static_cast<std::int16_t>(i)}).str();
        }
        bytes.append(static_cast<std::size_t>(c.extra), '\0');
        testing::writeBytes(temp / "qarn.sys", bytes);
        stockmasterload(dir(), 0);
        EXPECT_EQ(stockcount, c.records) << "extra bytes " << c.extra;
    }
}

TEST_F(StockMasterTest, DeletedFlagsComeFromTheDeletedList)
{
    testing::RecordBytes del;
    del.i32(2).text("", 16).i16(0).i16(0);
    del.i32(1301).text("極洋", 16).i16(0).i16(0);
    del.i32(7203).text("トヨタ", 16).i16(0).i16(0);
    testing::writeBytes(temp / "qarn.del", del);
    deletedlistload(dir());
    EXPECT_EQ(deletedcodecheck(7203), -1);
    EXPECT_EQ(deletedcodecheck(1332), 0);

    std::string bytes = testing::masterHeaderBytes(1, 1, 5);
    bytes += testing::masterStockBytes({1332, 2, 1, 50}).str();
    bytes += testing::masterStockBytes({7203, 3, 1, 160}).str();  // deleted flag 0 on disk
    bytes += testing::masterStockBytes({7204, 4, 1, 160}, -1).str();  // not in the list
    testing::writeBytes(temp / "qarn.sys", bytes);

    // The flags on disk contradict the list on purpose: 7203 is stored as 0 and 7204 as -1, and
    // the list must win for both. The 0 passed here leaves deleted stocks out of industrycounts
    // and codeblockcounts, but industrycountsall still includes them.
    stockmasterload(dir(), 0);
    EXPECT_EQ(stockmaster[3].deletedflag, -1);
    EXPECT_EQ(stockmaster[4].deletedflag, 0);
    EXPECT_EQ(industrycounts[16], 1);  // 7204 only
    EXPECT_EQ(industrycountsall[16], 2);
    EXPECT_EQ(codeblockcounts[7], 1);  // market 1, codes 7000-7999

    // With 1, deleted stocks are counted too. The result is 2, not 1 + 2 = 3, so each load has to
    // start its counters from zero.
    stockmasterload(dir(), 1);
    EXPECT_EQ(industrycounts[16], 2);
    EXPECT_EQ(codeblockcounts[7], 2);
}

TEST_F(StockMasterTest, CountsCodeBlocksAndIndustries)
{
    testing::writeBytes(temp / "qarn.sys",
                        testing::masterBytes({{1301, 2, 1, 0},
                                              {1332, 3, 1, 500},
                                              {2001, 4, 2, 20},
                                              {2002, 5, 3, 20},
                                              {3001, 6, 4, 500},
                                              {9984, 7, 1, 330}}));
    stockmasterload(dir(), 0);
    // The index is the menu number less 10: (market - 1) * 10 plus the thousands digit of the
    // code, with the row from 80 for all markets. Code 2001 in market 2 gives 10 + 2 = 12 and also
    // counts in 82.
    EXPECT_EQ(codeblockcounts[1], 2);   // menu 11: market 1, 1000-1999
    EXPECT_EQ(codeblockcounts[12], 1);  // menu 22: market 2, 2000-2999
    EXPECT_EQ(codeblockcounts[22], 1);  // menu 32: market 3, 2000-2999
    EXPECT_EQ(codeblockcounts[82], 2);  // menu 92: all markets, 2000-2999
    EXPECT_EQ(codeblockcounts[89], 1);  // menu 99
    // The industry index is sectorcode / 10 plus 50 for each market after the first, or plus 400
    // for all markets. A stored 0 counts as 500, so 1301 and 1332 both land in 50. Stock 3001 of
    // market 4 is not in the total at 450.
    EXPECT_EQ(industrycounts[50], 2);   // no industry, market 1
    EXPECT_EQ(industrycountsall[50], 2);
    EXPECT_EQ(industrycounts[450], 2);
    EXPECT_EQ(industrycounts[2 + 50], 1);   // industry 20, market 2
    EXPECT_EQ(industrycounts[2 + 100], 1);  // industry 20, market 3
    EXPECT_EQ(industrycounts[2 + 400], 2);
    EXPECT_EQ(industrycounts[33], 1);
    EXPECT_EQ(stockmaster[2].sectorcode, 500);
    EXPECT_EQ(stockmaster[3].sectorcode, 500);
    EXPECT_EQ(stockmaster[6].sectorcode, 0);  // market 4 keeps no industry as 0
}

TEST_F(StockMasterTest, OldLayoutIsConvertedOnceAndLoadsAgainAsIs)
{
    testing::RecordBytes old;
    old.i32(1).i16(1).i16(1).i16(2).i16(50).i16(1).i16(3).zeros(8).zeros(6);  // header, 30 bytes
    old.i32(1301).i16(2).i16(1).i16(4).i16(10).i16(7).text("極洋?", 16);
    old.i32(7203).i16(3).i16(2).i16(0).i16(160).i16(0).text("トヨタ", 16);
    testing::writeBytes(temp / "qarn.sys", old);

    stockmasterload(dir(), 0);
    ASSERT_EQ(stockcount, 3);
    EXPECT_EQ(testing::readBytes(temp / "qarn.sys.old"), old.str());  // the original kept beside it
    EXPECT_EQ(stockmaster[2].companyname, "極洋?           ");
    EXPECT_EQ(newestdayindex, 150);

    testing::RecordBytes expected;
    // The first 24 header bytes are carried over and the rest is laid out anew. Each stock keeps
    // its 30 bytes and gains a zero and a 16-byte text, which makes 48.
    expected.i32(1).i16(1).i16(1).i16(2).i16(50).i16(1).i16(3).zeros(8).i16(1).zeros(8).text("", 14);
    expected.i32(1301).i16(2).i16(1).i16(4).i16(10).i16(7).text("極洋?", 16).i16(0).text("", 16);
    expected.i32(7203).i16(3).i16(2).i16(0).i16(160).i16(0).text("トヨタ", 16).i16(0).text("", 16);
    EXPECT_EQ(testing::readBytes(temp / "qarn.sys"), expected.str());

    // The converted file is 3 * 48 = 144 bytes and must now be taken as current; a second
    // conversion would change the bytes compared below.
    stockmasterload(dir(), 0);
    EXPECT_EQ(stockcount, 3);
    EXPECT_EQ(stockmaster[3].code, 7203);
    EXPECT_EQ(testing::readBytes(temp / "qarn.sys"), expected.str());
}

TEST_F(StockMasterTest, AFileThatIsNoPlausibleOldMasterIsRefusedAndKept)
{
    // Both inputs are whole numbers of 30-byte records, so size alone cannot refuse them. The
    // fixed seed gives the same bytes on every run. The second input has valid records, but 7203
    // stands before 1301.
    std::string random(35 * 30, '\0');
    std::uint32_t state = 12345;
    for (char& byte : random) {
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 16);
    }
    testing::RecordBytes unsorted;
    unsorted.i32(1).i16(1).i16(1).i16(2).i16(50).i16(1).i16(3).zeros(8).zeros(6);
    unsorted.i32(7203).i16(3).i16(2).i16(0).i16(160).i16(0).text("トヨタ", 16);
    unsorted.i32(1301).i16(2).i16(1).i16(4).i16(10).i16(7).text("極洋", 16);
    for (const std::string& bytes : {random, unsorted.str()}) {
        testing::writeBytes(temp / "qarn.sys", bytes);
        EXPECT_THROW(stockmasterload(dir(), 0), SystemFileError);
        EXPECT_EQ(testing::readBytes(temp / "qarn.sys"), bytes);
        EXPECT_FALSE(std::filesystem::exists(temp / "qarn.sys.old"));
    }
}

TEST_F(StockMasterTest, FailuresChangeNothingAndLeaveNoEmptyFile)
{
    testing::writeBytes(temp / "qarn.sys", testing::masterBytes({{1301, 2}}));
    stockmasterload(dir(), 0);
    ASSERT_EQ(stockcount, 2);

    testing::TempFolder other;
    EXPECT_THROW(stockmasterload(folderOf(other), 0), SystemFileError);
    EXPECT_FALSE(std::filesystem::exists(other / "qarn.sys"));

    // An empty qarn.sys is removed by the failed load, whereas the file with a header but no days,
    // (4 - 5) * 100 + 0 = -100, has content and stays.
    testing::writeBytes(other / "qarn.sys", "");
    EXPECT_THROW(stockmasterload(folderOf(other), 0), SystemFileError);
    EXPECT_FALSE(std::filesystem::exists(other / "qarn.sys"));

    testing::writeBytes(other / "qarn.sys", testing::masterBytes({}, 5, 4, 0));  // no days
    EXPECT_THROW(stockmasterload(folderOf(other), 0), SystemFileError);
    EXPECT_TRUE(std::filesystem::exists(other / "qarn.sys"));
    // Still the count of the first load: a file has to be checked before the shared tables are
    // overwritten.
    EXPECT_EQ(stockcount, 2);
}

TEST_F(StockMasterTest, LoadFailureAsksAndEndsThroughTheCaller)
{
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueAnswer(platform::Answer::No);
    int dialogs = 0;
    // Yes opens the dialog and tries again; the folder still has no master, so the question
    // returns and No ends the loop. That makes two questions but one dialog.
    LoadChoice choice = stockmasterloadasking([&] { return dir(); }, [] { return 0; },
                                              [&] { ++dialogs; });
    EXPECT_EQ(choice, LoadChoice::endprogram);
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(notifier.shown().size(), 2u);
    const platform::ScriptedNotifier::Shown& question = notifier.shown()[0];
    EXPECT_EQ(question.title, "株ぽるてむ");
    EXPECT_EQ(question.icon, platform::MessageIcon::Warning);
    EXPECT_EQ(question.text,
              "初期設定ファイルで指定した場所にqarn.sysがありません。\r\n初期設定ファイルを変更しますか？");
    EXPECT_FALSE(std::filesystem::exists(sys()));

    // The dialog points at a folder that holds the master: the retry loads it.
    notifier.queueAnswer(platform::Answer::Yes);
    testing::TempFolder good;
    testing::writeBytes(good / "qarn.sys", testing::masterBytes({{1301, 2}}));
    std::string folder = dir();
    // The folder is passed as a function so that it is asked for again after the dialog; a fixed
    // string would retry the old place.
    choice = stockmasterloadasking([&] { return folder; }, [] { return 0; },
                                   [&] { folder = folderOf(good); });
    EXPECT_EQ(choice, LoadChoice::loaded);
    EXPECT_EQ(stockcount, 2);
}

TEST_F(StockMasterTest, HeaderSaveWritesRecordOneOnly)
{
    testing::writeBytes(temp / "qarn.sys", testing::masterBytes({{1301, 2}}, 1, 2, 99));
    stockmasterload(dir(), 0);
    masterheader.newestmarginfile = 4;
    stockmasterheadersave(dir());
    std::string bytes = testing::readBytes(temp / "qarn.sys");
    // Two records of 48 bytes: the save overwrites the header in place and must not cut off the
    // stock after it.
    EXPECT_EQ(bytes.size(), 96u);
    EXPECT_EQ(bytes.substr(0, 48), testing::masterHeaderBytes(1, 2, 99, 1, 4).str());
}

TEST_F(StockMasterTest, OtherMasterLoadsAsStored)
{
    testing::writeBytes(temp / "qarn.sys", testing::masterBytes({{1301, 2, 1, 500, "A?B"}}));
    stockmasterloadother(dir());
    EXPECT_EQ(otherstockcount, 2);
    EXPECT_EQ(otherstockmaster[2].sectorcode, 500);
    // Unlike the main load, this one fills its own table and leaves the name as stored, question
    // mark and padding to 16 characters included.
    EXPECT_EQ(otherstockmaster[2].companyname, "A?B             ");
}

}  // namespace
}  // namespace qarn::store
