/*
 * Runs the quote window's periodic work from one timer: tick() takes the clock text shown before
 * and the present one, then passes both through run() to each task in a fixed order. Most tasks
 * first test whether the step between the two texts is their moment and whether the clock lies in
 * their window, then act through host_. run() keeps a task from being entered twice and turns its
 * exception into a trace line, so the tasks after it still get their turn. The watchdogs meet in
 * restart(), which starts the acquisition anew. The settings and times kept between ticks are in
 * state, tickstate and quoterows.
 */
#include "realtime/board/feed_scheduler.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "chart/chart_state.h"
#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/run_hold.h"
#include "realtime/board/feed_clock.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/trace_append.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "settings/settings.h"

namespace qarn::realtime {

// Holds the chosen candidate's setting text, minus sign included, not the bare code. Empty means
// no choice has been made yet, which lets secondstockchoice run without waiting for its period.
std::string secondstockinfocurrent;
std::string secondcodechosen;

namespace {

constexpr int relaymessagesPerTick = 100;
constexpr int minutechartkind = 35;
constexpr int secondstockperiod = 300;

const char* taskname(schedulertask task)
{
    // Indexed by the task's value, so the names must stand in the order of the enumerators; a name
    // left out at the end would leave a null pointer for run()'s trace line.
    static constexpr std::array<const char*, static_cast<std::size_t>(schedulertask::count)> names = {
        "残時間", "点滅", "中継受信", "第二銘柄", "未受信時起動", "未接続時起動", "受信監視",
        "再接続", "先物監視", "為替分足", "先物四本値消去", "限月確認", "チャート再表示", "株価更新", "ティック保存"};
    return names[static_cast<std::size_t>(task)];
}

// The windows below compare these texts as strings, which gives time order only because hours and
// minutes have two digits each.
std::string hhnn(std::string_view clock) { return std::string(clock.substr(0, 5)); }

/// The clock text with an hour of 8 or less counted from 24.
std::string nighttext(std::string_view clock) { return common::hourplus24upto8(hhnn(clock)); }

/// The whole-number value of a candidate's setting text, when it is a number.
std::optional<std::int32_t> candidatecode(const std::string& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return platform::toInt32(*value);
}

std::string correlationtext(double value) { return platform::formatPattern(value, "0.000"); }

std::string stamp(platform::DateTime moment) { return clockdatetext(moment) + " " + platform::formatTime(moment); }

/// Clears a flag of the tick on every way out of its scope.
class flagscope {
public:
    explicit flagscope(bool& flag) : flag_(flag) { flag_ = true; }
    // Sets false rather than the earlier value, so a second scope on the same flag would end the
    // first one's hold early.
    ~flagscope() { flag_ = false; }
    flagscope(const flagscope&) = delete;
    flagscope& operator=(const flagscope&) = delete;

private:
    bool& flag_;
};

}  // namespace

bool feedwatchwindow(std::string_view clock)
{
    const std::string t = hhnn(clock);
    const std::string night = nighttext(clock);
    // Both ends are excluded: 09:01 to 15:09 by day, 16:31 to 08:58 by night. Counting 08:58 as
    // 32:58 lets one comparison run across midnight.
    return (t > "09:00" && t < "15:10") || (night > "16:30" && night < "32:59");
}

bool futuresstalenessday(std::string_view clock)
{
    const std::string t = hhnn(clock);
    return t > "09:00" && t < "15:10";
}

bool futuresstalenessnight(std::string_view clock)
{
    const std::string night = nighttext(clock);
    // 05:54 is read as 29:54 and is the last minute inside.
    return night > "16:30" && night < "29:55";
}

bool currencyupkeepwindow(std::string_view clock)
{
    const std::string t = hhnn(clock);
    const std::string night = nighttext(clock);
    // The two ranges overlap in the morning, 08:58 being both 08:58 and 32:58, so only 15:15 to
    // 16:24 lies outside.
    return (t >= "08:30" && t < "15:15") || (night >= "16:25" && night < "32:59");
}

bool redisplaywindow(std::string_view clock)
{
    const std::string t = hhnn(clock);
    const std::string night = nighttext(clock);
    return (t >= "08:30" && t < "15:15") || (night >= "16:20" && night < "32:59");
}

bool openinghalfhour(std::string_view clock)
{
    const std::string t = hhnn(clock);
    return (t >= "09:00" && t < "09:30") || (t >= "16:30" && t < "17:00");
}

// ---- The tick ---------------------------------------------------------------------

void feedscheduler::tick()
{
    tickclock clock;
    // Must be read before showclock replaces the text: the moment tests need the previous tick's
    // clock, and with the new one on both sides no step would ever be found.
    clock.previous = host_.shownclock();
    clock.time = platform::now();
    clock.current = platform::formatTime(clock.time);
    host_.showclock(clockdatetext(clock.time), clock.current);
    // Cleared ahead of the tasks, so a value set during one tick does not reach the tasks of the
    // next.
    chart::chartstate.minutestandardonce = false;

    run(schedulertask::countdown, clock);
    run(schedulertask::blink, clock);
    run(schedulertask::relay, clock);
    run(schedulertask::secondstock, clock);
    run(schedulertask::nodatastart, clock);
    run(schedulertask::notconnectedstart, clock);
    run(schedulertask::feedwatch, clock);
    run(schedulertask::pendingrelink, clock);
    run(schedulertask::futuresstaleness, clock);
    run(schedulertask::currencyupkeep, clock);
    run(schedulertask::futuresclearing, clock);
    run(schedulertask::contractcheck, clock);
    run(schedulertask::redisplay, clock);
    if (state.replaybytimer) {
        run(schedulertask::replaystep, clock);
    }
    // The second's ticks go to the disk and the record files kept open for them are let go.
    run(schedulertask::ticksync, clock);
}

namespace {

/// The tasks that load the chart stock's and the second stock's prices from the store.
bool readsstore(schedulertask task) { return task == schedulertask::secondstock || task == schedulertask::redisplay; }

}  // namespace

bool feedscheduler::run(schedulertask task, const tickclock& clock)
{
    // One flag for each task: if a task lets the timer in again while it works, the inner tick
    // skips that task but can still run the others.
    bool& running = running_[static_cast<std::size_t>(task)];
    // A run at work may be rewriting the store (株価更新's import lets events through stock
    // by stock): what loads from it waits for a later tick, while the recording goes on.
    if (running || (readsstore(task) && platform::runworking())) {
        return false;
    }
    // Stands outside the try, so the task stays marked as running while a catch block writes its
    // trace line, and is released on every return.
    const flagscope busy(running);
    try {
        switch (task) {
        case schedulertask::countdown: countdown(clock); break;
        case schedulertask::blink: host_.boardblink(); break;
        case schedulertask::relay: host_.relayreceive(relaymessagesPerTick); break;
        case schedulertask::secondstock: secondstockchoice(clock); break;
        case schedulertask::nodatastart: nodatastart(clock); break;
        case schedulertask::notconnectedstart: notconnectedstart(clock); break;
        case schedulertask::feedwatch: feedwatch(clock); break;
        case schedulertask::pendingrelink:
            if (host_.closeonlyrelinkpending()) {
                host_.closeonlyrelink();
            }
            break;
        case schedulertask::futuresstaleness: futuresstaleness(clock); break;
        case schedulertask::currencyupkeep: currencyupkeep(clock); break;
        case schedulertask::futuresclearing: futuresclearing(clock); break;
        case schedulertask::contractcheck: contractcheck(clock); break;
        case schedulertask::redisplay: redisplay(clock); break;
        case schedulertask::replaystep: host_.replaystep(clock.time); break;
        case schedulertask::ticksync: tickfilessync(); break;
        case schedulertask::count: break;
        }
        return true;
    } catch (const std::exception& error) {
        host_.retrytrace(std::string("タイマー処理（") + taskname(task) + "）でエラー：" + platform::usertext(error));
    } catch (...) {
        host_.retrytrace(std::string("タイマー処理（") + taskname(task) + "）でエラー");
    }
    // False stands for a task that failed as well as for one that was skipped; true means it ran
    // to its end, even if it found nothing to do.
    return false;
}

void feedscheduler::restart(const std::string& reason)
{
    // Traced before the start, so the reason is on record even when startacquisition throws.
    host_.retrytrace(reason);
    // Both switches are true only while startacquisition runs, and fall back to false if it
    // throws.
    const flagscope automatic(autotimerswitch);
    const flagscope allrows(allmeigaraddeconnectswitch);
    host_.startacquisition();
}

void feedscheduler::countdown(const tickclock& clock)
{
    if (chart::chartstate.minuteremaintime && settings::charttype == minutechartkind) {
        host_.showcountdown(nextbarcountdowntext(clock.time, settings::minutesperbar));
    }
}

// ---- Starts, watchdogs and upkeep ---------------------------------------------------

void feedscheduler::nodatastart(const tickclock& clock)
{
    static constexpr std::array<std::array<const char*, 2>, 6> moments = {{{"08:19", "08:20"},
                                                                            {"08:29", "08:30"},
                                                                            {"08:39", "08:40"},
                                                                            {"08:49", "08:50"},
                                                                            {"12:19", "12:20"},
                                                                            {"16:19", "16:20"}}};
    for (const auto& [from, to] : moments) {
        // Matches on the one tick that crosses the minute. A timer held up from 08:19 to 08:21
        // passes the moment by, and the next pair gets its turn at 08:30.
        if (fixedchange(clock.previous, clock.current, from, to)) {
            // Fixed-width "hh:nn:ss" texts compare in time order: a last feed at 08:10:00 gives
            // 00:10:00 at 08:20:00 and restarts, one at 08:10:01 does not.
            if (elapsedtext(tickstate.lastfeedtime, clock.time) >= "00:10:00") {
                restart(reasonnodata);
            }
            return;
        }
    }
}

void feedscheduler::notconnectedstart(const tickclock& clock)
{
    // Each moment comes five minutes after one of nodatastart's: 08:55 after 08:50, 12:25 after
    // 12:20, 16:25 after 16:20.
    const bool moment = fixedchange(clock.previous, clock.current, "08:54", "08:55") ||
                        fixedchange(clock.previous, clock.current, "12:24", "12:25") ||
                        fixedchange(clock.previous, clock.current, "16:24", "16:25");
    // The caption is compared whole, so a change to the window's wording must be made here too or
    // this start no longer happens.
    if (moment && host_.windowcaption() == "株ぽるてむ（リアルタイム株価取得：ＲＳＳ接続状態（未接続））") {
        restart(reasonnotconnected);
    }
}

void feedscheduler::feedwatch(const tickclock& clock)
{
    // With the window open from 09:01, the even minute makes 09:02 the first check of the day.
    if (evenminutestep(clock.previous, clock.current) && feedwatchwindow(clock.current) && host_.admstockcount() > 0) {
        host_.feedwatch();
    }
}

void feedscheduler::futuresstaleness(const tickclock& clock)
{
    if (!minutestep(clock.previous, clock.current) || host_.admstockcount() <= 0) {
        return;
    }
    const bool day = futuresstalenessday(clock.current);
    const bool night = futuresstalenessnight(clock.current);
    if (!day && !night) {
        return;
    }
    bool mini = false;
    bool futures = false;
    bool index = false;
    for (int row = 1; row <= quoterowcount; ++row) {
        const quoterow& r = quoterows[row];
        // A row updated less than two minutes ago is fresh; exactly 00:02:00 already counts as
        // stale.
        if (elapsedtext(r.lastupdatetime, clock.time) < "00:02:00") {
            continue;
        }
        mini = mini || r.rowsymbol == minifuturessymbol;
        futures = futures || r.rowsymbol == "N225.FUT01.OS";
        index = index || r.rowsymbol == "N225";
    }
    // All the symbols must be stale together, so one quiet instrument causes no restart. A symbol
    // found in no row leaves its flag false and blocks the restart as well. The day and night
    // windows do not overlap, so at most one of the two restarts runs in a tick.
    if (day && mini && futures && index) {
        restart(reasonstaleday);
    }
    if (night && mini && futures) {
        restart(reasonstalenight);
    }
}

void feedscheduler::currencyupkeep(const tickclock& clock)
{
    if (!minutestep(clock.previous, clock.current) || !currencyupkeepwindow(clock.current) ||
        host_.admstockcount() <= 0) {
        return;
    }
    // The whole table is searched for each symbol without stopping at the first match, so a rate
    // held in several rows is recorded for each of them.
    for (const char* symbol : {"USD/JPY.R", "EUR/JPY.R"}) {
        for (int row = 1; row <= quoterowcount; ++row) {
            if (quoterows[row].rowsymbol != symbol) {
                continue;
            }
            // the rate recorded as a quote of the new minute is no update for the watchdogs
            const platform::DateTime update = quoterows[row].lastupdatetime;
            const platform::DateTime price = quoterows[row].lastpricetime;
            try {
                host_.lastpricechange(row);
            } catch (...) {
                // The times are put back on the failing path too. The rethrow then ends this
                // minute's upkeep, leaving the remaining rows undone, and run() writes the trace
                // line.
                quoterows[row].lastupdatetime = update;
                quoterows[row].lastpricetime = price;
                throw;
            }
            quoterows[row].lastupdatetime = update;
            quoterows[row].lastpricetime = price;
        }
    }
}

void feedscheduler::futuresclearing(const tickclock& clock)
{
    const bool moment = fixedchange(clock.previous, clock.current, "05:59", "06:00") ||
                        fixedchange(clock.previous, clock.current, "06:59", "07:00");
    if (!moment || host_.admstockcount() <= 0) {
        return;
    }
    for (int row = 1; row <= quoterowcount; ++row) {
        const std::optional<double> code = platform::parseNumber(quoterows[row].rowcode);
        // A row whose code is empty or no number is passed over; only futures rows lose their
        // open, high and low.
        if (code && isfuturescode(static_cast<std::int32_t>(*code))) {
            host_.clearopenhighlow(row);
        }
    }
}

void feedscheduler::contractcheck(const tickclock& clock)
{
    if (!fixedchange(clock.previous, clock.current, "05:59", "06:00")) {
        return;
    }
    // the symbol noted by the last build, taken before this build notes the new one
    const std::string noted = minifuturessymbolnoted;
    const std::string built = host_.minifuturessymbolbuild();
    // With nothing noted before there is no change to find, so a first build does not restart. On
    // a change the stock list is reloaded ahead of the start, which then works from the new list.
    if (!noted.empty() && built != noted) {
        host_.stocklistreload();
        restart(reasoncontract);
    }
}

// ---- The second stock ---------------------------------------------------------------

void feedscheduler::secondstockchoice(const tickclock& clock)
{
    const std::optional<std::int32_t> first = candidatecode(state.rssanalysismeigaracode2x);
    const std::optional<std::int32_t> second = candidatecode(state.rssanalysismeigaracode2);
    // The choice is made only when both settings are negative numbers: the minus sign marks a
    // candidate and the absolute value is its code.
    if (!first || !second || *first >= 0 || *second >= 0) {
        return;
    }
    // Due at multiples of 300 seconds of the day, such as 09:05:00 (32700). A tick that misses
    // that second leaves the choice to the next multiple, unless none has been made yet.
    if (dayseconds(clock.time) % secondstockperiod != 0 && !secondstockinfocurrent.empty()) {
        return;
    }
    const std::int32_t a = std::abs(*first);
    const std::int32_t b = std::abs(*second);
    const std::string when = stamp(clock.time);
    std::vector<std::string> work;
    // The first candidate is the default and stays chosen when either correlation comes back as
    // -999.
    secondstockinfocurrent = state.rssanalysismeigaracode2x;

    // a code the stock master no longer holds ends the choice as a correlation of -999 does
    const secondcorrelationresult firstresult = host_.secondcorrelation(a);
    const double g1 = firstresult.value_or(-999);
    double g2 = 0;
    work.push_back("１：rssanalysismeigaracode2x（" + std::to_string(a) + "）,doublenumber2x（" + correlationtext(g1) +
                   "）," + when);
    if (g1 != -999) {
        g2 = host_.secondcorrelation(b).value_or(-999);
        work.push_back("２：rssanalysismeigaracode2（" + std::to_string(b) + "）,doublenumber2（" + correlationtext(g2) +
                       "）," + when);
        if (g2 != -999) {
            // Signed values are compared, not their sizes: 0.100 beats -0.900. On a tie the second
            // candidate is taken.
            const bool firstwins = g1 > g2;
            secondstockinfocurrent = firstwins ? state.rssanalysismeigaracode2x : state.rssanalysismeigaracode2;
            const std::int32_t c = firstwins ? a : b;
            work.push_back(std::string(firstwins ? "３：現在の第二銘柄：" : "４：現在の第二銘柄：") + std::to_string(c) + "|" +
                           correlationtext(g1) + ";" + correlationtext(g2) + "," + when);
        }
    }
    // Taken from the text finally chosen, so it holds the right code whether the comparison was
    // reached or the default stayed.
    const std::int32_t c = std::abs(candidatecode(secondstockinfocurrent).value_or(0));
    traceappend(settings::appfolder + "第二銘柄情報ワーク.txt", work);
    traceappend(settings::appfolder + "第二銘柄情報.txt",
                {"現在の第二銘柄：" + std::to_string(c) + "|" + correlationtext(g1) + ";" + correlationtext(g2) + "," +
                 correlationtext(g1 - g2) + "," + when});
    // Tests the result itself, not g1: a real correlation of -999 still has the first candidate
    // made, while a first code the master lacks makes none. An unknown second code does not matter
    // here, as the first is then the one chosen.
    if (firstresult.has_value()) {
        host_.secondstockmake(c, clock.time);
    }
}

// ---- The chart redisplay ------------------------------------------------------------

void feedscheduler::redisplay(const tickclock& clock)
{
    int interval = state.reshowinterval;
    if (!state.openingreshownormal && openinghalfhour(clock.current)) {
        // An interval of 60 seconds becomes 600 from 09:00 to 09:29 and from 16:30 to 16:59.
        interval *= 10;
    }
    // Goes by the session's date, so the hours after midnight need not take the calendar day's
    // weekday.
    const int weekday = platform::weekday(common::sessiondatebefore0600(clock.time));
    // Leaving here or at the next test keeps lastreshowtime, so once the conditions hold again the
    // elapsed time can make the redisplay due at once.
    if (weekday == 1 || weekday == 7 || interval == 0 || host_.minutefileshown() != settings::minutefilecount) {
        return;
    }
    if (!reshowdue(clock.time, state.lastreshowtime, interval) || !redisplaywindow(clock.current)) {
        return;
    }
    // Set even when the chart is left as it is below, so with reshowonchangeonly a price change
    // waits for the next due time.
    state.lastreshowtime = clock.time;
    if (!state.reshowonchangeonly || tickstate.shownpricechanged || tickstate.reshowpending) {
        // Cleared before the reload, so a request raised while the chart is being reloaded
        // survives to the next due time.
        tickstate.reshowpending = false;
        host_.chartstockreload(platform::today());
        // True when redisplays come more often than bars: 60 seconds against 5-minute bars is 60 <
        // 300.
        host_.chartredraw(interval < settings::minutesperbar * 60);
    }
    // Runs at every due time, whether or not the chart was redrawn.
    host_.minuteinfopopup();
}

}  // namespace qarn::realtime
