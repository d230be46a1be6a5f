/*
 * Exercises the options of the minute chart, first by calling the commands directly and then
 * through the mouse handlers of the two captions that ask for values. The tests write small day
 * files to a temporary folder, run an option, and check the packed series, the shown day and the
 * number of redraws. Settings, minute tables and `chartstate` are shared by the whole program, so
 * the fixture sets them up for each test and resets the registry folder, minute tables and RAM
 * disk copy afterwards. Answers must be queued, or the prompt text set, before the handler is
 * called.
 */
#include <gtest/gtest.h>

#include "chart/captions/caption_press.h"
#include "chart/minute_prompts.h"
#include "chart/minute_view_options.h"
#include "commands_fixture.h"
#include "platform/registry.h"
#include "settings/registry_groups.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/ramdisk_copy.h"

namespace qarn::chart::testing {
namespace {

using Answer = platform::Answer;

/// Day files of one-minute bars in the test's folder; the chart stock is row 2 (slot 2).
class MinuteOptions : public CommandsTest {
protected:
    MinuteOptions()
    {
        // Registry groups saved by a test go to its own temporary folder, so saved settings do not
        // carry over from one test to another.
        platform::setRegistryFolder(folder / "registry");
        stockmasterset({{1301}, {1302}});
        store::currentstockindex = 2;
        // At one minute per bar a day has 1440 bars. The three series have to agree on this, since
        // the helpers below compute their index from 1440.
        settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 1;
        settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440;
        // The trailing slash is needed because folder and file name are joined as plain text.
        settings::minutefolder = settings::pricefolder = settings::systemfolder = folder.path().string() + "/";
        settings::minutefilecount = settings::DaytimeFileViewcount = 3;
    }
    // Runs before the base class is destroyed, so the registry no longer points into the test's
    // folder when that folder's owner goes.
    ~MinuteOptions() override
    {
        platform::setRegistryFolder({});
        store::resetminutetables();
        store::resetramdisk();
    }

    /// Day file n dated `date`: every stock trades at 09:00 (volume 50) and, unless told
    /// otherwise, at 16:30 (100).
    void dayfile(int n, platform::DateTime date, const std::string& in = "", bool evening = true)
    {
        store::minutedayrecord slots = store::emptyminutedayrecord(true);
        // Slots count minutes from 09:00, so slot 0 is the opening and slot 450 is 7 hours 30
        // minutes later, at 16:30.
        slots[0].cells = {100, 100, 100, 100, 50};
        if (evening) {
            slots[450].cells = {110, 110, 110, 110, 100};
        }
        const std::string dir = in.empty() ? settings::minutefolder : in;
        store::writeminutefile(store::minutefilepath(dir, n, ".dat"), store::minutedaterecord(date),
                               store::encodeminutedayrecord(slots), 4);
    }

    // Bars count from 1 and a day takes 1440, so slot 450 of day 2 is bar 1440 + 451 = 1891. A
    // volume of -1 marks a bar without data.
    static float eveningvolume(int day) { return store::minutebars[(day - 1) * 1440 + 451].volume; }
    static float morningvolume(int day) { return store::minutebars[(day - 1) * 1440 + 1].volume; }
};

TEST_F(MinuteOptions, EveningModesReloadEverySeriesAndKeepTheShownDay)
{
    dayfile(2, day(2024, 1, 9));
    // The newest day has no evening trade, so its last bar is at 09:00 whether the evening is
    // shown or not.
    dayfile(3, day(2024, 1, 10), "", false);
    // A second stock must be set for its series to be loaded and checked as well.
    store::secondstockindex = 3;
    store::minutedisplayday = 2;
    eveningview(4);
    EXPECT_EQ(store::eveningdataoff, -1);
    EXPECT_EQ(eveningvolume(2), -1);
    EXPECT_EQ(morningvolume(2), 50);
    EXPECT_EQ(store::minutebarssecond[1440 + 451].volume, -1);
    // Kept for comparison: without the evening the packed series is shorter than the one loaded
    // next.
    const std::int32_t daysession = store::minutebarcount;
    EXPECT_EQ(store::minutedisplayday, 2);

    eveningview(1);  // the newest bar is the same: the series is packed afresh all the same
    EXPECT_EQ(store::eveningdataoff, 0);
    EXPECT_EQ(eveningvolume(2), 100);
    EXPECT_EQ(store::minutebarsx[1440 + 451].volume, 100);
    EXPECT_GT(store::minutebarcount, daysession);
    EXPECT_EQ(store::minutedisplayday, 2);
    EXPECT_EQ(host.redraws, 2);

    // Set to a nonzero hour to tell the modes apart: mode 3 keeps it and mode 6 puts it back to 0.
    chartstate.minutewindowhour = 4;
    eveningview(3);
    EXPECT_EQ(chartstate.minutewindowhour, 4);
    eveningview(6);
    EXPECT_EQ(chartstate.eveningviewmode, 6);
    EXPECT_EQ(chartstate.minutewindowhour, 0);
    // Mode 7 is not accepted: the mode stays at 6 and nothing is redrawn, so the total is four
    // redraws for modes 4, 1, 3 and 6.
    eveningview(7);
    EXPECT_EQ(chartstate.eveningviewmode, 6);
    EXPECT_EQ(host.redraws, 4);
}

TEST_F(MinuteOptions, ViewDateChoosesHowTheNextStockOpens)
{
    // Choice 2 sets both switches to -1 and choice 1 clears both. The choice affects the next
    // stock to be opened, so the present chart is not redrawn.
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
    // A date before the first file finds nothing, an exact date finds its own file, and a date
    // between two files finds the earlier one: 9 January lies between the 8th and the 10th and
    // gives file 3.
    const Case cases[] = {{day(2024, 1, 3), std::nullopt}, {day(2024, 1, 4), 1}, {day(2024, 1, 6), 2},
                          {day(2024, 1, 9), 3},            {day(2024, 2, 1), 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(minutefileupto(settings::minutefolder, 4, c.date), c.file) << platform::formatDate(c.date);
    }
    // The count says 6 but files 5 and 6 do not exist; the search must go on down to file 3.
    EXPECT_EQ(minutefileupto(settings::minutefolder, 6, day(2024, 1, 9)), 3) << "missing files are passed over";
}

TEST_F(MinuteOptions, PastChartEndsTheMinuteFilesAtTheChosenDate)
{
    for (int n = 1; n <= 4; ++n) {
        dayfile(n, day(2024, 1, 2 + 2 * n));
    }
    settings::minutefilecount = 4;
    settings::FullDaytimeFilecount = -1;
    // The file count of 4 is saved in registry group 14 before the commands run, so the stored
    // value agrees with the one set here.
    settings::registrygroupsave(14);
    settings::charttype = 35;
    settings::DaytimeFileViewcount = 2;  // changed for the while: kept

    notes.queueAnswer(Answer::No);
    // After No the calendar's date has no effect. After Yes an empty date counts as cancelled, and
    // again the file count stays at 4.
    pastminutechart([] { return std::string("2024/01/06"); });
    notes.queueAnswer(Answer::Yes);
    pastminutechart([] { return std::string(); });  // the calendar cancelled
    EXPECT_EQ(settings::minutefilecount, 4);
    EXPECT_EQ(host.redraws, 0);
    EXPECT_EQ(notes.shown().back().text,
              "過去の分足チャートを表示しますか？\n注）指定した日付より後の分足チャートは表示されなくなります。\n\n"
              "はい　：過去チャートを表示する。\nいいえ：過去チャートを表示しない。");

    notes.queueAnswer(Answer::Yes);
    // No file is dated the 7th, so the one of the 6th becomes the last: file 2, and with it a file
    // count of 2.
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
    // The 8th is file 3, which lies beyond the standard count of 2; it is found because the search
    // covers the 4 long-term files.
    pastminutechart([] { return std::string("2024/01/08"); });
    EXPECT_EQ(settings::minutefilecount, 3);
    notes.queueAnswer(Answer::Yes);
    pastminutechart([] { return std::string("2023/12/31"); });  // before every file
    // When no file is old enough the full long-term count of 4 is used.
    EXPECT_EQ(settings::minutefilecount, 4);

    settings::charttype = 40;
    pastminutechart([] { return std::string("2024/01/08"); });  // no question without the minute chart
    // Each answer queued above was used up, and the call on the other chart type asked nothing.
    EXPECT_EQ(notes.unusedAnswers(), 0u);
}

TEST_F(MinuteOptions, LongTermFolderIsTakenOnlyWhenConfigured)
{
    const std::string longterm = (folder / "long").string() + "/";
    std::filesystem::create_directories(longterm);
    longtermminutefolder();
    settings::fulldayminutefolder = longterm;
    // The folder exists and a count is set, but no day file is there yet, so the same refusal
    // comes a second time.
    settings::FullDaytimeFilecount = 2;
    longtermminutefolder();
    EXPECT_EQ(texts(), std::vector<std::string>(2, "長期分足ディレクトリが設定されていないため、選択することができません。"));

    for (int n = 1; n <= 5; ++n) {
        // The files go to the long-term folder alone; the standard folder still has none, which
        // matters for the last check on file 3.
        dayfile(n, day(2024, 1, n), longterm);
    }
    settings::FullDaytimeFilecount = 5;
    notes.queueAnswer(Answer::Yes);
    longtermminutefolder();
    // Messages 0 and 1 are the two refusals, so the question is at index 2.
    EXPECT_EQ(notes.shown()[2].text, "以下の長期分足ディレクトリの分足データで処理しますか？\n\n長期分足ディレクトリ： \n" +
                                         longterm + "\n長期分足ファイル数　： 5\nはい　：長期分足データを使用する。\n"
                                                    "いいえ：標準分足データを使用する。");
    EXPECT_EQ(notes.shown()[2].defaultAnswer, Answer::No);
    EXPECT_EQ(settings::minutefolder, longterm);
    EXPECT_EQ(settings::minutefilecount, 5);
    EXPECT_EQ(morningvolume(5), 50);
    EXPECT_EQ(texts().back(), "長期分足データの設定が完了しました。");
    EXPECT_EQ(notes.shown().back().title, "株ぽるてむ（長期分足データ設定）");

    // No: the standard settings and files again, on the RAM disk when one was filled.
    settings::minutefilecount = 3;
    settings::FullDaytimeFilecount = 5;
    // Stores the standard count of 3 in the registry, because answering No goes back to the
    // standard settings.
    settings::registrygroupsave(14);
    const std::string ramdisk = folder.path().string() + "/";
    settings::ramdiskfolder = ramdisk;
    // The RAM disk must be filled before No is answered, since the return to the standard files
    // goes there just when a copy was made.
    store::ramdiskcopyin();
    qarn::testing::writeBytes(folder / "qarn.ini", "[Bus]\r\nramdisk_dir =" + ramdisk + "\r\n");
    notes.queueAnswer(Answer::No);
    longtermminutefolder();
    EXPECT_EQ(settings::minutefolder, ramdisk);
    EXPECT_EQ(settings::pricefolder, ramdisk);
    EXPECT_EQ(settings::minutefilecount, 3);
    EXPECT_TRUE(std::filesystem::exists(store::minutefilepath(ramdisk, 3, ".dat"))) << "the standard set is made";
    // Yes and No each redraw once; the two refusals do not.
    EXPECT_EQ(host.redraws, 2);
}

/// The prompts behind the minute captions, answered from a list; every question's answer
/// is queued by the test.
class MinutePrompts : public MinuteOptions {
protected:
    // Chart type 35 is the minute chart. The tests switch to 40, or to a price table with 10, to
    // see that the captions then behave differently.
    MinutePrompts() { settings::charttype = 35; }

    minuteprompter prompts()
    {
        // The callbacks capture the fixture and read `answer` and `picked` when they are called,
        // so a test can change the reply between two presses. The prompt is recorded before the
        // reply is given, which lets a test count the questions even when they are cancelled.
        return {[this](const std::string& title, const std::string& prompt, const std::string& dflt) {
                    asked.push_back({title, prompt, dflt});
                    return answer;
                },
                [this] { return picked; }};
    }
    void press10(int button, int shift) { Label10_MouseDown(button, shift, prompts()); }

    struct Asked {
        std::string title, prompt, dflt;
    };
    std::vector<Asked> asked;
    std::string answer;
    std::string picked;
};

TEST_F(MinutePrompts, BarLengthsAreTakenOneByOneWithTheExchangeSwitch)
{
    dayfile(3, day(2024, 1, 10));
    struct Case {
        const char* answer;
        int base, x, y, swap, redraws;
    };
    // Before each case: 5, 5 and 5 minutes, the switch at 1.
    const Case cases[] = {
        {"5,5,1,5", 5, 5, 5, 1, 1},      // the default confirmed: exchanged, all reloaded
        {"1,15,0,60", 1, 15, 60, 0, 1},  // no exchange
        {"15,1,1,", 1, 15, 5, 1, 1},     // exchanged; an empty fourth value keeps Y
        {"4", 5, 5, 5, 0, 0},            // not a bar length: nothing is loaded
        {"10,7", 10, 5, 5, 0, 1},        // only the valid value is taken
        {"3.0,x,0,2", 3, 5, 2, 0, 1},
        {"", 5, 5, 5, 1, 0},             // cancelled
    };
    for (const Case& c : cases) {
        settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 5;
        // 1440 minutes divided by 5 is 288 bars; the lengths and the bars per day have to be reset
        // together.
        settings::barsperday = settings::barsperdayx = settings::barsperdayy = 288;
        chartstate.minuteseriesswap = 1;
        host.redraws = 0;
        answer = c.answer;
        Label7_MouseDown(leftbutton, altkey, 0, 0, prompts());
        EXPECT_EQ(settings::minutesperbar, c.base) << c.answer;
        EXPECT_EQ(settings::minutesperbarx, c.x) << c.answer;
        EXPECT_EQ(settings::minutesperbary, c.y) << c.answer;
        EXPECT_EQ(settings::barsperday, 1440 / c.base) << c.answer;
        // For Y at 60 minutes this is 24 bars a day, and for 2 minutes it is 720.
        EXPECT_EQ(settings::barsperdayy, 1440 / c.y) << c.answer;
        EXPECT_EQ(chartstate.minuteseriesswap, c.swap) << c.answer;
        EXPECT_EQ(host.redraws, c.redraws) << c.answer;
    }
    EXPECT_EQ(asked.front().title, "株ぽるてむ（分足チャートの分足値）");
    // The default offers the present values in the order in which they are read back, so
    // confirming it with the switch at 1 exchanges base and X once more.
    EXPECT_EQ(asked.front().dflt, "5,5,1,5");
    EXPECT_EQ(store::minutedisplayend, store::minutebarcount) << "the base series shows its newest bar";
    EXPECT_GT(store::minutebarcount, 0);

    const std::size_t count = asked.size();
    // Both keys together, the right button and another chart type must each be ignored, so the
    // number of questions stays the same.
    Label7_MouseDown(leftbutton, shiftkey + altkey, 0, 0, prompts());
    Label7_MouseDown(rightbutton, altkey, 0, 0, prompts());
    settings::charttype = 40;
    Label7_MouseDown(leftbutton, altkey, 0, 0, prompts());
    EXPECT_EQ(asked.size(), count) << "only Alt with the left button, on a minute chart";
}

TEST_F(MinutePrompts, CtrlAsksForTheTradingHoursAndKeepsTheShownDay)
{
    dayfile(2, day(2024, 1, 9));
    dayfile(3, day(2024, 1, 10));
    // Day 2 is not the newest day, so a reload that jumped to the newest one would show.
    store::minutedisplayday = 2;
    // The question has the same effect in these three kinds of minute chart, so the whole exchange
    // is repeated for each.
    for (const int subkind : {1, 3, 7}) {
        SCOPED_TRACE(subkind);
        settings::chartsubtype = static_cast<std::int16_t>(subkind);
        host.redraws = 0;
        notes.queueAnswer(Answer::Yes);
        Label7_MouseDown(leftbutton, ctrlkey, 0, 0, prompts());
        EXPECT_EQ(notes.shown().back().text,
                  "前場、後場のみ表示しますか？\r\nはい　：前場、後場のみ表示。\r\nいいえ：前場、後場、夕場を表示。");
        EXPECT_EQ(notes.shown().back().icon, platform::MessageIcon::Warning);
        EXPECT_EQ(notes.shown().back().defaultAnswer, Answer::No);
        // Yes leads to evening mode 4 and No to mode 1, the same modes that `eveningview` sets,
        // with the same reload.
        EXPECT_EQ(chartstate.eveningviewmode, 4);
        EXPECT_EQ(store::eveningdataoff, -1);
        EXPECT_EQ(eveningvolume(2), -1) << "reloaded without the evening";
        notes.queueAnswer(Answer::No);
        Label7_MouseDown(leftbutton, ctrlkey, 0, 0, prompts());
        EXPECT_EQ(chartstate.eveningviewmode, 1);
        EXPECT_EQ(store::eveningdataoff, 0);
        EXPECT_EQ(eveningvolume(2), 100);
        EXPECT_EQ(store::minutedisplayday, 2);
        EXPECT_EQ(host.redraws, 2);
    }
    // The minute price table asks the same question and reloads alike; the other tables
    // do not ask.
    settings::charttype = 10;
    // Chart type 10 is a price table, and choice 4 makes it the minute price table; choice 1 below
    // is the daily one.
    settings::pricetablechoice = 4;
    host.redraws = 0;
    notes.queueAnswer(Answer::Yes);
    Label7_MouseDown(leftbutton, ctrlkey, 0, 0, prompts());
    EXPECT_EQ(notes.shown().back().text,
              "前場、後場のみ表示しますか？\r\nはい　：前場、後場のみ表示。\r\nいいえ：前場、後場、夕場を表示。");
    EXPECT_EQ(chartstate.eveningviewmode, 4);
    EXPECT_EQ(eveningvolume(2), -1) << "reloaded without the evening";
    EXPECT_EQ(store::minutedisplayday, 2);
    EXPECT_EQ(host.redraws, 1);
    settings::pricetablechoice = 1;
    const std::size_t count = notes.shown().size();
    Label7_MouseDown(leftbutton, ctrlkey, 0, 0, prompts());
    EXPECT_EQ(notes.shown().size(), count) << "the daily price table does not ask";
}

TEST_F(MinutePrompts, DaysHeldRangeFromTwoToTheDayFiles)
{
    struct Case {
        const char* answer;
        int viewcount, shownday;
    };
    // Before each case: 3 of 4 files held, day 2 shown.
    const Case cases[] = {{"4", 4, 2}, {"2", 2, 4}, {"3", 3, 2}, {"5", 3, 2},
                          {"1", 3, 2}, {"x", 3, 2}, {"", 3, 2}, {"2.4", 2, 4}};
    settings::minutefilecount = 4;
    for (const Case& c : cases) {
        settings::DaytimeFileViewcount = 3;
        store::minutedisplayday = 2;
        answer = c.answer;
        press10(rightbutton, shiftkey);
        EXPECT_EQ(settings::DaytimeFileViewcount, c.viewcount) << c.answer;
        EXPECT_EQ(store::minutedisplayday, c.shownday) << c.answer;
    }
    // Redrawn for the accepted answers "4", "2", "3" and "2.4", even where the value stays at 3.
    EXPECT_EQ(host.redraws, 4);
    // The busy state is left again on each path, including the refused and cancelled ones.
    EXPECT_EQ(notes.busyDepth(), 0);
    // 5, 1 and x are said, naming the box and the days held; the empty answer is not.
    std::vector<std::string> said;
    for (const auto& shown : notes.shown()) {
        said.push_back(shown.text);
    }
    EXPECT_EQ(said, std::vector<std::string>(3, "表示数は２から４までの数字で指定してください。"));
    EXPECT_EQ(asked.front().title, "株ぽるてむ（表示可能な最大数）");
    EXPECT_EQ(asked.front().dflt, "3");
}

TEST_F(MinutePrompts, MultiDayViewTakesDaysOptionAndTimes)
{
    struct Case {
        const char* answer;
        int files;
        bool multiday;
        int days, option, start, end, viewcount;
    };
    // Before each case: a one-day view with stale two-day values, 3 days held.
    const Case cases[] = {
        {"1", 6, false, 1, 9, 450, 120, 3},
        {"1,x", 6, false, 0, 9, 450, 120, 3},  // the whole answer is void
        {"3", 6, true, 3, 0, 450, 120, 4},
        {"3", 3, false, 0, 9, 450, 120, 3},    // needs a file more than the days
        {"6", 9, false, 0, 9, 450, 120, 3},
        {"2,1,17:00,10:00", 6, true, 2, 1, 480, 60, 3},
        {"2,1,15:00,10:00", 6, true, 2, 1, 450, 120, 3},  // starts before 16:30
        {"2,1,01:30,10:00", 6, true, 2, 1, 990, 60, 3},   // after midnight counts from 24:00
        {"2,0,17:00,10:00", 6, true, 2, 0, 450, 120, 3},
        {"2,1,17:00,1x", 6, false, 0, 9, 450, 120, 3},
        {"", 6, false, 0, 9, 450, 120, 3},  // cancelled
    };
    for (const Case& c : cases) {
        settings::minutefilecount = static_cast<std::int16_t>(c.files);
        settings::DaytimeFileViewcount = 3;
        chartstate.minutemultiday = false;
        chartstate.minutemultidaydays = 0;
        // Option 9 and the times of 1 are marks for old values. The expected rows show that the
        // times go back to 450 and 120 even when the answer is cancelled, while the option changes
        // just when a view of several days is accepted.
        chartstate.minutemultidayoption = 9;
        chartstate.minutemultidaystart = chartstate.minutemultidayend = 1;
        answer = c.answer;
        press10(rightbutton, ctrlkey);
        EXPECT_EQ(chartstate.minutemultiday, c.multiday) << c.answer;
        EXPECT_EQ(chartstate.minutemultidaydays, c.days) << c.answer;
        EXPECT_EQ(chartstate.minutemultidayoption, c.option) << c.answer;
        EXPECT_EQ(chartstate.minutemultidaystart, c.start) << c.answer;
        EXPECT_EQ(chartstate.minutemultidayend, c.end) << c.answer;
        EXPECT_EQ(settings::DaytimeFileViewcount, c.viewcount) << c.answer;
    }
    // The void answers are said, days with the days the files allow; the cancelled one is not.
    std::vector<std::string> said;
    for (const auto& shown : notes.shown()) {
        said.push_back(shown.text);
    }
    // With 9 files the limit is the fixed five days; with 3 files the message names two, one less
    // than the files.
    const std::string five = "表示日数は１から５までの数字で指定してください。";
    EXPECT_EQ(said, (std::vector<std::string>{"複数日のチャート表示に1,xは指定できません。",
                                              "表示日数は１から２までの数字で指定してください。", five,
                                              "複数日のチャート表示に2,1,17:00,1xは指定できません。"}));
    EXPECT_EQ(asked.front().title, "株ぽるてむ（複数日のチャート表示）");
    EXPECT_EQ(asked.front().dflt, "2,1,0:00,12:00");
    EXPECT_EQ(asked.front().prompt.back(), '\n');
}

TEST_F(MinutePrompts, QuestionsSwitchTheirOptionOnlyOnAMinuteChart)
{
    notes.queueAnswer(Answer::Yes);
    press10(rightbutton, shiftkey + ctrlkey);
    // Shift and Ctrl with the right button switch the remaining time, and Alt with the right
    // button switches the tooltip. Neither of them redraws, unlike the double click below.
    EXPECT_TRUE(chartstate.minuteremaintime);
    EXPECT_EQ(notes.shown().back().text,
              "次の分足ローソク足を表示するまでの残時間を表示しますか？\nはい　：残時間を表示する。\n"
              "いいえ：日付を表示する。\n\n注）リアルタイム株価取得時のみ有効です。");
    EXPECT_EQ(notes.shown().back().defaultAnswer, Answer::No);
    EXPECT_EQ(notes.shown().back().icon, platform::MessageIcon::Warning);
    notes.queueAnswer(Answer::No);
    press10(rightbutton, shiftkey + ctrlkey);
    EXPECT_FALSE(chartstate.minuteremaintime);

    notes.queueAnswer(Answer::Yes);
    press10(rightbutton, altkey);
    EXPECT_TRUE(chartstate.tooltipalways);
    EXPECT_EQ(host.redraws, 0);

    notes.queueAnswer(Answer::Yes);
    Label7_DblClick();
    // Yes is stored as -1 and No as 0, and both redraw the chart.
    EXPECT_EQ(settings::RealChartLastView, -1);
    settings::charttype = 10;
    settings::pricetablechoice = 4;  // the minute price table asks too
    notes.queueAnswer(Answer::No);
    Label7_DblClick();
    EXPECT_EQ(settings::RealChartLastView, 0);
    EXPECT_EQ(host.redraws, 2);

    // Nothing is asked elsewhere: a question would find no answer queued.
    settings::pricetablechoice = 1;
    Label7_DblClick();
    settings::charttype = 40;
    press10(rightbutton, shiftkey + ctrlkey);
    press10(rightbutton, altkey);
    press10(leftbutton, 0);
    settings::charttype = 35;
    // Shift with Alt is not one of the known combinations, and the middle button does nothing even
    // with a key that works on the right button.
    press10(rightbutton, shiftkey + altkey);
    press10(middlebutton, shiftkey);
    EXPECT_TRUE(asked.empty());
    // Five questions were answered above, so none of the later presses asked one.
    EXPECT_EQ(notes.shown().size(), 5u);
}

TEST_F(MinutePrompts, CalendarPicksALoadedDay)
{
    for (int n = 1; n <= 3; ++n) {
        dayfile(n, day(2024, 1, 7 + n));  // 8th, 9th, 10th
    }
    // Two of the three files are held, the 9th and the 10th, so days 2 and 3 can be shown and day
    // 1 cannot.
    settings::DaytimeFileViewcount = 2;
    settings::chartsubtype = 1;
    store::minutedisplayday = 3;
    // Four replies that must leave the chart alone: a day that is not loaded, a day after the
    // newest file, a cancelled calendar and text that is not a date.
    for (const char* date : {"2024/01/08", "2024/01/11", "", "x"}) {  // file 1 is not loaded
        picked = date;
        press10(leftbutton, 0);
    }
    EXPECT_EQ(store::minutedisplayday, 3);
    EXPECT_EQ(host.redraws, 0);
    picked = "2024/1/9";
    press10(leftbutton, shiftkey);
    // The shown day is the file number, 2, and not its place among the two held days. The date is
    // also accepted without leading zeros.
    EXPECT_EQ(store::minutedisplayday, 2);
    EXPECT_EQ(host.redraws, 1);
    settings::chartsubtype = 2;  // no drawing of its own
    picked = "2024/01/10";
    press10(leftbutton, 0);
    EXPECT_EQ(store::minutedisplayday, 3);
    // For this kind of chart the shown day changes to 3, but the redraw count stays at 1.
    EXPECT_EQ(host.redraws, 1);
}

}  // namespace
}  // namespace qarn::chart::testing
