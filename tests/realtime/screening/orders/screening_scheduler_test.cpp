/*
 * Drives the screening scheduler second by second against a fixed clock and checks when passes
 * run, what a tick updates and what a new bar clears. A tick reads the clock, the shown day, the
 * interval and the time of the last pass from globals, and reports through hooks, screeningview
 * and screeningwindow. The fixture loads day file 3 and sets an interval of 60 seconds; tests then
 * change the files, the clock or the options and tick again. Others call the due check, the new
 * bar reset and the handlers of the settings boxes directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "chart/chart_state.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_window_fixture.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/window/scheduler_settings.h"

namespace qarn::realtime {
namespace {


class ScreeningSchedulerTest : public testday::ScreeningWindowDay {
protected:
    void SetUp() override
    {
        // The base fixture prepares the window day first; the day file and the interval build on
        // it.
        ScreeningWindowDay::SetUp();
        results(3, {});
        dayfileload("qarnt0003.dat");
        screeningview.screeninginterval = 60;
    }
    /// Ticks from `from` to `to` (both included), a second at a time: the times of the
    /// passes run.
    std::vector<std::string> passes(platform::DateTime from, platform::DateTime to)
    {
        std::vector<std::string> run;
        // Adding 1/86400 again and again gathers rounding error, so the end is widened by a tenth
        // of a second; otherwise the last second could be missed.
        for (platform::DateTime t = from; t <= to + 0.1 / 86400; t += 1.0 / 86400) {
            clock.set(t);
            const platform::DateTime before = screeningwindow.passtime;
            scheduler.tick();
            // A pass is recognised by the time it leaves in passtime, so a pass that stores the
            // same time again would not be listed.
            if (screeningwindow.passtime != before) {
                run.push_back(platform::formatTime(screeningwindow.passtime));
            }
        }
        return run;
    }
    /// The stocks of these master rows registered, and screened as a list.
    static void registerstocks(std::initializer_list<std::int16_t> indices)
    {
        auto& window = screeningwindow;
        for (const std::int16_t index : indices) {
            screenstockrecord stock;
            stock.code = store::stockmaster[index].code;
            stock.stockindex = index;
            window.registeredstocks.push_back(stock);
        }
        // Marks and trade states run parallel to the registered stocks and must have the same
        // length.
        window.listhitmarks.reset(indices.size());
        window.autotradestates.reset(indices.size());
        window.rssanalysisentry = 1;
    }
    /// The registered grid's first two lines: the texts of these columns, each ending in a
    /// blank (the value columns end in one).
    static std::vector<std::string> registeredlines(std::initializer_list<std::size_t> columns)
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < 2; ++i) {
            std::string line;
            for (const std::size_t column : columns) {
                const std::string& text = screeningview.pages[registeredgrid].lines[i].texts[column];
                // Value columns already end in a blank; adding another would spoil the comparison.
                line += text.ends_with(' ') ? text : text + " ";
            }
            lines.push_back(line);
        }
        return lines;
    }
    screeningscheduler scheduler;
};

TEST_F(ScreeningSchedulerTest, TheIntervalListHasSeventyEntries)
{
    // Entries 1 to 10 are single seconds, and from there the steps are ten: entry 11 is 20, 15 is
    // 60 and 69 is 600. The number is padded to three places so that the texts line up.
    EXPECT_EQ(timerentrytext(0), "スクリーニング停止");
    EXPECT_EQ(timerentryseconds(0), 0);
    EXPECT_EQ(timerentrytext(1), "  1秒間隔");
    EXPECT_EQ(timerentrytext(10), " 10秒間隔");
    EXPECT_EQ(timerentrytext(11), " 20秒間隔");
    EXPECT_EQ(timerentrytext(15), " 60秒間隔");
    EXPECT_EQ(timerentrytext(69), "600秒間隔");
    EXPECT_EQ(timerentryseconds(69), 600);
}

TEST_F(ScreeningSchedulerTest, APassIsDueAtItsSecondsOnly)
{
    // Hours of 24 and more run on into the next calendar day: hour 30 is 06:00 of the following
    // morning, still part of the day shown.
    struct Case {
        const char* name;
        platform::DateTime moment;
        std::int16_t offset = 0;
        std::int16_t evening = 0;
        std::int16_t eveningstop = 0;
        bool due;
    } cases[] = {
        {"whole minute", testday::on(10, 1, 0), 0, 0, 0, true},
        {"not on the phase", testday::on(10, 1, 15), 0, 0, 0, false},
        {"offset 15", testday::on(10, 1, 15), 15, 0, 0, true},
        {"offset 15, whole minute", testday::on(10, 1, 0), 15, 0, 0, false},
        {"15:20 without the evening option", testday::on(15, 20), 0, 0, 0, false},
        {"15:20 with it", testday::on(15, 20), 0, -1, 0, true},
        {"16:15 resumes", testday::on(16, 15), 0, 0, 0, true},
        {"evening stop at 15:15", testday::on(15, 15), 0, -1, 1, false},
        {"evening stop at 06:00", testday::on(30, 0), 0, 0, 1, false},
        {"no slot after 06:59", testday::on(31, 0), 0, 0, 0, false},
        {"no slot at 07:30", testday::on(31, 30), 0, 0, 0, false},
        {"08:00 counts as 09:00", testday::on(8, 0), 0, 0, 0, true},
        {"08:00 of the next day belongs to its own day", testday::on(32, 0), 0, 0, 0, false},
        {"06:00 is the night end", testday::on(30, 0), 0, 0, 0, false},
        {"05:59 before it", testday::on(29, 59), 0, 0, 0, true},
        {"another day shown", testday::on(10, 1) + 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        settings::realtimesettings.RssAnalysisTimer_Gap = c.offset;
        settings::realtimesettings.DowAnalysisTimeCheck = c.evening;
        settings::realtimesettings.AutoDealEveningStopCheck = c.eveningstop;
        // A last pass 30 seconds ago rules out both the immediate first pass and the catch-up
        // after 70 seconds, so only the phase and the trading hours decide.
        screeningwindow.passtime = c.moment - 30.0 / 86400;
        EXPECT_EQ(timedpassdue(c.moment, 60), c.due) << c.name;
    }
    // Clears the options of the last case, so the two checks below depend on nothing but the
    // interval and the suppression.
    settings::realtimesettings = {};
    screeningwindow.passtime = testday::on(10, 0, 59);
    EXPECT_FALSE(timedpassdue(testday::on(10, 1), 0)) << "スクリーニング停止";
    // Same moment and interval as the first case of the table, which is due; the flag alone stops
    // it.
    schedulerstate.suppressedtoday = true;
    EXPECT_FALSE(timedpassdue(testday::on(10, 1), 60)) << "suppressed";
}

TEST_F(ScreeningSchedulerTest, TheTimerRunsTheFirstPassAtOnceThenOnThePhaseOrToCatchUp)
{
    // No pass has run yet, so the first tick starts one at 10:00:05; the next ones keep to the
    // whole minute rather than following 60 seconds later.
    EXPECT_EQ(passes(testday::on(10, 0, 5), testday::on(10, 2, 0)),
              (std::vector<std::string>{"10:00:05", "10:01:00", "10:02:00"}));
    // Ticks lost from 10:02:01 to 10:03:10: the pass comes once more than 70 seconds went by.
    EXPECT_EQ(passes(testday::on(10, 3, 11), testday::on(10, 3, 30)), (std::vector<std::string>{"10:03:11"}));
    // On Saturday (and a Sunday morning before 06:00 counts as Saturday) nothing runs.
    screeningview.shownday = testday::windowday + 3;
    EXPECT_TRUE(passes(testday::on(10, 0) + 3, testday::on(10, 1, 30) + 3).empty());
}

TEST_F(ScreeningSchedulerTest, ATaskThatFailsIsTracedAndTheTickGoesOn)
{
    std::vector<std::string> traced;
    int signals = 0;
    // The hooks below hold references to locals of this test, so the scheduler must not tick after
    // the body ends.
    scheduler.hooks().suppressiondaycheck = [] { throw std::runtime_error("抑止日ファイル"); };
    scheduler.hooks().hitsignaltick = [&] { ++signals; };
    scheduler.hooks().tasktrace = [&](const std::string& text) { traced.push_back(text); };
    // The pass at 10:00:00 still runs although a task of the same tick threw.
    EXPECT_EQ(passes(testday::on(10, 0, 0), testday::on(10, 0, 1)), (std::vector<std::string>{"10:00:00"}));
    // Two ticks but a single trace: the failed day check is not repeated at the next second. The
    // hit signal ran both times.
    EXPECT_EQ(traced, (std::vector<std::string>{"スクリーニング処理（抑止日）でエラー：抑止日ファイル"}));
    EXPECT_EQ(signals, 2);
}

TEST_F(ScreeningSchedulerTest, TheClockCountdownAndMorningReloadFollowTheSeconds)
{
    std::vector<std::string> countdowns;
    int reloads = 0;
    scheduler.hooks().countdown = [&](const std::string& text) { countdowns.push_back(text); };
    scheduler.hooks().itemvaluesload = [&] { ++reloads; };
    chart::chartstate.minuteremaintime = true;
    settings::charttype = 35;
    // From 08:29:58 to 08:30:01 on the next calendar day, across the end of a bar: 2 seconds are
    // left at first, and one second into the new bar of 300 seconds 299 are left. The reload comes
    // once within these four ticks.
    passes(testday::on(32, 29, 58), testday::on(32, 30, 1));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(countdowns.front(), "残時間：0002");
    EXPECT_EQ(countdowns.back(), "残時間：0299");
    EXPECT_EQ(screeningview.nowtimetext, "08:30:01");
    EXPECT_EQ(screeningview.nowdatetext, "2026年12月17日");
    // Put back by hand, since the flag lives in the global chart state.
    chart::chartstate.minuteremaintime = false;
}

TEST_F(ScreeningSchedulerTest, AnalysisRunRefusesOutsideTheLiveSession)
{
    // The first moment is a day later than the day shown; the second is 07:30, between the end of
    // the night and the 08:00 start.
    struct Case {
        platform::DateTime moment;
        std::string message;
    } cases[] = {
        {testday::on(10, 0) + 1, "過去のスクリーニング情報を表示中、または、リアルタイム株価を取得中でないため、リアルタイム株価分析は行えません。"},
        {testday::on(31, 30), "取引時間外のため、リアルタイム株価分析は行えません。"},
    };
    for (const Case& c : cases) {
        clock.set(c.moment);
        EXPECT_EQ(scheduler.analysisrun(), c.message);
    }
    clock.set(testday::on(10, 0) + 3);
    // Clock and shown day both move to Saturday; with the clock alone the message about past
    // information would come instead.
    screeningview.shownday = testday::windowday + 3;
    EXPECT_EQ(scheduler.analysisrun(), "土曜日のため、リアルタイム株価分析は行えません。");
    screeningview.shownday = testday::windowday;
    clock.set(testday::on(10, 0));
    screeningwindow.passtime = 0;
    // An empty optional means that the run was accepted; a refusal returns its message.
    EXPECT_EQ(scheduler.analysisrun(), std::nullopt);
    EXPECT_EQ(screeningwindow.passtime, 0);  // 分析実行 leaves the time of the last timed pass
}

TEST_F(ScreeningSchedulerTest, ATimedPassOverTheRegisteredListShowsTheirValuesOfThatTickInRankedOrder)
{
    auto& window = screeningwindow;
    // Master rows 2 and 3 are the codes 1001 and 1301, in this order.
    registerstocks({2, 3});
    std::vector<std::string> traced;
    // A failing task is only traced and would not stop the tick, so the test collects the traces
    // and expects none at the end.
    scheduler.hooks().tasktrace = [&traced](const std::string& line) { traced.push_back(line); };
    window.displayitemtexts = {"現在値", "出来高", "", "", "", "", ""};
    window.rankingorder = 1;  // the highest price first
    screeningview.sorteddisplay = true;
    files.price(3, 2, 1, 100, 100, 100, 100, 10);
    files.price(3, 3, 1, 200, 200, 200, 200, 20);
    files.write();
    const auto shown = [] { return registeredlines({1, 3, 4}); };
    clock.set(testday::on(10, 0));
    scheduler.tick();
    EXPECT_EQ(shown(), (std::vector<std::string>{"1301 200 20 ", "1001 100 10 "}));
    EXPECT_EQ(window.rankposition.rows(), (std::vector<std::int32_t>{2, 1}));

    // The recording wrote a later trade of 1001: the next pass shows it and ranks it first.
    files.price(3, 2, 61, 300, 300, 300, 300, 5);
    files.write();
    clock.set(testday::on(10, 1));
    scheduler.tick();
    EXPECT_EQ(shown(), (std::vector<std::string>{"1001 300 15 ", "1301 200 20 "}));
    EXPECT_EQ(window.rankposition.rows(), (std::vector<std::int32_t>{1, 2}));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(traced.empty()) << traced.front();
}

TEST_F(ScreeningSchedulerTest, TheRegisteredRowsShowTheDayFileAsItIsAtEachTickWhileAPassKeepsItMapped)
{
    auto& window = screeningwindow;
    registerstocks({2, 3});
    window.displayitemtexts = {"現在値", "出来高", "価格ﾃｨｯｸ", "売気配数量", "", "", ""};
    window.titles[0].checkvalue = 1;  // a pass runs, and keeps the day files mapped
    // Prices in this test stay between 100 and 210, so the pass runs without a hit.
    window.titles[0].formula = "分足終値(0)>1000";
    files.price(3, 2, 1, 100, 100, 100, 100, 10);
    files.extra(3, 2, 1, 100, 2);
    files.book(3, 2, 1, 7, 0, 0, 0);
    files.price(3, 3, 1, 200, 200, 200, 200, 20);
    files.write();
    const auto shown = [] { return registeredlines({0, 1, 3, 4, 5, 6}); };
    clock.set(testday::on(10, 0));
    scheduler.tick();
    EXPECT_EQ(shown(), (std::vector<std::string>{"09:00:00 1001 100 10 2 7 ", "09:00:00 1301 200 20 0 0 "}));

    // The recording writes a later minute in place.
    files.price(3, 3, 61, 210, 210, 210, 210, 5);
    files.extra(3, 3, 61, 210, 1);
    files.write();
    clock.set(testday::on(10, 1));
    scheduler.tick();
    // Volume and price ticks add up over the minutes: 20 + 5 = 25 and 0 + 1 = 1 for 1301. The row
    // of 1001 stays as it was.
    EXPECT_EQ(shown(), (std::vector<std::string>{"09:00:00 1001 100 10 2 7 ", "10:00:00 1301 210 25 1 0 "}));

    // The day's files are replaced by new ones; the old ones' pages, still mapped, hold the
    // old minutes.
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        const auto path = minutes.path() / (std::string("qarnt0003") + extension);
        // Renaming keeps the old file alive behind its mapping, so the write below creates new
        // files under the same names instead of changing the mapped pages.
        std::filesystem::rename(path, minutes.path() / (std::string("old") + extension));
    }
    files.price(3, 2, 121, 120, 120, 120, 120, 4);
    files.extra(3, 2, 121, 120, 3);
    files.book(3, 2, 121, 8, 0, 0, 0);
    // The fixture writes its earlier minutes again with the new one, so the totals continue: 10 +
    // 4 = 14 and 2 + 3 = 5. The ask quantity is not summed; the 8 replaces the 7.
    files.write();
    clock.set(testday::on(10, 2));
    scheduler.tick();
    // The old pages still hold 09:00 for 1001, so 11:00 shows that the new files were read.
    EXPECT_EQ(shown(), (std::vector<std::string>{"11:00:00 1001 120 14 5 8 ", "10:00:00 1301 210 25 1 0 "}));
}

/// The registered stock's marks before and after a new bar.
struct MarkCase {
    const char* name;
    std::int16_t autodeal, tradetype, once, onceday;
    // These go into entrycancelled, exitstage and closeorderset of the trade state, whose names
    // differ from the ones here.
    std::int16_t exitdone, exitstage, pending;
    // Loaded into exithitflags before the reset and compared there again afterwards.
    titlemarks entrymarks;
    titlemarks expectedlist;
    titlemarks expectedentry;
    std::int16_t expectedexitdone, expectedstage;
};

TEST_F(ScreeningSchedulerTest, ANewBarClearsTheMarksByTheAutomaticTradingOptions)
{
    constexpr std::int16_t s = -1;
    // Starting with all ten marks set makes every mark the reset clears, or wrongly keeps, visible
    // in the comparison.
    const titlemarks all = {s, s, s, s, s, s, s, s, s, s};
    // Entry title 2 (index 1), exit title 5 (index 4), two exit steps.
    const MarkCase cases[] = {
        {"plain: every title", 0, 0, 0, 0, 0, 1, 0, {}, {}, {}, 0, 1},
        {"automatic 現物買い keeps the entry title", 1, 0, 0, 0, 0, 1, 0, {}, {0, s, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0, 1},
        {"automatic 信用売り clears it", 1, 3, 0, 0, 0, 1, 0, {}, {}, {}, 0, 1},
        {"once: titles before the exit title but the entry's", 0, 0, 1, 0, 0, 1, 0, {},
         {0, s, 0, 0, s, s, s, s, s, s}, {}, 0, 1},
        {"once, exit done: all marks go", 0, 0, 1, 0, s, 1, 0, {}, {}, {}, 0, 1},
        {"once a day, exit done: the list marks stay", 0, 0, 1, 1, s, 1, 0, {},
         {0, s, 0, 0, s, s, s, s, s, s}, {}, 0, 1},
        {"once, past the last step with its entry mark", 0, 0, 1, 0, 0, 3, 0, {0, s}, {}, {}, 0, 1},
        {"once, past the last step with an order waiting", 0, 0, 1, 0, 0, 3, s, {0, s},
         {0, s, 0, 0, s, s, s, s, s, s}, {0, s}, 0, 1},
    };
    screeningwindow.registeredstocks.reset(1);
    for (const MarkCase& c : cases) {
        auto& options = settings::realtimesettings;
        options.AutoDealAnalysis_Check = c.autodeal;
        options.AutoDealTradeType_Option = c.tradetype;
        options.AutoDealOnly1Time_Check = c.once;
        options.AutoDealOnly1TimeDay = c.onceday;
        // The title choices count from 0, so 1 and 4 are titles 2 and 5.
        options.AutoDealAnalysisTitle_Combo = 1;
        options.AutoDealAnalysisTitle2_Combo = 4;
        // With two exit steps a stage of 3 lies past the last one, which is what the two last
        // cases use.
        screeningwindow.exitsplitcount = 2;
        screeningwindow.hitmarks.reset(2);
        // The marks of the screening are cleared in each case; only the marks of the registered
        // list depend on the options.
        screeningwindow.hitmarks[2] = all;
        screeningwindow.listhitmarks.reset(1);
        screeningwindow.listhitmarks[1] = all;
        screeningwindow.autotradestates.reset(1);
        autotradestate& state = screeningwindow.autotradestates[1];
        state.entrycancelled = c.exitdone;
        state.exitstage = c.exitstage;
        state.closeorderset = c.pending;
        state.exithitflags = c.entrymarks;
        newbarreset();
        EXPECT_EQ(screeningwindow.hitmarks[2], titlemarks{}) << c.name;
        // With the once option the marks at indexes 0, 2 and 3 go, while the entry title at 1 and
        // those from the exit title at 4 onwards stay. A finished exit clears the rest too, unless
        // the option is once a day. Passing the last step with an entry mark does the same, unless
        // an order is still waiting.
        EXPECT_EQ(screeningwindow.listhitmarks[1], c.expectedlist) << c.name;
        EXPECT_EQ(state.exithitflags, c.expectedentry) << c.name;
        // Whatever the case, the trade state is ready for a new round: no exit done and stage 1,
        // even when it started at 3.
        EXPECT_EQ(state.entrycancelled, c.expectedexitdone) << c.name;
        EXPECT_EQ(state.exitstage, c.expectedstage) << c.name;
    }
}

TEST_F(ScreeningSchedulerTest, TheSettingsAreRepairedAsTheirBoxesAreLeft)
{
    EXPECT_EQ(auto_stop_Text_LostFocus("15:00,01:30"), "15:00:00,01:30:00");
    // One unreadable time discards the whole list, including the valid 15:00.
    EXPECT_EQ(auto_stop_Text_LostFocus("15:00,いつか"), "00:00:00");
    EXPECT_EQ(auto_stop_Text_LostFocus("08:59"), "08:59:00");
    EXPECT_EQ(timer_gap_LostFocus("15"), "15");
    EXPECT_EQ(timer_gap_LostFocus("x"), "15");
    EXPECT_EQ(RssScrAnalysisOutCountText_LostFocus("x"), "0");
    timer_Combo_Click(15);
    settings::realtimesettings.ScrReshowKabuchartSwitch = 0;
    // The question and the input are answered from queues, so both must be filled before the
    // click.
    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueInput("5");
    // The first two arguments are button and modifier keys: 2 is the right button, 3 is Shift and
    // Ctrl together. The 5 typed in appears in the caption as 300 seconds.
    Frame3_MouseDown(2, 3, notifier);
    EXPECT_EQ(screeningview.frame3caption, "リアル株価スクリーニング情報（300秒間隔で再表示）");
    EXPECT_FALSE(screeningview.frame3highlighted);
    Frame3_MouseDown(2, 1, notifier);  // Shift alone asks nothing
    notifier.queueAnswer(platform::Answer::Yes);
    analysis_Frame_MouseUp(2, 3, notifier);
    EXPECT_EQ(screeningview.analysisframecaption, "スクリーニング情報（ダウ先物分析のために15:15～16:30の間も株価分析）");
    evening_stop_check_Click(true);
    EXPECT_EQ(screeningwindow.context->inputs.eveningscreeningstop, -1);
    // Both queued answers were used, so each of the two clicks with Shift and Ctrl did ask its
    // question.
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

}  // namespace
}  // namespace qarn::realtime
