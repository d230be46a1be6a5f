/*
 * Checks the small system files of the store by writing exact bytes into a temporary folder,
 * loading them and looking at the global tables they fill. The main fixture clears those tables
 * and loads a master of 1001, 1301 and 7203, and codes count as known or unknown against these
 * three. Saves are checked the other way round, by comparing the bytes on disk with a record built
 * field by field. Later tests leave out the folder argument and let the settings supply it.
 */
#include <gtest/gtest.h>

#include "platform/dates.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_master.h"
#include "store/user_files.h"
#include "support/master_fixture.h"

namespace qarn::store {
namespace {

using testing::folderOf;

// The loaded lists are globals that outlive a test, so SetUp clears them before loading; otherwise
// a count left by one test could pass for a result of the next.
class SystemListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetsystemtables();
        resetpricetables();
        // With no qarn.del in the new folder this call also creates it, empty, which is why the
        // first test finds the file without loading that list itself.
        deletedlistload(dir());
        testing::writeBytes(temp / "qarn.sys",
                            testing::masterBytes({{1001, 2, 9, 0, "日経平均"},
                                                  {1301, 3, 1, 10, "極洋 株式会社"},
                                                  {7203, 4, 1, 160, "トヨタ自動車"}}));
        stockmasterload(dir(), 0);
    }
    std::string dir() const { return folderOf(temp); }
    // The tests hold UTF-8 text while the list files are in code page 932, so the text is
    // converted on its way to disk.
    void writeText(const std::string& name, const std::string& utf8)
    {
        testing::writeBytes(temp / name, platform::cp932FromUtf8(utf8));
    }

    testing::TempFolder temp;
};

TEST_F(SystemListsTest, MissingListsReadEmptyAndTheStockListsAreCreatedEmpty)
{
    addedlistload(dir());
    companyurlload(dir());
    splitlistload(dir());
    EXPECT_EQ(addedcount, 0);
    EXPECT_EQ(deletedcount, 0);
    EXPECT_EQ(deletedcodecheck(1301), 0);
    EXPECT_EQ(companyurlcount, 0);
    EXPECT_EQ(companyurlget(1301), "");
    EXPECT_EQ(splitcount, 0);
    // -999 is the answer for a code without splits; rows are numbered from 1, so it cannot be
    // taken for one.
    EXPECT_EQ(splitlistindex(1301), -999);
    // The stock lists are made for the writers that change them in place; the others only
    // when written.
    for (const char* name : {"qarn.add", "qarn.del"}) {
        EXPECT_EQ(testing::readBytes(temp / name), "") << name;
    }
    for (const char* name : {"企業url.txt", "株式分割.txt"}) {
        EXPECT_FALSE(std::filesystem::exists(temp / name)) << name;
    }
}

TEST_F(SystemListsTest, AStoreThatCannotBeWrittenReadsItsMissingListsAsEmpty)
{
    std::filesystem::remove(temp / "qarn.del");  // the fixture's load made it
    // A read-only store: every write into it fails.
    platform::replacestepfault = [](platform::ReplaceStep) {
        errno = EROFS;
        return true;
    };
    deletedlistload(dir());
    addedlistload(dir());
    // The fault hook is global: left set, it would fail the replace steps of later tests too.
    platform::replacestepfault = nullptr;
    EXPECT_EQ(deletedcount, 0);
    EXPECT_EQ(addedcount, 0);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"qarn.sys"}) << "no list and no temporary file";
}

TEST_F(SystemListsTest, DeletedListWithZeroCountReadsNoEntry)
{
    testing::RecordBytes del;
    // A 24-byte header with count 0 (4 + 16 + 4) and then one whole entry for 7203. The count
    // decides what is read, not the length of the file.
    del.i32(0).text("", 16).i32(0).i32(7203).text("", 16).i32(0);
    testing::writeBytes(temp / "qarn.del", del);
    deletedlistload(dir());
    EXPECT_EQ(deletedcount, 0);
    EXPECT_EQ(deletedcodecheck(7203), 0);
}

TEST_F(SystemListsTest, CompanyAddressesByCode)
{
    // Four lines give two entries: 9999 has no third field and abc is no number. The two that stay
    // are out of code order here and come back sorted, 1301 at index 1 and 7203 at index 2.
    writeText("企業url.txt",
              "7203,トヨタ,https://toyota.example/ir index\r\n"
              "1301,極洋,http://kyokuyo.example/\r\n"
              "9999,twofields\r\n"
              "abc,x,http://bad.example/\r\n");
    companyurlload(dir());
    ASSERT_EQ(companyurlcount, 2);
    EXPECT_EQ(companyurllist[1].code, 1301);
    EXPECT_EQ(companyurllist[2].url, "https://toyota.example/ir index");
    // The list keeps the whole field, and companyurlget cuts it at the blank: what is stored as
    // ending in "ir index" is returned ending in "ir".
    EXPECT_EQ(companyurlget(7203), "https://toyota.example/ir");
    EXPECT_EQ(companyurlget(1000), "");
    EXPECT_EQ(companyurlget(9999), "");
}

// The scheme may be in small or capital letters, but it is not enough alone: something must follow
// the slashes, and a blank inside the address refuses it.
TEST_F(SystemListsTest, OnlyWebAddressesMayBeOpened)
{
    EXPECT_TRUE(iswebaddress("http://a.example/"));
    EXPECT_TRUE(iswebaddress("HTTPS://a.example/x?y=1"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "http://", "ftp://a",
                                "/usr/bin/app", "http://a b", "-oProxyCommand=x"}) {
        EXPECT_FALSE(iswebaddress(refused)) << refused;
    }
}

// The 10 days are counted from the line that was kept, not from the line before: 2005/04/05 is 8
// days after 2005/03/28 and is dropped; 2005/04/08 is only 3 days after the dropped line but 11
// after the kept one, so it stays.
TEST_F(SystemListsTest, SplitListKeepsTheFirstOfNearbyLinesAndSavesNewestFirst)
{
    writeText("株式分割.txt",
              "T:株式分割銘柄,株式減資銘柄\r\nD:2100/01/01\r\n銘柄コード,銘柄名,分割倍率,権利付最終日\r\n"
              "7203,トヨタ,2,2005/03/28\r\n"
              "7203,トヨタ,3,2005/04/05\r\n"   // within 10 days: a duplicate
              "7203,トヨタ,1.5,2005/04/08\r\n"  // 11 days later: kept
              "1301,極洋,0.1,2010/10/01\r\n"
              "5555,gone,2,2006/01/04\r\n");   // not in the master
    splitlistload(dir());
    ASSERT_EQ(splitcount, 2);
    EXPECT_EQ(splitlistindex(1301), 1);
    EXPECT_EQ(splitlistindex(7203), 2);
    // 1000 lies below both listed codes and 9000 above both, so the search is tried past either
    // end of the list.
    EXPECT_EQ(splitlistindex(1000), -999);
    EXPECT_EQ(splitlistindex(9000), -999);
    const splitlistrow& toyota = splitlist[2];
    ASSERT_EQ(toyota.splits.size(), 2u);
    EXPECT_EQ(toyota.splits[1].rightsdate, platform::dateSerial(2005, 4, 8));
    EXPECT_EQ(toyota.splits[1].ratio, 1.5F);
    EXPECT_EQ(toyota.splits[2].ratio, 2.0F);

    splitlistsave(dir());
    // Rows are saved by code and, within a code, newest split first. The name of 7203 comes from
    // the master, so the short one read from the file is replaced.
    std::string expected =
        "T:株式分割銘柄,株式減資銘柄\r\nD:2100/01/01\r\n銘柄コード,銘柄名,分割倍率,権利付最終日\r\n"
        "1301,極洋,0.1,2010/10/01\r\n"
        "7203,トヨタ自動車,1.5,2005/04/08\r\n"
        "7203,トヨタ自動車,2,2005/03/28\r\n";
    EXPECT_EQ(testing::readBytes(temp / "株式分割.txt"), platform::cp932FromUtf8(expected));

    // The saved file has its dates in falling order, so the check for nearby lines must keep both
    // splits in that order too.
    splitlistload(dir());
    EXPECT_EQ(splitcount, 2);
    EXPECT_EQ(splitlist[2].splits.size(), 2u);
}

TEST_F(SystemListsTest, FeeTablesStartWithTheDefaultAndGrowWhenTheLastIsRegistered)
{
    // No qarn.fee exists yet, so the load makes the default table and writes it: a header of 2 + 2
    // + 212 = 216 bytes and a table of 104 + 3 * 28 + 12 + 16 = 216, together 432.
    feetableload(dir());
    EXPECT_EQ(feetableheader.feetablecount, 1);
    EXPECT_EQ(feetableheader.feetablechoice, 1);
    std::string bytes = testing::readBytes(temp / "qarn.fee");
    ASSERT_EQ(bytes.size(), 432u);
    testing::RecordBytes expected;
    expected.i16(1).i16(1).zeros(212);
    expected.text("ＸＸ証券", 104);
    expected.f32(0).f32(1000000).f32(5000000).f32(10000000).f32(30000000).f32(50000000).f32(50000000);
    expected.f32(0).f32(1.15F).f32(0.9F).f32(0.7F).f32(0.575F).f32(0.375F).f32(0);
    expected.f32(0).f32(0).f32(2500).f32(12500).f32(25000).f32(85000).f32(272500);
    expected.f32(0).f32(2500).f32(0).zeros(16);
    EXPECT_EQ(bytes, expected.str());

    feetables[1].brokername = "Ａ証券";
    feetablesave(dir());  // the last table registered: a new default slot
    EXPECT_EQ(feetableheader.feetablecount, 2);
    EXPECT_EQ(feetableheader.feetablechoice, 2);
    feetableheader.feetablechoice = 1;
    // The last table is now an untouched default, so this save appends nothing and the count stays
    // 2.
    feetablesave(dir());
    EXPECT_EQ(feetableheader.feetablecount, 2);
    feetableload(dir());
    // The lengths are UTF-8 bytes, 3 to a character: 9 for three characters, 12 for four. Whatever
    // pads the field is left out of the comparison.
    EXPECT_EQ(feetables[1].brokername.substr(0, 9), "Ａ証券");
    EXPECT_EQ(feetables[2].brokername.substr(0, 12), "ＸＸ証券");
}

TEST_F(SystemListsTest, KeyTableAndAnalysisState)
{
    keytableload(dir());
    EXPECT_EQ(keycount, 0);
    keycount = 2;
    keytable[1] = {2, 65, 3, 101};
    keytable[2] = {0, 112, 0, 7};
    keytablesave(dir());
    testing::RecordBytes expected;
    expected.i16(2).zeros(14).i16(2).i16(65).i16(3).i16(101).zeros(8).i16(0).i16(112).i16(0).i16(7).zeros(8);
    EXPECT_EQ(testing::readBytes(temp / "qarn.key"), expected.str());
    // Clearing the entry first proves that the 7 below comes from the file and not from memory.
    keytable[2] = {};
    keytableload(dir());
    EXPECT_EQ(keytable[2].commandcode, 7);

    analysisstate.analysisdate = platform::dateSerial(2024, 1, 2);
    analysisstate.analysisperiod = 1;
    analysisstate.bandvalue[21] = 123456;
    marketanalysissave(dir());
    std::string bytes = testing::readBytes(temp / "qarn.ana");
    ASSERT_EQ(bytes.size(), 1549u);
    EXPECT_EQ(bytes.substr(0, 9), testing::RecordBytes().f64(platform::dateSerial(2024, 1, 2)).u8(1).str());
    // Band values are 8 bytes each from offset 1373. Index 21 starts at 1373 + 168 = 1541 and ends
    // at 1549, the size of the file, so it is the last one.
    EXPECT_EQ(bytes.substr(1373 + 8 * 21, 8), testing::RecordBytes().i64(123456).str());
    analysisstate = {};
    marketanalysisload(dir());
    EXPECT_EQ(analysisstate.bandvalue[21], 123456);
}

TEST_F(SystemListsTest, WorkListsOfTheOlderLayoutAreConverted)
{
    worklistload(dir(), 1);
    EXPECT_FALSE(std::filesystem::exists(temp / "qarn.swk"));
    EXPECT_EQ(serialworklist.size(), 0u);

    testing::RecordBytes old;
    // The older layout has a 4-byte header and bare 4-byte codes, 16 bytes here. The load rewrites
    // the file with a 12-byte header, whose second number turns from 0 to 1, and rows of a code
    // and a double: 12 + 3 * 12 = 48 bytes.
    old.i16(3).i16(0).i32(1301).i32(7203).i32(1001);
    testing::writeBytes(temp / "qarn.per", old);
    worklistload(dir(), 3);
    ASSERT_EQ(personalworkheader.count, 3);
    EXPECT_EQ(personalworklist[2].code, 7203);
    testing::RecordBytes expected;
    expected.i16(3).i16(1).zeros(8).i32(1301).f64(0).i32(7203).f64(0).i32(1001).f64(0);
    EXPECT_EQ(testing::readBytes(temp / "qarn.per"), expected.str());
    // This load meets the converted file and must read it as it stands; taken for the older
    // layout, its doubles would be read as codes.
    worklistload(dir(), 3);
    EXPECT_EQ(personalworklist[3].code, 1001);

    testing::RecordBytes groups;
    groups.i16(1).zeros(202).i16(4).text("グループ", 100).i16(8).text("a.txt", 100);
    testing::writeBytes(temp / "qarn.com", groups);
    worklistload(dir(), 5);
    ASSERT_EQ(comparegroupheader.count, 1);
    EXPECT_EQ(comparegrouplist[1].filename.substr(0, 5), "a.txt");
    worklistload(dir(), 6);
}

TEST_F(SystemListsTest, StartCodesThatNameNoStockAreRepaired)
{
    struct Case {
        std::string second;
        // Text that is no number, a code the master lacks and a number beyond 32 bits (the largest
        // is 2147483647) all fall back to 1001, the first stock of the master.
        std::string expected;
    } cases[] = {{"abc", "1001"}, {"4444", "1001"}, {"7203", "7203"}, {"99999999999", "1001"}};
    for (const Case& c : cases) {
        std::string second = c.second;
        std::int32_t correlation = 5555;
        std::int32_t commandline = 0;
        startcodescheck(second, correlation, commandline);
        EXPECT_EQ(second, c.expected) << c.second;
        EXPECT_EQ(correlation, 1001);
        EXPECT_EQ(commandline, 0);
    }
    std::string second = "1301";
    std::int32_t correlation = 7203;
    std::int32_t commandline = 4444;
    startcodescheck(second, correlation, commandline);
    EXPECT_EQ(correlation, 7203);
    // An unknown command line code becomes 0, not 1001 as the other two do.
    EXPECT_EQ(commandline, 0);
}

}  // namespace
}  // namespace qarn::store

namespace qarn::store {
namespace {

TEST(SystemFilesFromSettings, StartUpLoadsReadTheFoldersAndSettingsInForce)
{
    settings::resetsettings();
    resetsystemtables();
    testing::TempFolder system;
    testing::TempFolder user;
    testing::writeBytes(system / "qarn.sys", testing::masterBytes({{1301, 2}, {7203, 3}}));
    // The folders must be set before the loads, whose overloads without an argument take them from
    // here.
    settings::systemfolder = testing::folderOf(system);
    settings::settingsfolder = testing::folderOf(user);
    settings::key_second_Text = "9999";
    deletedlistload();
    stockmasterload();
    feetableload();
    keytableload();
    std::int32_t commandline = 7203;
    startcodescheck(commandline);
    EXPECT_EQ(stockcount, 3);
    EXPECT_TRUE(std::filesystem::exists(system / "qarn.fee"));  // the default table is written
    EXPECT_FALSE(std::filesystem::exists(user / "qarn.key"));
    EXPECT_EQ(settings::key_second_Text, "1001");
    EXPECT_EQ(commandline, 7203);
}

}  // namespace
}  // namespace qarn::store

namespace qarn::store {
namespace {

class DeletedListRemoval : public SystemListsTest {
protected:
    static std::string delbytes(const std::vector<stocklistentry>& entries)
    {
        testing::RecordBytes b;
        // The header is as long as an entry, 24 bytes, with the count in the place of the code, so
        // two entries make a file of 72 bytes.
        b.i32(static_cast<std::int32_t>(entries.size())).text("", 16).i16(0).i16(0);
        for (const stocklistentry& e : entries) {
            b.i32(e.code).text(e.name, 16).i16(e.delistcheck1).i16(e.delistcheck2);
        }
        return b.str();
    }
    std::string stored() const { return testing::readBytes(temp / "qarn.del"); }
};

TEST_F(DeletedListRemoval, TheFirstEntryOfTheCodeGoesAndTheListClosesUp)
{
    // delfileremove is given only a code, so the folder has to come from the settings.
    settings::systemfolder = dir();
    const stocklistentry first{1301, "極洋", 3, -1}, second{7203, "トヨタ", 1, 0}, again{1301, "再", 2, 0};
    testing::writeBytes(temp / "qarn.del", delbytes({first, second, again}));
    deletedlistload(dir());

    ASSERT_TRUE(delfileremove(9999));  // not listed: nothing changes
    EXPECT_EQ(stored(), delbytes({first, second, again}));

    ASSERT_TRUE(delfileremove(1301));
    EXPECT_EQ(stored(), delbytes({second, again}));
    ASSERT_EQ(deletedcount, 2);
    // The entry left has 0 in its second check field, so -1 is not read from there: it is the
    // answer for a listed code, against 0 for one that is not listed.
    EXPECT_EQ(deletedcodecheck(1301), -1);  // the second entry of the code stays

    ASSERT_TRUE(delfileremove(1301));
    ASSERT_TRUE(delfileremove(7203));
    EXPECT_EQ(stored(), delbytes({}));  // the header alone: count 0, blanks, 0, 0
    EXPECT_EQ(deletedcount, 0);
    ASSERT_TRUE(delfileremove(7203));   // an empty list: nothing to do
    EXPECT_EQ(stored(), delbytes({}));
}

TEST_F(DeletedListRemoval, AFileThatCannotBeWrittenKeepsTheListAsTheFileHoldsIt)
{
    settings::systemfolder = dir();
    const stocklistentry first{1301, "極洋", 3, -1}, second{7203, "トヨタ", 1, 0};
    testing::writeBytes(temp / "qarn.del", delbytes({first, second}));
    deletedlistload(dir());
    std::filesystem::permissions(temp / "qarn.del", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
    platform::WriteResult written = delfileremove(1301);
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.reason().empty());
    EXPECT_EQ(stored(), delbytes({first, second}));
    // The table must agree with the file: had the entry left memory although the write failed, the
    // two would differ until the next load.
    EXPECT_EQ(deletedcount, 2);
    EXPECT_EQ(deletedcodecheck(1301), -1);
}

}  // namespace
}  // namespace qarn::store
