/*
 * Opens and closes the screening window through screeningwindowload and screeningwindowunload and
 * checks what each leaves in the result files, the settings and the registry. The fixture lays
 * three daily result files behind the window's day and gives the registry a temporary folder, so
 * that a test can save settings, wipe them and read them back. Opening is tried on a weekday, on a
 * Sunday night and with a long minute view; the last test fills the exit quantities and price
 * levels without opening the window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/screening/engine/screening_window_fixture.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/window/screening_window_life.h"
#include "settings/registry_groups.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {


class ScreeningWindowLifeTest : public testday::ScreeningWindowDay {
protected:
    void SetUp() override
    {
        ScreeningWindowDay::SetUp();
        platform::setRegistryFolder(registry.path());
        // Files 1 to 3 are dated three, two and one days before the window's day, so the newest is
        // one day behind and the first opening has a day to roll.
        for (int day = 1; day <= 3; ++day) {
            store::screeningfileinit(resultpath(day), windowday() - 4 + day, {}, {});
        }
    }
    void TearDown() override
    {
        platform::setRegistryFolder({});
        ScreeningWindowDay::TearDown();
    }
    static platform::DateTime windowday() { return testday::windowday; }
    platform::DateTime newestresultdate() const { return store::screeningfileread(resultpath(3)).headers[0].date; }
    testing::TempFolder registry;
};

TEST_F(ScreeningWindowLifeTest, OpeningOnAWeekdayRollsTheResultFilesOncePerDay)
{
    screeningwindowload(notifier);
    EXPECT_EQ(newestresultdate(), windowday());
    // Before the roll file 2 held the day two back; now it holds what was file 3's date.
    EXPECT_EQ(store::screeningfileread(resultpath(2)).headers[0].date, windowday() - 1);
    EXPECT_EQ(screeningwindowopen, -1);
    EXPECT_EQ(screeningview.dayfilenames, (std::vector<std::string>{"qarnt0001.dat", "qarnt0002.dat", "qarnt0003.dat"}));
    EXPECT_EQ(screeningwindow.dailyfiletext, "qarnt0003.dat");
    EXPECT_EQ(screeningview.dailydaytext, "2026年12月16日");
    EXPECT_TRUE(notifier.shown().empty());

    screeningwindowunload();
    screeningwindowload(notifier);
    // A second roll would have put the window's own day into file 2.
    EXPECT_EQ(store::screeningfileread(resultpath(2)).headers[0].date, windowday() - 1);  // not rolled again
    EXPECT_EQ(screeningview.tabcaptions[0], "分析項目１");
}

TEST_F(ScreeningWindowLifeTest, OpeningOnSundayBeforeSixCountsAsSaturday)
{
    clock.set(testday::on(3, 0) + 4);  // Sunday 20 December, 03:00
    screeningwindowload(notifier);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（休業日チェック）");
    EXPECT_EQ(notifier.shown()[0].text,
              "土曜日のため、証券市場は開いていません。\r\n土曜日はリアルタイムスクリーニングできません。\r\n"
              "tickデータを使用してスクリーニングすることは可能です。");
    // File 2 keeps the date that SetUp gave it, which a roll would have moved on by one day.
    EXPECT_EQ(store::screeningfileread(resultpath(2)).headers[0].date, windowday() - 2);  // no roll
    EXPECT_EQ(screeningwindowopen, -1);                // the window opens all the same
}

TEST_F(ScreeningWindowLifeTest, OpeningDeletesTheAnalysisDayFileOfThisSystem)
{
    // Only the id 2 puts a suffix on the file name here; the empty id and the letter A both lead
    // to the plain name.
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {"2", "rss_analysis_day_2.txt"}, {"", "rss_analysis_day.txt"}, {"A", "rss_analysis_day.txt"}}) {
        const auto path = settingsdir.path() / name;
        testing::writeBytes(path, "2026/12/16\r\n");
        settings::realtimesettings.AutoDealMultiSystemId = id;
        // The id is set in the settings and in the registry alike, so opening meets the same id
        // whichever of them it reads.
        ASSERT_TRUE(platform::registry().setValue("QARN", "Common", "AutoDealMultiSystemId", id));
        screeningwindowload(notifier);
        EXPECT_FALSE(std::filesystem::exists(path)) << id;
    }
}

TEST_F(ScreeningWindowLifeTest, TheMinuteViewQuestionCanShortenTheViewForTheRun)
{
    settings::DaytimeFileViewcount = 12;
    // The answer has to be queued before loading, since the question is asked during the load. No
    // cuts the view from 12 to 3.
    notifier.queueAnswer(platform::Answer::No);
    screeningwindowload(notifier);
    EXPECT_EQ(settings::DaytimeFileViewcount, 3);
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_TRUE(notifier.shown().back().text.starts_with("分足チャートの表示数が12になっています。\r\n"));
}

TEST_F(ScreeningWindowLifeTest, ClosingSavesTheGroupsAndPutsTheFirstBlockFileBack)
{
    // Loading remembers the 2 that stands here; the 5 set while the window is open is dropped at
    // closing, and 2 comes back.
    store::masterheader.firstblockfile = 2;
    screeningwindowload(notifier);
    settings::realtimesettings.RssAnalysisTimer_Gap = 15;
    settings::realtimesettings.AutoDealEveningStopCheck = 1;
    store::masterheader.firstblockfile = 5;
    secondstockinfocurrent = "-1001";
    screeningwindowunload();
    EXPECT_EQ(secondstockinfocurrent, "");
    EXPECT_EQ(store::masterheader.firstblockfile, 2);
    EXPECT_EQ(screeningwindowopen, 0);
    // Wiping the settings first means the two values can only come from the registry, so finding
    // 15 and 1 proves that closing saved them.
    settings::realtimesettings = {};
    settings::registrygroupload(23);
    settings::registrygroupload(24);
    EXPECT_EQ(settings::realtimesettings.RssAnalysisTimer_Gap, 15);
    EXPECT_EQ(settings::realtimesettings.AutoDealEveningStopCheck, 1);
}

TEST_F(ScreeningWindowLifeTest, TheExitQuantitiesAndPriceLevelsAreListed)
{
    // A part beyond the 16-bit range keeps its units.
    settings::realtimesettings.AutoDealOrderValue2_Text = "100,200,40000";
    screeningwindow.autotradestates.reset(2);
    screeningwindow.autotradestates[2].exitstage = 3;
    exitsplitlistload();
    EXPECT_EQ(screeningwindow.exitsplitcount, 3);
    // The parts are numbered from 1, so the third is 40000, above the 32767 that a signed 16-bit
    // value can hold.
    EXPECT_EQ(screeningwindow.exitsplitlist[3], 40000);
    // Loading the list also sends a state that had reached stage 3 back to stage 1.
    EXPECT_EQ(screeningwindow.autotradestates[2].exitstage, 1);
    EXPECT_EQ(screeningwindow.context->orders.divisionnumber, 3);
    pricelevellistsfill();
    // The level falls by one with each entry: entry 0 is 15, entry 15 is 0, the current price, and
    // entry 30 is -15.
    for (const auto& list : autodealview.pricelists) {
        EXPECT_EQ(list[0].text, "売り気配値15");
        EXPECT_EQ(list[0].level, 15);
        EXPECT_EQ(list[15].text, "現在値");
        EXPECT_EQ(list[15].level, 0);
        EXPECT_EQ(list[30].text, "買い気配値15");
        EXPECT_EQ(list[30].level, -15);
    }
}

}  // namespace
}  // namespace qarn::realtime
