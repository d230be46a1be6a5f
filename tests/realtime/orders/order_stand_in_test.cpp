// The order program a user runs in place of a broker's (libqarnorder.so beside the test
// programs): it answers the readiness probe, accepts every record and appends it with the
// values handed to it to the user's orders file, and says "not written" when it cannot.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/files.h"
#include "realtime/orders/order_program.h"
#include "settings/settings.h"
#include "support/recording_order_library.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

const std::string header =
    "received,messageid,analysissystemnumber,stockcode,ordertype,tradekind,marketcode,marginterm,positiondates,"
    "units,limitpriceid,execcondition,orderclass,accountcode,ticktimelow,ticktimehigh,tickpricebits,"
    "orderprogramnumber,spare,ticktime,tickprice";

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

    testing::TempFolder home;
    testing::ScopedEnv homeenv{"QARN_HOME", home.path().c_str()};
};

TEST_F(OrderStandIn, ItAnswersTheProbeAndAppendsEveryRecordWithItsValuesToTheApplicationFolder)
{
    testing::ScopedEnv named("QARN_ORDERS_FILE", nullptr);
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
              (std::vector<std::string>{header, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,1899/12/30 00:00:00,0",
                                        "4,1007,1302,0,0,0,0,0,3,-2005,0,2,0," + ticktime +
                                            ",1,0,2024/01/11 10:00:00,995.5"}));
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
}

}  // namespace
}  // namespace qarn::realtime
