#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "store/store_journal.h"
#include "support/store_faults.h"
#include "maintenance/block_build.h"
#include "maintenance/master_build.h"
#include "maintenance/price_edits.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

std::string blockname(int number)
{
    const std::string digits = std::to_string(number);
    return "qarn" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits + ".dat";
}

Files folderfiles(const fs::path& folder)
{
    Files all;
    for (const auto& entry : fs::directory_iterator(folder)) {
        all[entry.path().filename().string()] =
            entry.is_directory() ? std::string("<folder>") : testing::readBytes(entry.path());
    }
    return all;
}

/// A new store built from a code list and daily texts in one folder, compared with the
/// store builder's files of the same prices in another.
class StoreBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        store::resetpricetables();
        settings::systemfolder = built.path().string() + "/";
        settings::pricefolder = settings::systemfolder;
        settings::csvday_dir = settings::systemfolder + "brand/";
        fs::create_directories(settings::csvday_dir);
    }
    void TearDown() override { store::storejournal::faultpoint = nullptr; }

    /// The code list of the oracle's stocks, in the order given.
    std::string codelist(const std::vector<int>& stocks) const
    {
        std::string text = "20240104\r\n";
        for (int s : stocks) {
            text += std::to_string(oracle.code(s)) + "," + (s == 1 ? "9" : "1") + ",\"銘柄" + std::to_string(s) +
                    "\",\"会社" + std::to_string(s) + "\",\"ｶｲｼｬ\",10,0,0\r\n";
        }
        return text;
    }
    void writecodelist(const std::string& text) const
    {
        testing::writeBytes(built / "kabucode.dat", platform::cp932FromUtf8(text));
    }
    void writedaily(const std::string& name, const std::string& text) const
    {
        testing::writeBytes(fs::path(settings::csvday_dir) / name, text);
    }
    void buildmaster()
    {
        writedaily("6501.csv", oracle.dailytext(1));
        ASSERT_EQ(stockmasterbuild((built / "kabucode.dat").string(), progress), std::nullopt);
    }
    /// The oracle's last block file n, whose first days slots are used: its date slots after
    /// them keep the days of file n - 1, as one date record filled file after file leaves them.
    std::string lastblockfile(int n, std::size_t days) const
    {
        std::string last = testing::readBytes(oraclefolder / blockname(n));
        const std::size_t used = days * 20;
        const std::string before = testing::readBytes(oraclefolder / blockname(n - 1));
        last.replace(used, 2000 - used, before.substr(used, 2000 - used));
        return last;
    }
    std::string lastmessage() const { return notifier.shown().empty() ? "" : notifier.shown().back().text; }

    testing::TempFolder oraclefolder;
    testing::StoreBuilder oracle{oraclefolder};
    testing::TempFolder built;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    std::vector<std::string> shownitems;
    toolprogress progress = [this](const std::string& item, double) { shownitems.push_back(item); };
};

TEST_F(StoreBuildTest, TheMasterOfACodeListIsTheStoreBuildersMasterAndReplacesTheOldStore)
{
    oracle.stocks(4).days(250).build();
    writecodelist(codelist({1, 2, 3, 4}));
    // An old store: a longer master, an added list and block files 1 to 4 of which 1 to 3
    // belong to the old master; file 5 is no longer its.
    testing::writeBytes(built / "qarn.sys", testing::readBytes(oraclefolder / "qarn.sys") + std::string(48, 'x'));
    store::masterheader.lastblockfile = 4;
    for (const std::string name : {"qarn.add", "qarn001.dat", "qarn004.dat", "qarn005.dat"}) {
        testing::writeBytes(built / name, "old");
    }
    buildmaster();
    EXPECT_EQ(testing::readBytes(built / "qarn.sys"), testing::readBytes(oraclefolder / "qarn.sys"));
    EXPECT_EQ(testing::readBytes(built / "qarn.add"), "") << "the old added list gone, an empty one in its place";
    EXPECT_EQ(store::addedcount, 0);
    EXPECT_FALSE(fs::exists(built / "qarn001.dat"));
    EXPECT_FALSE(fs::exists(built / "qarn004.dat"));
    EXPECT_TRUE(fs::exists(built / "qarn005.dat"));
    EXPECT_EQ(store::stockcount, 5);
    EXPECT_EQ(store::masterheader.lastblockfile, 3);
    EXPECT_EQ(store::masterheader.daysinlastblock, 50);
}

TEST_F(StoreBuildTest, ADescendingCodeListGivesAnAscendingMasterWithTheSlotsOfTheListOrder)
{
    oracle.stocks(4).days(200).build();
    writecodelist(codelist({4, 3, 2}) + "1302,1,\"十文字を超える長い銘柄名\",\"会\",\"ｶ\",10,0,3\r\n");
    buildmaster();
    ASSERT_EQ(store::stockcount, 5);
    const std::vector<std::pair<int, int>> codeslots = {
        {store::stockmaster[2].code, store::stockmaster[2].dataslot},
        {store::stockmaster[3].code, store::stockmaster[3].dataslot},
        {store::stockmaster[4].code, store::stockmaster[4].dataslot},
        {store::stockmaster[5].code, store::stockmaster[5].dataslot}};
    // The two lines of 1302 stay in the order the exchange sort leaves equal codes in.
    EXPECT_EQ(codeslots, (std::vector<std::pair<int, int>>{{1302, 4}, {1302, 5}, {1303, 3}, {1304, 2}}));
    EXPECT_EQ(store::stockmaster[3].companyname, "十文字を超える長");
    EXPECT_EQ(store::masterheader.lastblockfile, 2);
    EXPECT_EQ(store::masterheader.daysinlastblock, 100);
}

TEST_F(StoreBuildTest, ARefusedMasterBuildLeavesTheOldStoreAsItWas)
{
    oracle.stocks(3).days(120).build();
    for (const std::string name : {"qarn.sys", "qarn001.dat", "qarn002.dat"}) {
        fs::copy_file(oraclefolder / name, built / name);
    }
    testing::writeBytes(built / "qarn.add", std::string(24, '\0'));
    store::masterheader.lastblockfile = 2;
    struct Case {
        const char* name;
        std::string codelist;
        bool calendar;
        std::string message;
    } cases[] = {
        {"no code list", "", true, "コードファイルが見つかりません。"},
        {"no calendar", codelist({1, 2}), false, "営業日の基準ファイルが見つかりません。"},
        {"no date line", codelist({1, 2}).substr(10), true, "に日付の行がありません。"},
        {"a rank that is no number", codelist({1}) + "1302,1,\"銘柄\",\"会\",\"ｶ\",10,0,x\r\n", true, "3行目の数値が正しくありません。"},
    };
    for (const Case& c : cases) {
        fs::remove(built / "kabucode.dat");
        fs::remove(fs::path(settings::csvday_dir) / "6501.csv");
        if (!c.codelist.empty()) {
            writecodelist(c.codelist);
        }
        if (c.calendar) {
            writedaily("6501.csv", oracle.dailytext(1));
        }
        const Files before = folderfiles(built.path());
        const std::optional<std::string> refused = stockmasterbuild((built / "kabucode.dat").string(), progress);
        ASSERT_TRUE(refused) << c.name;
        EXPECT_NE(refused->find(c.message), std::string::npos) << c.name << ": " << *refused;
        EXPECT_EQ(folderfiles(built.path()), before) << c.name;
    }
    // A master that cannot be replaced: the old store stays whole.
    writecodelist(codelist({1, 2}));
    fs::permissions(built / "qarn.sys", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Files before = folderfiles(built.path());
    EXPECT_NE(stockmasterbuild((built / "kabucode.dat").string(), progress), std::nullopt);
    EXPECT_EQ(folderfiles(built.path()), before);
}

TEST_F(StoreBuildTest, TheBlockFilesOfTheDailyTextsAreTheStoreBuildersFiles)
{
    // Over a block-file boundary, with a stock listed late, a day missing from a text, and
    // a text whose row on a day that is no trading day ends its filling there.
    constexpr int norow = 233;  // a Monday: the day before it is a Sunday
    oracle.stocks(4).days(250).listedfrom(3, 120).emptyday(2, 101);
    for (int d = norow; d <= 250; ++d) {
        oracle.emptyday(4, d);
    }
    oracle.build();
    writecodelist(codelist({1, 2, 3, 4}));
    buildmaster();
    for (int s = 1; s <= 3; ++s) {
        writedaily(std::to_string(oracle.code(s)) + ".csv", oracle.dailytext(s));
    }
    // The text of stock 4 goes on after a row dated on a Sunday, which is no trading day:
    // the days after that row must not be written.
    std::string text = oracle.dailytext(4) + platform::formatDate(oracle.date(norow) - 1) + ",1,1,1,1,1\r\n";
    for (int d = norow; d <= 250; ++d) {
        text += platform::formatDate(oracle.date(d)) + ",7,7,7,7,7\r\n";
    }
    writedaily("1304.csv", text);
    const blockbuildoutcome outcome = dailyblocksbuild(settings::csvday_dir + "6501.csv", progress);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_TRUE(outcome.unfilled.empty());
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(testing::readBytes(built / blockname(n)), testing::readBytes(oraclefolder / blockname(n))) << n;
    }
    EXPECT_EQ(testing::readBytes(built / blockname(3)), lastblockfile(3, 50));
    EXPECT_FALSE(fs::exists(built / "qarn004.dat"));
    EXPECT_EQ(shownitems.back(), "1304");
}

TEST_F(StoreBuildTest, AStockWithoutItsTextKeepsEmptyDaysAndIsListed)
{
    oracle.stocks(3).days(120).listedfrom(3, 121).build();
    writecodelist(codelist({1, 2, 3}));
    buildmaster();
    writedaily("1001.csv", oracle.dailytext(1));
    writedaily("1302.csv", oracle.dailytext(2));
    const blockbuildoutcome outcome = dailyblocksbuild(settings::csvday_dir + "6501.csv", progress);
    EXPECT_EQ(outcome.unfilled, std::vector<std::string>{"1303"});
    EXPECT_EQ(testing::readBytes(built / "qarn002.dat"), lastblockfile(2, 20));
}

TEST_F(StoreBuildTest, ABlockBuildThatFailsAtItsLastRenameLeavesEveryOldFile)
{
    oracle.stocks(3).days(250).build();
    writecodelist(codelist({1, 2, 3}));
    buildmaster();
    for (int n = 1; n <= 3; ++n) {
        testing::writeBytes(built / blockname(n), "old " + std::to_string(n));
    }
    // The place the last old file would be kept aside in is taken.
    fs::create_directories(built / "qarn003.dat.qarn-aside" / "taken");
    const Files before = folderfiles(built.path());
    const blockbuildoutcome outcome = dailyblocksbuild(settings::csvday_dir + "6501.csv", progress);
    EXPECT_NE(outcome.failure, "");
    EXPECT_EQ(folderfiles(built.path()), before);
}

/// Ended or failing at any rename of the swap, or at any step of the file layer (each sync
/// of the commit among them), the block files are all old (after the next start) or all
/// new; a block file marked read-only is refused, as every writer refuses it.
TEST_F(StoreBuildTest, ABlockBuildEndedAtAnyRenameLeavesEveryOldFileOrEveryNewOne)
{
    oracle.stocks(3).days(250).build();
    writecodelist(codelist({1, 2, 3}));
    buildmaster();
    for (int k = 2; k <= 3; ++k) {
        writedaily(std::to_string(oracle.code(k)) + ".csv", oracle.dailytext(k));
    }
    for (int n = 1; n <= 3; ++n) {
        testing::writeBytes(built / blockname(n), "old " + std::to_string(n));
    }
    const std::string reference = settings::csvday_dir + "6501.csv";
    testing::writerstates states{built.path(), testing::folderbytes(built.path()), {}, {}};
    const auto rebuild = [&] { return dailyblocksbuild(reference, progress); };
    ASSERT_EQ(rebuild().failure, "");
    states.after = testing::folderbytes(built.path());
    EXPECT_GE(testing::killedateverychange(states, rebuild), 6);
    // The folder copied between the kill and the next start: other inodes, the same bytes.
    EXPECT_GE(testing::killedateverychange(states, rebuild, [this] { testing::copiedinplace(built.path()); }), 6);
    blockbuildoutcome outcome;
    EXPECT_GE(testing::failedateverychange(
                  states, [&] { outcome = rebuild(); }, [&outcome](int) { EXPECT_TRUE(outcome.restored); }),
              6);
    EXPECT_GE(testing::killedateveryfilestepofstore(states, rebuild), 6);
    EXPECT_GE(testing::failedateveryfilestepofstore(states, rebuild), 6);

    testing::folderrestore(built.path(), states.before);
    fs::permissions(built / blockname(2), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    outcome = rebuild();
    EXPECT_NE(outcome.failure.find("読み取り専用"), std::string::npos) << outcome.failure;
    EXPECT_EQ(testing::folderbytes(built.path()), states.before);
}

TEST_F(StoreBuildTest, TheFixWritesOneStocksRowsFromTheFirstBlockFileThroughItsJournal)
{
    oracle.stocks(3).days(250).firstblockfile(2).build();
    testing::StoreBuilder& store = oracle;
    settings::systemfolder = store.folder();
    settings::pricefolder = store.folder();
    store.open();
    const fs::path csv = built / "1302.csv";
    // Days 150 and 240 of stock 2 get new prices; a row on no trading day ends the rows.
    int weekend = 241;
    while (store.date(weekend + 1) - store.date(weekend) == 1) {
        ++weekend;
    }
    std::string text = platform::formatDate(store.date(150)) + ",1,2,3,4,5\r\n" +
                       platform::formatDate(store.date(240)) + ",6,7,8,9,10\r\n" +
                       platform::formatDate(store.date(weekend) + 1) + ",1,1,1,1,1\r\n" +
                       platform::formatDate(store.date(weekend + 1)) + ",1,1,1,1,1\r\n";
    testing::writeBytes(csv, text);
    const Files before = folderfiles(oraclefolder.path());
    store::storejournal::faultpoint = testing::atchanges([] { throw std::runtime_error("ディスクがいっぱいです。"); });
    dailyblocksfix(csv.string());
    EXPECT_EQ(folderfiles(oraclefolder.path()), before);
    EXPECT_NE(lastmessage().find("ファイルは元のままです。"), std::string::npos);

    store::storejournal::faultpoint = nullptr;
    dailyblocksfix(csv.string());
    Files after = before;
    auto put = [&](int day, store::dailyslot value) {
        std::string& file = after[blockname(store.blockfileof(day))];
        const std::size_t offset = static_cast<std::size_t>(store.slot(2) - 1) * 2000 +
                                   static_cast<std::size_t>((day - 1) % 100) * 20;
        const std::string bytes = testing::RecordBytes()
                                      .f32(value.open).f32(value.high).f32(value.low).f32(value.close).f32(value.volume)
                                      .str();
        file.replace(offset, 20, bytes);
    };
    put(150, {1, 2, 3, 4, 5});
    put(240, {6, 7, 8, 9, 10});
    EXPECT_EQ(folderfiles(oraclefolder.path()), after);

    fs::copy_file(csv, built / "9999.csv");
    dailyblocksfix((built / "9999.csv").string());
    EXPECT_EQ(lastmessage(), "銘柄コード：9999が見つかりません。");
}

}  // namespace
}  // namespace qarn::maintenance
