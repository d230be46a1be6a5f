/*
 * Calls the functions that edit the stock master, the reading index and the code list directly,
 * without a window, and checks each result both on disk and in the loaded tables. Every test gets
 * a fresh four-stock store in a temporary folder, with the global tables reset and loaded from it.
 * Many cases are refusals: a bad input line or a file that cannot be written has to leave files
 * and tables as they were. The edits return no value on success and an error text on failure,
 * while the scripted notifier collects what they show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "download/new_listings.h"
#include "download/web_history.h"
#include "maintenance/master_build.h"
#include "maintenance/master_edits.h"
#include "maintenance/system_file_edits.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/stock_lists.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

class MasterEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are global and outlive a test, so they are reset before the new store is
        // opened; the reading index is loaded last, from the files just built.
        store::resetsystemtables();
        built.stocks(4).days(250).kanaindex().open();
        store::kanaindexload(0);
    }
    std::string file(const std::string& name) const { return testing::readBytes(folder / name); }
    void write(const std::string& name, const std::string& utf8) const
    {
        testing::writeBytes(folder / name, platform::cp932FromUtf8(utf8));
    }
    /// qarn.sys with the rank of the stock's record replaced.
    static void putrank(std::string& master, int stock, std::int16_t rank)
    {
        // Records are 48 bytes and the header is record 0, so the rank of stock 2 is at 2 * 48 +
        // 12 = 108. In the loaded table a stock's index is its number plus one.
        master.replace(static_cast<std::size_t>(stock) * 48 + 12, 2, testing::RecordBytes().i16(rank).str());
    }
    // Gives an empty text when nothing was shown, because back() needs at least one message.
    std::string lastmessage() const { return notifier.shown().empty() ? "" : notifier.shown().back().text; }

    // The member order counts: the builder uses the folder and the scope uses the notifier, so
    // each must be constructed first and destroyed last.
    testing::TempFolder folder;
    testing::StoreBuilder built{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    std::vector<std::string> items;
    toolprogress progress = [this](const std::string& item, double) { items.push_back(item); };
};

TEST_F(MasterEditsTest, TheRankFileSetsTheRanksOfItsCodesAndSkipsItsDateLines)
{
    std::string expected = file("qarn.sys");
    // 1302 occurs twice and its later rank, 2, wins. 130 is no stock of the store and changes
    // nothing, and 123456 is skipped just as the eight-digit date is.
    write("rank.txt", "20240105\r\n1302,3\r\n1304,1\r\n130,5\r\n123456,9\r\n1302,2\r\n");
    EXPECT_EQ(stockrankchange((folder / "rank.txt").string(), progress), std::nullopt);
    putrank(expected, 2, 2);
    putrank(expected, 4, 1);
    EXPECT_EQ(file("qarn.sys"), expected);
    EXPECT_EQ(store::stockmaster[5].stockrank, 1);
    // Progress names each line taken as a stock, including the unknown 130 and the repeated 1302,
    // but neither of the skipped lines.
    EXPECT_EQ(items, (std::vector<std::string>{"1302", "1304", "130", "1302"}));

    EXPECT_EQ(stockrankclear(progress), std::nullopt);
    putrank(expected, 2, 0);
    putrank(expected, 4, 0);
    EXPECT_EQ(file("qarn.sys"), expected);
}

TEST_F(MasterEditsTest, ARankFileWithABadLineOrAMasterThatCannotBeWrittenChangesNothing)
{
    // One snapshot serves all the attempts below: the valid 1302 line in front of a bad one must
    // not reach the file either.
    const std::string before = file("qarn.sys");
    write("rank.txt", "1302,3\r\n\r\n1303,1\r\n");
    EXPECT_EQ(stockrankchange((folder / "rank.txt").string(), progress),
              "銘柄ランク更新ファイルが見つかりません。\r\n2行目：");
    // 70000 does not fit the 16-bit rank field, so the line is refused rather than cut to its low
    // bits.
    write("rank.txt", "1302,3\r\n1303,70000\r\n");
    EXPECT_EQ(stockrankchange((folder / "rank.txt").string(), progress),
              "銘柄ランク更新ファイルが見つかりません。\r\n2行目：1303,70000");
    EXPECT_EQ(stockrankchange((folder / "none.txt").string(), progress), "銘柄ランク更新ファイルが見つかりません。");
    // With the master read-only, setting and clearing ranks must both return an error.
    fs::permissions(folder / "qarn.sys", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    write("rank.txt", "1302,3\r\n");
    EXPECT_NE(stockrankchange((folder / "rank.txt").string(), progress), std::nullopt);
    EXPECT_NE(stockrankclear(progress), std::nullopt);
    EXPECT_EQ(file("qarn.sys"), before);
    EXPECT_EQ(store::stockmaster[2].stockrank, 0);
}

TEST_F(MasterEditsTest, TheKanaIndexOfACodeListIsTheStoreBuildersIndex)
{
    const std::string expected = file("qarn.ind");
    // The finished index must equal the builder's four entries, so neither 1399, ahead of the date
    // line, nor the unknown 9999 may get in.
    std::string codelist = "1399,1,\"前\",\"前の会社\",\"ｱ\",10,0,0\r\n20240105\r\n";
    for (int s = 1; s <= 4; ++s) {
        codelist += std::to_string(built.code(s)) + ",1,\"銘柄\",\"会社" + std::to_string(s) + "\",\"ｶｲｼｬ\",10,0,0\r\n";
    }
    write("addind.txt", codelist + "9999,1,\"無\",\"無い会社\",\"ｱ\",10,0,0\r\n");
    // With the old index gone, the comparison below can only succeed on a newly written file.
    fs::remove(folder / "qarn.ind");
    EXPECT_EQ(kanaindexbuild((folder / "addind.txt").string(), progress), std::nullopt);
    EXPECT_EQ(file("qarn.ind"), expected);
    EXPECT_EQ(lastmessage(), "銘柄コード：9999が見つかりません。");
    EXPECT_EQ(store::kanaindexcount, 4);

    // A reading that begins a longer one sorts before it; equal readings keep the list's order.
    write("addind.txt", "20240105\r\n1302,1,\"\",\"b\",\"ｶｲｼｬｲ\",10,0,0\r\n1303,1,\"\",\"c\",\"ｶｲｼｬ\",10,0,0\r\n"
                        "1304,1,\"\",\"d\",\"ｱ\",10,0,0\r\n1001,1,\"\",\"e\",\"ｶｲｼｬ\",10,0,0\r\n");
    EXPECT_EQ(kanaindexbuild((folder / "addind.txt").string(), progress), std::nullopt);
    std::vector<std::int32_t> codes;
    // Entries count from 1, so the loop includes kanaindexcount itself.
    for (int i = 1; i <= store::kanaindexcount; ++i) {
        codes.push_back(store::kanaindex[i].code);
    }
    EXPECT_EQ(codes, (std::vector<std::int32_t>{1304, 1303, 1001, 1302}));
    // The first entry is 1304, stock 4 of the store, and points to its place in the master table,
    // 4 + 1.
    EXPECT_EQ(store::kanaindex[1].masterindex, 5);

    // A list without a stock line, or with none the master holds, is refused, and so is an
    // index that cannot be replaced: each stays as it was, on disk and in memory.
    const std::string before = file("qarn.ind");
    for (const char* list : {"20240105\r\n", "20240105\r\n9999,1,\"無\",\"無い会社\",\"ｱ\",10,0,0\r\n"}) {
        write("addind.txt", list);
        EXPECT_EQ(kanaindexbuild((folder / "addind.txt").string(), progress),
                  "コードファイルに銘柄の行がありません。（" + (folder / "addind.txt").string() + "）")
            << list;
        EXPECT_EQ(file("qarn.ind"), before);
        EXPECT_EQ(store::kanaindexcount, 4);
    }
    // This list is valid, so only the read-only index file can make the build fail.
    fs::permissions(folder / "qarn.ind", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    write("addind.txt", "20240105\r\n1302,1,\"\",\"b\",\"ｱ\",10,0,0\r\n");
    EXPECT_NE(kanaindexbuild((folder / "addind.txt").string(), progress), std::nullopt);
    EXPECT_EQ(file("qarn.ind"), before);
    EXPECT_EQ(store::kanaindexcount, 4);
}

TEST_F(MasterEditsTest, ACorrectionWhoseFilesCannotBeWrittenLeavesThemAndTheTablesAsTheyWere)
{
    testing::TempFolder other;
    // The local object does not hide the namespace of the same name: before "::" the compiler
    // looks only for namespaces and types. Opening this store also points the global tables at the
    // second folder.
    testing::StoreBuilder store(other);
    store.stocks(3).kanaindex().added(2).open();
    store::kanaindexload(0);
    store::addedlistload();
    // The line changes 1302's listing code from 1 to 2, its names and its reading, so a partial
    // update would show in the tables checked at the end.
    testing::writeBytes(other / "info.txt",
                        platform::cp932FromUtf8("20240105\r\n1302,2,\"新\",\"新会社\",\"ｼﾝ\",150,4,7\r\n"));
    const std::string index = testing::readBytes(other / "qarn.ind");
    const std::string added = testing::readBytes(other / "qarn.add");
    const std::string master = testing::readBytes(other / "qarn.sys");
    const auto readonly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Only the added list and the master are read-only. The index file could still be written, so
    // its unchanged bytes show that a failure on the added list holds back the index too.
    fs::permissions(other / "qarn.add", readonly);
    fs::permissions(other / "qarn.sys", readonly);
    EXPECT_ANY_THROW(download::kanaindexaddnew((other / "info.txt").string()));
    EXPECT_ANY_THROW(download::codelistmasterupdate((other / "info.txt").string()));
    EXPECT_EQ(testing::readBytes(other / "qarn.ind"), index);
    EXPECT_EQ(testing::readBytes(other / "qarn.add"), added);
    EXPECT_EQ(testing::readBytes(other / "qarn.sys"), master);
    EXPECT_EQ(store::addedcount, 1);
    // A half-width kana takes three bytes in UTF-8, so the first 12 bytes are the four characters
    // of the old reading.
    EXPECT_EQ(store::kanaindex[2].reading.substr(0, 12), "ｶｲｼｬ");
    EXPECT_EQ(store::stockmaster[3].listingcode, 1);
}

TEST_F(MasterEditsTest, TheCodeListFixLeavesOutTheLinesOfItsCorrections)
{
    fs::create_directories(folder / "sysdata");
    // The fix reads this copy in sysdata and writes its result one folder up, so every case starts
    // from the same full list.
    const std::string source = "20240105\r\n1301,1,\"極洋\",\"株式会社極洋\",\"ｷｮｸﾖｳ\",10,0,0\r\n"
                               "1332,1,\"水産\",\"日本水産\",\"ﾆｯｽｲ\",10,0,0\r\n"
                               "1332,2,\"水産\",\"日本水産\",\"ﾆｯｽｲ\",10,0,0\r\n"
                               "1333,1,\"マルハ\",\"マルハ\",\"ﾏﾙﾊ\",10,0,0\r\n1333,1,\"マルハ\",\"マルハ\",\"ﾏﾙﾊ\",10,0,0\r\n";
    write("sysdata/kabucode.dat", source);
    struct Case {
        const char* name;
        std::string corrections;
        std::string kept;
    } cases[] = {
        {"no corrections", "", source},
        {"by listing, code and name", "x,1,1332,\"日本水産\r\n",
         "20240105\r\n1301,1,\"極洋\",\"株式会社極洋\",\"ｷｮｸﾖｳ\",10,0,0\r\n1332,2,\"水産\",\"日本水産\",\"ﾆｯｽｲ\",10,0,0\r\n"
         "1333,1,\"マルハ\",\"マルハ\",\"ﾏﾙﾊ\",10,0,0\r\n1333,1,\"マルハ\",\"マルハ\",\"ﾏﾙﾊ\",10,0,0\r\n"},
        {"twice, and a stock listed twice", "x,1,1333,\"マルハ\r\nx,1,1333,\"マルハ\r\nx,1,1301,\"極洋\r\n",
         "20240105\r\n1301,1,\"極洋\",\"株式会社極洋\",\"ｷｮｸﾖｳ\",10,0,0\r\n1332,1,\"水産\",\"日本水産\",\"ﾆｯｽｲ\",10,0,0\r\n"
         "1332,2,\"水産\",\"日本水産\",\"ﾆｯｽｲ\",10,0,0\r\n"},
    };
    for (const Case& c : cases) {
        write("KB0105.ERR", c.corrections);
        EXPECT_EQ(codelistfix((folder / "KB0105.ERR").string(), progress), std::nullopt) << c.name;
        EXPECT_EQ(file("kabucode.dat"), platform::cp932FromUtf8(c.kept)) << c.name;
    }
    EXPECT_NE(codelistfix((folder / "none.err").string(), progress), std::nullopt);
}

TEST_F(MasterEditsTest, TheFirstFileOfTheBoxIsAWholeNumberOfAStoredFile)
{
    const std::string before = file("qarn.sys");
    // Empty, not a number, below the range, not whole and above the range: each is refused with
    // the same message before anything is written. The upper limit of 3 goes with this store's 250
    // days.
    for (const char* text : {"", "x", "0", "1.5", "4"}) {
        firstblockfiletext(text);
        EXPECT_EQ(lastmessage(), "先頭ファイルＮＯは１から3までの数字で指定してください。") << text;
        EXPECT_EQ(file("qarn.sys"), before) << text;
    }
    // The highest number allowed is accepted, and the loaded header and the two bytes at offset 6
    // of qarn.sys change together.
    firstblockfiletext("3");
    EXPECT_EQ(store::masterheader.firstblockfile, 3);
    std::string expected = before;
    expected.replace(6, 2, testing::RecordBytes().i16(3).str());
    EXPECT_EQ(file("qarn.sys"), expected);
}

}  // namespace
}  // namespace qarn::maintenance
