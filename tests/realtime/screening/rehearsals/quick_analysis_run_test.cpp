/*
 * Runs the whole quick analysis against a temporary store of three trading days and checks what it
 * finds, sends, writes and puts back. The fixture builds daily block files and minute day files,
 * points the settings at them and defines three titles; a test then adjusts options, calls run()
 * and reads the shared screening table, the recorded order library calls, the notifier and the
 * files in the folder. Time comes from a fixed clock that moves only when a test sets it or the
 * run yields. Three plain tests before the fixture cover session hours, elapsed time and file
 * names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/orders/order_program.h"
#include "realtime/screening/engine/analysis_day_record.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/rehearsals/quick_analysis_run.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/screening_window_life.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"
#include "support/recording_order_library.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"
#include "support/yielding_notifier.h"

namespace qarn::realtime {
namespace {

using RecordingOrderLibrary = testing::RecordingOrderLibrary;
using testing::slotat;

// Options 1 to 4 are the day session, the night session, the morning and the afternoon; 0 is day
// and night together. Even option 0 leaves out the gap after 15:30:00 and before 16:00:00, as the
// cases one second inside each edge show.
TEST(QuickSession, EachOptionScreensItsHours)
{
    struct Case {
        const char* time;
        std::array<bool, 5> in;  // options 0 .. 4
    } cases[] = {
        {"08:29:00", {true, false, true, false, false}},  // 32:29 of the evening before
        {"08:30:00", {true, false, true, false, false}},  // 32:30: never the day session
        {"08:59:00", {true, false, true, false, false}},
        {"09:00:00", {true, true, false, true, false}},
        {"11:00:00", {true, true, false, true, false}},
        {"11:05:00", {true, true, false, false, false}},
        {"12:28:00", {true, true, false, false, false}},
        {"12:29:00", {true, true, false, false, true}},
        {"15:30:00", {true, true, false, false, true}},
        {"15:30:01", {false, false, false, false, false}},
        {"15:59:59", {false, false, false, false, false}},
        {"16:00:00", {true, false, true, false, false}},
        {"23:55:00", {true, false, true, false, false}},
        {"00:00:00", {true, false, true, false, false}},
        {"06:30:00", {true, false, true, false, false}},
        {"07:55:00", {true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        for (int option = 0; option < 5; ++option) {
            EXPECT_EQ(quicksessioncontains(option, c.time), c.in[static_cast<std::size_t>(option)])
                << c.time << " option " << option;
        }
        // With no option chosen the value is -1, which must act as option 0 and not as an empty
        // session.
        EXPECT_EQ(quicksessioncontains(-1, c.time), c.in[0]) << c.time << " no option chosen";
    }
}

TEST(QuickElapsed, HoursGoOnCountingPastADay)
{
    const auto elapsed = [](int days, int hours, int minutes, int seconds) {
        // The whole part of the sum is days and the fraction is the time of day, so 1 day and
        // 02:03:04 has to come out as 24 + 2 = 26 hours.
        return quickelapsedtext(days + platform::timeSerial(hours, minutes, seconds));
    };
    EXPECT_EQ(elapsed(0, 0, 0, 0), "00:00:00");
    EXPECT_EQ(elapsed(0, 2, 3, 4), "02:03:04");
    EXPECT_EQ(elapsed(1, 2, 3, 4), "26:03:04");
    EXPECT_EQ(elapsed(3, 0, 0, 59), "72:00:59");
}

// Separators and characters that Windows forbids in names each become one underscore, so the six
// after y give six. Dots may stay inside a longer name, since without a separator they cannot
// climb, but a name that is only ".." is replaced whole.
TEST(QuickFileNames, ATitleCannotLeadOutOfTheFolder)
{
    EXPECT_EQ(filenamepart("上昇/../..\\x:y*?\"<>|"), "上昇_.._.._x_y______");
    EXPECT_EQ(filenamepart(".."), "__");
    EXPECT_EQ(filenamepart("寄付き買い"), "寄付き買い");
}

/// Three trading days 2024/01/09 to 01/11 of stocks 1302 (data slot 3) and 1303 (slot 4),
/// their daily prices in the block files and their minutes in day files 1 to 3 (5-minute
/// bars). Title 2 is the one the tests watch: it is not an order title, so it reports a
/// hit at every bar it holds from 08:30 to 15:30 and from 16:00 to 08:59; titles 1 (new
/// orders) and 3 (exits) never hold.
class QuickAnalysisRun : public ::testing::Test {
protected:
    // The resets come first because the settings, tables and window state are shared by all tests;
    // the store is built next, and only then can a stock be selected and minutes be dated from the
    // builder's days.
    void SetUp() override
    {
        testing::minutesettings(3, 3, 5);
        store::resetsystemtables();
        screeningwindowreset();
        screeningviewreset();
        quickanalysisoptionsreset();
        orderprogramreset();
        builder.stocks(3).days(3).firstday(platform::dateSerial(2024, 1, 9));
        builder.open();
        const std::string root = folder.path().string() + "/";
        // Settings, minutes and the order program's files all go to the temporary folder, so that
        // a run neither reads nor leaves anything elsewhere.
        settings::settingsfolder = settings::appfolder = settings::minutefolder = root;
        settings::orderlibrary_file = RecordingOrderLibrary::path();
        settings::DadiVudeAppPath = root;
        // The chart starts on a stock the run does not walk, so a chart put back on 1001 differs
        // from one left on 1302.
        store::currentstockselect(1001);
        for (int n = 1; n <= 3; ++n) {
            minutes.date(n, builder.date(n));
            for (int slot : {slotat(9, 0), slotat(10, 0), slotat(14, 0), slotat(17, 0)}) {
                // The price tells the day and the stock: 1302 trades at 530 in day file 3 and 1303
                // at 730. Tests rely on the 530.
                minutes.trade(n, 3, slot, 500 + 10 * n, 100);
                minutes.trade(n, 4, slot, 700 + 10 * n, 100);
            }
        }
        minutes.write();
        auto& options = settings::realtimesettings;
        options.AutoDealAnalysis_Check = 1;
        options.AutoDealSimulation_Check = 1;
        // The combo values count from 0 while titles count from 1: 0 is title 1, for new orders,
        // and 2 is title 3, for exits.
        options.AutoDealAnalysisTitle_Combo = 0;
        options.AutoDealAnalysisTitle2_Combo = 2;
        // The id is padded to three digits in file names, hence the 007 in the tests, but goes to
        // the order library as the number 7.
        options.AutoDealMultiSystemId = "7";
        // Only the first line yields a stock: 123 is too short for a code, the third line is a
        // heading and 9999 is not in the store.
        options.RssUpdateAnalysisText = stockfile("1302,記録銘柄\r\n123,短い\r\nコード,銘柄名\r\n9999,ない\r\n");
        orderprogramready = -1;
        // An answer of 0 means the message was written, so it is sent once; a test that scripts 2
        // sees it tried again.
        library.script(1, {0});
        title(1, "分足終値(0)<0", "新規");
        title(2, "分足終値(0)>0", "上昇");
        title(3, "分足終値(0)<0", "返済");
        // Each yield moves the clock on by one second, 1/86400 of a day, so a run takes measurable
        // time without waiting.
        notifier.onyield = [this] { clock.set(platform::now() + 1.0 / 86400); };
    }
    void TearDown() override
    {
        orderprogramreset();
        screeningwindowreset();
        screeningviewreset();
        quickanalysisoptionsreset();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        store::resetminutetables();
    }

    // n counts from 1 as the titles are numbered in the tests, while the array counts from 0.
    void title(int n, const std::string& formula, const std::string& caption)
    {
        analysistitle& t = screeningwindow.titles[static_cast<std::size_t>(n - 1)];
        t.formula = formula;
        t.checkvalue = 1;
        t.caption = caption;
    }
    // Each call writes the same file, so a later text replaces an earlier one for whatever setting
    // already holds the path. The text is converted because the file is in code page 932 and the
    // literals are UTF-8.
    std::string stockfile(const std::string& text)
    {
        const auto path = folder.path() / "銘柄.txt";
        platform::replaceFile(path, platform::cp932FromUtf8(text));
        return path.string();
    }
    void analysisdays(const std::string& lines)
    {
        platform::replaceFile(analysisdaypath(), lines);
    }
    void run()
    {
        simulatedrunview view;
        view.runningshow = [this](bool on) { running.push_back(on); };
        // Empty labels are dropped, so labels.front() is the first stock the run announced and an
        // empty list means that no stock was reached.
        view.progressshow = [this](const std::string& label, int) {
            if (!label.empty()) {
                labels.push_back(label);
            }
        };
        AbbreviatedanAlysisCommand_Click(view, notifier);
    }
    /// What a run over day files 3 (two shown) of chart stock 1001 leaves: the counts and
    /// modes as before, the chart on chartcode (the start's stock after a failure, the last
    /// stock walked after a run that reached its end).
    void livestateback(std::int32_t chartcode) const
    {
        // The window is told exactly once that the run began and once that it ended, after a
        // failure too.
        EXPECT_EQ(running, (std::vector<bool>{true, false}));
        // 3 and 2 are what the calling tests set just before the run, so a value the run changed
        // for its own walk and did not restore shows here.
        EXPECT_EQ(settings::minutefilecount, 3);
        EXPECT_EQ(settings::DaytimeFileViewcount, 2);
        EXPECT_EQ(screeningwindow.recordeddatamode, 0);
        EXPECT_EQ(store::realtimeanalysisactive, 0);
        EXPECT_FALSE(screeningwindow.context->barindex.replay);
        EXPECT_FALSE(screeningwindow.context->inputs.replayclockon);
        EXPECT_FALSE(store::provisionalnewestday);
        EXPECT_EQ(store::currentstockcode, chartcode);
        EXPECT_EQ(store::barindexendshift, 0);
    }
    /// The date and time of each hit of title 2, in order.
    std::vector<std::string> hittimes() const
    {
        std::vector<std::string> times;
        for (const auto& row : screeningwindow.screeningresulttable) {
            // titleindex counts from 0, so 1 is title 2.
            if (row.titleindex == 1) {
                times.push_back(platform::formatDateTime(row.hittime));
            }
        }
        return times;
    }
    /// The lines of the run's date file of the stem ("簡易分析実行日付_" …), or "(none)".
    std::string datesfile(const std::string& stem) const
    {
        // Directory order is unspecified and the first match is returned, so the stem must fit one
        // file only. Tests that run more than once delete the old files or include the date in the
        // stem.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(stem)) {
                // An existing file without lines gives "", which the tests keep apart from
                // "(none)", where the run wrote no file at all.
                return *platform::readFileBytes(entry.path());
            }
        }
        return "(none)";
    }

    // The order of the members matters: folder comes before the builder and the minute files that
    // are constructed on it, and notifier before the scope that refers to it.
    testing::TempFolder folder;
    testing::StoreBuilder builder{folder};
    testing::MinuteDayFiles minutes{folder, 5};
    // The evening after the newest trading day, 2024/01/11. The start time also goes into the
    // names of the date files, as 20240112 200000.
    platform::FixedClock clock{platform::dateSerial(2024, 1, 12) + platform::timeSerial(20, 0, 0)};
    testing::YieldingNotifier notifier;
    platform::NotifierScope scope{notifier};
    RecordingOrderLibrary library;
    std::vector<bool> running;
    std::vector<std::string> labels;
};

// The full path of a user run: one stock walked over the newest day, its hits stored, the end
// notice sent, the files written, the message shown and the chart's own state restored.
TEST_F(QuickAnalysisRun, AUserRunWalksTheNewestDayAndPutsTheLiveStateBack)
{
    settings::minutefilecount = 3;
    settings::DaytimeFileViewcount = 2;
    run();
    // The stock file gives 1302 alone; its bars of the session from 08:30 hit.
    EXPECT_EQ(labels.front(), "銘柄コード：1302");
    const std::vector<std::string> hits = hittimes();
    ASSERT_FALSE(hits.empty());
    // The first bar walked, 08:00 of the day in the day file before, sees that day's bars.
    EXPECT_EQ(hits.front(), "2024/01/11 08:00:00");
    EXPECT_EQ(hits.back(), "2024/01/12 07:55:00");  // the last bar walked
    // 15:35 falls in the gap between the sessions, so no hit is reported although the bar is
    // walked.
    EXPECT_TRUE(std::find(hits.begin(), hits.end(), "2024/01/11 15:35:00") == hits.end());
    // The result file of the day holds the hits.
    EXPECT_EQ(store::screeningrowcount(store::screeningfilepath(3)), screeningwindow.screeningresultcount());
    EXPECT_EQ(store::screeningfileread(store::screeningfilepath(3)).headers[1].title, "上昇");
    livestateback(1302);
    EXPECT_EQ(screeningwindow.closeentry.closeentrytime, "05:55:00");  // that of the last bar
    // The report: the end notice, the two date files, the run file and the message.
    const auto calls = library.calls();
    // Titles 1 and 3 never hold, so no order goes out and the end notice is the only call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], ordermessage::notice);
    EXPECT_EQ(calls[0][1], 7);
    EXPECT_EQ(calls[0][16], 1);
    EXPECT_EQ(datesfile("簡易分析実行日付_新規（007） 20240112 200000 .txt"), "2024/01/11\r\n");
    // The second file lists a day only when no skip cut it short, so after an ordinary run both
    // files name the same day.
    EXPECT_EQ(datesfile("簡易分析スキップ抑止日付_新規（007） 20240112 200000 .txt"), "2024/01/11\r\n");
    EXPECT_EQ(*platform::readFileBytes(quickrunfilepath()),
              platform::cp932FromUtf8("1,楽天証券,,株ぽるてむ（リアル株価スクリーニング）\r\n"));
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（簡易分析終了）");
    EXPECT_TRUE(notifier.shown()[0].text.starts_with("シミュレーション開始日時：2024/01/12 20:00:00\r\n"));
    // The hours stay at 00 because the clock advances by only a second at each yield.
    EXPECT_TRUE(notifier.shown()[0].text.find("シミュレーション時間：00:") != std::string::npos);
}

TEST_F(QuickAnalysisRun, ANewOrderCarriesTheMomentAndThePricesOfTheBarInHand)
{
    // Day file 3's 10:00 bar of 1302 (2024/01/11): open 531, close 536, best ask 537, best bid
    // 535. Its 17:00 bar traded at 530 without quotes; its 08:00 bar (the night after
    // 2024/01/10) did not trade.
    minutes.price(3, 3, slotat(10, 0), 531, 538, 530, 536, 100);
    // The last two values are the quotes: the best ask of 537 that a market buy is expected to
    // pay, and the best bid of 535.
    minutes.extra(3, 3, slotat(10, 0), 534, 0, 0, 537, 535);
    minutes.write();
    auto& options = settings::realtimesettings;
    struct Case {
        const char* name;
        int hour;
        int minute;
        std::int16_t market;    // 0 指し値, 1 成行
        std::int16_t position;  // of the new-order price list: 15 the current price, 13 two ticks up
        std::int16_t atopen;
        float price;
        // 2 goes with the limit order and 0 with the market orders.
        std::int32_t limitid;
    } cases[] = {
        {"a limit two ticks above the bar's open", 10, 0, 0, 13, 0, 533, 2},
        {"a market buy at the bar's best ask", 10, 0, 1, 15, 0, 537, 0},
        {"a market buy trading at the open: the open and a tick", 10, 0, 1, 15, -1, 532, 0},
        {"a market buy at a bar without quotes: its close", 17, 0, 1, 15, 0, 530, 0},
        {"a market buy at a bar without a trade: the close of its trading day",
         8, 0, 1, 15, 0, builder.stored(2, 2).close, 0},
    };
    for (const Case& c : cases) {
        // The 08:00 case has the calendar date of 2024/01/11 but belongs to the night of the
        // trading day before, which is why its price is the daily close of day 2.
        const platform::DateTime moment = builder.date(3) + platform::timeSerial(c.hour, c.minute, 0);
        // The formula compares seconds since midnight, 36000 for 10:00, so the title holds at a
        // single bar and yields a single order.
        title(1, "分足現在時刻秒(0)=" + std::to_string(c.hour * 3600 + c.minute * 60), "新規");
        options.AutoDealMarketOrderKbn_Option = c.market;
        options.AutoDeallMarketOrderPrice_Combo = c.position;
        screeningwindow.entryatopen = c.atopen;
        if (c.market == 1) {
            notifier.queueAnswer(platform::Answer::Yes);  // trading a market order at the close or open
        }
        // The recorded calls start afresh for each case, and the answer is scripted again after
        // the reset.
        library.reset();
        library.script(1, {0});
        const std::string itemdata =
            "ANALYSIS_ITEM_DATA_TICKDATA_SIMULATION_" + platform::formatDateCompact(moment) + "_007.txt";
        // All five moments fall on the same date and share this file name, so a block left by an
        // earlier case could satisfy the check at the end. When there is no file yet, remove()
        // simply returns false.
        std::filesystem::remove(folder.path() / itemdata);
        clock.set(platform::now() + 1);
        run();
        const auto calls = library.calls();
        ASSERT_EQ(calls.size(), 2u) << c.name;  // the new order, then the end notice
        // The library receives plain integers. The tick time travels as two halves in places 13
        // and 14 and the price as the bits of a float in place 15, so they are put back into a
        // record whose methods convert them.
        orderrecord order;
        order.ticktimelow = calls[0][13];
        order.ticktimehigh = calls[0][14];
        order.tickprice = calls[0][15];
        EXPECT_EQ(calls[0][0], ordermessage::recorded) << c.name;
        EXPECT_EQ(calls[0][2], 1302) << c.name;
        EXPECT_EQ(calls[0][9], c.limitid) << c.name;
        EXPECT_EQ(platform::formatDateTime(order.ticktime()), platform::formatDateTime(moment)) << c.name;
        EXPECT_EQ(order.tickpriceasfloat(), c.price) << c.name;
        // The item data are filed under the bar's day, headed by its time.
        const auto block = platform::readFileBytes(folder.path() / itemdata);
        ASSERT_TRUE(block) << c.name;
        const std::string header = "\r\n" + platform::formatTime(moment) + "  新規売買  株価分析番号：";
        EXPECT_NE(platform::utf8FromCp932Replacing(*block).find(header), std::string::npos) << c.name;
    }
}

TEST_F(QuickAnalysisRun, EachRunEntersAfreshWhateverAnEarlierRunLeftMarked)
{
    // A cash buy (the default trade kind) whose new-order title holds at 10:00 alone; the
    // run never exits, so its title stays marked to its end.
    title(1, "分足現在時刻秒(0)=" + std::to_string(10 * 3600), "新規");
    // A limit order brings up no question at the start, so no answer has to be queued.
    settings::realtimesettings.AutoDealMarketOrderKbn_Option = 0;
    // Nothing resets the window state between the passes. Since the first run ends with its entry
    // still marked, the second gives an order only if a run clears such marks when it begins.
    for (const char* pass : {"the first run", "the same run again"}) {
        library.reset();
        library.script(1, {0});
        clock.set(platform::now() + 1);
        run();
        const auto calls = library.calls();
        ASSERT_EQ(calls.size(), 2u) << pass;  // the new order, then the end notice
        EXPECT_EQ(calls[0][0], ordermessage::recorded) << pass;
        EXPECT_EQ(calls[0][2], 1302) << pass;
    }
}

TEST_F(QuickAnalysisRun, AHitShowsTheChosenDayFileAsItIsAtItsBarThoughTheFileChangesDuringTheWalk)
{
    // The hits' 現在値 are read from the chosen day file 3, where 1302 traded 530 at 10:00;
    // before the walk's 12:00 bar its 10:00 trade is written again in place as 600.
    screeningwindow.dailyfiletext = "qarnt0003.dat";
    // This first display item comes back in the hit rows as itemvalues[1].
    screeningwindow.displayitemtexts[0] = "現在値";
    bool written = false;
    // This replaces the fixture's hook, so it has to move the clock itself.
    notifier.onyield = [&] {
        clock.set(platform::now() + 1.0 / 86400);
        const std::vector<std::string> hits = hittimes();
        // The hook runs during the walk; a last hit at 11:55 means the 12:00 bar is still to come.
        // The written flag keeps the file from being rewritten at later yields.
        if (!written && !hits.empty() && hits.back() == "2024/01/11 11:55:00") {
            minutes.trade(3, 3, slotat(10, 0), 600, 100);
            minutes.write();
            written = true;
        }
    };
    run();
    ASSERT_TRUE(written);
    // Reading a time without a hit gives 0 from the map, so a missing hit fails the comparisons
    // below.
    std::map<std::string, float> shown;
    for (const auto& row : screeningwindow.screeningresulttable) {
        if (row.titleindex == 1) {
            shown[platform::formatDateTime(row.hittime)] = row.itemvalues[1];
        }
    }
    EXPECT_EQ(shown["2024/01/11 10:00:00"], 530);
    EXPECT_EQ(shown["2024/01/11 11:55:00"], 530);
    EXPECT_EQ(shown["2024/01/11 12:00:00"], 600);
    // The rewritten 600 holds from 12:00 up to the bar before the next trade, while rows already
    // stored for 10:00 and 11:55 keep the 530 they were given.
    EXPECT_EQ(shown["2024/01/11 13:55:00"], 600);
    EXPECT_EQ(shown["2024/01/11 14:00:00"], 530);  // its 14:00 trade
}

// Lines are matched in order, each from the previous match onward. That is why 01/09 after 01/10
// is lost, whereas a second 01/10 matches again. 2024/01/08 is not among the store's days, and a
// file without a single match falls back to the newest day.
TEST_F(QuickAnalysisRun, TheDayListFollowsTheAnalysisDayFile)
{
    struct Case {
        const char* name;
        const char* lines;
        const char* rundates;
    } cases[] = {
        {"a date before the previous match is dropped", "2024/01/10\r\n2024/01/09\r\n2024/01/11\r\n",
         "2024/01/10\r\n2024/01/11\r\n"},
        {"a repeated date is analysed twice", "2024/01/10\r\n2024/01/10\r\n", "2024/01/10\r\n2024/01/10\r\n"},
        {"a holiday adds nothing", "2024/01/08\r\n見出し\r\n2024/01/11\r\n", "2024/01/11\r\n"},
        {"no line matches: the newest day", "2023/12/29\r\n", "2024/01/11\r\n"},
    };
    for (const Case& c : cases) {
        analysisdays(c.lines);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("簡易分析")) {
                std::filesystem::remove(entry.path());
            }
        }
        run();
        EXPECT_EQ(datesfile("簡易分析実行日付_"), c.rundates) << c.name;
        clock.set(platform::now() + 1);  // the next run's files get names of their own
    }
}

TEST_F(QuickAnalysisRun, TheWalkOfADayStartsAnHourBeforeItAndEndsAnHourBeforeItsEnd)
{
    struct Case {
        int minutes;
        int day;
        const char* first;
        const char* last;
    } cases[] = {
        {5, 3, "2024/01/11 08:00:00", "2024/01/12 07:55:00"},
        {1, 3, "2024/01/11 08:00:00", "2024/01/12 07:59:00"},
        {5, 1, "2024/01/09 09:00:00", "2024/01/10 07:55:00"},  // day file 1 from its first slot
    };
    for (const Case& c : cases) {
        // The three bar lengths, and the three bar counts after them, are kept equal; 1440 minutes
        // give 288 bars a day at 5 minutes and 1440 at 1 minute.
        settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary =
            static_cast<std::int16_t>(c.minutes);
        settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440 / c.minutes;
        // The bars are loaded anew because their number for each day has just changed.
        store::minutebarload(store::currentstockselect(1302));
        const auto [first, last] = quickbaroffsets(c.day);
        // The offsets are relative to this index: day 3 starts from 3 * 288 = 864 with 5-minute
        // bars and from 4320 with 1-minute bars.
        const long long base = static_cast<long long>(c.day) * settings::barsperday;
        EXPECT_EQ(platform::formatDateTime(store::minutebars[base + first].datetime), c.first) << c.minutes;
        EXPECT_EQ(platform::formatDateTime(store::minutebars[base + last].datetime), c.last) << c.minutes;
    }
}

// An end counts only together with a caption preset before the run. The third case has the end but
// an empty caption, so it is taken as a leftover and both days run. In the second the clock stands
// at about 20:00, past 08:45, so no day runs and the file is empty.
TEST_F(QuickAnalysisRun, AForcedEndStopsTheStockDaysAfterItsDateOrOnceTheClockIsPastItsTime)
{
    analysisdays("2024/01/10\r\n2024/01/11\r\n");
    struct Case {
        const char* name;
        forcedendrecord end;
        const char* caption;
        const char* rundates;
    } cases[] = {
        {"a date", {-1, platform::dateSerial(2024, 1, 10)}, "（2024/01/10）", "2024/01/10\r\n"},
        {"a time the clock has passed", {-1, platform::timeSerial(8, 45, 0)}, "（08:45:00）", ""},
        {"set during an earlier run: cleared", {-1, platform::dateSerial(2024, 1, 10)}, "", "2024/01/10\r\n2024/01/11\r\n"},
    };
    for (const Case& c : cases) {
        quickanalysisoptions.forcedend = c.end;
        quickanalysisoptions.presetendcaption = c.caption;
        // A day later for each case, so the date in the stem below picks out this run's file.
        clock.set(platform::now() + 1);
        run();
        EXPECT_EQ(datesfile("簡易分析実行日付_新規（007） " + platform::formatDateCompact(platform::now())), c.rundates)
            << c.name;
        EXPECT_EQ(quickanalysisoptions.effectivelastcaption, *c.caption ? c.caption : "（2024/01/11）") << c.name;
        EXPECT_EQ(quickanalysisoptions.lastdaycaption, "（2024/01/11）") << c.name;
        // The run uses the caption up; otherwise the same end would apply to the next run as well.
        EXPECT_TRUE(quickanalysisoptions.presetendcaption.empty()) << c.name;
    }
}

TEST_F(QuickAnalysisRun, QarnAnalysisSkipEndsTheDayAtTheNextBar)
{
    // 36000 seconds is 10:00. The bar that sets the skip is still evaluated to its end and reports
    // its hit; the walk stops before the next one.
    title(2, "If 分足現在時刻秒(0) >= 36000 Then QARNANALYSISSKIP=1 Else X=0 EndIf 分足終値(0)>0", "上昇");
    run();
    EXPECT_EQ(hittimes().back(), "2024/01/11 10:00:00");
    EXPECT_EQ(datesfile("簡易分析実行日付_"), "2024/01/11\r\n");
    // The skipped day is missing here though it stands in the file above, where each analysed day
    // is listed.
    EXPECT_EQ(datesfile("簡易分析スキップ抑止日付_"), "");
}

TEST_F(QuickAnalysisRun, AnAutomaticRunAsksAndReportsNothingAndTakesTheRegisteredStocks)
{
    auto& options = settings::realtimesettings;
    options.AutoDealMarketOrderKbn_Option = 1;  // a user run would ask twice
    options.AutoDealSimulation_Check = 0;
    screeningview.selectfiletext = stockfile("1303,登録\r\n");
    // Set directly and not followed by a press of the button, which would turn the run into a
    // user's.
    screeningwindow.keptanalysisrun = -1;
    // Index 1 is title 2, the one whose hits are expected below.
    screeningwindow.keptanalysisflags[1] = -1;  // its passes take only the held titles
    run();
    EXPECT_TRUE(notifier.shown().empty());
    EXPECT_TRUE(library.calls().empty());
    EXPECT_EQ(datesfile("簡易分析"), "(none)");
    // The run file is written in both kinds of run, unlike the date files and the closing message.
    EXPECT_TRUE(platform::fileExists(quickrunfilepath()));
    EXPECT_EQ(labels.front(), "銘柄コード：1303");
    EXPECT_FALSE(hittimes().empty());
    EXPECT_EQ(screeningwindow.keptanalysisrun, -1);
}

TEST_F(QuickAnalysisRun, AUserRunAsksFirstAndAMissingPreconditionRunsNothing)
{
    auto& options = settings::realtimesettings;
    options.AutoDealMarketOrderKbn_Option = 1;
    // With No the handler returns before the window is told of a run, so running stays empty.
    notifier.queueAnswer(platform::Answer::No);
    run();
    EXPECT_EQ(notifier.shown().back().text,
              "新規注文が成り行き時、終値で売買する指定になっています。\r\nこのまま簡易分析を続けますか？");
    EXPECT_TRUE(running.empty());
    options.AutoDealMarketOrderKbn_Option = 0;
    // The market order option goes back to 0 first, so that the message comes from this missing
    // setting and not from the earlier question.
    options.AutoDealAnalysis_Check = 0;
    run();
    EXPECT_TRUE(notifier.shown().back().text.starts_with("ＴＩＣＫ株価情報を利用したリアルタイム株価スクリーニングができる環境にありません。"));
    EXPECT_TRUE(running.empty());
    EXPECT_TRUE(library.calls().empty());
}

TEST_F(QuickAnalysisRun, WithoutAStockFileTheRunEndsInOrderWithItsReport)
{
    settings::realtimesettings.RssUpdateAnalysisText = (folder.path() / "ない.txt").string();
    library.script(1, {2});  // not written: the notice is tried three times in all
    run();
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(library.calls().size(), 3u);
    // Empty and not "(none)": the report is written even when no stock was walked.
    EXPECT_EQ(datesfile("簡易分析実行日付_"), "");
    EXPECT_EQ(datesfile("簡易分析スキップ抑止日付_"), "");
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（簡易分析終了）");
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
}

TEST_F(QuickAnalysisRun, ProvisionalPricesAreSeenByTheFormulasWhileTheBlockFileStaysAsItWas)
{
    const std::string before = *platform::readFileBytes(store::dailyblockpath(1));
    // Here the formula reads the daily close and not the minute bars, so it can hold only through
    // the provisional 1005.
    title(2, "終値(0)=1005", "上昇");
    run();
    EXPECT_TRUE(hittimes().empty());  // the stored close is another
    quickanalysisoptions.provisionalpricesflag = -1;
    // The five parts are kept as the typed text, in the order open, high, low, close, volume.
    quickanalysisoptions.provisionalprices = {"1000", "1010", "990", "1005", "25000"};
    clock.set(platform::now() + 1);
    run();
    EXPECT_FALSE(hittimes().empty());
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（事前株価分析終了）");
    // The prices serve one run; both the flag and the store's copy are cleared so that later loads
    // show the stored day.
    EXPECT_EQ(quickanalysisoptions.provisionalpricesflag, 0);
    EXPECT_FALSE(store::provisionalnewestday);
    EXPECT_EQ(*platform::readFileBytes(store::dailyblockpath(1)), before);
}

// The slashes of the title become underscores before it enters a path, giving one file name in the
// folder and no folder outside it.
TEST_F(QuickAnalysisRun, AnUnsafeTitleStaysInsideTheOrderProgramsFolder)
{
    title(1, "分足終値(0)<0", "../../外/買い");
    run();
    EXPECT_EQ(datesfile("簡易分析実行日付_.._.._外_買い（007） "), "2024/01/11\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "外"));
}

TEST_F(QuickAnalysisRun, TheDateFilesGoIntoTheOrderProgramsFolderWrittenWithoutItsSlash)
{
    title(1, "分足終値(0)<0", "買い");
    settings::DadiVudeAppPath = folder.path().string();
    run();
    EXPECT_EQ(datesfile("簡易分析実行日付_買い（007） "), "2024/01/11\r\n");
    // Joining the folder and a name without a slash would create a file beside the folder whose
    // name begins with the folder's own, so the parent is searched for the text anywhere in a
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path().parent_path())) {
        EXPECT_FALSE(entry.path().filename().string().find("簡易分析") != std::string::npos) << entry.path();
    }
}

// The window's callback throws while a stock is being walked, as a closed window might. The
// exception has to reach the caller, and on its way the counts, modes, provisional prices and
// chart stock must all be restored.
TEST_F(QuickAnalysisRun, AFailureMidwayPutsEveryValueBack)
{
    settings::minutefilecount = 3;
    settings::DaytimeFileViewcount = 2;
    quickanalysisoptions.provisionalpricesflag = -1;
    quickanalysisoptions.provisionalprices = {"1000", "1010", "990", "1005", "25000"};
    simulatedrunview view;
    view.runningshow = [this](bool on) { running.push_back(on); };
    view.progressshow = [](const std::string& label, int) {
        // Throwing only once the analysis is marked active makes sure there is changed state to
        // put back.
        if (label.starts_with("銘柄コード：1302") && settings::minutefilecount == 3 && store::realtimeanalysisactive == -1) {
            throw std::runtime_error("window gone");
        }
    };
    EXPECT_THROW(AbbreviatedanAlysisCommand_Click(view, notifier), std::runtime_error);
    // 1001 is the stock selected before the run, whereas a run that finishes leaves 1302.
    livestateback(1001);
    // The date files belong to the report at the end, which a failed run does not reach.
    EXPECT_EQ(datesfile("簡易分析実行日付_"), "(none)");
}

}  // namespace
}  // namespace qarn::realtime
