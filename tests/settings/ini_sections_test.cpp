/*
 * Runs the qarn.ini loaders and savers, and those of the simulation and screening files, against
 * real files in a test folder. The settings are globals shared by both directions: a load fills
 * them from the file or from defaults, and a save with mode 0 writes them out again. Modes 1 and 2
 * write standard values for the sections that have them, and a later load brings those into
 * memory. Loads and saves also return a report of replaced or unwritten entries, which the tests
 * compare with the file bytes and the globals.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/ini_file.h"
#include "settings/ini_sections.h"
#include "settings/ini_tables.h"
#include "settings/settings.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"

namespace qarn::settings {
namespace {

using qarn::testing::readBytes;
using SettingsFolderTest = qarn::testing::SettingsFolderTest;
using qarn::testing::writeBytes;

using IniSections = SettingsFolderTest;

// Every row of qarn.ini as "[section] key" -> its value as written.
std::map<std::string, std::string> snapshot()
{
    std::map<std::string, std::string> values;
    for (const IniSetting& row : inisettingrows()) {
        // The section is part of the map key, so equal key names in two sections stay apart.
        // Values are kept as text, so two snapshots are equal when both would write the same
        // thing, without comparing floats.
        values["[" + std::string(row.section) + "] " + std::string(row.setting.key)] = settingtotext(row.setting);
    }
    return values;
}

// Lines that are neither a section heading nor blank.
int countKeys(const std::string& bytes)
{
    int keys = 0;
    // The condition sets next before the body runs, and the step of 2 skips the CR and LF. For
    // "[A]\r\nx=1\r\n" the lines start at 0 and 5, and only the second counts. A last line without
    // CRLF would not be counted.
    for (std::size_t line = 0, next; (next = bytes.find("\r\n", line)) != std::string::npos; line = next + 2) {
        // The length test comes first, so a blank line is dropped before its first character is
        // looked at. The result adds 0 or 1.
        keys += next > line && bytes[line] != '[';
    }
    return keys;
}

TEST_F(IniSections, MissingFileGivesDefaultsAndTheWrittenDefaultsReadBackUnchanged)
{
    // Three loaders are needed to fill what is checked below, as the minute composite and tax
    // settings have loaders of their own.
    inisectionsload();
    minutecompositesettingsload();
    taxiniload();
    EXPECT_EQ(barsshown, 240);
    EXPECT_EQ(moveday, 120);
    EXPECT_EQ(chart2_defalt, 40);
    EXPECT_EQ(chartsub_select, 1);
    EXPECT_EQ(update_file, "/app/yahoo/YahooHtm.txt");
    EXPECT_EQ(systemfolder, "/app/");
    EXPECT_EQ(meisai_file, settingsfolder + "qarn.trn");
    EXPECT_EQ(ramdiskfolder, "");
    EXPECT_EQ(dekidakavr1_number, 14);
    EXPECT_EQ(dekidakavr2_number, 32);
    EXPECT_EQ(chartbase_color, 0);
    EXPECT_EQ(mnufixbase_color, -2147483633);
    EXPECT_FLOAT_EQ(sarafinitial, 0.02f);
    EXPECT_EQ(original1_check, 1);
    EXPECT_EQ(original2_analysis, "");
    EXPECT_EQ(original5_analysis, "ＰＤＩ(14,0) ");
    EXPECT_EQ(originalmaxminid, 2);
    EXPECT_EQ(complex_dailychart_yesterdayline_erase, 0);
    EXPECT_EQ(complex51_check, 1);
    EXPECT_EQ(complex96_check, 0);
    EXPECT_EQ(complex_dailychart52_check, 1);
    EXPECT_EQ(rankmaxcsvcount, 32767);
    EXPECT_EQ(rankviewsortkey, 1);
    EXPECT_EQ(rankviewsortorder, 1);
    EXPECT_FLOAT_EQ(taxsettings.jyouto_zeiritu, 1.05f);
    EXPECT_EQ(taxsettings.capitalgain_tax, 1);

    // Start-up writes the missing file with mode 0.
    const auto defaults = snapshot();
    EXPECT_TRUE(inisectionssave(0).clean());
    EXPECT_TRUE(minutecompositesettingssave(0).clean());
    const std::string bytes = readBytes(ini());
    // The sum is 671 key lines from the two savers together. A key that is dropped or written
    // twice changes this total, which a search for single keys would not show. Adding a setting
    // means raising the matching term.
    EXPECT_EQ(countKeys(bytes), 49 + 10 + 13 + 30 + 117 + 212 + 215 + 25);
    // Neither saver above writes the tax section, and taxiniload leaves the file as it found it.
    // The tax values therefore come from defaults again in the second load below.
    EXPECT_EQ(bytes.find("[Tax]"), std::string::npos);
    // The leading CRLF ties the match to the start of a line, and the blank before "=" is part of
    // the key as written.
    EXPECT_NE(bytes.find("\r\nini_file =" + settingsfolder + "qarn.ini\r\n"), std::string::npos);
    EXPECT_LT(bytes.find("complexchart5_idou=0"), bytes.find("[StockRanking]"));
    // The parabolic factors are read last but written among the pattern charts.
    EXPECT_NE(bytes.find("\r\nbollingerhensa3_color=16777024\r\nsarafinitial=0.02\r\nsarafupcount=0.01\r\n"
                         "sarafmax=0.2\r\npointandfigure_check=1\r\n"),
              std::string::npos);

    // The reset also covers the two folders, so they are carried across it. The second load must
    // look for the same file and build its path defaults from the same places, or the snapshots
    // could not match.
    std::string app = appfolder;
    std::string user = settingsfolder;
    resetsettings();
    appfolder = app;
    settingsfolder = user;
    EXPECT_TRUE(inisectionsload().clean());
    EXPECT_TRUE(minutecompositesettingsload().clean());
    taxiniload();
    // Equality here covers each row of the table, so a default whose written text reads back as
    // something else fails even if it is not named above.
    EXPECT_EQ(snapshot(), defaults);
}

TEST_F(IniSections, StandardSetTwoIsWrittenByteForByte)
{
    // No load runs first, so the values come from set 2 and not from a file. Comparing the whole
    // file also fixes the key order, the CRLF endings and the absence of other sections.
    menucolorinisave(2);
    EXPECT_EQ(readBytes(ini()),
              "[MenuColor]\r\n"
              "mnubase_color=16777215\r\n"
              "mnuchar_color=0\r\n"
              "mnuline_color=12632256\r\n"
              "mnutousyou1_color=255\r\n"
              "mnutousyou2_color=16711680\r\n"
              "mnutentou_color=0\r\n"
              "mnutaisyaku_color=32768\r\n"
              "mnunk225_color=16711935\r\n"
              "mnufixbase_color=-2147483633\r\n"
              "mnufixchar_color=0\r\n");
}

TEST_F(IniSections, BusWritesItsKeysWithTheirTrailingBlanks)
{
    // The standard paths are built from the application folder "/app/" and the settings folder.
    // From ini_file to ramdisk_dir the keys end in a blank before "=", and they must keep it,
    // because a lookup treats the blank as part of the name.
    businisave(1);
    const std::string s = settingsfolder;
    EXPECT_EQ(readBytes(ini()),
              "[Bus]\r\n"
              "update_file=/app/html/StockHtm.txt\r\n"
              "csvday_dir=/app/brand/\r\n"
              "csvweek_dir=/app/brand_w/\r\n"
              "datasave_dir=/app/data/\r\n"
              "systemsave_dir=/app/old/\r\n"
              "serial_file=/app/patrol/serial.txt\r\n"
              "comp_file=/app/patrol/compare.txt\r\n"
              "system_dir=/app/\r\n"
              "ini_file =" + s + "qarn.ini\r\n"
              "picture_file =/app/bmp/qarn.bmp\r\n"
              "meisai_file =" + s + "qarn.trn\r\n"
              "random_dir =/app/\r\n"
              "daily_random_dir =/app/\r\n"
              "ramdisk_dir =\r\n"
              "ir_http_addr=https://www.example.com/markets/company/index.aspx?scode=\r\n");
    businiload();
    EXPECT_EQ(update_file, "/app/html/StockHtm.txt");
    // This value comes from the key "random_dir " with its blank, which ties the written spelling
    // to the one the loader asks for.
    EXPECT_EQ(pricefolder, "/app/");
    EXPECT_EQ(searchpage_host, "");  // not in the standard sets: its default
}

// A file as another copy of the program leaves it: code page 932, CRLF, keys in any order.
TEST_F(IniSections, HandWrittenFileWithMissingEmptyAndMalformedKeys)
{
    // The literal is UTF-8 in this source, so it is converted to give the Japanese value the bytes
    // the loader expects. The keys cover several cases: present but empty, not a number, out of
    // range, fractional, and absent.
    writeBytes(ini(), platform::cp932FromUtf8(
                          "[Bus]\r\n"
                          "random_dir =\r\n"
                          "system_dir=/data/qarn\r\n"
                          "[MenuColor]\r\n"
                          "mnubase_color=abc\r\n"
                          "mnuchar_color=255\r\n"
                          "[ChartCommonColor]\r\n"
                          "chartfixbase_color=-2147483633\r\n"
                          "[ChartAction]\r\n"
                          "veaw_number=1\r\n"
                          "chart2_defalt=\r\n"
                          "kabukarevisionoption=300\r\n"
                          "trendlineratio=0\r\n"
                          "[ChartDisplay]\r\n"
                          "dayidou1_check=256\r\n"
                          "dayidou2_check=-1\r\n"
                          "dayidou3_check=2\r\n"
                          "dayidou1_number=2.5\r\n"
                          "dayidou2_number=3.5\r\n"
                          "sarafinitial=0.025\r\n"
                          "original1_analysis=\r\n"
                          "complex_dailychart_yesterdayline_erase=5\r\n"
                          "complex_dailychart2_yesterdayline_erase=5\r\n"
                          "complex1_maxminid=7\r\n"
                          "complex11_koumoku=自作\r\n"
                          "[StockRanking]\r\n"
                          "ranksortkey=2.9\r\n"
                          "ranksortarray=0\r\n"));
    SettingsReport report = inisectionsload();
    // The second report is added to the first, so the list below covers both loaders in the order
    // they ran.
    report.merge(minutecompositesettingsload());
    // Listed are text that is no number, an empty number, and values out of range such as 300, 256
    // and -1. Absent keys are not listed, since a default is normal for them. The two
    // yesterdayline flags with 5 are not listed either, because they are converted and not
    // refused.
    EXPECT_EQ(report.replaced,
              (std::vector<std::string>{"[MenuColor] mnubase_color", "[ChartAction] chart2_defalt",
                                        "[ChartAction] kabukarevisionoption", "[ChartDisplay] dayidou1_check",
                                        "[ChartDisplay] dayidou2_check"}));
    // For a text setting an empty value counts as a value, so the folder becomes empty and is not
    // reported. The empty number chart2_defalt falls back to 40 instead.
    EXPECT_EQ(pricefolder, "");
    EXPECT_EQ(systemfolder, "/data/qarn");
    EXPECT_EQ(mnubase_color, 0);
    EXPECT_EQ(mnuchar_color, 255);
    EXPECT_EQ(chartfixbase_color, -2147483633);
    // The file has no key of this name. With veaw_number=1 the bars shown and the move step come
    // out as 120 and 60, against 240 and 120 when the file is missing.
    EXPECT_EQ(barsshown, 120);
    EXPECT_EQ(moveday, 60);
    EXPECT_EQ(chart2_defalt, 40);
    EXPECT_EQ(kabukarevisionoption, 1);
    EXPECT_EQ(trendlineratio, 0);
    // A ratio of 0 is accepted and kept as written, so code that divides by it goes through
    // usabledivisor, which turns 0 into 1.
    EXPECT_EQ(usabledivisor(trendlineratio), 1);
    EXPECT_EQ(dayidou1_check, 1);
    EXPECT_EQ(dayidou2_check, 1);
    EXPECT_EQ(dayidou3_check, 2);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Plain rounding up would
    // give 3 for the first.
    EXPECT_EQ(dayidou1_number, 2);
    EXPECT_EQ(dayidou2_number, 4);
    EXPECT_EQ(original1_analysis, "");
    // This setting is a flag, so the non-zero 5 is stored as -1. The plain number
    // complex1_maxminid below keeps its 7.
    EXPECT_EQ(complex_dailychart_yesterdayline_erase, -1);
    EXPECT_EQ(complex_dailychart2_yesterdayline_erase, -1);
    EXPECT_EQ(complex1_maxminid, 7);
    // The ranking key is cut and not rounded: 2.9 gives 2, where the rounding used for the moving
    // average lengths would give 3.
    EXPECT_EQ(rankviewsortkey, 2);
    EXPECT_EQ(rankviewsortorder, 0);
    EXPECT_EQ(settingsreportmessage(report),
              "次の設定値が正しくないため、標準値を使用しました。\n[MenuColor] mnubase_color\n"
              "[ChartAction] chart2_defalt\n[ChartAction] kabukarevisionoption\n"
              "[ChartDisplay] dayidou1_check\n[ChartDisplay] dayidou2_check");

    // Saving one section must leave the others as they were. The [Bus] lines are still in their
    // old order with the same blanks, while the flag read as 5 is now written in its converted
    // form, -1.
    chartdisplayinisave(0);
    const std::string bytes = platform::utf8FromCp932(readBytes(ini()));
    EXPECT_NE(bytes.find("\r\nsarafinitial=0.025\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\ncomplex_dailychart_yesterdayline_erase=-1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\ncomplex11_koumoku=自作\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[Bus]\r\nrandom_dir =\r\nsystem_dir=/data/qarn\r\n"), std::string::npos);
}

TEST_F(IniSections, StandardButtonsResetTheirSectionsAndKeepFormulasAndRanking)
{
    inisectionsload();
    minutecompositesettingsload();
    // These edits go to the file with mode 0 first, so the checks after the standard save can tell
    // a value that was reset from one that was kept.
    complex1_analysis = "移動平均(10,0)";
    rankanalysis1 = "出来高(-1)";
    dayidou1_number = 13;
    complex51_color = 1;
    veaw_number = 1;
    inisectionssave(0);
    minutecompositesettingssave(0);

    // The standard values go to the file, and the globals follow only with the load below, apart
    // from veaw_number. The formula and the ranking expression survive because the standard set
    // does not replace them.
    ASSERT_TRUE(inisectionssave(2).clean());
    EXPECT_EQ(veaw_number, 3);  // set in memory by the [ChartAction] writer
    inisectionsload();
    EXPECT_EQ(chartbase_color, 16777215);
    EXPECT_EQ(dayidou1_number, 25);
    EXPECT_EQ(dayidou1_color, 8388736);
    EXPECT_EQ(dayidou3_color, 16711935);
    EXPECT_EQ(dekidakavr1_number, 25);
    EXPECT_EQ(dekidakavr2_number, 75);
    EXPECT_EQ(reverse_check, 1);
    EXPECT_EQ(update_file, "/app/html/StockHtm.txt");
    EXPECT_EQ(complex1_analysis, "移動平均(10,0)");
    EXPECT_EQ(rankanalysis1, "出来高(-1)");

    // Going from set 2 to set 1 shows that each set overwrites the other: chartbase_color returns
    // from 16777215 to 0.
    ASSERT_TRUE(inisectionssave(1).clean());
    minutecompositesettingssave(1);
    inisectionsload();
    minutecompositesettingsload();
    EXPECT_EQ(chartbase_color, 0);
    EXPECT_EQ(dayidou1_color, 65280);
    EXPECT_EQ(complex51_color, 1);
}

TEST_F(IniSections, OtherModesWriteNothing)
{
    // An unknown mode must not even create an empty file, so the test is for existence and not for
    // content.
    for (std::int16_t mode : {3, -1}) {
        inisectionssave(mode);
        minutecompositesettingssave(mode);
        EXPECT_FALSE(std::filesystem::exists(ini())) << mode;
    }
    writeBytes(ini(), "[Tax]\r\nsyouhi_zeiritu=8\r\n");
    inisectionssave(3);
    // Mode 1 is valid for other sections, but the ranking has no standard set, so this call writes
    // nothing either. That is how the standard buttons leave the ranking alone.
    rankinginisave(1);
    EXPECT_EQ(readBytes(ini()), "[Tax]\r\nsyouhi_zeiritu=8\r\n");
}

TEST_F(IniSections, FailedWritesAreReportedNotTakenAsSuccess)
{
    // The folder does not exist, so the file cannot be created. The failure gives one entry naming
    // the file, not one for each key that was lost.
    settingsfolder = (folder / "missing").string() + "/";
    SettingsReport report = inisectionssave(0);
    ASSERT_EQ(report.unwritten.size(), 1u);
    EXPECT_NE(report.unwritten[0].find("qarn.ini"), std::string::npos);
    // The single-key writer reports by its return value: 0 for failure, and 1 for success as in
    // SingleKeyAccess.
    EXPECT_EQ(inistringput("Bus", "system_dir", "x", settingsfolder + "qarn.ini"), 0);

    // A value without a code page 932 form is named; the other keys are written.
    settingsfolder = folder.path().string() + "/";
    // The four bytes after 1001 are one UTF-8 character outside code page 932. Writing a
    // substitute would change the setting silently, so the key is reported instead.
    key_second_Text = "1001\xF0\x9F\x98\x80";
    report = chartactioninisave(0);
    ASSERT_EQ(report.unwritten.size(), 1u);
    EXPECT_NE(report.unwritten[0].find("key_second_Text"), std::string::npos);
    EXPECT_NE(readBytes(ini()).find("meigaramemory_number=0"), std::string::npos);

    platform::ScriptedNotifier user;
    platform::NotifierScope scope(user);
    // An empty report must stay silent. The count of one message below proves that only the second
    // call showed something.
    showsettingsreport(SettingsReport{});
    showsettingsreport(report);
    ASSERT_EQ(user.shown().size(), 1u);
    EXPECT_EQ(user.shown()[0].title, "株ぽるてむ");
    EXPECT_EQ(user.shown()[0].text.rfind("次の設定を保存できませんでした。\n", 0), 0u);
}

TEST_F(IniSections, UnreadableFileGivesDefaultsIsReportedAndIsNotOverwritten)
{
    std::filesystem::create_directory(ini());  // exists, but cannot be read as a file
    SettingsReport report = inisectionsload();
    ASSERT_FALSE(report.replaced.empty());
    // The unreadable file comes first in the list, ahead of any single key, so the message names
    // the cause at the top.
    EXPECT_EQ(report.replaced[0], ini().string() + "（読み込めません）");
    EXPECT_EQ(barsshown, 240);
    EXPECT_EQ(inisectionssave(0).unwritten.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(ini()));
}

TEST_F(IniSections, SingleKeyAccess)
{
    writeBytes(ini(), "[Bus]\r\nramdisk_dir =\r\nrandom_dir =/r/\r\n");
    const std::string file = ini().string();
    // The blank before "=" belongs to the key. With it the key is found and its empty value is
    // returned, not the default; "random_dir" without the blank finds nothing and gives the
    // default.
    EXPECT_EQ(inistringget("Bus", "ramdisk_dir ", "dflt", file), "");
    EXPECT_EQ(inistringget("Bus", "random_dir ", "dflt", file), "/r/");
    EXPECT_EQ(inistringget("Bus", "random_dir", "dflt", file), "dflt");
    EXPECT_EQ(inistringget("Bus", "x", "dflt", (folder / "none.ini").string()), "dflt");
    // Section and key match without regard to case, and the line keeps the spelling already in the
    // file. Only the value changes, and no second key is added.
    EXPECT_EQ(inistringput("BUS", "Random_Dir ", "/s/", file), 1);
    EXPECT_EQ(readBytes(ini()), "[Bus]\r\nramdisk_dir =\r\nrandom_dir =/s/\r\n");
}

TEST_F(IniSections, TaxSimulationAndScreeningGroupFiles)
{
    simulationiniload();
    EXPECT_EQ(simulationsettings.sim_buy_title, "ゴールデンクロス");
    EXPECT_EQ(simulationsettings.sim_start_date, platform::dateSerial(1900, 1, 1));
    EXPECT_EQ(simulationsettings.sim_end_date, platform::dateSerial(2100, 1, 1));
    EXPECT_EQ(simulationsettings.sim_meigaracode2, 1001);
    EXPECT_EQ(simulationsettings.sim_meigaracode, "1001");
    EXPECT_FALSE(std::filesystem::exists(folder / "qarnsim.ini"));
    // A leap day checks that the date survives its text form, which is year first with two-digit
    // month and day.
    simulationsettings.sim_start_date = platform::dateSerial(2020, 2, 29);
    simulationsettings.sim_money = 500000;
    simulationinisave();
    const std::string sim = platform::utf8FromCp932(readBytes(folder / "qarnsim.ini"));
    EXPECT_EQ(sim.rfind("[QarnSimulation]\r\nsim_option=0\r\nsim_buy_title=ゴールデンクロス\r\n", 0), 0u);
    EXPECT_NE(sim.find("\r\nsim_start_date=2020/02/29\r\nsim_end_date=2100/01/01\r\n"), std::string::npos);
    // Clearing the record makes sure the values checked next come from the file and not from
    // memory.
    simulationsettings = {};
    simulationiniload();
    EXPECT_EQ(simulationsettings.sim_start_date, platform::dateSerial(2020, 2, 29));
    EXPECT_EQ(simulationsettings.sim_money, 500000);

    taxiniload();
    taxsettings.syouhi_zeiritu = 10;
    // Zero differs from the default of 1, so reading it back shows that a stored 0 is not taken
    // for a missing value.
    taxsettings.capitalgain_tax = 0;
    taxinisave();
    taxsettings = {};
    taxiniload();
    EXPECT_FLOAT_EQ(taxsettings.syouhi_zeiritu, 10);
    EXPECT_FLOAT_EQ(taxsettings.torihiki_zeiritu, 0.1f);
    EXPECT_EQ(taxsettings.capitalgain_tax, 0);
    EXPECT_NE(readBytes(ini()).find("[Tax]\r\ntorihiki_zeiritu=0.1\r\njyouto_zeiritu=1.05\r\n"), std::string::npos);

    screeninggroupfile = (folder / "qarn.chk").string();
    screeninggroupload();
    // Slots are numbered from 1, as are the keys in the file, so slot 1 is checktitle1, checkfile1
    // and check1.
    for (int n = 1; n <= screeningslotcount; ++n) {
        EXPECT_EQ(screeningtitle[n], "");
        EXPECT_EQ(screeningcheck[n], 0);
    }
    screeningtitle[1] = "A";
    screeningfile[1] = "/c/a.txt";
    screeningcheck[1] = 1;
    screeninggroupsave();
    // The file is grouped by property and not by slot, and unused slots are written too, with
    // empty text or 0.
    EXPECT_EQ(readBytes(folder / "qarn.chk"),
              "[Title]\r\nchecktitle1=A\r\nchecktitle2=\r\nchecktitle3=\r\nchecktitle4=\r\nchecktitle5=\r\n"
              "checktitle6=\r\nchecktitle7=\r\n"
              "[File]\r\ncheckfile1=/c/a.txt\r\ncheckfile2=\r\ncheckfile3=\r\ncheckfile4=\r\ncheckfile5=\r\n"
              "checkfile6=\r\ncheckfile7=\r\n"
              "[Check]\r\ncheck1=1\r\ncheck2=0\r\ncheck3=0\r\ncheck4=0\r\ncheck5=0\r\ncheck6=0\r\ncheck7=0\r\n");
    resetsettings();
    // The path is set again after the reset, because the loader takes it from this global.
    screeninggroupfile = (folder / "qarn.chk").string();
    screeninggroupload();
    EXPECT_EQ(screeningfile[1], "/c/a.txt");
    EXPECT_EQ(screeningcheck[1], 1);
}

}  // namespace
}  // namespace qarn::settings
