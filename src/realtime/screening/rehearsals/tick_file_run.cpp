#include "realtime/screening/rehearsals/tick_file_run.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/screening/analysis_days.h"
#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/repaint_pace.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/board/tick_replay.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/recording/tick_conversion.h"
#include "realtime/screening/engine/analysis_day_record.h"
#include "realtime/screening/engine/analysis_titles.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/minute_results.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_inputs.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/rehearsals/simulated_step.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

tickfilerunrecord tickfilerun;

void tickfilerunreset() { tickfilerun = {}; }

namespace {

constexpr int rightbutton = 2;
constexpr int shiftkey = 1;
constexpr int shiftctrl = 3;

// The minutes of the session rules of the stored ticks: the afternoon close, the minute
// that collects the quotes before the evening opening, and the evening opening.
const replaysessionslots windowsessionslots{376, 450, 451};

std::string stockcaption(std::int32_t code) { return "銘柄コード：" + std::to_string(code); }

std::string twodigits(long long value)
{
    return platform::formatPattern(static_cast<double>(value), "00");
}

std::string hhnnss(long long seconds)
{
    return twodigits(seconds / 3600) + twodigits(seconds % 3600 / 60) + twodigits(seconds % 60);
}

double textnumber(const std::string& text) { return platform::parseNumber(text).value_or(0); }

/// The whole seconds between two moments, their absolute value with whole days dropped.
long long secondsbetween(platform::DateTime from, platform::DateTime to)
{
    return std::llround(std::abs(to - from) * 86400.0) % 86400;
}

/// Whether the "hhnnss" text of the time since the last pass is above the interval's. While
/// the interval's text has six digits too, the texts rank as the seconds do, which is the
/// cheaper test at every tick; from 100 hours on they are compared by their characters.
bool intervalpassed(platform::DateTime lastpass, platform::DateTime moment, std::int32_t interval)
{
    const long long seconds = std::abs(static_cast<long long>(interval));
    if (seconds >= 100 * 3600) {
        return elapsedpattern(lastpass, moment) > intervalpattern(interval);
    }
    return secondsbetween(lastpass, moment) > seconds;
}

bool preconditionsmet()
{
    return settings::realtimesettings.AutoDealAnalysis_Check == 1 && orderprogramready != 0 &&
           screeningview.screeninginterval != 0;
}

std::string preconditionsmessage()
{
    return "ＴＩＣＫ株価情報を利用したリアルタイム株価スクリーニングができる環境にありません。\r\n"
           "\r\n"
           "１．「自動売買用の株価分析後、「株ぽるおーと」に注文情報を通知」をチェックする必要があります。\r\n"
           "２．株ぽるおーとを起動し、ログインする必要があります。\r\n"
           "３．スクリーニング分析間隔（秒数）が指定されている必要があります。";
}

/// The analysis-day file of the window's multi-system number.
std::string multisystemanalysisdaypath()
{
    analysis::analysisdaysystem = settings::realtimesettings.AutoDealMultiSystemId;
    return analysis::analysisdayfile(3);
}

/// The days of the analysis-day file in file order, or today when it does not exist.
std::vector<platform::DateTime> analysisdays()
{
    const std::string path = multisystemanalysisdaypath();
    if (!std::filesystem::exists(path)) {
        return {platform::today()};
    }
    std::vector<platform::DateTime> days;
    for (const std::string& line : analysis::datelistlines(path).value_or(std::vector<std::string>{})) {
        if (const auto day = platform::parseDate(line)) {
            days.push_back(*day);
        }
    }
    return days;
}

/// Seconds of the day of a clock time h:m:s.
constexpr int clockseconds(int hour, int minute = 0, int second = 0) { return hour * 3600 + minute * 60 + second; }

/// A tick's clock time as the walk compares it, in seconds of the day: as it is, and with
/// the hours up to 8 and up to 6 counted from 24 on (hourplus24upto8, hourplus24upto6). The
/// texts of those times, every field of two digits, rank as these numbers do.
struct tickclock {
    int seconds = 0;
    int upto8 = 0;
    int upto6 = 0;
};

tickclock tickclockof(platform::DateTime moment)
{
    const platform::TimeOfDay clock = platform::timeOfDay(moment);
    const int seconds = clockseconds(clock.hour, clock.minute, clock.second);
    const int day = clockseconds(24);
    return {seconds, clock.hour <= 8 ? seconds + day : seconds, clock.hour <= 6 ? seconds + day : seconds};
}

/// The tick-file run over the loaded ticks.
class tickwalk {
public:
    tickwalk(const tickfilerunview& view, const simulatedrunscope& scope) : view_(view), scope_(scope) {}

    void walk();

private:
    void walkbatched();
    bool startsstockday(const replaytick& tick, const tickclock& clock) const;
    void stockdaybegin(const replaytick& tick, const tickclock& clock);
    std::int32_t secondcode(const replaytick& tick, const tickclock& clock);
    void passstep(const replaytick& tick);

    const tickfilerunview& view_;
    const simulatedrunscope& scope_;
    platform::DateTime lastpass_ = 0;
    /// The second code's correlation as Label7 last showed it (0 before the first choice).
    double lastsecondvalue_ = 0;
    /// The day numbers whose result files the stock-days rewrote without flushing them.
    std::set<int> rewritten_;
};

// The ticks are stored with the stock in hand kept in memory between its ticks; it is
// written back (and its files' locks let go) before a stock day's loads and the events let
// through, which come at a steady pace rather than at every tick. Before a pass it is
// written back and kept, its files still locked: the pass only reads them, and nothing
// else runs before the next events. So the passes take the day files as their last look at
// the paths found them until the next events: the run renames none, and a write-back that
// lengthens one says so.

void tickwalk::walk()
{
    const simdayreaderkept dayreader;  // the hits' display items read through one reader
    const store::screeningrowskept rows;  // and written through one open file
    const minuteresultspass results;      // the hit table indexed once, new hits added at each pass
    const store::DayFileLooksHeld looks;  // the day files and the files beside them looked at again after events
    try {
        minutestorebatched([this] { walkbatched(); });
    } catch (const std::exception& stopped) {
        // The files rewritten before the walk stopped reach the disk too; a failure of theirs
        // is said with the walk's own.
        try {
            resultfilessync(rewritten_);
        } catch (const std::runtime_error& unsynced) {
            throw std::runtime_error(platform::usertext(stopped) + "\r\n" + platform::usertext(unsynced));
        }
        throw;
    }
    resultfilessync(rewritten_);
}

void tickwalk::walkbatched()
{
    auto& window = screeningwindow;
    const auto count = static_cast<std::int32_t>(replayticktable.size());
    int previousupto6 = -1;  // before the first tick: earlier than any
    platform::RepaintPace pace;
    for (std::int32_t k = 1; k <= count; ++k) {
        window.currenttickrow = k;
        const replaytick tick = replayticktable[k];
        const tickclock clock = tickclockof(tick.ticktime);
        const std::int32_t interval = effectiveinterval();
        window.closeentry.closeentrytime =
            clock.seconds >= clockseconds(9) && clock.seconds < clockseconds(16) ? "15:10:00" : "05:55:00";
        if (pace.due()) {
            minutestorewriteback();
            scope_.progress(stockcaption(tick.code), static_cast<int>(static_cast<double>(k) / count * 100));
            platform::notifier().yieldToEvents();
            store::dayfilelooksrenew();
        }
        minuterowstoresim(tick, windowsessionslots);
        simulatedclockset(tick.ticktime);
        if (startsstockday(tick, clock)) {
            minutestorewriteback();
            stockdaybegin(tick, clock);
        } else if (previousupto6 < clockseconds(9) && clock.upto8 >= clockseconds(9)) {
            minutestorewriteback();
            // Every tick after one from 07:00 to 08:59 takes the box's second code again.
            const std::int32_t code = std::abs(static_cast<std::int32_t>(
                textnumber(settings::realtimesettings.RssAnalysisMeigaraCode2)));
            const int slot = store::stocklookup(code);
            if (slot != -999) {
                store::dailypriceloadsecond(slot, tick.ticktime);
                store::minutebarloadsecond(slot);
            }
        }
        previousupto6 = clock.upto6;
        const bool passed =
            k == 1 || (intervalpassed(lastpass_, tick.ticktime, interval) &&
                       tickinanalysiswindow(quickanalysisoptions.sessionoption, platform::formatTime(tick.ticktime)));
        if (passed) {
            minutestoreflush();
            passstep(tick);
        }
    }
    if (count > 0) {
        // The walk's end shows, however the pace fell: the bar stands at 100 under the report.
        scope_.progress(stockcaption(replayticktable[count].code), 100);
    }
}

bool tickwalk::startsstockday(const replaytick& tick, const tickclock& clock) const
{
    return tick.dataslot != tickfilerun.dayslot ||
           (clock.upto8 < clockseconds(24) && platform::dateOnly(tick.ticktime) != platform::dateOnly(tickfilerun.daystart));
}

void tickwalk::stockdaybegin(const replaytick& tick, const tickclock& clock)
{
    auto& window = screeningwindow;
    store::currentstockselect(std::abs(tick.code));
    tickfilerun.daystart = tick.ticktime;
    tickfilerun.dayslot = tick.dataslot;
    settings::minutefilecount = tick.minutefile;
    heldhitcarryover(tick.minutefile, platform::Lasting::bycaller);  // flushed at the end of the walk
    store::dayfilelooksrenew();  // the day's result file written anew
    rewritten_.insert(tick.minutefile);
    econcalendarload(tick.ticktime, window.context->inputs.economiccalendar);
    simulatedstockdaystart();
    store::dailypriceload(tick.dataslot, tick.ticktime);
    // A second code the master lacks loads no second stock and leaves the chart's as it is.
    const std::int32_t code = secondcode(tick, clock);
    if (store::stocklookup(code) != -999) {
        const int second = store::secondstockselect(code);
        store::dailypriceloadsecond(second, tick.ticktime);
        store::minutebarloadsecond(second);
    }
    if (view_.secondstockshown) {
        view_.secondstockshown();
    }
}

std::int32_t tickwalk::secondcode(const replaytick& tick, const tickclock& clock)
{
    const auto& options = settings::realtimesettings;
    const auto first = static_cast<std::int32_t>(textnumber(options.RssAnalysisMeigaraCode2x));
    const auto second = static_cast<std::int32_t>(textnumber(options.RssAnalysisMeigaraCode2));
    if (first >= 0 || second >= 0) {
        return std::abs(clock.upto8 <= clockseconds(9) ? first : second);
    }
    if (secondcodechosen.empty() || platform::timeOfDay(tick.ticktime).minute % 5 == 0) {
        secondstockchoose(options.RssAnalysisMeigaraCode2x, options.RssAnalysisMeigaraCode2, {}, &lastsecondvalue_);
    }
    return chosensecondcode();
}

void tickwalk::passstep(const replaytick& tick)
{
    tickpassstep();
    lastpass_ = tick.ticktime;
    if (view_.clockshown) {
        view_.clockshown();
    }
}

/// Converts and loads the ticks of the stock file's stocks over the days into
/// replayticktable, then removes the converted files.
void ticksload(const std::vector<platform::DateTime>& days, const simulatedrunscope& scope)
{
    const std::string stockfile = settings::realtimesettings.RssUpdateAnalysisText;
    const platform::DateTime first = days.empty() ? platform::today() : days.front();
    const platform::DateTime last = days.empty() ? platform::today() : days.back();
    replaystocklist stocks;
    const stocklistconversion conversion{first, last, true, {}, [&scope](std::int32_t code, float percent) {
                                             scope.progress(stockcaption(code), static_cast<int>(percent));
                                         }};
    stocklistconvert(stockfile, conversion, stocks);
    auto& window = screeningwindow;
    window.simstockcodes = stocks.simstockcodes;
    window.simstockslots = stocks.simstockslots;
    window.simstockindex = stocks.count();
    const replayloadcallbacks callbacks{
        [&scope](int stock, int count, std::int32_t code, platform::DateTime day) {
            screeningview.nowdatetext = screeningdatetext(day);
            screeningview.nowtimetext = "09:00:00";
            scope.progress(stockcaption(code), static_cast<int>(static_cast<double>(stock) / count * 100));
        },
        [](int filenumber, platform::DateTime day) {
            const titleheadertexts texts = titleheaders();
            store::screeningfileinit(store::screeningfilepath(filenumber), day, texts.items, texts.titles);
        }};
    for (const platform::DateTime day : days) {
        tickreplayload(day, stocks, callbacks);
    }
    for (int i = 1; i <= stocks.count(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(tickdatpath(std::to_string(stocks.simstockcodes[i])), ignored);
    }
}

std::string reporttext(platform::DateTime start)
{
    const platform::DateTime end = platform::now();
    const double elapsed = std::fmod(std::abs(end - start), 1.0);
    return "シミュレーション開始日時：" + platform::formatDateTime(start) + "\r\nシミュレーション終了日時：" +
           platform::formatDateTime(end) + "\r\nシミュレーション経過時間：" + platform::formatTime(elapsed);
}

void tickfilerunbody(const tickfilerunview& view, platform::Notifier& notify)
{
    auto& window = screeningwindow;
    simulatedrunscope scope(view.run);
    replayticktable.clear();
    window.currenttickrow = 0;
    tickfilerun.daystart = 0;
    tickfilerun.dayslot = 0;
    window.context->inputs.orderinprogress = 0;
    window.simlastslotkey.clear();
    window.context->orders.entrymagnification = 1;
    const platform::DateTime start = platform::now();
    store::masterheader.firstblockfile = settings::realtimesettings.RssAnalysisSystemFirstFile;

    const std::vector<platform::DateTime> days = analysisdays();
    ticksload(days, scope);
    window.screeningresulttable.clear();
    tickwalk(view, scope).walk();
    replayticktable.clear();
    window.currenttickrow = 0;

    scope.restore();
    if (view.dayfilereload) {
        view.dayfilereload();
    }
    notify.message(platform::programtitle, reporttext(start), platform::MessageIcon::Information);
}

}  // namespace

bool tickinanalysiswindow(int option, const std::string& time)
{
    const std::string t6 = common::hourplus24upto6(time);
    const std::string t8 = common::hourplus24upto8(time);
    switch (option) {
    case 1: return t6 >= "08:30:00" && t8 <= "15:30:00";
    case 2: return t8 >= "16:00:00" && t8 <= common::hourplus24upto8("08:59") + ":59";
    case 3: return t6 >= "08:30:00" && t8 <= "11:30:00";
    case 4: return t8 >= "12:29:00" && t8 <= "15:30:00";
    default: return true;
    }
}

std::string intervalpattern(std::int32_t seconds) { return hhnnss(std::abs(static_cast<long long>(seconds))); }

std::string elapsedpattern(platform::DateTime from, platform::DateTime to) { return hhnnss(secondsbetween(from, to)); }

void rss_update_Command_Click(const tickfilerunview& view, platform::Notifier& notify)
{
    auto& window = screeningwindow;
    window.entryatopen = 0;
    window.exitatopen = 0;
    if (!preconditionsmet()) {
        notify.message(platform::programtitle, preconditionsmessage(), platform::MessageIcon::Information);
        return;
    }
    try {
        tickfilerunbody(view, notify);
    } catch (const std::exception& error) {
        notify.message(platform::programtitle, std::string("株価分析を中断しました。\r\n") + platform::usertext(error),
                       platform::MessageIcon::Warning);
    }
}

void rss_update_Label_MouseUp(int button, int shift, platform::Notifier& notify, const std::function<bool()>& dialog)
{
    const std::string path = multisystemanalysisdaypath();
    if (button != rightbutton || shift != shiftctrl) {
        return;
    }
    analysis::analysisdaymode = 3;
    dialog();
    if (!std::filesystem::exists(path)) {
        return;
    }
    notify.message(platform::programtitle,
                   "リアル株価分析日付ファイル（rss_analysis_day_xxx.txt）を\r\nシステムファイルと同じディレクトリに作成しました。",
                   platform::MessageIcon::Information);
    const platform::Answer answer = notify.ask(platform::programtitle, "中間分析結果を出力しますか？",
                                               platform::MessageIcon::Warning, platform::QuestionButtons::YesNo,
                                               platform::Answer::Yes);
    screeningwindow.middleoutputoff = answer == platform::Answer::Yes ? 0 : -1;
}

void Frame1_MouseUp(int button, int shift, platform::Notifier& notify)
{
    if (button != rightbutton) {
        return;
    }
    if (shift == shiftkey) {
        const bool on = notify.ask(platform::programtitle, "メールスロットトレース採取しますか？",
                                   platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                   platform::Answer::Yes) == platform::Answer::Yes;
        screeningwindow.mailslottraceon = on ? -1 : 0;
        tickfilerun.frame1highlighted = on;
        tickfilerun.frame1caption = on ? "値動き情報ファイルによる株価分析（メールスロットトレース採取）"
                                       : "値動き情報ファイルによる株価分析（シミュレーション）";
    } else if (shift == shiftctrl) {
        forcedendask(notify);
        quickanalysisoptions.presetendcaption = quickanalysisoptions.effectivelastcaption;
    }
}

}  // namespace qarn::realtime
