/*
 * Runs the program's start against a temporary home folder and checks what it leaves on disk, in
 * global tables and in the recorded window calls and messages. A test prepares files, calls
 * start() and reads the results. Loaded state is global, so resetstartupglobals() goes between two
 * runs in one test; without it the second run could pass on what the first left in memory. A kill
 * is played by starting again without shutdownrun(), which leaves the marker files held, and the
 * answer to the marker question has to be queued before that start. The command line parser, the
 * error report writer and the settings folder check are also driven on their own.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "app/command_line.h"
#include "app/error_report.h"
#include "app/neighbours.h"
#include "app/work_files.h"
#include "app_fixture.h"
#include "chart/chart_state.h"
#include "download/waiting_bars.h"
#include "platform/clock.h"
#include "platform/record_file.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/update_intent.h"
#include "settings/ini_sections.h"
#include "store/daily_blocks.h"
#include "store/day_append.h"
#include "store/key_captions.h"
#include "store/minute_files.h"
#include "store/ramdisk_copy.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

using StartupTest = AppHomeTest;

// The content of a marker file while a copy holds it. A file that exists but is empty counts as
// free, which the margin file test below uses for its second start.
const std::string heldmarker("\xFF\xFF", 2);

// The home has no stock master at all, and that is a normal first start: it has to complete
// without a message and not end as a failed step.
TEST_F(StartupTest, FirstStartInAnEmptyHomeMakesFoldersWorkFilesAndTheSettingsFile)
{
    ASSERT_EQ(start(), app::StartupResult::completed);

    for (const char* folder : {"nikkei", "nikkei/database", "nikkei/company", "nikkei/finance", "nikkei/guide",
                               "yahoo", "tick", "simulation", "rank"}) {
        EXPECT_TRUE(fs::is_directory(home / folder)) << folder;
    }
    EXPECT_TRUE(fs::is_regular_file(home / "qarn.ini"));
    // The files have to exist even with no stocks to hold. With a master of four stock slots,
    // qarn.rtw comes to 4 x 24 = 96 bytes, as the populated home test checks.
    for (const char* file : {"qarn.lin", "qarnt.lin", "qarn.rtw"}) {
        ASSERT_TRUE(fs::is_regular_file(home / file)) << file;
        EXPECT_EQ(fs::file_size(home / file), 0U) << file;  // no stock master yet
    }
    EXPECT_EQ(settings::settingsfolder, homefolder());
    EXPECT_EQ(settings::systemfolder, homefolder());
    EXPECT_TRUE(common::ownsappfolder);
    EXPECT_TRUE(common::ownsuserfolder);
    // The text after << is only evaluated when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(notifier.shown().empty()) << notifier.shown().front().text;
    // Comparing whole vectors fixes the order of the progress steps as well as their number, so a
    // step added, dropped or moved in the start has to be changed here too.
    EXPECT_EQ(windows.progress, (std::vector<std::string>{app::progressregistry, app::progresssystem,
                                                          app::progresstrades, app::progressranking,
                                                          app::progressminute}));
    EXPECT_EQ(windows.calls.back(), "progressclose");
    EXPECT_FALSE(app::startupbusy);
    EXPECT_EQ(app::historycount, 0);
    // The key table is created with its defaults, so that the keys work from the first start.
    EXPECT_EQ(fs::file_size(home / "qarn.key"), 123U * 16U);
    // The file has one record more than the count: 123 records of 16 bytes for 122 keys, because
    // entry 0 of the table is not a key and the keys begin at 1.
    EXPECT_EQ(store::keycount, 122);
    EXPECT_EQ(store::keycommandlookup(37, 0), 20000);  // ←
}

// The start writes the settings file from its defaults. Saving again from memory has to give the
// same bytes, which would fail if a value changed its form between being set and being written.
TEST_F(StartupTest, WritesTheDefaultsIntoANewSettingsFileThatReadsBackTheSame)
{
    ASSERT_EQ(start(), app::StartupResult::completed);
    const std::string written = readBytes(home / "qarn.ini");
    settings::settingsfolder = homefolder();
    settings::inisectionssave(0);
    EXPECT_EQ(readBytes(home / "qarn.ini"), written);
    EXPECT_NE(written.find("[ChartAction]"), std::string::npos);
}

TEST_F(StartupTest, PopulatedHomeLoadsTheMasterKeepsItsFilesAndOpensTheCommandLineStock)
{
    // Three stocks make a stock count of 4, because they take data slots 2 to 4 and slot 1 is
    // counted too. The last two numbers are the newest daily block file, 2, and the newest day in
    // it, 40.
    writeBytes(home / "qarn.sys", masterBytes({{1001, 2}, {7203, 3}, {9984, 4}}, 1, 2, 40));
    writeBytes(home / "qarn.lin", std::string(320, '\x07'));  // shorter than the master: kept
    // The history file is made with the program's own save, so its layout is not repeated here.
    // Entries begin at index 1, and historycount has to be set before the save.
    app::historycodes.reset(app::historyslots);
    app::historycodes[1] = 9984;
    app::historycount = 1;
    app::historysave(homefolder());
    const std::string ini = "[Bus]\r\nsystem_dir=" + homefolder() + "\r\n";
    writeBytes(home / "qarn.ini", ini);
    // Clears the history that was just set in memory, so that the count of 1 found after the start
    // can only come from the file.
    resetstartupglobals();

    ASSERT_EQ(start("/7203/"), app::StartupResult::completed);

    EXPECT_EQ(store::stockcount, 4);
    // An existing settings file is left byte for byte as it was, even though it holds one key
    // only; the defaults are written just when there is no file.
    EXPECT_EQ(readBytes(home / "qarn.ini"), ini);
    EXPECT_EQ(readBytes(home / "qarn.lin"), std::string(320, '\x07'));
    EXPECT_TRUE(fs::exists(home / "qarnt.lin"));
    EXPECT_EQ(fs::file_size(home / "qarn.rtw"), 4U * 24);
    EXPECT_EQ(store::realtimeworktable.size(), 4U);
    EXPECT_EQ(app::historycount, 1);
    EXPECT_EQ(windows.opened, std::vector<std::int32_t>{7203});
    EXPECT_EQ(store::newestdayindex, 140);  // (2 - 1) x 100 + 40 days
    EXPECT_EQ(store::secondstockcode, 1001);
}

TEST_F(StartupTest, ANameWhoseBytesDoNotDecodeLoadsAsAQuestionMarkAndStaysOnDisk)
{
    // The master is kept in a variable because the test compares the file with it at the end: the
    // replaced character may change what is shown, but not what is stored.
    std::string master = masterBytes({{1001, 2}, {7203, 3}});
    const std::string name = platform::cp932FromUtf8("テスト");
    // rfind takes the last occurrence, which belongs to the stock in slot 3. In CP932 the first
    // character takes two bytes, so replacing two bytes spoils that character alone and keeps the
    // record's length.
    master.replace(master.rfind(name), 2, "\x85\x40");  // an unassigned pair
    writeBytes(home / "qarn.sys", master);

    ASSERT_EQ(start(), app::StartupResult::completed);

    EXPECT_EQ(store::stockcount, 3);
    // Seven bytes are compared because the dash is one byte in UTF-8 and the two characters after
    // it are three bytes each.
    EXPECT_EQ(store::stockmaster[3].companyname.substr(0, 7), "-スト");  // "?" shows as "-"
    EXPECT_EQ(readBytes(home / "qarn.sys"), master);
    EXPECT_TRUE(notifier.shown().empty());
}

class CorruptListStartup : public AppHomeTest, public ::testing::WithParamInterface<const char*> {};

// Runs once for each file name in the list below. A damaged list must not stop the start, must be
// reported in a single message, and must not be overwritten, so that the user's file can still be
// looked at.
TEST_P(CorruptListStartup, AListThatCannotBeReadIsNamedOnceUsedEmptyAndLeftOnDisk)
{
    const std::string list = GetParam();
    const std::string corrupt("\xFF\xFF", 2);  // a negative row count
    writeBytes(home / "qarn.sys", masterBytes({{1001, 2}}));
    writeBytes(home / list, corrupt);

    ASSERT_EQ(start(), app::StartupResult::completed);

    EXPECT_EQ(readBytes(home / list), corrupt);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text,
              "次のファイルを読めないため、今回は空として扱いました。\n" + homefolder() + list);
    // Sizes cannot be negative, so a sum of zero means that each of the six tables is empty,
    // whichever file was the damaged one.
    EXPECT_EQ(store::serialworklist.size() + store::serialgrouplist.size() + store::addedlist.size() +
                  store::deletedlist.size() + store::financetable.size() + store::accounttable.size(),
              0U);
}

// The name function cuts the first five characters, so "qarn.swk" becomes "swk". GoogleTest does
// not accept a dot in the name of a parameterized test.
INSTANTIATE_TEST_SUITE_P(Lists, CorruptListStartup,
                         ::testing::Values("qarn.swk", "qarn.ser", "qarn.add", "qarn.del", "qarn.fee",
                                           "qarn.fin", "qarn.acc", "qarn.key"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

// The code is well formed but not in the master. It is dropped without a message, and
// commandlinecode goes back to 0 so that later code does not take it for a stock to open.
TEST_F(StartupTest, ACommandLineCodeMissingFromTheMasterOpensNothing)
{
    writeBytes(home / "qarn.sys", masterBytes({{1001, 2}}));
    ASSERT_EQ(start("/7203"), app::StartupResult::completed);
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_EQ(app::commandlinecode, 0);
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(StartupTest, AFailingStepWritesTheErrorReportAndSaysWhereItIs)
{
    // A plain file takes the name of a folder the start has to make, so making the folder fails
    // and the start stops at step 42. The old report is there to show that the new one replaces
    // it.
    writeBytes(home / "nikkei", "not a folder");
    writeBytes(home / "qarnerr.txt", "old report");

    ASSERT_EQ(start(), app::StartupResult::failed);

    EXPECT_EQ(app::startupstep(), 42);
    const std::string report = textof(home / "qarnerr.txt");
    const std::string h = homefolder();
    // The fixed end of the report. The command line folder and the RAM disk folder have no value
    // in this run, but their captions are still written.
    const std::string expectedtail = "起動パス：/usr/lib/qarn\r\n"
                                     "アプリケーションパス：" + h + "\r\n"
                                     "コマンドライン初期設定パス：\r\n"
                                     "初期設定パス：" + h + "\r\n"
                                     "システム用ディレクトリ：" + h + "\r\n"
                                     "ランダム形式ディレクトリ：" + h + "\r\n"
                                     "リアルタイムランダム形式ディレクトリ：" + h + "\r\n"
                                     "ラムディスクディレクトリ：\r\n";
    // rfind with position 0 finds the text only at the very beginning, so this is a test for the
    // start of the report. The error number and text come from the system, so only the parts
    // around them are compared exactly.
    EXPECT_EQ(report.rfind("株ぽるてむエラーＮＯ：42\r\nエラー番号：", 0), 0U) << report;
    EXPECT_NE(report.find("\r\nエラー文字列："), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - expectedtail.size()), expectedtail);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（初期化中のエラー）");
    EXPECT_EQ(notifier.shown()[0].text, "エラー情報が" + h + "qarnerr.txtに出力されています。");
    EXPECT_EQ(notifier.shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_FALSE(app::startupbusy);
}

TEST_F(StartupTest, AnErrorBeforeTheSettingsAreReadLeavesEveryLaterFolderEmptyInTheReport)
{
    // The three values are the step, the error number and the error text, and they come out as the
    // first three lines of the report. Only appfolder is set, as it is when the start fails before
    // it has read any settings.
    app::StartupFailure failure{24, 53, "qarn.sys"};
    settings::appfolder = homefolder();
    app::startuperrorreportwrite(failure, "/opt");
    const std::string report = textof(home / "qarnerr.txt");
    EXPECT_EQ(report, "株ぽるてむエラーＮＯ：24\r\nエラー番号：53\r\nエラー文字列：qarn.sys\r\n起動パス：/opt\r\n"
                      "アプリケーションパス：" + homefolder() +
                          "\r\nコマンドライン初期設定パス：\r\n初期設定パス：\r\nシステム用ディレクトリ：\r\n"
                          "ランダム形式ディレクトリ：\r\nリアルタイムランダム形式ディレクトリ：\r\n"
                          "ラムディスクディレクトリ：\r\n");
}

TEST_F(StartupTest, AnUnreachableSettingsFolderWarnsAndFallsBackForThisRun)
{
    // The folder "gone" is not created, so the check has to fail, put the application folder in
    // its place and name the lost folder in its message.
    settings::settingsfolder = (home / "gone").string() + "/";
    // Until the registry groups are read here, the folder check is driven directly.
    settings::appfolder = homefolder();
    EXPECT_FALSE(app::settingsfoldercheck());
    EXPECT_EQ(settings::settingsfolder, homefolder());
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_NE(notifier.shown()[0].text.find((home / "gone").string()), std::string::npos);
}

// A refused logon gives the result ended and not failed. It has to come before the settings file
// is written, because neither that file nor an error report may be left behind.
TEST_F(StartupTest, ALogonThatDoesNotPassEndsTheStartUpQuietly)
{
    logonrequired();
    windows.logonanswer = false;
    EXPECT_EQ(start(), app::StartupResult::ended);
    EXPECT_FALSE(fs::exists(home / "qarn.ini"));
    EXPECT_FALSE(fs::exists(home / "qarnerr.txt"));
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(StartupTest, TheLoggedOnUserIsHandedToTheChartCaptions)
{
    // The chart state is global and outlives the test, so it is reset before the start to drop an
    // earlier name and again at the end to leave none.
    chart::resetchartstate();
    logonrequired();
    app::logonusername = "taro";  // as the logon window leaves it after both boxes passed
    ASSERT_EQ(start(), app::StartupResult::completed);
    EXPECT_EQ(chart::chartstate.logonusername, "taro");
    chart::resetchartstate();
}

// ---- The marker question --------------------------------------------------------------

TEST_F(StartupTest, BothMarkersFreeAskNothingAndTheShutdownDeletesBoth)
{
    // No answer is queued, because free markers must not lead to a question. The shutdown deletes
    // both files since this copy owns both.
    ASSERT_EQ(start(), app::StartupResult::completed);
    EXPECT_EQ(readBytes(home / "qarn.act"), heldmarker);
    app::shutdownrun();
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    EXPECT_FALSE(fs::exists(home / "qarnuser.act"));
}

TEST_F(StartupTest, AHeldMarkerAnsweredYesKeepsMenusDisabledAndTheOtherCopysMarker)
{
    // Only the application folder's marker is held. Answering yes means that another copy is
    // running, so this copy goes on without owning that folder.
    writeBytes(home / "qarn.act", heldmarker);
    notifier.queueAnswer(platform::Answer::Yes);

    ASSERT_EQ(start(), app::StartupResult::completed);

    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].title, app::multistarttitle);
    EXPECT_EQ(notifier.shown()[0].text,
              "株ぽるてむが複数起動されてるか、または、株ぽるてむの異常状態です。\r\n"
              "株ぽるてむは複数起動されていますか？\r\n"
              "はい　：そのまま株ぽるてむを使用します。（株価更新不可）\r\n"
              "いいえ：異常状態を回復します。");
    EXPECT_TRUE(notifier.shown()[0].question);
    // qarnuser.act lies in the same folder here and was free, so only the first group goes.
    EXPECT_NE(std::find(windows.calls.begin(), windows.calls.end(), "menus - user"), windows.calls.end());
    EXPECT_FALSE(common::ownsappfolder);

    app::shutdownrun();
    // The shutdown deletes only a marker that this copy owns. Deleting the other one would let a
    // third start take the folder while the first copy still uses it.
    EXPECT_EQ(readBytes(home / "qarn.act"), heldmarker);
    EXPECT_FALSE(fs::exists(home / "qarnuser.act"));
}

TEST_F(StartupTest, AHeldMarkerAnsweredNoRecoversAndTheShutdownDeletesBoth)
{
    writeBytes(home / "qarn.act", heldmarker);
    writeBytes(home / "qarnuser.act", heldmarker);
    notifier.queueAnswer(platform::Answer::No);

    ASSERT_EQ(start(), app::StartupResult::completed);

    // The menus are disabled while the recovery is open and enabled once both folders are owned.
    // The searches show that both calls were made, but not in which order.
    EXPECT_NE(std::find(windows.calls.begin(), windows.calls.end(), "menus - -"), windows.calls.end());
    EXPECT_EQ(windows.calls.back(), "progressclose");
    EXPECT_NE(std::find(windows.calls.begin(), windows.calls.end(), "menus app user"), windows.calls.end());
    EXPECT_TRUE(common::ownsappfolder && common::ownsuserfolder);
    app::shutdownrun();
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    EXPECT_FALSE(fs::exists(home / "qarnuser.act"));
}

TEST_F(StartupTest, TodaysBarsThatWaitedForAnImportAKillEndedGoIntoTheirEntries)
{
    writeBytes(home / "qarn.sys", masterBytes({{1001, 2}, {7203, 3}}, 1, 1, 11));
    ASSERT_EQ(start(), app::StartupResult::completed);
    // Day 11 of the block file is today's, as the quote window stamped it.
    const platform::DateTime today = platform::dateSerial(2026, 12, 18);
    // Three slots: slot 1 for the dates and slots 2 and 3 for the two stocks. A day takes 20
    // bytes, so the date of day 11 lies at 10 x 20 = 200.
    store::Bytes block = store::emptydailyblockfile(3);
    platform::FieldWriter(block).real(10 * 20, today);
    writeBytes(store::dailyblockpath(1), std::string(block.begin(), block.end()));
    const store::dailyslot bar{101, 105, 99, 103, 12};
    const store::Bytes waiting = download::waitingbarbytes({1, 11}, today, bar);
    // The place of a record in the waiting file tells its data slot. Two zero records come first,
    // so the bar is the third and belongs to slot 3, stock 7203.
    writeBytes(download::waitingbarspath(), std::string(2 * waiting.size(), '\0') + std::string(waiting.begin(), waiting.end()));

    // The killed copy's markers are still held: the user recovers.
    resetstartupglobals();
    notifier.queueAnswer(platform::Answer::No);
    ASSERT_EQ(start(), app::StartupResult::completed);

    // The expected file is the old block with one entry added: slot 3, day 11, at 2 x 2000 + 10 x
    // 20 = 4200. Comparing the whole file also shows that nothing else was touched.
    store::FieldWriter entry(block);
    store::encodeDailySlot(entry, 2 * 2000 + 10 * 20, bar);
    EXPECT_EQ(readBytes(store::dailyblockpath(1)), std::string(block.begin(), block.end()));
    EXPECT_FALSE(fs::exists(download::waitingbarspath()));
}

/// The recording's files in the data folder, or in a RAM disk, whose intent lies there too.
class InterruptedUpdateStartup : public AppHomeTest, public ::testing::WithParamInterface<bool> {
protected:
    // A second temporary folder plays the RAM disk. It is named in the settings file only when the
    // parameter is true.
    TempFolder ramdisk;
};

TEST_P(InterruptedUpdateStartup, AnUpdateOfTheRecordingAKillCutShortIsWholeBeforeTheDayFilesAreRead)
{
    writeBytes(home / "qarn.sys", masterBytes({{1001, 2}, {7203, 3}}));
    if (GetParam()) {
        writeBytes(home / "qarn.ini", "[Bus]\r\nramdisk_dir =" + ramdisk.path().string() + "/\r\n");
    }
    ASSERT_EQ(start(), app::StartupResult::completed);
    const fs::path minutes = store::minutefilepath(settings::minutefolder, 1, ".dat");
    const fs::path ticks = store::tickfilefolder() + "tick7203.csv";
    // Makes sure that the parameter took effect. Without this check, the RAM disk run could pass
    // while it worked on the home folder.
    ASSERT_EQ(minutes.parent_path() == ramdisk.path(), GetParam());
    writeBytes(ticks, "7203,テスト\r\n");
    const std::string minutesbefore = readBytes(minutes);
    // The test replaces bytes 8 to 15 of the minute file, so the file has to hold at least two
    // records of eight bytes.
    ASSERT_GE(minutesbefore.size(), 16U);

    // The update's intent, then its tick line, then a kill before its minute record.
    realtime::updateintent update;
    const std::string line = "2026/12/18,09:01:10,103,8\r\n";
    const std::uint8_t record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The intent holds the length of the tick file before the line is added, so it has to be taken
    // before the file is written below. Record 2 of eight bytes begins at (2 - 1) x 8 = 8, the
    // same place that minutesafter changes.
    update.append(ticks.string(), static_cast<std::int64_t>(fs::file_size(ticks)), "", line);
    update.recordwrite(minutes.string(), 8, 2, 0, record);
    update.begin();
    // The tick line is put in by hand after begin(), but the minute record is left out. That is
    // the half-made state: recovery has to add the record and must not add the line again.
    writeBytes(ticks, "7203,テスト\r\n" + line);
    realtime::updateintentclose();
    const std::string intent = realtime::updateintentpath();
    std::string minutesafter = minutesbefore;
    minutesafter.replace(8, 8, reinterpret_cast<const char*>(record), 8);

    // The killed copy's markers are still held: the user recovers.
    resetstartupglobals();
    notifier.queueAnswer(platform::Answer::No);
    ASSERT_EQ(start(), app::StartupResult::completed);

    EXPECT_EQ(readBytes(minutes), minutesafter) << "the minute record of the update was not made";
    EXPECT_EQ(readBytes(ticks), "7203,テスト\r\n" + line) << "the tick line was made twice";
    EXPECT_EQ(readBytes(intent), "");
}

INSTANTIATE_TEST_SUITE_P(Folders, InterruptedUpdateStartup, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "RamDisk" : "DataFolder"; });

/// A live day recorded on a RAM disk whose first bar opened a new block file, the last one
/// at home holding its hundred days: the block files at home once the program has ended.
class RamDiskDayStartup : public AppHomeTest {
protected:
    /// Home as before the day, with nothing on the RAM disk.
    void beforetheday()
    {
        // Both folders are emptied, markers included, so that the second run begins from the same
        // files as the first and the two results can be compared.
        for (const fs::path& folder : {home.path(), ramdisk.path()}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                fs::remove_all(entry.path());
            }
        }
        resetstartupglobals();
        // Block file 1 already holds its hundred days, so the next trading day has to open block
        // file 2.
        writeBytes(home / "qarn.sys", masterBytes({{1001, 2}, {7203, 3}, {9984, 4}}, 1, 1, 100));
        writeBytes(home / "qarn.ini", "[Bus]\r\nramdisk_dir =" + ramdisk.path().string() + "/\r\n");
    }
    /// The program started on the RAM disk, and the day's first bar of every stock recorded.
    void recordtheday()
    {
        ASSERT_EQ(start(), app::StartupResult::completed);
        ASSERT_EQ(settings::pricefolder, ramdisk.path().string() + "/");
        // The day has to be added before the bars are written, because this is what opens the new
        // block file that they go into. Slots 2 to 4 are the three stocks of the master.
        store::tradingdayappend();
        for (int slot = 2; slot <= 4; ++slot) {
            realtime::todaybarwrite({slot, bar(slot)});
        }
    }
    // Only the first value depends on the slot, 102 for slot 2 up to 104 for slot 4. That is
    // enough to show a bar that was filed under the wrong stock.
    static store::dailyslot bar(int slot) { return {100.0F + static_cast<float>(slot), 110, 99, 103, 12}; }
    /// The daily and margin block files at home, by name.
    std::map<std::string, std::string> homeblocks() const
    {
        std::map<std::string, std::string> blocks;
        for (const fs::directory_entry& entry : fs::directory_iterator(home.path())) {
            const std::string name = entry.path().filename().string();
            // Matches names such as qarn002.dat and qarns001.dat, but not the master, the settings
            // or the markers. The map sorts by name, so the order in which the folder is read does
            // not matter.
            if (std::regex_match(name, std::regex("qarns?[0-9]{3}\\.dat"))) {
                blocks[name] = readBytes(entry.path());
            }
        }
        return blocks;
    }

    TempFolder ramdisk;
    // The clock stands still, so both runs take the bars as belonging to the same day and moment.
    platform::FixedClock clock{platform::dateSerial(2026, 12, 18) + platform::timeSerial(9, 3, 10)};
};

TEST_F(RamDiskDayStartup, AKillAfterTheDaysFirstBarOpenedABlockFileLeavesEveryBarAtHomeAsTheEndWould)
{
    // The first run ends normally and gives the result to compare with. The second run does the
    // same work but is killed, started again and then ended.
    beforetheday();
    recordtheday();
    app::shutdownrun();  // 終了
    const std::map<std::string, std::string> ended = homeblocks();
    ASSERT_TRUE(ended.contains("qarn002.dat"));
    for (int slot = 2; slot <= 4; ++slot) {
        store::Bytes entry(20);
        store::FieldWriter out(entry);
        store::encodeDailySlot(out, 0, bar(slot));
        // A slot takes 100 days x 20 bytes = 2000 bytes, so slot 2 begins at 2000. The bar is day
        // 1 of the new file and lies at the very start of its slot.
        EXPECT_EQ(ended.at("qarn002.dat").substr(static_cast<std::size_t>(slot - 1) * 2000, 20),
                  std::string(entry.begin(), entry.end()))
            << "the bar of data slot " << slot << " at home after the end";
    }

    beforetheday();
    recordtheday();
    // The kill: nothing of the end runs and the markers stay held. The next start recovers.
    resetstartupglobals();
    // Neither folder is cleared after the kill, so this start works from the held markers and from
    // whatever the killed run left in both places.
    notifier.queueAnswer(platform::Answer::No);
    ASSERT_EQ(start(), app::StartupResult::completed);
    app::shutdownrun();
    const std::map<std::string, std::string> recovered = homeblocks();
    for (const auto& [name, bytes] : ended) {
        EXPECT_TRUE(recovered.contains(name) && recovered.at(name) == bytes) << name << " at home is not as the end leaves it";
    }
    // The loop only looks for the files of the normal end, so the count is needed to find a file
    // that the recovery made in addition.
    EXPECT_EQ(recovered.size(), ended.size());
}

TEST_F(StartupTest, AnUnusableNewestMarginFileIsRemovedOnlyByTheDataFoldersOwner)
{
    writeBytes(home / "qarn.sys", masterBytes({{1001, 2}}));  // newest margin file 1
    writeBytes(home / "qarns001.dat", std::string(64, '\0'));
    writeBytes(home / "qarn.act", heldmarker);
    // Answering yes leaves the data folder to the other copy. The margin file is found unusable
    // and is not used, but a copy that does not own the folder must not remove it.
    notifier.queueAnswer(platform::Answer::Yes);
    ASSERT_EQ(start(), app::StartupResult::completed);
    EXPECT_EQ(store::marginvalid, 0);
    EXPECT_TRUE(fs::exists(home / "qarns001.dat"));

    app::shutdownrun();
    resetstartupglobals();
    // The shutdown left the marker as it was, because this copy did not own it. Emptying it frees
    // the folder, so the next start asks nothing, owns the folder and removes the file.
    writeBytes(home / "qarn.act", "");
    ASSERT_EQ(start(), app::StartupResult::completed);
    EXPECT_FALSE(fs::exists(home / "qarns001.dat"));
}

// ---- Command line ---------------------------------------------------------------------

TEST_F(StartupTest, CommandLineParts)
{
    fs::create_directories(home / "data");
    // The content does not matter to the parser; an empty settings file is enough for a folder to
    // be accepted.
    writeBytes(home / "data" / "qarn.ini", "");
    const std::string folder = (home / "data").string();
    struct Case {
        const char* name;
        std::string text;
        std::int32_t code;
        std::string folder;
    };
    // A code that is not a number or does not fit in 32 bits gives 0: 99999999999 is above
    // 2147483647. A folder counts only if it ends in a slash and holds qarn.ini, and a folder that
    // is refused does not affect the code before it.
    const Case cases[] = {
        {"empty", "", 0, ""},
        {"code alone", "/7203", 7203, ""},
        {"no slash", "7203", 0, ""},
        {"letters", "/abcd", 0, ""},
        {"blanks around", "/ 7203 /", 7203, ""},
        {"too large", "/99999999999", 0, ""},
        {"code and folder", "/7203/" + folder + "/", 7203, folder + "/"},
        {"folder alone", "//" + folder + "/", 0, folder + "/"},
        {"folder without its slash", "/7203/" + folder, 7203, ""},
        {"folder without qarn.ini", "/7203/" + home.path().string() + "/", 7203, ""},
        {"many parts", "/1/2/3/4/5/6/7/8/9/10/11/12", 1, ""},
    };
    for (const Case& c : cases) {
        const app::CommandLine parsed = app::commandlineparse(c.text);
        EXPECT_EQ(parsed.code, c.code) << c.name;
        EXPECT_EQ(parsed.folder, c.folder) << c.name;
    }
}

}  // namespace
}  // namespace qarn::testing
