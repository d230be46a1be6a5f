// The order program a user runs in place of a broker's (libqarnorder.so beside the test
// programs): it answers the readiness probe, accepts every record and appends it with the
// values handed to it to the user's orders file, fills each order in the holdings files of
// the order program's folder, refuses an exit that closes nothing, and says "not written",
// leaving no part of the record, when it cannot; a kill at any step leaves the next call
// the orders file and the holdings as before the record or as after.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "qarnorder/order_taking.h"
#include "realtime/orders/order_program.h"
#include "settings/settings.h"
#include "support/file_size_limit.h"
#include "support/file_step_faults.h"
#include "support/folder_snapshot.h"
#include "support/recording_order_library.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

const std::string header =
    "received,messageid,analysissystemnumber,stockcode,ordertype,tradekind,marketcode,marginterm,positiondates,"
    "units,limitpriceid,execcondition,orderclass,accountcode,ticktimelow,ticktimehigh,tickpricebits,"
    "orderprogramnumber,spare,ticktime,tickprice,refusal";

/// The file's lines, each but the header without the moment it came (up to its first comma).
std::vector<std::string> lineswithoutreceived(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    const std::string text = platform::readFileBytes(path).value_or("");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        lines.push_back(lines.empty() ? line : line.substr(line.find(',') + 1));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

/// The files with the lines of readiness probes (message id 0) taken out of the orders file.
testing::FolderBytes withoutprobes(testing::FolderBytes files)
{
    std::string kept;
    const std::string& orders = files["qarnorders.txt"];
    for (std::size_t at = 0; at < orders.size();) {
        const std::size_t end = std::min(orders.find('\n', at), orders.size() - 1) + 1;
        const std::string line = orders.substr(at, end - at);
        if (!line.substr(line.find(',') + 1).starts_with("0,")) {
            kept += line;
        }
        at = end;
    }
    files["qarnorders.txt"] = kept;
    return files;
}

class OrderStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        orderprogramreset();
        settings::orderlibrary_file = testing::RecordingOrderLibrary::folder() + "libqarnorder.so";
    }
    void TearDown() override
    {
        orderprogramreset();
        settings::resetsettings();
    }
    /// The order program's folder named in the user's settings store, as the README says.
    void orderfoldernamed(const std::filesystem::path& folder)
    {
        ASSERT_TRUE(platform::RegistryStore(config / "qarn").setValue("QARN", "Addin", "DadiVudeAppPath", folder.string() + "/"));
    }
    /// A recorded-data order of title 1 and system 7 for stock 1302, bought on margin in the
    /// special account through program 1.
    static orderrecord order(std::int32_t type, std::int32_t kind, std::int32_t units, double moment, float price)
    {
        orderrecord record;
        record.messageid = ordermessage::recorded;
        record.analysissystemnumber = 1007;
        record.stockcode = 1302;
        record.ordertype = type;
        record.tradekind = kind;
        record.units = units;
        record.accountcode = 1;
        record.setticktime(moment);
        record.settickprice(price);
        record.orderprogramnumber = 1;
        return record;
    }
    static double at(int hour, int minute) { return platform::dateSerial(2024, 1, 11) + platform::timeSerial(hour, minute, 0); }
    std::set<std::string> filesin(const std::filesystem::path& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    /// What the kill and failure tests start from: the orders file holding one order, and in the
    /// order program's folder the system's file of margin buys holding one (the broker's missing)
    /// and a hidden file of the user's of the shape older temporary files had, which stays.
    testing::FolderBytes startmade()
    {
        std::filesystem::create_directories(home / "株ぽるおーと");
        orderfoldernamed(home / "株ぽるおーと");
        const testing::FolderBytes start = {
            {"qarnorders.txt", header + "\n2024/01/11 09:00:00,4,1007,1302,0,2,0,0,0,1,0,0,0,1,0,0,0,1,0,,0,\n"},
            {"株ぽるおーと/特定口座_持ち株情報_信用買い_007.txt", "1302,,990,1,09:00:00,2024/01/11\r\n"},
            {"株ぽるおーと/.メモ.txt.backup", "memo"}};
        testing::folderrestore(home.path(), start);
        return start;
    }
    /// The buy the kill and failure tests stop, handed to the stand-in's code in this process.
    static std::int32_t buytaken()
    {
        return orderstandin::ordertake(order(0, 2, 2, at(10, 0), 995.5f).fields(), 1704934800);
    }

    testing::TempFolder home;
    testing::TempFolder config;
    testing::ScopedEnv homeenv{"QARN_HOME", home.path().c_str()};
    testing::ScopedEnv configenv{"XDG_CONFIG_HOME", config.path().c_str()};
    testing::ScopedEnv named{"QARN_ORDERS_FILE", nullptr};
};

TEST_F(OrderStandIn, ItAnswersTheProbeAndAppendsEveryRecordWithItsValuesToTheApplicationFolder)
{
    orderprogramprobe();
    EXPECT_EQ(orderprogramready, -1);
    EXPECT_EQ(orderprogramnumber, 1);
    orderrecord order;
    order.messageid = ordermessage::recorded;
    order.analysissystemnumber = 1007;
    order.stockcode = 1302;
    order.units = 3;
    order.limitpriceid = -2005;
    order.orderclass = 2;
    order.setticktime(platform::dateSerial(2024, 1, 11) + platform::timeSerial(10, 0, 0));
    order.settickprice(995.5f);
    order.orderprogramnumber = 1;
    EXPECT_EQ(autodealcall(order), 0);
    const std::string ticktime = std::to_string(order.ticktimelow) + "," + std::to_string(order.ticktimehigh) + "," +
                                 std::to_string(order.tickprice);
    EXPECT_EQ(lineswithoutreceived(home / "qarnorders.txt"),
              (std::vector<std::string>{header, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,,0,",
                                        "4,1007,1302,0,0,0,0,0,3,-2005,0,2,0," + ticktime +
                                            ",1,0,2024/01/11 10:00:00,995.5,"}));
    // The moment the record came, in the machine's local time.
    const std::string text = *platform::readFileBytes(home / "qarnorders.txt");
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_TRUE(platform::parseDate(last.substr(0, 10))) << last;
    EXPECT_EQ(last.substr(10, 1), " ");
    EXPECT_TRUE(platform::parseTime(last.substr(11, 8))) << last;
}

TEST_F(OrderStandIn, TheFileTheUserNamesTakesTheOrdersAndOneThatCannotBeWrittenIsNotWritten)
{
    const auto named = home / "注文" / "orders.csv";
    testing::ScopedEnv env("QARN_ORDERS_FILE", named.c_str());
    orderfoldernamed(home.path());
    orderrecord order;
    order.messageid = ordermessage::notice;
    EXPECT_EQ(autodealcall(order), 2) << "its folder is missing";
    orderprogramprobe();
    EXPECT_EQ(orderprogramready, 0);
    std::filesystem::create_directories(named.parent_path());
    EXPECT_EQ(autodealcall(order), 0);
    EXPECT_EQ(autodealcall(order), 0);
    EXPECT_EQ(lineswithoutreceived(named).size(), 3u) << "the header once, then a line a record";
    EXPECT_EQ(std::filesystem::status(named).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(home / "qarnorders.txt"));
    EXPECT_EQ(filesin(home.path()), (std::set<std::string>{"注文"})) << "probes and notices hold no stock";
}

TEST_F(OrderStandIn, ARecordCutShortByAFullDiskLeavesNothingAndTheNextStartsItsOwnLine)
{
    const auto orders = home / "qarnorders.txt";
    ASSERT_EQ(autodealcall(order(0, 2, 3, at(10, 0), 995.5f)), 0);
    const std::string before = *platform::readFileBytes(orders);
    {
        const testing::FileSizeLimit full(before.size() + 20);  // room for part of the next line
        EXPECT_EQ(autodealcall(order(1, 3, 3, at(10, 30), 1001)), 2);
    }
    EXPECT_EQ(platform::readFileBytes(orders), before);
    ASSERT_EQ(autodealcall(order(1, 3, 3, at(10, 31), 1002)), 0);
    const std::string after = *platform::readFileBytes(orders);
    ASSERT_TRUE(after.starts_with(before));
    const std::string line = after.substr(before.size());
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_TRUE(line.ends_with(",1,0,2024/01/11 10:31:00,1002,\n")) << line;
}

TEST_F(OrderStandIn, OrdersFillTheHoldingsFilesOfTheOrderProgramsFolderAndExitsTakeTheOldestFirst)
{
    const auto folder = home / "株ぽるおーと";
    std::filesystem::create_directories(folder);
    orderfoldernamed(folder);
    const auto system = folder / "特定口座_持ち株情報_信用買い_007.txt";
    const auto broker = folder / "特定口座_持ち株情報_信用買い_証券会社_1.txt";
    const std::string recordedbyhand = "7203,\x83g\x83\x88\x83^,2500,1,09:00:00,2024/01/10\r\n";  // code page 932
    ASSERT_TRUE(platform::writeFileAtomically(system, recordedbyhand));

    EXPECT_EQ(autodealcall(order(0, 2, 3, at(10, 0), 995.5f)), 0);  // 信用買い
    EXPECT_EQ(autodealcall(order(0, 2, 2, at(10, 30), 1000)), 0);
    const std::string bought = "1302,,995.5,3,10:00:00,2024/01/11\r\n1302,,1000,2,10:30:00,2024/01/11\r\n";
    EXPECT_EQ(platform::readFileBytes(system), recordedbyhand + bought);
    EXPECT_EQ(platform::readFileBytes(broker), bought);

    EXPECT_EQ(autodealcall(order(1, 3, 4, at(11, 0), 1010)), 0);  // 信用売り closes the long
    EXPECT_EQ(platform::readFileBytes(system), recordedbyhand + "1302,,1000,1,10:30:00,2024/01/11\r\n");
    EXPECT_EQ(autodealcall(order(1, 3, 5, at(11, 30), 1020)), 0);
    EXPECT_EQ(platform::readFileBytes(system), recordedbyhand);
    EXPECT_EQ(platform::readFileBytes(broker), "");
    EXPECT_EQ(filesin(folder), (std::set<std::string>{system.filename().string(), broker.filename().string()}));
}

TEST_F(OrderStandIn, EachOrderNamesItsHoldingsFilesByAccountKindSystemAndProgram)
{
    struct Case {
        std::int32_t message, type, kind, account, system, program;
        std::set<std::string> files;
    };
    const std::vector<Case> cases = {
        {ordermessage::real, 0, 0, 0, 0, 2, {"一般口座_持ち株情報_現物.txt", "一般口座_持ち株情報_現物_証券会社_2.txt"}},
        {ordermessage::simulated, 0, 3, 1, 3012, 1,
         {"特定口座_持ち株情報_信用売り_012.txt", "特定口座_持ち株情報_信用売り_証券会社_1.txt"}},
        {ordermessage::manualexecution, 0, 7, 1, 0, 4,
         {"先物口座_持ち株情報_先物売り.txt", "先物口座_持ち株情報_先物売り_証券会社_4.txt"}},
        {ordermessage::probe, 0, 3, 1, 1007, 1, {}},  // the new leg of a 現物 reverse: no order
        {ordermessage::real, 2, 2, 1, 1007, 1, {}},   // a cancel
        {ordermessage::real, 0, 1, 1, 1007, 1, {}},   // 現物売り is no new order
        {ordermessage::middleitemdata, 0, 2, 1, 1007, 1, {}},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        orderfoldernamed(folder.path());
        orderrecord record = order(c.type, c.kind, 1, at(9, 5), 500);
        record.messageid = c.message;
        record.accountcode = c.account;
        record.analysissystemnumber = c.system;
        record.orderprogramnumber = c.program;
        EXPECT_EQ(autodealcall(record), 0);
        EXPECT_EQ(filesin(folder.path()), c.files) << c.message << " " << c.type << " " << c.kind;
    }
}

TEST_F(OrderStandIn, AnOrderWhoseHoldingsCannotBeWrittenIsNotWrittenAtAll)
{
    const auto orders = home / "qarnorders.txt";
    ASSERT_EQ(autodealcall(order(0, 2, 3, at(10, 0), 995.5f)), 0);  // no folder named: no holdings kept
    const std::string before = *platform::readFileBytes(orders);
    ASSERT_TRUE(platform::writeFileAtomically(home / "not a folder", ""));
    orderfoldernamed(home / "not a folder");
    EXPECT_EQ(autodealcall(order(0, 2, 3, at(10, 5), 996)), 2);
    EXPECT_EQ(platform::readFileBytes(orders), before);
}

TEST_F(OrderStandIn, AnExitThatClosesNothingIsRefusedWithItsReasonInTheOrdersFile)
{
    const auto folder = home / "株ぽるおーと";
    std::filesystem::create_directories(folder);
    orderfoldernamed(folder);
    ASSERT_EQ(autodealcall(order(0, 0, 2, at(10, 0), 500)), 0);  // 現物買い of 1302
    const testing::FolderBytes bought = testing::folderbytes(folder);
    orderrecord otherstock = order(1, 1, 2, at(10, 30), 510);
    otherstock.stockcode = 7203;
    struct Case {
        const char* what;
        orderrecord exit;
        std::string looked;  // the holdings file the exit closes a position of
    };
    const std::vector<Case> cases = {
        {"信用買い, a buy-back, under a 現物買い title", order(1, 2, 2, at(10, 30), 510),
         "特定口座_持ち株情報_信用売り_007.txt"},
        {"信用売り with no margin buy made", order(1, 3, 2, at(10, 30), 510), "特定口座_持ち株情報_信用買い_007.txt"},
        {"現物売り of a stock not held", otherstock, "特定口座_持ち株情報_現物_007.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autodealcall(c.exit), orderstandin::refused) << c.what;
        EXPECT_EQ(testing::folderbytes(folder), bought) << c.what;
        const std::vector<std::string> lines = lineswithoutreceived(home / "qarnorders.txt");
        EXPECT_TRUE(lines.back().ends_with(",1,0,2024/01/11 10:30:00,510,返済できる持ち株がありません（" +
                                                      c.looked + "）"))
            << c.what << ": " << lines.back();
    }
    EXPECT_EQ(autodealcall(order(1, 1, 2, at(11, 0), 520)), 0) << "the position held is closed by its own kind";
    EXPECT_EQ(platform::readFileBytes(folder / "特定口座_持ち株情報_現物_007.txt"), "");
}

TEST_F(OrderStandIn, AnOrderKilledAtAnyStepStandsInAllThreeFilesOrInNoneAfterTheNextCall)
{
    const testing::FolderBytes before = startmade();
    ASSERT_EQ(buytaken(), orderstandin::accepted);
    const testing::FolderBytes after = testing::folderbytes(home.path());
    testing::killedateveryfilestep([this] { startmade(); }, [] { buytaken(); },
                                   [&](const std::string& step) {
                                       orderprogramprobe();  // the next call, through the library
                                       EXPECT_EQ(orderprogramready, -1) << step;
                                       testing::beforeorafter(withoutprobes(testing::folderbytes(home.path())), before,
                                                              after, step);
                                   });
}

TEST_F(OrderStandIn, AnOrderFailingAtAnyStepIsAnsweredNotWrittenAndLeavesNothing)
{
    const testing::FolderBytes before = startmade();
    ASSERT_EQ(buytaken(), orderstandin::accepted);
    const testing::FolderBytes after = testing::folderbytes(home.path());
    std::int32_t answer = -1;
    testing::failedateveryfilestep([this] { startmade(); }, [&] { answer = buytaken(); },
                                   [&](const std::string& step) {
                                       // Only the flush after the order stood can fail without undoing it.
                                       const bool taken = answer == orderstandin::accepted;
                                       EXPECT_TRUE(taken || answer == orderstandin::notwritten) << step;
                                       EXPECT_EQ(testing::folderbytes(home.path()), taken ? after : before) << step;
                                   });
}

TEST_F(OrderStandIn, TheCallThatPutsBackAKilledOrderMayBeKilledAtAnyStepItself)
{
    const testing::FolderBytes before = startmade();
    int steps = 0;
    platform::replacestepfault = [&steps](platform::ReplaceStep) { return ++steps, false; };
    ASSERT_EQ(buytaken(), orderstandin::accepted);
    platform::replacestepfault = nullptr;
    // Killed at the flush of the last holdings file: every file written, the undo record left.
    const auto orderkilled = [this, steps] {
        startmade();
        ASSERT_TRUE(testing::killedinchild([steps] {
            platform::replacestepfault = testing::atfilestep(steps - 1, [] {
                testing::killself();
                return false;
            });
            buytaken();
        }));
    };
    orderkilled();
    ASSERT_EQ(testing::folderbytes(home.path()).count("qarnorders.txt.undo"), 1u);
    const std::time_t received = 1704934800;
    testing::killedateveryfilestep(orderkilled,
                                   [received] { orderstandin::ordertake(orderrecord().fields(), received); },
                                   [&](const std::string& step) {
                                       orderprogramprobe();
                                       EXPECT_EQ(orderprogramready, -1) << step;
                                       EXPECT_EQ(withoutprobes(testing::folderbytes(home.path())), before) << step;
                                   });
}

}  // namespace
}  // namespace qarn::realtime
