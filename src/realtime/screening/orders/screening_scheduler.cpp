/*
 * Drives the real-time screening from a one-second tick. Each tick reads the clock once and hands
 * that moment to a chain of guarded steps: labels, new-bar reset, suppression check, timed pass,
 * then signals and records. A due pass reads the registered rows where it needs them, screens by
 * one of three routes, and then refreshes the grids and perhaps the chart. The button runs the
 * same passes on demand under its own checks. Progress between ticks lives in schedulerstate and
 * in the shared screeningwindow and screeningview, so the order of the steps matters.
 */
#include "realtime/screening/orders/screening_scheduler.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "common/session_time.h"
#include "common/weekday_names.h"
#include "minutechart/minute_info_popup.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/minute_slot.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/row_rank.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_grids.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/auto_pass.h"
#include "realtime/screening/orders/middle_item_data.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

schedulerstaterecord schedulerstate;

namespace {

constexpr int suppressioncheckseconds = 600;
/// The pass as the messages of a run refused meanwhile name it.
constexpr const char* passname = "リアルタイム株価分析";
constexpr int catchupseconds = 10;

int secondsofday(platform::DateTime moment)
{
    const platform::TimeOfDay t = platform::timeOfDay(moment);
    return t.hour * 3600 + t.minute * 60 + t.second;
}

// The bar length serves as a divisor in the new-bar and countdown sums, so the setting goes
// through usabledivisor first.
int barseconds() { return settings::usabledivisor(settings::minutesperbar) * 60; }

std::int32_t offsetseconds() { return settings::realtimesettings.RssAnalysisTimer_Gap; }

/// (seconds of day - offset) is a multiple of the period.
bool inphase(int seconds, std::int32_t period)
{
    // A period of 0 is never in phase, which also keeps it out of the modulo. With an offset of 5
    // and a period of 30 the phase seconds are 5, 35, 65 and so on. Before the offset the
    // difference is negative, but its remainder is still 0 on exact multiples.
    return period != 0 && (seconds - offsetseconds()) % period == 0;
}

bool weekend(platform::DateTime moment)
{
    // The weekday is that of the session date, not of the calendar date, so the hours after
    // midnight are judged by the session they belong to.
    const std::string name = common::weekdayname(common::sessiondatebefore0600(moment));
    return name == "土曜日" || name == "日曜日";
}

bool automatictrading() { return settings::realtimesettings.AutoDealAnalysis_Check == 1; }

std::string countdowntext(int seconds)
{
    // Counts down within the bar: with 300-second bars, 09:00:05 is second 32405, 5 seconds into
    // its bar, and gives 0295. On the boundary itself the full 0300 is shown, never 0000.
    char text[16];
    std::snprintf(text, sizeof text, "%04d", barseconds() - seconds % barseconds());
    return std::string("残時間：") + text;
}

}  // namespace

int presentslot(platform::DateTime moment)
{
    // The hours after midnight are raised by 24 before the lookup, so 02:00 is looked up as 26:00.
    // An empty slot text becomes 0, which callers take as "no slot".
    const std::string slot = timetominuteslot(common::hourplus24upto6(platform::formatTime(moment)), 0);
    return slot.empty() ? 0 : std::stoi(slot);
}

std::string minuteslotkey(platform::DateTime moment)
{
    const int slot = presentslot(moment);
    return slot == 0 ? "" : std::to_string(slot);
}

bool newbarbegins(platform::DateTime moment, const std::string& previouskey)
{
    const platform::TimeOfDay t = platform::timeOfDay(moment);
    // The seconds are left out of the sum, so a tick that misses second 0 still finds the bar's
    // start later in that minute. The key comparison then keeps the remaining ticks of the same
    // minute from counting again.
    return (t.hour * 3600 + t.minute * 60) % barseconds() == 0 && minuteslotkey(moment) != previouskey;
}

std::int32_t effectiveinterval()
{
    const std::int32_t interval = screeningview.screeninginterval;
    const std::int32_t exitinterval = settings::realtimesettings.RealPositionScreeningTime;
    const bool held = !screeningwindow.positiontable.empty() ||
                      screeningwindow.context->inputs.manualentryrequest == 1;
    // A screening interval of 0 stays 0 even with a position held, so stopping the screening stops
    // the exit passes too. With 60 and an exit interval of 5, a held position gives 5.
    return interval != 0 && exitinterval != 0 && held ? exitinterval : interval;
}

bool timedpassdue(platform::DateTime moment, std::int32_t interval)
{
    const int slot = presentslot(moment);
    if (slot == 0 || schedulerstate.suppressedtoday || interval == 0) {
        return false;
    }
    // Passes run only while the shown day is the present session's, so looking at a past day holds
    // them back.
    if (screeningview.shownday == 0 ||
        platform::dateOnly(screeningview.shownday) != common::sessiondatebefore6(moment) || weekend(moment)) {
        return false;
    }
    // With the evening stop set, only slots 1 to 375 can still be due.
    if (settings::realtimesettings.AutoDealEveningStopCheck == 1 && slot >= dayscreeningend && slot <= nightend) {
        return false;
    }
    const int seconds = secondsofday(moment);
    // The time since the last pass in whole seconds: a pass missed at its phase second is
    // made up once more than the interval and 10 seconds have gone by.
    const long long since = std::llround((moment - screeningwindow.passtime) * 86400.0);
    // With an interval of 30, a pass 40 seconds old still waits for the phase second, while one 41
    // seconds old is made up at once.
    const bool caughtup = since > interval + catchupseconds;
    if (!caughtup && !inphase(seconds, interval)) {
        return false;
    }
    const bool evening = settings::realtimesettings.DowAnalysisTimeCheck != 0;
    // Slots 376 to 435, between the two sessions, are due only when DowAnalysisTimeCheck is set.
    // Slot 1261 is never due.
    return (slot < dayscreeningend || slot >= eveningscreeningstart || evening) && slot < nightend;
}

namespace {

/// A stock's marks of title j at a new bar, the once-only rule of the automatic trading kept.
void titlemarksreset(titlemarks& hitmarks, titlemarks& ordermarks, autotradestate& state, int j,
                     std::int16_t* fullresetrequest)
{
    auto& window = screeningwindow;
    const auto& options = settings::realtimesettings;
    // Without the once-only rule just this title's hit mark is cleared, and its order mark is left
    // alone.
    if (options.AutoDealOnly1Time_Check != 1) {
        hitmarks[static_cast<std::size_t>(j)] = 0;
        return;
    }
    auto& ordermark = ordermarks[static_cast<std::size_t>(j)];
    // A trade counts as finished when the stage has passed the last split (stage 3 with 2 splits),
    // this title has an order mark and no closing order is set.
    const bool exitfinished = state.exitstage > window.exitsplitcount && ordermark != 0 && state.closeorderset == 0;
    if (state.entrycancelled != 0 || exitfinished) {
        ordermark = 0;
        state.entrycancelled = 0;
        if (options.AutoDealOnly1TimeDay != 1) {
            // This clears the marks of every title, including the entry title that stockmarksreset
            // passes over.
            hitmarks.fill(0);
        } else if (fullresetrequest != nullptr) {
            *fullresetrequest = -1;
        }
    }
    // With AutoDealAnalysisTitle2_Combo at 5 and the entry title at 2, titles 0, 1, 3 and 4 are
    // cleared at each bar, while 2 and those from 5 up keep their marks.
    if (j < options.AutoDealAnalysisTitle2_Combo && j != options.AutoDealAnalysisTitle_Combo) {
        hitmarks[static_cast<std::size_t>(j)] = 0;
    }
}

/// An exhausted exit stage back at the first.
void exitstagerestart(autotradestate& state)
{
    if (state.exitstage > screeningwindow.exitsplitcount) {
        state.exitstage = 1;
    }
}

}  // namespace

void stockmarksreset(titlemarks& hitmarks, titlemarks& ordermarks, autotradestate& state,
                     std::int16_t* fullresetrequest)
{
    const auto& options = settings::realtimesettings;
    const bool entrykept = automatictrading() && options.AutoDealTradeType_Option == 0;
    for (int j = 0; j < analysistitlecount; ++j) {
        if (!(entrykept && j == options.AutoDealAnalysisTitle_Combo)) {
            titlemarksreset(hitmarks, ordermarks, state, j, fullresetrequest);
        }
    }
    // This has to follow the loop: titlemarksreset recognises a finished trade by the stage still
    // being past the last split.
    exitstagerestart(state);
}

void newbarreset()
{
    auto& window = screeningwindow;
    for (titlemarks& marks : window.hitmarks) {
        marks.fill(0);
    }
    // Registered stocks count from 1, and k addresses both the trade state and the list marks of
    // the same stock. The state's exithitflags are what stockmarksreset treats as order marks.
    for (long long k = 1; k <= window.registeredcount(); ++k) {
        autotradestate& state = window.autotradestates[k];
        stockmarksreset(window.listhitmarks[k], state.exithitflags, state, nullptr);
    }
    // Listed positions of stocks outside the registered list keep their stages apart.
    for (auto& entry : window.positionstates) {
        exitstagerestart(entry.second);
    }
}

std::string timerentrytext(int index)
{
    if (index == 0) {
        return "スクリーニング停止";
    }
    char text[16];
    std::snprintf(text, sizeof text, "%3d", timerentryseconds(index));
    return std::string(text) + "秒間隔";
}

std::int32_t timerentryseconds(int index)
{
    if (index <= 0) {
        return 0;
    }
    // Entries 1 to 10 are single seconds, then steps of ten: 11 gives 20, 12 gives 30 and 69 gives
    // 600.
    return index <= 10 ? index : index * 10 - 90;
}

bool analysisdayrecorddue(platform::DateTime moment)
{
    const std::string time = platform::formatTime(moment);
    const std::string evening = common::hourplus24upto8(time);
    // The times compare correctly as texts because they have fixed-width fields. Both ends of this
    // pause are included.
    if (evening >= "15:10:00" && evening <= "16:15:00") {
        return false;
    }
    // Raising the early hours by 24 lets 02:00 pass as 26:00, while 07:00 to 08:30:00 is refused.
    if (common::hourplus24upto6(time) <= "08:30:00" || weekend(moment) || screeningwindow.keptanalysisrun == -1) {
        return false;
    }
    // Nothing is recorded when the minute folder in use is the full-day folder itself with the
    // same file count. An unset full-day folder never matches.
    const bool fullday = !settings::fulldayminutefolder.empty() &&
                         settings::fulldayminutefolder == settings::minutefolder &&
                         settings::FullDaytimeFilecount == settings::minutefilecount;
    return !fullday;
}

void registeredrowsteps()
{
    auto& window = screeningwindow;
    if (window.registeredstocks.empty()) {
        return;
    }
    screeningrowvalues(window.context->orders.buysellindex);
    screeningrowsort(settings::realtimesettings.RealScreening[0] + 1, window.rankingorder);
    screeningrowrank();
}

// Runs the work at once and turns an exception into a trace line, so one failing step does not
// stop the later steps of the tick.
void screeningscheduler::task(const char* name, const std::function<void()>& work)
{
    std::string failure;
    try {
        work();
        return;
    } catch (const std::exception& error) {
        failure = std::string("スクリーニング処理（") + name + "）でエラー：" + platform::usertext(error);
    } catch (...) {
        failure = std::string("スクリーニング処理（") + name + "）でエラー";
    }
    if (hooks_.tasktrace) {
        hooks_.tasktrace(failure);
    } else {
        rssretrytrace(failure);
    }
}

void screeningscheduler::tick()
{
    const platform::DateTime moment = platform::now();
    const int seconds = secondsofday(moment);
    // Kept before the label is overwritten, because the 08:30 step below compares the two
    // readings.
    const std::string previousclock = screeningview.nowtimetext;
    task("時刻", [&] {
        screeningview.nowtimetext = platform::formatTime(moment);
        screeningview.nowdatetext = screeningdatetext(moment);
        if (hooks_.clockshown) {
            hooks_.clockshown();
        }
    });
    task("残時間", [&] {
        if (chart::chartstate.minuteremaintime && settings::charttype == 35 && hooks_.countdown) {
            hooks_.countdown(countdowntext(seconds));
        }
    });
    task("新規足", [&] {
        if (newbarbegins(moment, schedulerstate.lastminuteslot)) {
            newbarreset();
        }
    });
    // Updated after the new-bar check, which needs the previous key, and outside the task, so a
    // reset that failed is not repeated on the next tick.
    schedulerstate.lastminuteslot = minuteslotkey(moment);
    const std::int32_t interval = effectiveinterval();
    task("抑止日", [&] {
        // Comes before the screening step, so a suppression set here already holds back this
        // tick's pass.
        if (inphase(seconds, suppressioncheckseconds) && hooks_.suppressiondaycheck) {
            hooks_.suppressiondaycheck();
        }
    });
    task("スクリーニング", [&] {
        if (screeningpassbusy() || !timedpassdue(moment, interval)) {
            return;
        }
        // Refused silently while another run works: the pass is made up once the interval
        // and the catch-up seconds have gone by since the last one.
        const platform::RunHold run(owner_, passname, nullptr);
        if (!run.refused()) {
            timedpass(moment, seconds);
        }
    });
    task("分析結果通知", [&] {
        if (hooks_.hitsignaltick) {
            hooks_.hitsignaltick();
        }
    });
    task("分析日", [&] {
        if (hooks_.analysisdayrecord && analysisdayrecorddue(moment) && !platform::runworking()) {
            hooks_.analysisdayrecord();
        }
    });
    task("分析項目値", [&] {
        // Comparing minutes rather than an exact second lets the load happen once even if the tick
        // at 08:30:00 is missed.
        if (previousclock.starts_with("08:29") && screeningview.nowtimetext.starts_with("08:30") &&
            hooks_.itemvaluesload) {
            hooks_.itemvaluesload();
        }
    });
}

void screeningscheduler::timedpass(platform::DateTime moment, int seconds)
{
    auto& window = screeningwindow;
    // Set before the work, so the interval counts from the start of a pass, and a pass that fails
    // is not tried again on the very next tick.
    window.passtime = moment;
    const std::int32_t hits = window.screeningresultcount();
    // The registered rows' values are read once a tick: before a pass that ranks them,
    // and the grid then shows those. Where their minutes end, found as they are read, the
    // pass takes from them.
    const store::HandedExtents handed(window.minutefiles);
    bool rowsread = true;
    if (automatictrading() && orderprogramready != 0) {
        registeredrowsteps();
        screeningpassauto();
    } else if (window.rssanalysisentry == 1) {
        registeredrowsteps();
        screeningpasslist();
    } else {
        screeningpassall();
        rowsread = false;
    }
    middleitemdatawrite();
    passended();
    // The day's hits are reloaded and the result grid redrawn only when the pass changed the
    // count.
    if (window.screeningresultcount() != hits) {
        dayhitsload(shownresultpath());
        showresult(0, analysistitlecount - 1);
    }
    if (rowsread) {
        showentryrows();
    } else {
        showentry();
    }
    chartredisplay(seconds);
}

void screeningscheduler::chartredisplay(int seconds)
{
    const auto& options = settings::realtimesettings;
    // With an interval of 30 and a magnification of 4 the chart follows every 120 seconds. Since
    // this runs only after a pass, a made-up pass off the phase second redraws nothing.
    const std::int32_t period = screeningview.screeninginterval * std::max<std::int32_t>(options.RealscreeningReshowMagnification, 1);
    if (options.ScrReshowKabuchartSwitch == 0 || !inphase(seconds, period) ||
        chart::chartstate.minutechart.window.dayfile != settings::minutefilecount) {
        return;
    }
    if (screeningwindow.registeredcount() != 1) {
        const int slot = store::masterrowslot(store::currentstockindex);
        store::minutebarload(slot);
        store::dailypriceload(slot, platform::today());
        if (store::secondstockindex > 0) {
            const int second = store::masterrowslot(store::secondstockindex);
            store::dailypriceloadsecond(second, platform::today());
            store::minutebarloadsecond(second);
        }
    }
    // The line cache is kept for this one redraw only, and only when redraws come more often than
    // bars.
    chart::chartstate.keeplinecache = period < barseconds();
    chart::chartredraw();
    chart::chartstate.keeplinecache = false;
    if (options.RssScrTechnicalAlwaysView_Check == 1 && !minutechart::minuteinfopopupclosed && hooks_.minuteinfopopup) {
        hooks_.minuteinfopopup();
    }
}

// The timer interval and schedulerstate.suppressedtoday are not consulted, so the button works
// with the timed screening stopped. It does not set passtime itself.
std::optional<std::string> screeningscheduler::analysisrun()
{
    const platform::DateTime moment = platform::now();
    if (platform::dateOnly(screeningview.shownday) != common::sessiondatebefore9(moment) || screeningview.shownday == 0) {
        return "過去のスクリーニング情報を表示中、または、リアルタイム株価を取得中でないため、リアルタイム株価分析は行えません。";
    }
    if (weekend(moment)) {
        return common::weekdayname(common::sessiondatebefore0600(moment)) + "のため、リアルタイム株価分析は行えません。";
    }
    if (presentslot(moment) == 0) {
        return "取引時間外のため、リアルタイム株価分析は行えません。";
    }
    if (screeningpassbusy()) {
        return std::nullopt;
    }
    const platform::RunHold run(owner_, passname);
    if (run.refused()) {
        return std::nullopt;
    }
    const platform::Hourglass busy;
    {
        // As in a timed pass, the registered rows' values are read just before it, and the
        // pass takes where their minutes end from them.
        const store::HandedExtents handed(screeningwindow.minutefiles);
        screeningrowvalues(screeningwindow.context->orders.buysellindex);
        if (automatictrading()) {
            screeningpassauto();
        } else if (screeningwindow.rssanalysisentry == 1) {
            screeningpasslist();
        } else {
            screeningpassall();
        }
    }
    // The handed extents ended with the block above, so they cover the pass but not the display
    // steps from here on.
    passended();
    showresult(0, analysistitlecount - 1);
    showentryread();
    return std::nullopt;
}

void screeningscheduler::passended()
{
    if (hooks_.passended) {
        hooks_.passended();
    }
}

}  // namespace qarn::realtime
