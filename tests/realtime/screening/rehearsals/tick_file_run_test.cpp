#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis_tables.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/tick_files.h"
#include "realtime/screening/engine/minute_stock_day.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/rehearsals/tick_file_run.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/file_step_faults.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"
#include "support/recorded_day.h"
#include "support/yielding_notifier.h"

namespace qarn::realtime {
namespace {

using testing::RecordedDay;

TEST(TickFileRunRules, TheSessionWindowOfEachOption)
{
    const struct {
        int option;
        const char* time;
        bool in;
    } cases[] = {
        {0, "03:00:00", true},  {1, "08:59:59", false}, {1, "09:00:00", true},  {1, "08:29:59", false}, {1, "15:30:00", true},
        {1, "15:30:01", false}, {1, "16:00:00", false}, {2, "15:59:59", false}, {2, "16:00:00", true},
        {2, "00:30:00", true},  {2, "08:59:59", true},  {2, "09:00:00", false}, {3, "11:30:00", true},
        {3, "11:30:01", false}, {3, "08:30:00", false}, {3, "09:00:00", true},  {4, "12:28:59", false}, {4, "12:29:00", true},
        {4, "15:30:00", true},  {4, "15:30:01", false}, {7, "03:00:00", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tickinanalysiswindow(c.option, c.time), c.in) << c.option << " " << c.time;
    }
}

TEST(TickFileRunRules, TheIntervalAndTheTimeSinceThePassReadAsHoursMinutesSeconds)
{
    EXPECT_EQ(intervalpattern(30), "000030");
    EXPECT_EQ(intervalpattern(40), "000040");
    EXPECT_EQ(intervalpattern(90), "000130");
    EXPECT_EQ(intervalpattern(3600), "010000");
    const platform::DateTime nine = platform::dateSerial(2026, 12, 16) + platform::timeSerial(9, 0, 0);
    EXPECT_EQ(elapsedpattern(nine, nine + 31.0 / 86400), "000031");
    EXPECT_EQ(elapsedpattern(nine + 31.0 / 86400, nine), "000031") << "a step back counts by its size";
    EXPECT_EQ(elapsedpattern(nine, nine + 1 + 5.0 / 86400), "000005") << "whole days dropped";
}

/// The run over the recorded day's master and minute files with tick files written by the
/// test: stock 1301 (and 1302 where a case lists it) in the stock file, title 1 holding at
/// every pass (a hit row per pass), title 2 the new-order title that never holds, title 3
/// the exit title.
class TickFileRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        orderprogramready = -1;
        auto& options = settings::realtimesettings;
        options.AutoDealAnalysis_Check = 1;
        options.AutoDealMultiSystemId = "0";
        options.AutoDealAnalysisTitle_Combo = 1;
        options.AutoDealAnalysisTitle2_Combo = 2;
        options.RssAnalysisMeigaraCode2x = "1302";
        options.RssAnalysisMeigaraCode2 = "1303";
        options.RssUpdateAnalysisText = temp.path().string() + "/stocks.txt";
        screeningview.screeninginterval = 30;
        title(0, "分足終値(0)>0");
        title(1, "分足終値(0)<0");
        stockfile({"1301"});
        view.run.runningshow = [this](bool on) { running.push_back(on); };
        view.clockshown = [this] { passes.push_back(screeningview.nowtimetext); };
        view.secondstockshown = [this] {
            daystarts.push_back(platform::formatDateTime(tickfilerun.daystart));
            seconds.push_back(store::secondstockindex > 0 ? store::stockmaster[store::secondstockindex].code : 0);
        };
    }
    void TearDown() override
    {
        orderprogramreset();
        tickfilerunreset();
        quickanalysisoptionsreset();
        screeningwindowreset();
        screeningviewreset();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        store::resetminutetables();
    }

    void title(int t, const std::string& formula)
    {
        auto& title = screeningwindow.titles[static_cast<std::size_t>(t)];
        title.formula = formula;
        title.checkvalue = 1;
    }
    void stockfile(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& line : lines) {
            text += line + "\r\n";
        }
        platform::replaceFile(settings::realtimesettings.RssUpdateAnalysisText, text);
    }
    /// The stock's tick file made anew: one trade of 100 shares at each moment, at 500 yen
    /// or at the price given for it.
    void ticks(std::int32_t code, const std::vector<platform::DateTime>& moments, const std::vector<int>& prices = {})
    {
        const std::string path = tickfilepath("tick", std::to_string(code));
        std::filesystem::remove(path);
        for (std::size_t n = 0; n < moments.size(); ++n) {
            const std::string price = std::to_string(n < prices.size() ? prices[n] : 500);
            const std::string line = platform::formatDate(moments[n]) + "," + platform::formatTime(moments[n]) + "," +
                                     price + ",0.1,501,499,3,5,40,35";
            tickfileappend(path, std::to_string(code), "記録銘柄", ticktitles(), line);
        }
        tickfilessync();
        tickfilessyncwait();
    }
    /// The analysis days, one a line.
    void analysisdays(const std::vector<platform::DateTime>& days)
    {
        std::string text;
        for (const platform::DateTime day : days) {
            text += platform::formatDate(day) + "\r\n";
        }
        platform::replaceFile(settings::systemfolder + "rss_analysis_day_0.txt", text);
    }
    platform::DateTime at(int hour, int minute, int second = 0, int dayshift = 0) const
    {
        return day.at(hour, minute, second) + dayshift;
    }
    void run() { rss_update_Command_Click(view, notifier); }
    /// The codes of the rows of the newest day's result file, and of the hit table.
    static std::vector<std::int32_t> filedcodes()
    {
        std::vector<std::int32_t> codes;
        for (const store::screeningresultrecord& row : store::screeningfileread(store::screeningfilepath(3)).rows) {
            codes.push_back(row.code);
        }
        return codes;
    }
    static std::vector<std::int32_t> tablecodes()
    {
        std::vector<std::int32_t> codes;
        for (const screeningresultrow& row : screeningwindow.screeningresulttable.rows()) {
            codes.push_back(row.code);
        }
        return codes;
    }

    testing::TempFolder temp;
    RecordedDay day{temp};
    testing::YieldingNotifier notifier;
    platform::NotifierScope scope{notifier};
    tickfilerunview view;
    std::vector<bool> running;
    std::vector<std::string> passes;
    std::vector<std::string> daystarts;
    std::vector<std::int32_t> seconds;
};

TEST_F(TickFileRun, APassRunsAtTheFirstTickAndOnceMoreThanTheIntervalHasGoneBy)
{
    const struct {
        const char* name;
        std::int32_t interval;
        std::vector<platform::DateTime> ticks;
        std::vector<std::string> passes;
    } cases[] = {
        {"30 s: exactly 30 s later is not yet", 30,
         {at(9, 0), at(9, 0, 30), at(9, 0, 31), at(9, 1, 0), at(9, 1, 2)},
         {"09:00:00", "09:00:31", "09:01:02"}},
        {"40 s", 40, {at(9, 0), at(9, 0, 40), at(9, 0, 41)}, {"09:00:00", "09:00:41"}},
        {"90 s: a minute and a half", 90, {at(9, 0), at(9, 1, 30), at(9, 1, 31)}, {"09:00:00", "09:01:31"}},
        {"3600 s: an hour", 3600, {at(9, 0), at(10, 0), at(10, 0, 1)}, {"09:00:00", "10:00:01"}},
    };
    for (const auto& c : cases) {
        passes.clear();
        quickanalysisoptions.sessionoption = 0;
        screeningview.screeninginterval = c.interval;
        ticks(1301, c.ticks);
        run();
        EXPECT_EQ(passes, c.passes) << c.name;
        // Each pass found title 1's hit at its moment.
        ASSERT_EQ(screeningwindow.screeningresulttable.size(), c.passes.size()) << c.name;
        EXPECT_EQ(platform::formatTime(screeningwindow.screeningresulttable[2].hittime), c.passes[1]) << c.name;
    }
    EXPECT_EQ(running, (std::vector<bool>{true, false, true, false, true, false, true, false}));

    // The first tick gets its pass outside the session window too; the others keep to it.
    passes.clear();
    quickanalysisoptions.sessionoption = 2;  // 夕場のみ
    ticks(1301, {at(9, 0), at(9, 5), at(16, 0), at(16, 0, 20)});
    run();
    EXPECT_EQ(passes, (std::vector<std::string>{"09:00:00", "16:00:00"}));
}

TEST_F(TickFileRun, TheProgressStandsAtItsEndWhenTheReportShows)
{
    std::vector<std::pair<int, std::size_t>> shown;  // each percentage, and the messages shown by then
    view.run.progressshow = [&](const std::string&, int percent) { shown.emplace_back(percent, notifier.shown().size()); };
    ticks(1301, {at(9, 0), at(9, 1), at(9, 2), at(9, 3), at(9, 4), at(9, 5), at(9, 6)});
    run();
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_TRUE(notifier.shown().back().text.starts_with("シミュレーション開始日時：")) << notifier.shown().back().text;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (std::pair<int, std::size_t>{100, notifier.shown().size() - 1}));
}

TEST_F(TickFileRun, AnIntervalOfAHundredHoursOrMoreIsComparedAsItsText)
{
    // "1000000" ranks below "110000", the eleven hours from 09:00 to 20:00, not below "000500".
    screeningview.screeninginterval = 360000;
    ticks(1301, {at(9, 0), at(9, 5), at(20, 0)});
    run();
    EXPECT_EQ(passes, (std::vector<std::string>{"09:00:00", "20:00:00"}));
}

TEST_F(TickFileRun, EveryPassAndEveryEventLetThroughFindTheTicksStoredSoFarInTheDayFiles)
{
    // Title 1 holds while the pass's minute closes above 505: at the pass after the 510
    // tick, not at the one after the 490 tick of the next minute.
    title(0, "分足終値(0)>505");
    const std::vector<platform::DateTime> moments = {at(9, 0), at(9, 0, 10), at(9, 0, 40), at(9, 1, 5), at(9, 1, 20)};
    const std::vector<int> prices = {500, 520, 510, 530, 490};
    ticks(1301, moments, prices);
    const int dataslot = store::stocklookup(1301);
    std::vector<std::string> failures;
    notifier.onyield = [&] {
        // An event of the walk sees the day file hold the tick before it, and can read it.
        const std::int32_t stored = screeningwindow.currenttickrow - 1;
        if (stored < 1) {
            return;
        }
        const platform::DateTime moment = moments[static_cast<std::size_t>(stored - 1)];
        const int slot = testing::slotat(platform::timeOfDay(moment).hour, platform::timeOfDay(moment).minute);
        const float close = readminuteprices(settings::minutefilecount, dataslot)
                                .prices[static_cast<std::size_t>(slot - 1)]
                                .cells[store::datclose];
        if (close != static_cast<float>(prices[static_cast<std::size_t>(stored - 1)])) {
            failures.push_back("after tick " + std::to_string(stored) + " the file holds " + std::to_string(close));
        }
        // A slow event: the window's next repaint is due at every tick, between passes too.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    };
    run();
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(passes, (std::vector<std::string>{"09:00:00", "09:00:40", "09:01:20"}));
    ASSERT_EQ(screeningwindow.screeningresulttable.size(), 1u);
    EXPECT_EQ(platform::formatTime(screeningwindow.screeningresulttable[1].hittime), "09:00:40");
    const store::minutedayrecord stored = readminuteprices(3, dataslot).prices;
    const store::minuteslot nine = stored[static_cast<std::size_t>(testing::slotat(9, 0) - 1)];
    const store::minuteslot ninepastone = stored[static_cast<std::size_t>(testing::slotat(9, 1) - 1)];
    EXPECT_EQ(nine.cells, (std::array<float, 5>{500, 520, 500, 510, 0.3f})) << "the day file as the run left it";
    EXPECT_EQ(ninepastone.cells, (std::array<float, 5>{530, 530, 490, 490, 0.2f}));
}

TEST_F(TickFileRun, EachHitShowsItsItemsAsTheChosenDayFileHoldsThemAtItsPass)
{
    screeningwindow.displayitemtexts = {"現在値", "", "", "", "", "", ""};
    dayfileload("qarnt0003.dat");
    ticks(1301, {at(9, 0), at(9, 1), at(9, 2), at(9, 3)}, {500, 510, 520, 530});
    // Before the third tick the day's files are replaced by copies of themselves: other
    // files, of the same length, into which the run goes on storing.
    notifier.onyield = [&] {
        // A slow event: the events are let through again at the next tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        const std::string stem = settings::minutefolder + "qarnt0003";
        if (screeningwindow.currenttickrow != 3) {
            return;
        }
        for (const char* extension : {".dat", ".da1", ".da2"}) {
            std::filesystem::copy_file(stem + extension, stem + ".copy");
            std::filesystem::rename(stem + ".copy", stem + extension);
        }
    };
    run();
    std::vector<float> shown;
    for (const screeningresultrow& row : screeningwindow.screeningresulttable.rows()) {
        shown.push_back(row.itemvalues[1]);
    }
    EXPECT_EQ(shown, (std::vector<float>{500, 510, 520, 530})) << "each hit's 現在値 as its pass found it";
}

TEST_F(TickFileRun, TheNextStocksFirstTickIsTimedAgainstThePreviousStocksLastPass)
{
    stockfile({"1301", "x", "130", "9999", "1302,その他"});
    ticks(1301, {at(9, 0), at(14, 59)});
    ticks(1302, {at(9, 0), at(9, 0, 20)});
    run();
    EXPECT_EQ(passes, (std::vector<std::string>{"09:00:00", "14:59:00", "09:00:00"}));
    EXPECT_EQ(daystarts, (std::vector<std::string>{"2026/12/16 09:00:00", "2026/12/16 09:00:00"}));
    EXPECT_EQ(screeningwindow.simstockcodes.rows(), (std::vector<std::int32_t>{1301, 1302}))
        << "lines that are no four-character number or no known stock are skipped";
    EXPECT_FALSE(std::filesystem::exists(settings::systemfolder + "tick1301.dat"));
    EXPECT_EQ(store::stockmaster[store::currentstockindex].code, 1302) << "the chart shows the last stock walked";
}

TEST_F(TickFileRun, AStockDayBeginsOnTheNextTradingDayNotAfterMidnight)
{
    analysisdays({day.day() - 1, platform::dateSerial(2026, 12, 12), day.day()});  // a Saturday between
    ticks(1301, {at(9, 0, 0, -1), at(16, 30, 0, -1), at(0, 30), at(9, 0, 1)});
    run();
    // The night tick at 00:30 belongs to the evening before; the fixed second stock takes
    // the first code for a day begun at 09:00:00 exactly and the second one at 09:00:01.
    EXPECT_EQ(daystarts, (std::vector<std::string>{"2026/12/15 09:00:00", "2026/12/16 09:00:01"}));
    EXPECT_EQ(seconds, (std::vector<std::int32_t>{1302, 1303}));
    EXPECT_EQ(passes.front(), "09:00:00");
    EXPECT_EQ(settings::minutefilecount, 3) << "put back after the run";
}

TEST_F(TickFileRun, TheCloseEntryTimeIsTheDaySessionsFrom0900ToBefore1600AndStaysAsTheLastTickLeftIt)
{
    struct Case {
        platform::DateTime last;
        const char* expected;
    };
    for (const Case c : {Case{at(9, 0, 1), "15:10:00"}, {at(15, 59, 59), "15:10:00"}, {at(16, 0), "05:55:00"},
                         {at(0, 30, 0, 1), "05:55:00"}}) {
        ticks(1301, {at(9, 0), c.last});
        run();
        EXPECT_EQ(screeningwindow.closeentry.closeentrytime, c.expected) << platform::formatTime(c.last);
    }
}

TEST_F(TickFileRun, Label7KeepsTheLastSecondValueWhileTheFirstCodeHasNone)
{
    // The day before holds 300 traded minutes (60 bars) of 1301 and 1302 (data slots 3 and 4), 1303 none.
    testing::MinuteDayFiles minutes(temp, 5);
    minutes.date(2, day.day() - 1);
    for (int k = 0; k < 300; ++k) {
        const int slot = testing::slotat(9, 0) + k;
        minutes.trade(2, 3, slot, static_cast<float>(500 + k % 7), 100);
        minutes.trade(2, 4, slot, static_cast<float>(800 + 2 * (k % 7) + k % 3), 100);
    }
    minutes.write();
    auto& options = settings::realtimesettings;
    options.RssAnalysisMeigaraCode2x = "-1302";
    options.RssAnalysisMeigaraCode2 = "-1301";
    std::vector<std::string> captions;
    view.secondstockshown = [&] { captions.push_back(screeningwindow.secondstockcaption); };
    // Each stock-day chooses over the series the last pass left loaded: none at the first,
    // 1301's at the second, 1303's (no minute of the day before) at the third.
    stockfile({"1301", "1303", "1301"});
    ticks(1301, {at(9, 0, 1)});
    ticks(1303, {at(9, 0, 1), at(9, 5)});
    run();
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0], "第二：1302|-999,0") << "no value worked out before the first";
    EXPECT_EQ(captions[1], "第二：1301|1,0.98") << "1301 against itself wins over 1302";
    EXPECT_EQ(captions[2], "第二：1302|-999,0.98") << "the second value as last worked out";
}

TEST_F(TickFileRun, ASecondCodeTheMasterLacksLoadsNoSecondStock)
{
    settings::realtimesettings.RssAnalysisMeigaraCode2 = "9999";
    ticks(1301, {at(9, 0, 1)});
    store::secondstockindex = 0;
    run();
    EXPECT_EQ(daystarts.size(), 1u);
    EXPECT_EQ(store::secondstockindex, 0);
}

TEST_F(TickFileRun, MissingConditionsAreToldAndNothingStarts)
{
    for (const auto& unset : std::vector<std::function<void()>>{
             [] { settings::realtimesettings.AutoDealAnalysis_Check = 0; }, [] { orderprogramready = 0; },
             [] { screeningview.screeninginterval = 0; }}) {
        SetUp();
        unset();
        run();
        ASSERT_FALSE(notifier.shown().empty());
        EXPECT_TRUE(notifier.shown().back().text.starts_with(
            "ＴＩＣＫ株価情報を利用したリアルタイム株価スクリーニングができる環境にありません。"));
        EXPECT_TRUE(running.empty());
        EXPECT_EQ(screeningwindow.recordeddatamode, 0);
    }
}

TEST_F(TickFileRun, AnEmptyStockListOrDayListEndsInOrderWithTheReport)
{
    stockfile({"abc"});
    run();
    analysisdays({});
    stockfile({"1301"});
    ticks(1301, {at(9, 0)});
    run();
    EXPECT_TRUE(passes.empty());
    ASSERT_EQ(notifier.shown().size(), 2u);
    for (const auto& shown : notifier.shown()) {
        EXPECT_TRUE(shown.text.starts_with("シミュレーション開始日時：")) << shown.text;
    }
    EXPECT_EQ(running, (std::vector<bool>{true, false, true, false}));
}

// Each stock-day cuts the day's result file back to its headers in place. A cut that fails
// stops the run with a message naming the file and leaves the file as it was, the earlier
// stock-day's hits, still the hit table's rows. The files are flushed to disk, with their
// folder, once the walk ends or stops.
TEST_F(TickFileRun, EachStockDaysResultFileIsWholeAndReachesTheDiskAtTheEnd)
{
    stockfile({"1301", "1302"});
    ticks(1301, {at(9, 0), at(9, 1)});
    ticks(1302, {at(9, 0), at(9, 1)});
    const std::string path = store::screeningfilepath(3);
    for (const bool failing : {false, true}) {
        screeningwindow.screeningresulttable.clear();
        std::vector<platform::ReplaceStep> steps;
        std::optional<std::string> beforecut;  // the file as the cut that fails found it
        platform::replacestepfault = [&](platform::ReplaceStep step) {
            steps.push_back(step);
            // The first step of 1302's stock-day (data slot 4) is its cut.
            if (failing && !beforecut && step == platform::ReplaceStep::record && tickfilerun.dayslot == 4) {
                beforecut = testing::readBytes(path);
                return true;
            }
            return false;
        };
        const std::size_t shown = notifier.shown().size();
        run();
        platform::replacestepfault = {};
        const std::vector<std::int32_t> filed = filedcodes();
        EXPECT_EQ(filed, tablecodes()) << failing;
        ASSERT_GT(notifier.shown().size(), shown) << failing;
        const std::string said = notifier.shown().back().text;
        if (failing) {
            ASSERT_TRUE(beforecut) << "the cut was made";
            EXPECT_EQ(testing::readBytes(path), *beforecut) << "the file as the cut found it";
            EXPECT_EQ(filed, (std::vector<std::int32_t>{1301, 1301}));
            EXPECT_EQ(said, "株価分析を中断しました。\r\nスクリーニング結果ファイルを書き換えられません。（" + path +
                                "）\r\nディスクの空きとファイルの書き込み権限を確かめてから、もう一度実行してください。");
            EXPECT_TRUE(std::none_of(notifier.shown().begin() + static_cast<std::ptrdiff_t>(shown), notifier.shown().end(),
                                     [](const auto& box) { return box.text.starts_with("シミュレーション開始日時："); }))
                << "no end reported";
        } else {
            EXPECT_EQ(filed, (std::vector<std::int32_t>{1302, 1302}));
            EXPECT_TRUE(said.starts_with("シミュレーション開始日時：")) << said;
        }
        EXPECT_EQ(store::screeningfileread(path).headers[0].date, day.day()) << failing;
        const auto cut = std::find(steps.rbegin(), steps.rend(), platform::ReplaceStep::record);
        EXPECT_EQ(std::count(steps.rbegin(), cut, platform::ReplaceStep::flush), 2) << failing;
    }
}

// A stock-day after hits of a registered stock on a held title writes the day's result file
// anew with them; the stock's own hits reach that file after them.
TEST_F(TickFileRun, TheHitsAfterAStockDayWritesItsResultFileAnewReachThatFile)
{
    stockfile({"1301", "1302"});
    ticks(1301, {at(9, 0), at(9, 1)});
    ticks(1302, {at(9, 0), at(9, 1)});
    screeningwindow.keptanalysisflags[0] = -1;  // title 1 held
    screenstockrecord registered;
    registered.code = 1301;
    screeningwindow.registeredstocks.push_back(registered);
    run();
    const std::vector<std::int32_t> filed = filedcodes();
    EXPECT_EQ(filed, tablecodes());
    ASSERT_FALSE(filed.empty());
    EXPECT_EQ(filed.front(), 1301) << "the held hits kept";
    EXPECT_EQ(filed.back(), 1302);
}

// A result file or its folder that cannot be flushed at the end of the walk, whether the
// walk ran to its end or stopped, is said with the run's stop and no end is reported.
TEST_F(TickFileRun, AResultFileThatCannotReachTheDiskStopsTheRunWithItsMessage)
{
    ticks(1301, {at(9, 0), at(9, 1), at(9, 2), at(9, 3)});
    bool stopping = false;
    bool stopped = false;
    int yields = 0;
    notifier.onyield = [&] {
        if (stopping && ++yields == 5) {
            stopped = true;
            throw std::runtime_error("入出力エラー");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // events due again at the next tick
    };
    int flushes = 0;
    platform::replacestepfault = [&flushes](platform::ReplaceStep step) {
        flushes += step == platform::ReplaceStep::flush;
        return false;
    };
    run();
    const std::string file = store::screeningfilepath(3);
    const std::string folder = std::filesystem::path(file).parent_path().string();
    const struct {
        const char* name;
        int failing;       // the flush that fails, counted from the end of the run
        bool walkstopped;  // the walk ends in a failure of its own first
        std::string said;
    } cases[] = {
        {"the file", 2, false, "ファイルに書き込めません。（" + file + "）"},
        {"the folder", 1, false, "ファイルに書き込めません。（" + folder + "）"},
        {"after the walk stopped", 0, true, "入出力エラー\r\nファイルに書き込めません。（" + file + "）"},
    };
    for (const auto& c : cases) {
        const std::size_t shown = notifier.shown().size();
        stopping = c.walkstopped;
        stopped = false;
        yields = 0;
        platform::replacestepfault = [&, seen = 0](platform::ReplaceStep step) mutable {
            return step == platform::ReplaceStep::flush && (stopped || ++seen == flushes + 1 - c.failing);
        };
        run();
        platform::replacestepfault = nullptr;
        ASSERT_EQ(notifier.shown().size(), shown + 1) << c.name << ": no end reported";
        EXPECT_EQ(notifier.shown().back().text, "株価分析を中断しました。\r\n" + c.said) << c.name;
    }
}

// Whichever file of the run cannot be written (a stock-day's result file, its rewrite, a hit
// row, a flush, the day's other files), a message in the program's words names the file:
// the run's stop, or the pass's word of a hit row not written before the run goes on.
TEST_F(TickFileRun, EveryFileStepThatFailsIsSaidInAMessageNamingItsFile)
{
    stockfile({"1301", "1302"});
    ticks(1301, {at(9, 0), at(9, 1)});
    ticks(1302, {at(9, 0), at(9, 1)});
    std::size_t before = 0;
    const int failures = testing::failedateveryfilestep(
        [&] { before = notifier.shown().size(); }, [this] { run(); },
        [&](const std::string& step) {
            const auto& shown = notifier.shown();
            const auto named = std::find_if(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end(), [&](const auto& box) {
                return box.text.find("（" + temp.path().string()) != std::string::npos;
            });
            ASSERT_NE(named, shown.end()) << step << ": " << (shown.empty() ? std::string() : shown.back().text);
        });
    EXPECT_GE(failures, 4);
}

TEST_F(TickFileRun, AFailureMidwayPutsTheLiveStateBack)
{
    ticks(1301, {at(9, 0), at(9, 1), at(9, 2), at(9, 3)});
    settings::DaytimeFileViewcount = 2;
    store::currentstockselect(1303);
    int yields = 0;
    notifier.onyield = [&yields] {
        if (++yields == 5) {
            throw std::runtime_error("入出力エラー");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // events due again at the next tick
    };
    run();
    EXPECT_GE(passes.size(), 1u) << "the failure came after the walk had begun";
    EXPECT_EQ(settings::minutefilecount, 3);
    EXPECT_EQ(settings::DaytimeFileViewcount, 2);
    EXPECT_EQ(screeningwindow.recordeddatamode, 0);
    EXPECT_EQ(store::realtimeanalysisactive, 0);
    EXPECT_FALSE(screeningwindow.context->inputs.replayclockon);
    EXPECT_FALSE(screeningwindow.context->barindex.replay);
    EXPECT_EQ(store::stockmaster[store::currentstockindex].code, 1303);
    EXPECT_EQ(running, (std::vector<bool>{true, false})) << "button and timer given back";
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_TRUE(notifier.shown().back().text.starts_with("株価分析を中断しました。")) << notifier.shown().back().text;
}

TEST_F(TickFileRun, TheFramesHandlersSwitchTheTraceSetTheForcedEndAndTheAnalysisDays)
{
    notifier.queueAnswer(platform::Answer::No);
    Frame1_MouseUp(2, 1, notifier);
    EXPECT_EQ(screeningwindow.mailslottraceon, 0);
    EXPECT_EQ(tickfilerun.frame1caption, "値動き情報ファイルによる株価分析（シミュレーション）");
    notifier.queueAnswer(platform::Answer::Yes);
    Frame1_MouseUp(2, 1, notifier);
    EXPECT_EQ(screeningwindow.mailslottraceon, -1);
    EXPECT_TRUE(tickfilerun.frame1highlighted);

    notifier.queueInput("2026/12/20");
    Frame1_MouseUp(2, 3, notifier);
    EXPECT_EQ(quickanalysisoptions.forcedend.flag, -1);
    EXPECT_EQ(quickanalysisoptions.forcedend.at, platform::dateSerial(2026, 12, 20));
    EXPECT_EQ(quickanalysisoptions.presetendcaption, "（2026/12/20）");
    notifier.queueInput("");
    Frame1_MouseUp(2, 3, notifier);
    EXPECT_EQ(quickanalysisoptions.presetendcaption, "（2000/01/01）");
    Frame1_MouseUp(1, 3, notifier);  // the left button does nothing
    Frame1_MouseUp(2, 2, notifier);  // nor Ctrl alone

    settings::realtimesettings.AutoDealMultiSystemId = "7";
    const std::string path = settings::systemfolder + "rss_analysis_day_7.txt";
    int dialogs = 0;
    const auto ok = [&] {
        ++dialogs;
        platform::replaceFile(path, "2026/12/16\r\n");
        return true;
    };
    rss_update_Label_MouseUp(1, 3, notifier, ok);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(analysis::analysisdaysystem, "7");
    notifier.queueAnswer(platform::Answer::No);
    rss_update_Label_MouseUp(2, 3, notifier, ok);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(screeningwindow.middleoutputoff, -1);
    std::filesystem::remove(path);
    const std::size_t shown = notifier.shown().size();
    rss_update_Label_MouseUp(2, 3, notifier, [] { return false; });  // cancelled: no file, no question
    EXPECT_EQ(notifier.shown().size(), shown);
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

TEST(TickFileRunSecondStock, CorrelationTiesChooseTheSecondCodeAndAMissingFirstKeepsIt)
{
    testing::TempFolder temp;
    RecordedDay day(temp);
    day.storeuntil(day.at(15, 0));
    store::currentstockselect(1301);
    store::minutebarload(3);
    // The same stock typed twice: equal values, the second text wins.
    secondcodechosen.clear();
    secondstockchoose("-1302", "-01302");
    EXPECT_EQ(secondcodechosen, "-01302");
    EXPECT_EQ(chosensecondcode(), 1302);
    std::vector<std::int32_t> missing;
    secondstockchoose("-9999", "-1302", [&](std::int32_t code) { missing.push_back(code); });
    EXPECT_EQ(secondcodechosen, "-9999");
    EXPECT_EQ(screeningwindow.secondstockcaption, "第二：9999|-999,0");
    EXPECT_EQ(missing, (std::vector<std::int32_t>{9999})) << "the second code not looked at";
    screeningwindowreset();
    settings::resetsettings();
    store::resetsystemtables();
    store::resetpricetables();
    store::resetminutetables();
}

}  // namespace
}  // namespace qarn::realtime
