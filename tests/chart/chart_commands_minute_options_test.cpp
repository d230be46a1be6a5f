#include <gtest/gtest.h>

#include "chart/minute_view_options.h"
#include "commands_fixture.h"
#include "platform/registry.h"
#include "settings/registry_groups.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"

namespace qarn::chart::testing {
namespace {

using platform::Answer;

/// Day files of one-minute bars in the test's folder; the chart stock is row 2 (slot 2).
class MinuteOptions : public CommandsTest {
protected:
    MinuteOptions()
    {
        platform::setRegistryFolder(folder / "registry");
        master({{1301}, {1302}});
        store::currentstockindex = 2;
        settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 1;
        settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440;
        settings::minutefolder = settings::pricefolder = settings::systemfolder = folder.path().string() + "/";
        settings::minutefilecount = settings::DaytimeFileViewcount = 3;
    }
    ~MinuteOptions() override
    {
        platform::setRegistryFolder({});
        store::resetminutetables();
    }

    /// Day file n dated `date`: every stock trades at 09:00 (volume 50) and, unless told
    /// otherwise, at 16:30 (100).
    void dayfile(int n, platform::DateTime date, const std::string& in = "", bool evening = true)
    {
        store::minutedayrecord slots = store::emptyminutedayrecord(true);
        slots[0].cells = {100, 100, 100, 100, 50};
        if (evening) {
            slots[450].cells = {110, 110, 110, 110, 100};
        }
        const std::string dir = in.empty() ? settings::minutefolder : in;
        store::writeminutefile(store::minutefilepath(dir, n, ".dat"), store::minutedaterecord(date),
                               store::encodeminutedayrecord(slots), 4);
    }

    static float eveningvolume(int day) { return store::minutebars[(day - 1) * 1440 + 451].volume; }
    static float morningvolume(int day) { return store::minutebars[(day - 1) * 1440 + 1].volume; }
};

TEST_F(MinuteOptions, EveningModesReloadEverySeriesAndKeepTheShownDay)
{
    dayfile(2, day(2024, 1, 9));
    dayfile(3, day(2024, 1, 10), "", false);
    store::secondstockindex = 3;
    store::minutedisplayday = 2;
    eveningview(4);
    EXPECT_EQ(store::eveningdataoff, -1);
    EXPECT_EQ(eveningvolume(2), -1);
    EXPECT_EQ(morningvolume(2), 50);
    EXPECT_EQ(store::minutebarssecond[1440 + 451].volume, -1);
    const std::int32_t daysession = store::minutebarcount;
    EXPECT_EQ(store::minutedisplayday, 2);

    eveningview(1);  // the newest bar is the same: the series is packed afresh all the same
    EXPECT_EQ(store::eveningdataoff, 0);
    EXPECT_EQ(eveningvolume(2), 100);
    EXPECT_EQ(store::minutebarsx[1440 + 451].volume, 100);
    EXPECT_GT(store::minutebarcount, daysession);
    EXPECT_EQ(store::minutedisplayday, 2);
    EXPECT_EQ(host.redraws, 2);

    chartstate.minutewindowhour = 4;
    eveningview(3);
    EXPECT_EQ(chartstate.minutewindowhour, 4);
    eveningview(6);
    EXPECT_EQ(chartstate.eveningviewmode, 6);
    EXPECT_EQ(chartstate.minutewindowhour, 0);
    eveningview(7);
    EXPECT_EQ(chartstate.eveningviewmode, 6);
    EXPECT_EQ(host.redraws, 4);
}

TEST_F(MinuteOptions, ViewDateChoosesHowTheNextStockOpens)
{
    meigaraviewdate(2);
    EXPECT_EQ(store::keepviewdate, -1);
    EXPECT_EQ(store::viewpreviousdate, -1);
    meigaraviewdate(3);
    EXPECT_EQ(store::keepviewdate, -1);
    meigaraviewdate(1);
    EXPECT_EQ(store::keepviewdate, 0);
    EXPECT_EQ(store::viewpreviousdate, 0);
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(MinuteOptions, PastDateFindsTheNewestFileOnOrBeforeIt)
{
    for (int n = 1; n <= 4; ++n) {
        dayfile(n, day(2024, 1, 2 + 2 * n));  // 4th, 6th, 8th, 10th
    }
    struct Case {
        platform::DateTime date;
        std::optional<int> file;
    };
    const Case cases[] = {{day(2024, 1, 3), std::nullopt}, {day(2024, 1, 4), 1}, {day(2024, 1, 6), 2},
                          {day(2024, 1, 9), 3},            {day(2024, 2, 1), 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(minutefileupto(settings::minutefolder, 4, c.date), c.file) << platform::formatDate(c.date);
    }
    EXPECT_EQ(minutefileupto(settings::minutefolder, 6, day(2024, 1, 9)), 3) << "missing files are passed over";
}

TEST_F(MinuteOptions, PastChartEndsTheMinuteFilesAtTheChosenDate)
{
    for (int n = 1; n <= 4; ++n) {
        dayfile(n, day(2024, 1, 2 + 2 * n));
    }
    settings::minutefilecount = 4;
    settings::FullDaytimeFilecount = -1;
    settings::registrygroupsave(14);
    settings::charttype = 35;
    settings::DaytimeFileViewcount = 2;  // changed for the while: kept

    notes.queueAnswer(Answer::No);
    pastminutechart([] { return std::string("2024/01/06"); });
    notes.queueAnswer(Answer::Yes);
    pastminutechart([] { return std::string(); });  // the calendar cancelled
    EXPECT_EQ(settings::minutefilecount, 4);
    EXPECT_EQ(host.redraws, 0);
    EXPECT_EQ(notes.shown().back().text,
              "過去の分足チャートを表示しますか？\n注）指定した日付より後の分足チャートは表示されなくなります。\n\n"
              "はい　：過去チャートを表示する。\nいいえ：過去チャートを表示しない。");

    notes.queueAnswer(Answer::Yes);
    pastminutechart([] { return std::string("2024/01/07"); });
    EXPECT_EQ(settings::minutefilecount, 2);
    EXPECT_EQ(settings::DaytimeFileViewcount, 2);
    EXPECT_EQ(host.redraws, 1);

    // The long-term folder in use: the search runs over its files.
    settings::minutefilecount = 2;
    settings::FullDaytimeFilecount = 4;
    settings::fulldayminutefolder = settings::minutefolder;
    settings::registrygroupsave(14);
    notes.queueAnswer(Answer::Yes);
    pastminutechart([] { return std::string("2024/01/08"); });
    EXPECT_EQ(settings::minutefilecount, 3);
    notes.queueAnswer(Answer::Yes);
    pastminutechart([] { return std::string("2023/12/31"); });  // before every file
    EXPECT_EQ(settings::minutefilecount, 4);

    settings::charttype = 40;
    pastminutechart([] { return std::string("2024/01/08"); });  // no question without the minute chart
    EXPECT_EQ(notes.unusedAnswers(), 0u);
}

TEST_F(MinuteOptions, LongTermFolderIsTakenOnlyWhenConfigured)
{
    const std::string longterm = (folder / "long").string() + "/";
    std::filesystem::create_directories(longterm);
    longtermminutefolder();
    settings::fulldayminutefolder = longterm;
    settings::FullDaytimeFilecount = 2;
    longtermminutefolder();
    EXPECT_EQ(texts(), std::vector<std::string>(2, "長期分足ディレクトリが設定されていないため、選択することができません。"));

    for (int n = 1; n <= 5; ++n) {
        dayfile(n, day(2024, 1, n), longterm);
    }
    settings::FullDaytimeFilecount = 5;
    notes.queueAnswer(Answer::Yes);
    longtermminutefolder();
    EXPECT_EQ(notes.shown()[2].text, "以下の長期分足ディレクトリの分足データで処理しますか？\n\n長期分足ディレクトリ： \n" +
                                         longterm + "\n長期分足ファイル数　： 5\nはい　：長期分足データを使用する。\n"
                                                    "いいえ：標準分足データを使用する。");
    EXPECT_EQ(notes.shown()[2].defaultAnswer, Answer::No);
    EXPECT_EQ(settings::minutefolder, longterm);
    EXPECT_EQ(settings::minutefilecount, 5);
    EXPECT_EQ(morningvolume(5), 50);
    EXPECT_EQ(texts().back(), "長期分足データの設定が完了しました。");
    EXPECT_EQ(notes.shown().back().title, "株ぽるてむ（長期分足データ設定）");

    // No: the standard settings and files again, from the RAM disk when there is one.
    settings::minutefilecount = 3;
    settings::FullDaytimeFilecount = 5;
    settings::registrygroupsave(14);
    const std::string ramdisk = folder.path().string() + "/";
    qarn::testing::writeBytes(folder / "qarn.ini", "[Bus]\r\nramdisk_dir =" + ramdisk + "\r\n");
    notes.queueAnswer(Answer::No);
    longtermminutefolder();
    EXPECT_EQ(settings::minutefolder, ramdisk);
    EXPECT_EQ(settings::pricefolder, ramdisk);
    EXPECT_EQ(settings::minutefilecount, 3);
    EXPECT_TRUE(std::filesystem::exists(store::minutefilepath(ramdisk, 3, ".dat"))) << "the standard set is made";
    EXPECT_EQ(host.redraws, 2);
}

}  // namespace
}  // namespace qarn::chart::testing
