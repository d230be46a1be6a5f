/*
 * Checks loading, purging and searching of the kana index in qarn.ind against a small master of
 * five stocks. A load reads the rows, counts them into the name menu cells and, on request, drops
 * the codes the master lacks and rewrites the file. Searches by reading are run on rows in file
 * order, while the lookup by code follows a sort by code. The tables are globals, so the fixture
 * resets and reloads them before each test.
 */
#include <gtest/gtest.h>

#include "platform/notifier.h"
#include "store/kana_index.h"
#include "store/price_tables.h"
#include "store/record_sorts.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "support/master_fixture.h"

namespace qarn::store {
namespace {

using testing::folderOf;

// One index row takes 50 + 50 + 4 + 2 = 106 bytes, the record length behind the file sizes cut in
// the tests below.
testing::RecordBytes kanaRow(const std::string& name, const std::string& reading,
                             std::int32_t code, std::int16_t masterindex)
{
    testing::RecordBytes b;
    b.text(name, 50).text(reading, 50).i32(code).i16(masterindex);
    return b;
}

class KanaIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetsystemtables();
        resetpricetables();
        deletedlistload(folderOf(temp));
        // Each triple is code, master row and market: 1301 sits in row 2 with market 1. The index
        // written below also holds 5555 and 7204, which have no master row of their own.
        testing::writeBytes(temp / "qarn.sys",
                            testing::masterBytes({{1301, 2, 1}, {1332, 3, 2}, {7203, 4, 1},
                                                  {8001, 5, 4}, {9984, 6, 3}}));
        // The menu counts need the market of the master row an index row names, so the master has
        // to be in memory before a test loads the index.
        stockmasterload(folderOf(temp), 0);
        // In reading order; masterindex as stored (7203's is stale on purpose).
        index = kanaRow("いすゞ", "ｲｽｽﾞ", 9984, 6).str() + kanaRow("ガス", "ｶﾞｽ", 1332, 3).str() +
                kanaRow("極洋", "ｷｮｸﾖｳ", 1301, 2).str() + kanaRow("消えた", "ｷｴﾀ", 5555, 2).str() +
                kanaRow("トヨタ", "ﾄﾖﾀ", 7203, 2).str() + kanaRow("トヨタ２", "ﾄﾖﾀ", 7204, 4).str() +
                kanaRow("ん商事", "ﾝｼｮｳｼﾞ", 8001, 5).str();
        testing::writeBytes(temp / "qarn.ind", index);
    }

    testing::TempFolder temp;
    std::string index;
};

TEST_F(KanaIndexTest, PlainLoadCountsTheNameMenus)
{
    kanaindexload(folderOf(temp), 0, 0);
    ASSERT_EQ(kanaindexcount, 7);
    // The lengths are UTF-8 bytes: two full-width kana make 6, three half-width characters make 9.
    // Padding fills the rest of the field.
    EXPECT_EQ(kanaindex[2].name.substr(0, 6), "ガス");
    EXPECT_EQ(kanaindex[2].reading.substr(0, 9), "ｶﾞｽ");
    EXPECT_EQ(kanaindex[5].masterindex, 2);  // taken as stored
    // ｲ counts in cells 2, 72 and 92 of its market (3) and of 9.
    for (int cell : {302, 372, 392, 902, 972, 992}) {
        // A cell is market × 100 plus the kana's place, so market 3 gives 302, 372 and 392, with
        // the same places repeated in the 900 block.
        EXPECT_EQ(kanamenucount[cell], 1) << cell;
    }
    EXPECT_EQ(kanamenucount[211], 1);  // ｶﾞ under ｶ, market 2
    EXPECT_EQ(kanamenucount[112], 2);  // ｷ: 1301, and 5555 naming 1301's row
    EXPECT_EQ(kanamenucount[912], 2);
    EXPECT_EQ(kanamenucount[999], 0);  // ﾝ of a market-4 stock counts nowhere
    EXPECT_EQ(kanamenucount[135], 2);  // ﾄ of 7203 and 7204, both naming market-1 rows
}

TEST_F(KanaIndexTest, RoundedRecordCounts)
{
    // The row count is the file length over 106, rounded: 158 / 106 = 1.49 gives 1 and 159 / 106 =
    // 1.5 gives 2.
    for (auto [length, rows] : {std::pair{158, 1}, {159, 2}, {160, 2}, {106 * 3, 3}}) {
        testing::writeBytes(temp / "qarn.ind", index.substr(0, static_cast<std::size_t>(length)));
        if (length > 106 * 1) {
            kanaindexload(folderOf(temp), 0, 0);
            EXPECT_EQ(kanaindexcount, rows) << length;
        }
    }
    testing::writeBytes(temp / "qarn.ind", index.substr(0, 53));
    EXPECT_THROW(kanaindexload(folderOf(temp), 0, 0), SystemFileError);
    // The failed load leaves the count of the loop's last good one, 318 / 106 = 3.
    EXPECT_EQ(kanaindexcount, 3);
}

TEST_F(KanaIndexTest, AWholeRowNamingNoMasterRowFailsTheLoad)
{
    const std::string zero = kanaRow("ゼロ", "ｾﾞﾛ", 1301, 0).str();
    testing::writeBytes(temp / "qarn.ind", index + zero);
    EXPECT_THROW(kanaindexload(folderOf(temp), 0, 0), SystemFileError);
    // Only a last record cut short may hold nothing.
    testing::writeBytes(temp / "qarn.ind", index + zero.substr(0, 60));
    // (742 + 60) / 106 = 7.57 rounds to 8. The cut falls inside the reading, so the file has no
    // code or masterindex for the eighth row.
    kanaindexload(folderOf(temp), 0, 0);
    EXPECT_EQ(kanaindexcount, 8);
}

TEST_F(KanaIndexTest, PurgeDropsUnknownCodesWithoutTouchingTheSecondStock)
{
    secondstockselect(1332);
    kanaindexload(folderOf(temp), 1, 0);
    // 5555 and 7204 go, leaving 7 - 2 = 5 rows. 7204 goes although its masterindex 4 is a real
    // row: the code decides. 7203 stays, and its stale 2 becomes 4 in memory and in the file.
    ASSERT_EQ(kanaindexcount, 5);
    EXPECT_EQ(kanaindex[3].code, 1301);
    EXPECT_EQ(kanaindex[4].code, 7203);
    EXPECT_EQ(kanaindex[4].masterindex, 4);
    EXPECT_EQ(secondstockindex, 3);
    EXPECT_EQ(secondstockcode, 1332);
    std::string expected = kanaRow("いすゞ", "ｲｽｽﾞ", 9984, 6).str() +
                           kanaRow("ガス", "ｶﾞｽ", 1332, 3).str() + kanaRow("極洋", "ｷｮｸﾖｳ", 1301, 2).str() +
                           kanaRow("トヨタ", "ﾄﾖﾀ", 7203, 4).str() + kanaRow("ん商事", "ﾝｼｮｳｼﾞ", 8001, 5).str();
    EXPECT_EQ(testing::readBytes(temp / "qarn.ind"), expected);
    EXPECT_FALSE(std::filesystem::exists(temp / "qarn.ind.tmp"));
}

TEST_F(KanaIndexTest, DeletedStocksCountOnlyWhenShown)
{
    testing::RecordBytes del;
    del.i32(1).text("", 16).i32(0).i32(1301).text("", 16).i32(0);
    testing::writeBytes(temp / "qarn.del", del);
    deletedlistload(folderOf(temp));
    stockmasterload(folderOf(temp), 0);
    kanaindexload(folderOf(temp), 1, 0);
    // The purge has removed 5555, so 1301 is the only ｷ row left and the cell depends on the last
    // argument alone.
    EXPECT_EQ(kanamenucount[112], 0);
    kanaindexload(folderOf(temp), 1, 1);
    EXPECT_EQ(kanamenucount[112], 1);
}

TEST_F(KanaIndexTest, SearchByReading)
{
    kanaindexload(folderOf(temp), 0, 0);
    EXPECT_EQ(kanaindexsearch(""), 1);
    // Rows 5 and 6 share this reading, and the first of them is the answer.
    EXPECT_EQ(kanaindexsearch("ﾄﾖﾀ"), 5);
    EXPECT_EQ(kanaindexsearch("ｷ"), 3);
    EXPECT_EQ(kanaindexsearch("ﾝｼｮｳｼﾞ"), 7);
    EXPECT_EQ(kanaindexsearch("ﾟ"), 8);   // after every reading
    EXPECT_EQ(kanaindexsearch("ｱ"), 2);   // before every reading
    EXPECT_EQ(kanaindexsearch("ｸ"), 5);   // where it would stand
}

TEST_F(KanaIndexTest, NamesAndCodes)
{
    kanaindexload(folderOf(temp), 0, 0);
    std::string name;
    std::string reading;
    indexnameget(4444, name, reading);
    EXPECT_EQ(name, "未登録");
    EXPECT_EQ(reading, "未登録");
    indexnameget(7203, name, reading);
    EXPECT_EQ(name, "トヨタ" + std::string(44, ' '));
    EXPECT_EQ(reading, "ﾄﾖﾀ" + std::string(47, ' '));

    // The lookups by code below run on rows in code order; a hit is -1 and a miss 0.
    kanaindexsortcode();
    EXPECT_EQ(kanaindexhascode(1301), -1);
    EXPECT_EQ(kanaindexhascode(9984), -1);
    EXPECT_EQ(kanaindexhascode(1300), 0);
    EXPECT_EQ(kanaindexhascode(9999), 0);
    // With a count of 0 both searches must ignore the rows still lying in the table.
    kanaindexcount = 0;
    EXPECT_EQ(kanaindexhascode(1301), 0);
    EXPECT_EQ(kanaindexsearch("ｱ"), 1);
}

TEST_F(KanaIndexTest, MissingIndexAsksWithItsOwnLineBreak)
{
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    notifier.queueAnswer(platform::Answer::No);
    std::filesystem::remove(temp / "qarn.ind");
    EXPECT_EQ(kanaindexloadasking([&] { return folderOf(temp); }, 0, [] { return 0; }, [] {}),
              LoadChoice::endprogram);
    EXPECT_EQ(notifier.shown().at(0).text,
              "初期設定ファイルで指定した場所にqarn.indがありません。\n\r初期設定ファイルを変更しますか？");
}

}  // namespace
}  // namespace qarn::store
