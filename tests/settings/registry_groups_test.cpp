/*
 * Checks how numbered groups of settings are loaded from and saved to the registry store, which is
 * redirected to a temporary folder. A load turns stored text into globals and replaces bad values
 * with defaults, and a save turns the globals back into text. Values live either in the section
 * "Common" or in one named after the user part of settingsfolder, so that folder must be set
 * before a group is used. Group 4 itself loads that folder, which makes the order of groups
 * matter.
 */
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"

namespace qarn::settings {
namespace {

using qarn::testing::readBytes;
using qarn::testing::TempFolder;

// The groups the round trip covers, in the order they are loaded and saved. Group 4 sets
// settingsfolder, which picks the section for later groups, so moving it can change where they
// read.
constexpr std::int16_t allGroups[] = {0, 1, 2, 3, 4, 8, 10, 11, 12, 13, 14, 15, 17, 18,
                                      19, 20, 21, 22, 23, 24, 25, 27, 100, 200, 231};

// Gives each test an empty registry store of its own, next to the settings folder of the base
// class. The helpers reach the store directly, so a test can plant raw text or see what was
// written without going through the group code.
class RegistryGroups : public qarn::testing::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        platform::setRegistryFolder(store.path());
        // The default window size is taken from this height, so it is fixed here to make the
        // defaults predictable.
        screenheighttwips = 11520;
    }
    void TearDown() override
    {
        // The override is removed while the store folder still exists, since the member is
        // destroyed only after TearDown. Later tests then do not point at a deleted folder.
        platform::setRegistryFolder({});
        SettingsFolderTest::TearDown();
    }
    static void put(const char* section, const char* key, const char* value)
    {
        // A failed ASSERT in a helper returns from the helper only, so the calling test goes on
        // with the failure recorded.
        ASSERT_TRUE(platform::registry().setValue("QARN", section, key, value));
    }
    // An absent value gives nullopt, which keeps it apart from a value stored as empty text.
    static std::optional<std::string> stored(const std::string& section, const char* key)
    {
        return platform::registry().value("QARN", section, key);
    }
    std::string storeBytes() const { return readBytes(platform::registry().file()); }

    TempFolder store;
};

TEST(RegistryUserSection, NamedAfterThePartAfterUserid)
{
    // The marker is matched in all lower or all upper case, but not as "UserId". With no name
    // after it, or no marker at all, the section is "Common", and the depth of the path makes no
    // difference.
    struct Case {
        const char* folder;
        const char* section;
    } cases[] = {
        {"/home/a/.local/share/qarn/userid/taro/", "taro"},
        {"/home/a/.local/share/qarn/USERID/hanako/", "hanako"},
        {"/home/a/.local/share/qarn/userid/", "Common"},
        {"/home/a/.local/share/qarn/UserId/taro/", "Common"},
        {"/home/a/.local/share/qarn/", "Common"},
        {"/a/b/c/d/e/f/g/h/i/j/k/userid/deep/", "deep"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registryusersection(c.folder), c.section) << c.folder;
    }
}

TEST_F(RegistryGroups, EmptyStoreGivesTheDefaults)
{
    for (std::int16_t group : allGroups) {
        // Values missing from the store are normal on a first start, so they give defaults without
        // being reported.
        EXPECT_TRUE(registrygroupload(group).clean()) << group;
    }
    EXPECT_EQ(WindowState, 2);
    EXPECT_TRUE(mainwindowplacement(0).maximised);
    EXPECT_FLOAT_EQ(MdiFormWidth, 11520);
    EXPECT_FLOAT_EQ(MdiFormHeight, 11520);
    EXPECT_EQ(LogoPicture, "/app/bmp/qarn.bmp");
    EXPECT_FLOAT_EQ(mainchartshare, 0.5f);
    EXPECT_EQ(ChartList, -1);
    EXPECT_EQ(minutesperbar, 5);
    // Derived from the bar length: a day has 1440 minutes, and 1440 / 5 gives 288 bars.
    EXPECT_EQ(barsperday, 288);
    EXPECT_EQ(startcharttype, 40);
    EXPECT_EQ(secondstockcode, 1001);
    EXPECT_EQ(settingsfolder, "/app/");  // group 4 (loaded after the others here)
    EXPECT_EQ(qarninidirnocheck, -1);
    EXPECT_EQ(listlayoutflag, 2);
    EXPECT_EQ(updatesettings.RondomUpdate, 1);
    EXPECT_EQ(TranslateNikkeiCode, "1001");
    EXPECT_EQ(FullDaytimeFilecount, -1);
    EXPECT_EQ(KabugetReserveTime, "21:00:00");
    EXPECT_EQ(VurizizApppath, "/app/");
    const realtimesettingsrecord& r = realtimesettings;
    EXPECT_EQ(r.RealRank[7], 10);
    // The default titles count from 1 while the array counts from 0, so index 0 holds number 1 and
    // index 9 holds number 10.
    EXPECT_EQ(r.RssAnalysisTitleSet[0], "分析タイトル１");
    EXPECT_EQ(r.RssAnalysisTitleSet[9], "分析タイトル１０");
    EXPECT_EQ(r.RssAnalysisData1[9], "分析項目１０");
    EXPECT_EQ(r.RssAnalysisMeigaraCode2, "1001");
    EXPECT_EQ(r.RssAnalysisMeigaraCode2x, "1001");
    EXPECT_EQ(r.WaveAudioStop_Number, "1,2,3,4,5,6,7,8,9,10");
    EXPECT_EQ(r.AutoDealMarketCd_Option, 4);
    EXPECT_EQ(r.AutoDealMarketCd2_Option, 4);
    EXPECT_EQ(r.AutoDealAccountCd_Option, 1);
    EXPECT_EQ(r.ScrReshowKabuchartSwitch, -1);
    // Loading alone must not create the store file. Only a save does.
    EXPECT_FALSE(std::filesystem::exists(platform::registry().file()));

    // Start-up saves group 14 back at once, so that its keys exist.
    registrygroupsave(14);
    EXPECT_EQ(stored("Common", "DaytimeFilecount"), "3");
    EXPECT_EQ(stored("Common", "FullDaytimeFilecount"), "-1");
    EXPECT_EQ(stored("Common", "FullDaytimeFileDirName"), "");
}

TEST_F(RegistryGroups, EveryGroupSavedLoadsBackUnchanged)
{
    // Loading first gives the settings not changed below their defaults, so the save writes a
    // complete set.
    for (std::int16_t group : allGroups) {
        registrygroupload(group);
    }
    mainchartshare = 0.7f;
    MdiFormTop = 600;
    MdiFormLeft = 300;
    WindowState = 0;
    RealChartLastView = -1;
    charttype = 150;
    FixKabukaTakane = 1234.5f;
    realtimesettings.RssAnalysisWav_txt[2] = "/s/ding.wav";
    realtimesettings.RssAnalysis_Check[4] = -1;
    realtimesettings.AutoDealTradeType2_Option = 6;
    updatesettings.InputFormat = 1;
    for (std::int16_t group : allGroups) {
        EXPECT_TRUE(registrygroupsave(group).clean()) << group;
    }
    const std::string first = storeBytes();
    EXPECT_EQ(stored("Common", "MdiFormTop"), "600");
    // The flag is -1 in memory and "True" in the store. FullDaytimeFilecount is also -1 but is
    // stored as a number, so the form depends on the setting and not on its value.
    EXPECT_EQ(stored("Common", "ChartList"), "True");
    EXPECT_EQ(stored("Common", "Chart2Default"), "150");
    EXPECT_EQ(stored("Common", "RssAnalysis_Check5"), "True");

    const std::string user = settingsfolder;
    // Everything is cleared so that the values below can only come from the store. The folders and
    // the screen height are then put back, because the section name and the defaults depend on
    // them.
    resetsettings();
    appfolder = "/app/";
    settingsfolder = user;
    screenheighttwips = 11520;
    for (std::int16_t group : allGroups) {
        EXPECT_TRUE(registrygroupload(group).clean()) << group;
    }
    EXPECT_FLOAT_EQ(mainchartshare, 0.7f);
    EXPECT_EQ(WindowState, 0);
    const MainWindowPlacement placed = mainwindowplacement(0);
    EXPECT_FALSE(placed.maximised);
    EXPECT_FLOAT_EQ(placed.left, 600);
    EXPECT_FLOAT_EQ(placed.top, 300);
    // Either source can maximise the window: here the argument 2 does it although WindowState is
    // 0, and with an empty store WindowState 2 does it for the argument 0.
    EXPECT_TRUE(mainwindowplacement(2).maximised);
    EXPECT_EQ(startcharttype, 150);
    EXPECT_FLOAT_EQ(FixKabukaTakane, 1234.5f);
    EXPECT_EQ(realtimesettings.RssAnalysisWav_txt[2], "/s/ding.wav");
    EXPECT_EQ(realtimesettings.RssAnalysis_Check[4], -1);
    EXPECT_EQ(realtimesettings.AutoDealTradeType2_Option, 6);
    EXPECT_EQ(updatesettings.InputFormat, 1);
    // The store's Chart2Default is loaded into startcharttype but saved from charttype. Without
    // this copy the second save would write another chart kind and the byte comparison would fail.
    charttype = startcharttype;
    for (std::int16_t group : allGroups) {
        registrygroupsave(group);
    }
    EXPECT_EQ(storeBytes(), first);
}

TEST_F(RegistryGroups, PerUserSectionFollowsTheSettingsFolder)
{
    put("Common", "Chart1Hiritu", "0.6");
    put("Common", "RealComputerNumber", "4");
    put("Common", "AnalysisSystemFirstFile", "3");
    // From here the user's section is "taro", which is still empty, so a value of 0.6 can only
    // come from "Common".
    settingsfolder = "/app/userid/taro/";
    registrygroupload(1);
    EXPECT_FLOAT_EQ(mainchartshare, 0.5f);  // group 1 reads the user's section
    EXPECT_EQ(AnalysisSystemFirstFile, 3);  // and this one key from "Common"
    registrygroupload(0);
    EXPECT_FLOAT_EQ(mainchartshare, 0.6f);  // group 0 reads "Common" only

    mainchartshare = 0.7f;
    // Group 0 loads from "Common" but saves the chart share to the user's section, so the 0.6 in
    // "Common" stays as it was.
    registrygroupsave(0);
    EXPECT_EQ(stored("taro", "Chart1Hiritu"), "0.7");
    EXPECT_EQ(stored("Common", "Chart1Hiritu"), "0.6");
    EXPECT_EQ(stored("taro", "AnalysisSystemFirstFile"), std::nullopt);
    EXPECT_EQ(stored("Common", "LogoPicture"), stored("taro", "LogoPicture"));

    registrygroupload(21);
    EXPECT_EQ(realtimesettings.RealComputerNumber, 4);
    registrygroupload(23);
    EXPECT_EQ(realtimesettings.RealComputerNumber, 1);  // from the user's section, absent there
    realtimesettings.RealComputerNumber = 9;
    // Groups 21 and 23 fill the same variable from different sections. Group 23 does not write it,
    // so the 9 never reaches the user's section.
    registrygroupsave(23);
    EXPECT_EQ(stored("taro", "RealComputerNumber"), std::nullopt);
}

TEST_F(RegistryGroups, MalformedValuesFallBackToTheirDefaults)
{
    put("Common", "WindowState", "abc");
    put("Common", "TimeMinuteNumber", "0");
    put("Common", "TimeMinuteNumberX", "7");
    put("Common", "TimeMinuteNumberY", "60");
    put("Common", "ChartList", "yes");
    put("Common", "RealChartLastView", "TRUE");
    put("Common", "InputFormat", "-2");
    put("Common", "CsvUpdate", "3");
    put("Common", "StockChange", "2");
    put("Common", "AutoDealMarketCd_Option", "5");
    put("Common", "AutoDealTradeType2_Option", "6");
    put("Common", "AutoDealCompanyId_Combo", "4");      // beyond the four order programs
    put("Common", "AutoDeallPositionList2_Combo", "7");  // the last of eight holdings files
    put("Common", "FixKabukaChart", "256");
    put("Common", "ShowTrendline", "5");
    SettingsReport report;
    // The groups load in this order, and the expected list follows it, not the order in which the
    // values were planted.
    for (std::int16_t group : {0, 2, 13, 17, 24}) {
        report.merge(registrygroupload(group));
    }
    // Two odd values are missing from the list because they are accepted as flags: "TRUE" in
    // capitals and the number 5 both load as -1. "yes" is neither a known word nor a number, so
    // ChartList is reported.
    EXPECT_EQ(report.replaced,
              (std::vector<std::string>{"Common\\WindowState", "Common\\ChartList", "Common\\TimeMinuteNumber",
                                        "Common\\TimeMinuteNumberX", "Common\\CsvUpdate", "Common\\InputFormat",
                                        "Common\\FixKabukaChart", "Common\\AutoDealMarketCd_Option",
                                        "Common\\AutoDealCompanyId_Combo"}));
    EXPECT_EQ(WindowState, 2);
    EXPECT_EQ(minutesperbar, 5);
    EXPECT_EQ(barsperday, 288);
    EXPECT_EQ(minutesperbarx, 5);  // a length the minute series cannot load
    EXPECT_EQ(barsperdayx, 288);
    // A length of 60 minutes is accepted, and 1440 / 60 gives 24 bars. The refused 0 and 7 both go
    // back to 5 minutes, so no day length is worked out from them.
    EXPECT_EQ(barsperdayy, 24);
    EXPECT_EQ(ChartList, -1);
    EXPECT_EQ(RealChartLastView, -1);
    EXPECT_EQ(updatesettings.CsvUpdate, 0);
    EXPECT_EQ(updatesettings.StockChange, 2);
    EXPECT_EQ(updatesettings.InputFormat, 0);
    EXPECT_EQ(FixKabukaChart, 1);
    EXPECT_EQ(ShowTrendline, -1);
    EXPECT_EQ(realtimesettings.AutoDealMarketCd_Option, 4);
    EXPECT_EQ(realtimesettings.AutoDealTradeType2_Option, 6);
    EXPECT_EQ(realtimesettings.AutoDealCompanyId_Combo, 0);
    EXPECT_EQ(realtimesettings.AutoDeallPositionList2_Combo, 7);
    // What was malformed stays in the store until the group is saved.
    EXPECT_EQ(stored("Common", "WindowState"), "abc");
}

TEST_F(RegistryGroups, SavesKeepWhatTheyMustNotTouch)
{
    // The vendor login is neither read nor written.
    put("Common", "DaiwaUserid", "u");
    put("Common", "DaiwaPassword", "secret");
    put("Common", "Complex4chartDefault", "0");
    put("Common", "AutoDealTradeType2_Option", "5");
    put("Common", "Chart2Default", "70");
    const std::string before = storeBytes();
    registrygroupload(3);
    registrygroupsave(3);
    // The last three numbers are not in allGroups. Loading and saving them must be harmless, so
    // the store is compared byte for byte afterwards.
    for (std::int16_t group : {25, 27, 100, 200, 231, 9, 28, 150}) {
        registrygroupload(group);
        registrygroupsave(group);
    }
    EXPECT_EQ(storeBytes(), before);

    registrygroupload(15);
    // The stored "0" is not taken over: this setting loads as 1. Saving treats the next one the
    // same way, setting it to 1 both in memory and in the store.
    EXPECT_EQ(Complex4chartDefault, 1);
    Complex5chartDefault = 0;
    registrygroupsave(15);
    EXPECT_EQ(Complex5chartDefault, 1);
    EXPECT_EQ(stored("Common", "Complex5chartDefault"), "1");

    registrygroupload(24);
    // With -1 there is no choice to record, so the save skips the key and the earlier "5" remains.
    realtimesettings.AutoDealTradeType2_Option = -1;  // no button selected
    registrygroupsave(24);
    EXPECT_EQ(stored("Common", "AutoDealTradeType2_Option"), "5");

    // Group 10 saves the chart kind shown now, not the one loaded.
    registrygroupload(10);
    EXPECT_EQ(startcharttype, 70);
    charttype = 35;
    registrygroupsave(10);
    EXPECT_EQ(stored("Common", "Chart2Default"), "35");

    // The saver spells the logon flag with a capital; the loader finds it.
    qarninidirnocheck = 0;
    settingsfolder = "/app/userid/taro/";
    // Group 4 is stored in "Common" even while a user folder is set. It has to be, since the
    // user's section can be named only once this folder has been read.
    registrygroupsave(4);
    EXPECT_EQ(stored("Common", "qarninidirnocheck"), "False");
    EXPECT_EQ(stored("Common", "Qarninidir"), "/app/userid/taro/");
    qarninidirnocheck = -1;
    // Both values are changed before the load, so a match afterwards proves they came from the
    // store.
    settingsfolder.clear();
    registrygroupload(4);
    EXPECT_EQ(qarninidirnocheck, 0);
    EXPECT_EQ(settingsfolder, "/app/userid/taro/");
}

TEST_F(RegistryGroups, FailedSaveIsReported)
{
    // A plain file stands where a parent folder is needed, so the store cannot be created below
    // it. The failed save gives a single entry for the group.
    std::filesystem::path blocker = store / "file";
    qarn::testing::writeBytes(blocker, "x");
    platform::setRegistryFolder(blocker / "qarn");
    SettingsReport report = registrygroupsave(17);
    EXPECT_EQ(report.unwritten.size(), 1u);
}

}  // namespace
}  // namespace qarn::settings
