/*
 * Drives the commands that let the user pick a group file and then step through it. A test
 * installs a callback on the recording host that stands for the serial display window; the command
 * opens the window, the callback confirms a path or does nothing, and the command then steps into
 * the file. What was opened is read back from `host`, and the mode and positions from the shared
 * `chartstate`. The callback must be set before the command runs.
 */
#include <gtest/gtest.h>

#include "chart/display_files.h"
#include "chart/group_stepping.h"
#include "chart/serial_display.h"
#include "commands_fixture.h"

namespace qarn::chart::testing {
namespace {

class DisplayFiles : public CommandsTest {
protected:
    DisplayFiles() { stockmasterset({{1301, 1, 10, "一番 株式"}, {1302, 2, 20, "二番"}, {1303, 3, 30, "三番"}}); }

    /// The serial display window confirms the file by hand.
    void confirming(const std::string& path)
    {
        host.onserialwindow = [path] { serialdisplayconfirm(serialconfirm::manual, path); };
    }
};

TEST_F(DisplayFiles, ClosedWithoutAFileLeavesTheModeByCommand)
{
    struct Case {
        bool choose;  // 管理ファイル > 選択 rather than 表示モード選択
        bool compare;
        bool foundmode;
        bool mode;
    };
    const Case cases[] = {
        {false, false, true, true},    // 連続モードファイル: the mode found returns
        {false, true, false, true},    // 比較モードファイル: comparison mode stays
        {true, false, true, true},     // 連続表示ファイル: the mode found returns
        {true, true, false, false},    // 比較表示ファイル: likewise
    };
    for (const Case& c : cases) {
        chartstate.comparemode = c.foundmode;
        chartstate.grouplists.groupfilechosen = true;  // left from an earlier window
        chartstate.grouplists.stocklistedit = 1;
        // Starts as the opposite of the expected value, so the check below also fails when the
        // window never opens and the callback never runs.
        bool modeinwindow = !c.compare;
        host.onserialwindow = [&] { modeinwindow = chartstate.comparemode; };
        (c.choose ? displayfilechoose : displaymodefile)(c.compare);
        EXPECT_EQ(modeinwindow, c.compare) << c.choose << c.compare;
        EXPECT_EQ(chartstate.comparemode, c.mode) << c.choose << c.compare;
        // Choosing a file sets the list edit state to 2, while the mode file command leaves the 1
        // set above.
        EXPECT_EQ(chartstate.grouplists.stocklistedit, c.choose ? 2 : 1);
    }
    EXPECT_EQ(host.serialwindows, 4);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.pairs.empty());
}

TEST_F(DisplayFiles, ModeFileConfirmedStepsIntoTheNewFile)
{
    settings::serial_file = groupfile("old.txt", {"1303"});
    chartstate.comparemode = false;
    // This step opens 1303 from the old file as opened[0], so the two commands below fill indexes
    // 1 and 2.
    serialstockstep(1);
    const std::string chosen = groupfile("new.txt", {"1301", "1302"});
    confirming(chosen);
    displaymodefile(false);
    // Confirming the same path again must start over at 1301 rather than go on to 1302.
    displaymodefile(false);
    EXPECT_EQ(settings::serial_file, chosen);
    ASSERT_EQ(host.opened.size(), 3u);
    EXPECT_EQ(host.opened[1].code, 1301);  // the new file from its first entry, each time
    EXPECT_EQ(host.opened[2].code, 1301);

    confirming(groupfile("pairs.txt", {"1302,二番,1303,三番"}));
    displaymodefile(true);
    EXPECT_TRUE(chartstate.comparemode);
    EXPECT_EQ(host.pairs.size(), 1u);
}

TEST_F(DisplayFiles, ChosenFileLeavesTheSelectedStocksAndStepsIt)
{
    chartstate.personalmode = true;
    // Nonzero, so that the reset to 0 shows.
    chartstate.personalposition = 2;
    confirming(groupfile("pairs.txt", {"1301,一番,1302,二番", "1302,二番,1303,三番"}));
    displayfilechoose(true);
    EXPECT_FALSE(chartstate.personalmode);
    EXPECT_EQ(chartstate.personalposition, 0);
    EXPECT_EQ(chartstate.compareposition, 1);
    EXPECT_EQ(host.pairs.size(), 1u);
    EXPECT_EQ(host.pairchecks, 1);

    confirming(groupfile("serial.txt", {"1303"}));
    int key = 65;
    int shift = 2;
    keycommanddo(key, shift, 6000);  // 連続銘柄表示
    EXPECT_FALSE(chartstate.comparemode);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].code, 1303);
}

TEST_F(DisplayFiles, DatedFileNameReadsTheNewestTradingDaysFile)
{
    store::dailybars.reset(3);
    store::dailybars[2].date = day(2024, 1, 5);
    store::dailybars[3].date = day(2024, 1, 9);  // not yet traded as of today
    // The date comes from this index and not from the last bar: day 2 is 5 January, so
    // k20240105.txt with 1302 is read although a file for the 9th exists.
    store::newestdayindex = 2;
    groupfile("k20240105.txt", {"1302"});
    groupfile("k20240109.txt", {"1303"});
    confirming((folder / "Kyyyymmdd.txt").string());
    displaymodefile(false);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].code, 1302);
}

}  // namespace
}  // namespace qarn::chart::testing
