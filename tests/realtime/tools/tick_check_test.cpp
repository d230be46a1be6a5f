/*
 * Feeds small CP932 tick files to tickcountcheck and tickcheckrun and compares the reports they
 * write byte for byte. The first test passes paths and the target day directly; the second sets
 * the globals from which the run takes its folder and day. Both count callback calls through the
 * fixture, whose teardown resets the settings, price tables and instance flags that would
 * otherwise reach the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/instance_marker.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "realtime/tools/tick_check.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

namespace fs = std::filesystem;

std::string crlf(const std::vector<std::string>& lines)
{
    // Serves both input and expected output, so the streams that write it are opened in binary
    // mode: a text stream on Windows would turn each "\r\n" into "\r\r\n".
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += platform::cp932FromUtf8(line) + "\r\n";
    }
    return bytes;
}

class TickCheck : public ::testing::Test {
protected:
    void TearDown() override
    {
        settings::resetsettings();
        store::resetpricetables();
        common::resetinstanceflags();
    }
    testing::TempFolder folder;
    // Must stay declared after folder, whose path it reads while the members are initialised. The
    // trailing slash lets tests append bare file names.
    std::string base = folder.path().string() + "/";
    int flagged = 0;
    std::function<void()> onflagged = [this] { ++flagged; };
};

TEST_F(TickCheck, GapsOfAMinuteAreListedExceptTheFirstTickAndThoseAfterTheSessionBreaks)
{
    const platform::DateTime target = platform::dateSerial(2008, 1, 31);
    std::ofstream(folder / "tick1005.csv", std::ios::binary)
        << crlf({"日付,時刻,約定値", "2008/01/30,10:00:00,13000",  // before the target day
                 "2008/01/31,10:30:00,13010",  // the first counted tick: never listed
                 "2008/01/31,10:30:30,13020", "2008/01/31,10:32:00,13030", "2008/01/31,15:15:00,13040",
                 "2008/01/31,16:30:00,13050",  // after the day session's close
                 "2008/01/31,16:30:59,13060", "2008/01/31,23:59:30,13070",
                 "2008/02/01,00:00:10,13080",  // after midnight the time of day is smaller
                 "2008/02/01,05:55:00,13090", "2008/02/01,08:45:00,13100",  // after the night's last tick
                 "2008/02/01,24:10:00,13110", "x,10:00:00,1"});
    EXPECT_EQ(tickcountcheck(base + "tick1005.csv", base + "report.txt", target, onflagged), std::nullopt);
    EXPECT_EQ(testing::readBytes(folder / "report.txt"),
              crlf({"2008/01/31,10:32:00,13030", "2008/01/31,15:15:00,13040", "2008/01/31,23:59:30,13070",
                    "2008/02/01,05:55:00,13090", "対象日（2008/01/31）以降のＴＩＣＫ数は 10 です。"}));
    // Seven calls against four listed lines: the callback also runs for ticks that are not written
    // to the report.
    EXPECT_EQ(flagged, 7);

    // Nothing from the target day on: the summary alone; a missing tick file writes nothing.
    EXPECT_EQ(tickcountcheck(base + "tick1005.csv", base + "late.txt", target + 5, onflagged), std::nullopt);
    // target + 5 is 2008/02/05, later than the last dated row, yet the report is still created
    // with a count of 0.
    EXPECT_EQ(testing::readBytes(folder / "late.txt"), crlf({"対象日（2008/02/05）以降のＴＩＣＫ数は 0 です。"}));
    EXPECT_EQ(tickcountcheck(base + "none.csv", base + "none.txt", target, onflagged), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "none.txt"));
}

TEST_F(TickCheck, TheRunChecksTheTickFolderFromTheChartStocksNewestDay)
{
    settings::appfolder = base;
    common::ownsappfolder = false;
    store::dailybars.reset(3);
    // The day comes from the bar at newestdayindex, here the last of three. It decides both the
    // first tick counted and the 20080131 in the report's name; of the two ticks counted, only the
    // one after a five-minute gap is listed.
    store::dailybars[2].date = platform::dateSerial(2008, 1, 31);
    store::newestdayindex = 2;
    fs::create_directories(folder / "tick");
    std::ofstream(folder / "tick/tick1005.csv", std::ios::binary)
        << crlf({"2008/01/30,10:00:00,1", "2008/01/31,10:00:00,1", "2008/01/31,10:05:00,1"});
    EXPECT_EQ(tickcheckrun(onflagged), std::nullopt);
    EXPECT_EQ(testing::readBytes(folder / "tick/tickcheck_20080131.txt"),
              crlf({"2008/01/31,10:05:00,1", "対象日（2008/01/31）以降のＴＩＣＫ数は 2 です。"}));
}

}  // namespace
}  // namespace qarn::realtime
