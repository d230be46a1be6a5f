/*
 * Replays stored minute bars through the screening engine, stock by stock and day by day, under a
 * simulated clock. The click handler at the end checks the conditions, makes the day list and the
 * stock list, and then starts the walk, in which stockswalk calls daywalk for a day and daywalk
 * calls barwalk for a bar. Data passes mostly through shared tables and cursors, so a day's series
 * must be loaded before its offsets are set, and the row, cursors and clock must be set before the
 * engine's step. Scope objects clear the replay rows and the provisional day after the walk.
 */
#include "realtime/screening/rehearsals/quick_analysis_run.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/engine/analysis_day_record.h"
#include "realtime/screening/engine/analysis_titles.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/minute_prices_walk.h"
#include "realtime/screening/engine/minute_results.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_inputs.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/rehearsals/simulated_step.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

constexpr const char* questiontitle = "株ぽるてむ（簡易分析）";
constexpr const char* stocklabel = "銘柄コード：";

// Only -1 marks the automatic run. The answer decides whether questions and messages appear, which
// stock file is read and whether the closing files are written.
bool userrun() { return screeningwindow.keptanalysisrun != -1; }

// The result is cut, not rounded, so 1 of 3 gives 33; an empty whole gives 0 instead of a division
// by zero.
int percent(double part, double whole) { return whole > 0 ? static_cast<int>(part / whole * 100) : 0; }

/// The date of day number n's minute-bar file (the date of its first slot), 0 without one.
platform::DateTime daynumberdate(int n) { return platform::dateOnly(dayfiledate(store::minutefilepath("", n, ".dat"))); }

/// The day's result file made anew: the window's ten item names and titles, dated.
void resultfilerenew(int n, platform::DateTime day)
{
    const titleheadertexts headers = titleheaders();
    store::screeningfileinit(store::screeningfilepath(n), day, headers.items, headers.titles);
}

std::optional<platform::DateTime> linedate(const std::string& line)
{
    // The file's bytes are CP932 and are converted before parsing. A line that is no date gives
    // nothing, and daylistmake passes over it.
    return platform::parseDate(platform::utf8FromCp932Replacing(line));
}

void quickrunfilewrite()
{
    const auto& options = settings::realtimesettings;
    const int broker = options.AutoDealCompanyId_Combo;
    // An index outside the name table, such as -1 for no choice, leaves the name empty.
    const std::string name =
        broker >= 0 && broker < static_cast<int>(brokernames.size()) ? brokernames[static_cast<std::size_t>(broker)] : "";
    // The broker is written counting from 1, so index 0 appears as 1.
    const std::string line = std::to_string(broker + 1) + "," + name + "," + screeningview.chartcaptionatopen + "," +
                             screeningview.windowcaption + "\r\n";
    // A file that cannot be written does not stop the run; the order program reads it only.
    (void)platform::writeFileAtomically(quickrunfilepath(), platform::cp932FromUtf8Replacing(line));
}

bool userconfirms(platform::Notifier& notify)
{
    const auto& options = settings::realtimesettings;
    const auto ask = [&notify](const std::string& text) {
        return notify.ask(questiontitle, text, platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                          platform::Answer::Yes) == platform::Answer::Yes;
    };
    // This question comes up only for market orders, and a No ends the check before the second
    // question is put.
    if (options.AutoDealMarketOrderKbn_Option == 1 &&
        !ask(std::string(screeningwindow.entryatopen == -1 ? "新規注文が成り行き時、始値で売買する指定になっています。"
                                                           : "新規注文が成り行き時、終値で売買する指定になっています。")
                 .append("\r\nこのまま簡易分析を続けますか？"))) {
        return false;
    }
    // With the simulation setting on, nothing more is asked; otherwise the run needs an explicit
    // Yes, because orders are not held back.
    return options.AutoDealSimulation_Check == 1 ||
           ask("簡易分析時、証券会社への発注が中止されていません。\r\n"
               "以下を確認し、どちらかを選択してください。\r\n"
               "（１）株ぽるおーとがダミーログイン中であることを確認し、このまま簡易分析を続ける。\r\n"
               "（２）『「株ぽるおーと」で、売買をシミュレーション（証券会社への発注を中止）』をチェックするため、"
               "簡易分析を停止する。\r\n"
               "このまま簡易分析を続けますか？");
}

bool environmentready(platform::Notifier& notify)
{
    // All three conditions must hold. An automatic run that fails them ends without a message, a
    // user run is told what is needed.
    if (settings::realtimesettings.AutoDealAnalysis_Check == 1 && orderprogramready != 0 &&
        screeningview.screeninginterval != 0) {
        return true;
    }
    if (userrun()) {
        notify.message(platform::programtitle,
                       "ＴＩＣＫ株価情報を利用したリアルタイム株価スクリーニングができる環境にありません。\r\n\r\n"
                       "１．「自動売買用の株価分析後、「株ぽるおーと」に注文情報を通知」をチェックする必要があります。\r\n"
                       "２．株ぽるおーとを起動し、ログインする必要があります。\r\n"
                       "３．スクリーニング分析間隔（秒数）が指定されている必要があります。",
                       platform::MessageIcon::Information);
    }
    return false;
}

/// What one run keeps: its days with their dates, its stocks, the dates it analysed and
/// those it walked to the end.
struct quickrun {
    // The numbers of the day files to walk, counted from 1; dates holds the date of each under the
    // same number.
    std::vector<int> days;
    std::map<int, platform::DateTime> dates;
    // Filled once per stock and day, so dates repeat: two stocks over three days give up to six
    // entries. The same goes for fulldays.
    std::vector<platform::DateTime> rundates;
    std::vector<platform::DateTime> fulldays;
};

/// The day list as quickdaylist makes it, showing its progress, with the result file of
/// each listed day made anew and the label's last-day caption.
void daylistmake(quickrun& run, const simulatedrunscope& scope, platform::Notifier& notify)
{
    // Read before the walk, because daywalk later overwrites the count with the day it is on.
    const int newest = settings::minutefilecount;
    std::map<int, platform::DateTime> dates;
    // Keeps the dates already read, so the search below looks up a day file's date once however
    // many lines are compared with it.
    const auto dateof = [&](int n) {
        auto [at, added] = dates.try_emplace(n, 0);
        if (added) {
            at->second = daynumberdate(n);
        }
        return at->second;
    };
    const std::string path = analysisdaypath();
    int scan = 1;
    if (platform::fileExists(path)) {
        for (const std::string& line : common::textfilelines(path)) {
            const std::optional<platform::DateTime> day = linedate(line);
            if (!day) {
                continue;
            }
            // The search resumes at the day where the last line stopped, which relies on both
            // lists rising. With days 3, 4 and 5 dated the 5th, 6th and 9th, a line for the 6th
            // stops at 4, one for the 7th moves to 5 without a match, and one for the 9th then
            // matches 5. Days without a file have date 0 and are passed over.
            for (int n = scan; n <= newest; ++n) {
                if (n % 10 == 0) {
                    scope.progress("", percent(n, newest));
                    notify.yieldToEvents();
                }
                if (dateof(n) < *day) {
                    continue;
                }
                if (dateof(n) == *day) {
                    run.days.push_back(n);
                    resultfilerenew(n, *day);
                }
                scan = n;
                break;
            }
        }
    }
    // Without the file, or when no listed date has a day file, the run covers the newest day
    // alone.
    if (run.days.empty()) {
        run.days.push_back(newest);
        resultfilerenew(newest, dateof(newest));
    }
    auto& options = quickanalysisoptions;
    for (int n : run.days) {
        run.dates[n] = dateof(n);
        // Overwritten on each pass, so the last listed day remains as the caption.
        options.effectivelastcaption = "（" + platform::formatDate(run.dates[n]) + "）";
    }
    options.lastdaycaption = options.effectivelastcaption;
    // A forced end typed before the run takes over the label and is used up here. lastdaycaption
    // keeps the day itself, for a forced end declined later.
    if (!options.presetendcaption.empty()) {
        options.effectivelastcaption = options.presetendcaption;
        options.presetendcaption.clear();
    }
}

void stocklistmake(const simulatedrunscope& scope, platform::Notifier& notify)
{
    auto& window = screeningwindow;
    // The tables are emptied before the file is looked for, so a missing file leaves no stocks and
    // the walk does nothing.
    window.simstockcodes.clear();
    window.simstockslots.clear();
    window.simstockindex = 0;
    const std::string path = userrun() ? settings::realtimesettings.RssUpdateAnalysisText : screeningview.selectfiletext;
    if (path.empty() || !platform::fileExists(path)) {
        return;
    }
    const int count = common::filelinecount(path, 1);
    int counter = 0;
    for (const std::string& line : common::textfilelines(path)) {
        ++counter;
        const common::TextParts fields = common::textsplit(platform::utf8FromCp932Replacing(line), ",");
        const std::string first = fields.contains(1) ? fields[1] : std::string();
        const auto code = platform::parseNumber(first);
        // The first field must be exactly four bytes long and a number: 1301 is taken, while 13010
        // or a heading is skipped.
        if (first.size() != 4 || !code) {
            continue;
        }
        const auto value = static_cast<std::int32_t>(*code);
        // The lookup ignores the sign, but the code goes into the table with it. A result of -999
        // means that the stock is unknown, and the line is left out.
        const int slot = store::stocklookup(std::abs(value));
        if (slot == -999) {
            continue;
        }
        window.simstockcodes.push_back(value);
        window.simstockslots.push_back(static_cast<std::int16_t>(slot));
        window.simstockindex = static_cast<std::int32_t>(window.simstockcodes.size());
        scope.progress(stocklabel + first, percent(counter, count));
        notify.yieldToEvents();
    }
}

/// The second stock of the run: the second code of the second-stock box. A code the
/// master lacks loads no second stock.
void secondstockload(platform::DateTime day)
{
    const auto code = platform::parseNumber(settings::realtimesettings.RssAnalysisMeigaraCode2);
    const int slot = code ? store::secondstockselect(std::abs(static_cast<std::int32_t>(*code))) : -999;
    if (slot == -999) {
        return;
    }
    store::dailypriceloadsecond(slot, day);
    store::minutebarloadsecond(slot);
}

struct fullcounts {
    std::int32_t base = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// The stock's series as of day n, its stock-day recorded, and the full packed counts.
fullcounts stockdayload(std::int32_t code, int n, platform::DateTime day)
{
    // The stock is selected before its series are loaded, and the indexes are rebuilt last, when
    // the new bars are in place.
    const int slot = store::currentstockselect(std::abs(code));
    store::dailypriceload(slot, day);
    store::minutebarload(slot);
    store::minutebarloadx(slot);
    store::minutebarloady(slot);
    secondstockload(day);
    // The number of the day's first bar: with 300 bars a day, day 3 starts at 2 * 300 + 1 = 601.
    // If that bar is missing, the calendar is loaded for the day's date instead.
    const long long first = static_cast<long long>(n - 1) * settings::barsperday + 1;
    const platform::DateTime daystart = store::minutebars.contains(first) ? store::minutebars[first].datetime : day;
    econcalendarload(daystart, screeningwindow.context->inputs.economiccalendar);
    store::minuteindexrebuild();
    store::minuteindexrebuildx();
    store::minuteindexrebuildy();
    return {store::minutebarcount, store::minutebarcountx, store::minutebarcounty};
}

void offsetsset(std::int32_t o)
{
    // Converts an offset in base bars to one in a series with another number of bars a day. The
    // floor matters because offsets are negative: with 300 and 60 bars a day, -70 gives -14 + 1 =
    // -13 and -71 gives -15 + 1 = -14, where cutting the fraction would give -13 again.
    const auto scaled = [o](std::int32_t barsperday) {
        return static_cast<std::int32_t>(
                   std::floor(static_cast<double>(o) * barsperday / std::max(settings::barsperday, 1))) +
               1;
    };
    screeningwindow.currentbar = o;
    store::barindexendshift = o;
    store::barindexendshiftx = scaled(settings::barsperdayx);
    store::barindexendshifty = scaled(settings::barsperdayy);
}

/// The replay row the engine reads as the moment and prices of an order: made from the
/// walked bar (its moment, the stock, its open, its close as the price, its best quotes).
/// The row's other values stay as they were.
void replayrowfill(const store::minutebar& slot)
{
    const auto& window = screeningwindow;
    // Relies on stockswalk, which has set the current row to 1 and simstockindex to the stock
    // being walked.
    replaytick& row = replayticktable[window.currenttickrow];
    row.ticktime = slot.datetime;
    row.code = window.simstockcodes[window.simstockindex];
    row.dataslot = window.simstockslots[window.simstockindex];
    row.baropen = slot.open;
    row.price = slot.close;
    row.bestask = slot.askprice;
    row.bestbid = slot.bidprice;
}

/// One walked bar: the simulated bar in hand, the cursors, the close-entry time, the
/// clock, and the step when the bar lies in the session.
void barwalk(const store::minutebar& slot, const fullcounts& counts)
{
    auto& window = screeningwindow;
    replayrowfill(slot);
    window.quickopenprice = slot.open;
    barcursorset(slot, counts.base);
    barcursorsetx(slot, counts.x);
    barcursorsety(slot, counts.y);
    const std::string time = platform::formatTime(slot.datetime);
    // A bar at 10:00:00 gets the close-entry time 15:10:00, one at 20:00:00 gets 05:55:00.
    window.closeentry.closeentrytime = time >= "09:00:00" && time < "16:00:00" ? "15:10:00" : "05:55:00";
    // The clock and cursors move for bars outside the chosen session as well; only the step is
    // left out for them.
    simulatedclockset(slot.datetime);
    if (quicksessioncontains(quickanalysisoptions.sessionoption, time)) {
        quickbarstep();
    }
}

/// Day n of the stock; false when the forced end stops the stock.
bool daywalk(quickrun& run, std::int32_t code, int n, std::size_t position, const simulatedrunscope& scope,
             platform::Notifier& notify)
{
    auto& window = screeningwindow;
    formula::OrderVariables& orders = window.context->orders;
    // Cleared for each stock-day, since a 1 left from the day before would end this one at its
    // first bar.
    orders.qarnanalysisskip = 0;
    // Makes day n the newest day for what reads this count, so it has to be set before the series
    // are loaded.
    settings::minutefilecount = static_cast<std::int16_t>(n);
    window.currentbar = 0;
    store::barindexendshift = store::barindexendshiftx = store::barindexendshifty = 0;
    const platform::DateTime day = run.dates[n];
    // Tested before the date is recorded and anything is loaded, so a stopped day does not appear
    // among the run's dates.
    if (forcedendstops(day)) {
        return false;
    }
    run.rundates.push_back(day);
    heldhitcarryover(n, platform::Lasting::bycaller);  // synced at the end of the walk
    simulatedstockdaystart();
    const fullcounts counts = stockdayload(code, n, day);
    scope.progress(stocklabel + std::to_string(code), percent(static_cast<double>(position), run.days.size()));
    const auto [first, last] = quickbaroffsets(n);
    // Offsets count back from the end of day n: with 288 bars a day and n = 3 the base is 864, and
    // offset -12 is bar 852.
    const long long base = static_cast<long long>(n) * settings::barsperday;
    // Every bar reads the stock's day so far, the hits so far and the new hits' display
    // items: the files and the hit table's index are kept across the bars.
    const minutepriceswalk prices;
    const minuteresultspass results;
    const simdayreaderkept dayreader;
    for (std::int32_t o = first; o <= last; ++o) {
        notify.yieldToEvents();
        // A step that sets the flag ends the day at the next bar. The result is still true, so the
        // stock goes on with its next day, but this day is not listed as full.
        if (orders.qarnanalysisskip == 1) {
            return true;
        }
        // Gaps in the stored bars are normal and are passed over without a step.
        if (!store::minutebars.contains(base + o)) {
            continue;
        }
        offsetsset(o);
        barwalk(store::minutebars[base + o], counts);
    }
    // Tested once more because the step of the last bar can set the flag after the loop's final
    // check.
    if (orders.qarnanalysisskip != 1) {
        run.fulldays.push_back(day);
    }
    return true;
}

void stockswalk(quickrun& run, const simulatedrunscope& scope, platform::Notifier& notify)
{
    auto& window = screeningwindow;
    // Emptied once for the run and not per stock, so one stock's walk does not discard the hits of
    // another here.
    window.screeningresulttable.clear();
    for (long long s = 1; s <= static_cast<long long>(window.simstockcodes.size()); ++s) {
        window.simstockindex = static_cast<std::int32_t>(s);
        // Each stock starts with a single fresh row, which its bars then overwrite in turn.
        replayticktable.reset(1);
        window.currenttickrow = 1;
        const std::int32_t code = window.simstockcodes[s];
        for (std::size_t p = 0; p < run.days.size(); ++p) {
            // A forced end leaves only this stock's remaining days; the next stock is still tried
            // and meets the same test.
            if (!daywalk(run, code, run.days[p], p + 1, scope, notify)) {
                break;
            }
        }
    }
}

std::string systemnumbertext()
{
    const auto number = platform::parseNumber(settings::realtimesettings.AutoDealMultiSystemId);
    char text[16];
    // Padded to three digits: 7 becomes 007, and a setting that is no number becomes 000.
    std::snprintf(text, sizeof text, "%03d", number ? static_cast<int>(platform::roundHalfEven(*number)) : 0);
    return text;
}

void endnoticesend(platform::DateTime start)
{
    const auto& options = settings::realtimesettings;
    const auto number = platform::parseNumber(options.AutoDealMultiSystemId);
    autoorder.messageid = ordermessage::notice;
    autoorder.orderprogramnumber = options.AutoDealCompanyId_Combo + 1;
    autoorder.setticktime(start);
    autoorder.analysissystemnumber = number ? platform::toInt32(platform::roundHalfEven(*number)).value_or(0) : 0;
    // The notice is sent at most three times, and again only while the answer is 2.
    for (int attempt = 0; attempt < 3 && autodealcall(autoorder) == 2; ++attempt) {
    }
}

void datesfilewrite(const std::string& path, const std::vector<platform::DateTime>& dates)
{
    std::string text;
    for (platform::DateTime date : dates) {
        text += platform::formatDate(date) + "\r\n";
    }
    // The files are a record for the order program; without its folder, or on a failure,
    // the run's result stays as it is.
    if (!path.empty()) {
        (void)platform::writeFileAtomically(path, text);
    }
}

void endmessageshow(platform::DateTime start, platform::Notifier& notify)
{
    auto& options = quickanalysisoptions;
    const bool provisional = options.provisionalpricesflag == -1;
    // Read for the title first, then cleared, so the provisional prices serve one user run. An
    // automatic run does not come here and leaves them set.
    options.provisionalpricesflag = 0;
    const platform::DateTime end = platform::now();
    notify.message(provisional ? "株ぽるてむ（事前株価分析終了）" : "株ぽるてむ（簡易分析終了）",
                   "シミュレーション開始日時：" + platform::formatDateTime(start) + "\r\nシミュレーション終了日時：" +
                       platform::formatDateTime(end) + "\r\nシミュレーション時間：" + quickelapsedtext(end - start),
                   platform::MessageIcon::Information);
}

/// While it lives the replay rows are the walk's own, let go at its end.
class replayrowscope {
public:
    replayrowscope() { replayrowsclear(); }
    ~replayrowscope() { replayrowsclear(); }
    // Not copyable, because the end of a copy would clear the rows while the walk still uses them.
    replayrowscope(const replayrowscope&) = delete;
    replayrowscope& operator=(const replayrowscope&) = delete;

private:
    static void replayrowsclear()
    {
        replayticktable.clear();
        screeningwindow.currenttickrow = 0;
    }
};

/// The provisional day read in place of every stock's newest stored day while it lives.
class provisionaldayscope {
public:
    // Empty when no valid provisional prices are set. The destructor resets it even if the walk is
    // left by an exception, so later loads do not read the provisional day.
    provisionaldayscope() { store::provisionalnewestday = provisionalday(); }
    ~provisionaldayscope() { store::provisionalnewestday.reset(); }
    provisionaldayscope(const provisionaldayscope&) = delete;
    provisionaldayscope& operator=(const provisionaldayscope&) = delete;
};

}  // namespace

bool quicksessioncontains(int option, const std::string& time)
{
    // Times are compared as text, which works because hours after midnight get 24 added: 02:00:00
    // becomes 26:00:00 and sorts after 16:00:00, as part of the evening.
    const std::string t8 = common::hourplus24upto8(time);
    const std::string t6 = common::hourplus24upto6(time);
    const std::string lastevening = common::hourplus24upto8("08:59") + ":59";
    const bool day = t6 >= "08:30:00" && t8 <= "15:30:00";
    const bool evening = t8 >= "16:00:00" && t8 <= lastevening;
    switch (option) {
    case 1: return day;
    case 2: return evening;
    case 3: return t6 >= "08:30:00" && t8 <= "11:00:00";
    case 4: return t8 >= "12:29:00" && t8 <= "15:30:00";
    // Option 0 and any unknown value take both sessions. A bar at 13:00:00 passes here and under
    // options 1 and 4, but not under 2 or 3.
    default: return evening || day;
    }
}

std::pair<std::int32_t, std::int32_t> quickbaroffsets(int n)
{
    // The bars in one hour, by which the walk is moved ahead of the file's day. With 5-minute bars
    // and 288 a day this is 12, giving offsets -299 to -12: the walk begins in the last hour of
    // day n - 1 and ends an hour before the end of day n. The lower limit of 1 avoids a division
    // by zero.
    const float hour = 60.0F / static_cast<float>(std::max<std::int16_t>(settings::minutesperbar, 1));
    const auto first = static_cast<std::int32_t>(std::nearbyint(1 - settings::barsperday - hour));
    const auto last = static_cast<std::int32_t>(std::nearbyint(-hour));
    // Day 1 has no day before it, so its walk starts at bar 1: with 288 bars a day the first
    // offset is -287 instead of -299.
    return {n == 1 ? std::max(first, 1 - settings::barsperday) : first, last};
}

std::string quickelapsedtext(platform::DateTime elapsed)
{
    // Rounded to whole seconds before it is split, so the parts agree. Hours do not wrap at 24: an
    // elapsed value of 1.5 days is 129600 seconds and reads 36:00:00.
    const long long seconds = std::llround(elapsed * 86400.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string filenamepart(const std::string& title)
{
    std::string part;
    for (char c : title) {
        // Control characters and those Windows forbids in file names become underscores: A/B:1
        // turns into A_B_1. The cast keeps the bytes of Japanese text, negative in a signed char,
        // from counting as control characters.
        const bool unsafe = static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
        part += unsafe ? '_' : c;
    }
    // A name of one or two dots would mean a folder, so the dots are replaced as well.
    return part == "." || part == ".." ? std::string(part.size(), '_') : part;
}

namespace {

std::string datesfilename(const char* stem, platform::DateTime start)
{
    const auto& options = settings::realtimesettings;
    const int entry = options.AutoDealAnalysisTitle_Combo;
    const std::string title = entry >= 0 && entry < analysistitlecount
                                  ? common::blankremove(screeningwindow.titles[static_cast<std::size_t>(entry)].caption)
                                  : std::string();
    std::string clock = platform::formatTime(start);
    // A colon cannot stand in a Windows file name: 09:05:30 becomes 090530.
    std::erase(clock, ':');
    const std::string folder = orderprogramfolder();
    // The empty name tells datesfilewrite to write nothing.
    if (folder.empty()) {
        return {};
    }
    return folder + stem + filenamepart(title) + "（" + systemnumbertext() + "） " +
           platform::formatDateCompact(start) + " " + clock + " .txt";
}

}  // namespace

std::string rundatesfilename(platform::DateTime start) { return datesfilename("簡易分析実行日付_", start); }

std::string fulldaysfilename(platform::DateTime start) { return datesfilename("簡易分析スキップ抑止日付_", start); }

std::string quickrunfilepath() { return settings::appfolder + "実行中の簡易分析情報.txt"; }

void AbbreviatedanAlysisCommand_Click(const simulatedrunview& view, platform::Notifier& notify)
{
    // Written before the questions, so the file is renewed even when the run is then declined.
    quickrunfilewrite();
    if (userrun() && !userconfirms(notify)) {
        return;
    }
    auto& options = quickanalysisoptions;
    // A forced end without a stored caption is left from an earlier run and is dropped. One set
    // ahead for this run has its caption and stays.
    if (options.presetendcaption.empty()) {
        options.forcedend.flag = 0;
    }
    if (!environmentready(notify)) {
        return;
    }
    auto& window = screeningwindow;
    // Taken once, so that the end notice, both file names and the closing message give the same
    // start.
    const platform::DateTime start = platform::now();
    quickrun run;
    {
        simulatedrunscope scope(view);
        window.context->inputs.orderinprogress = 0;
        window.simlastslotkey.clear();
        window.context->orders.entrymagnification = 1;
        store::masterheader.firstblockfile = settings::realtimesettings.RssAnalysisSystemFirstFile;
        daylistmake(run, scope, notify);
        stocklistmake(scope, notify);
        {
            // These two last for the walk and the syncing of its result files, and are released
            // before the run's scope is restored.
            const provisionaldayscope provisional;
            const replayrowscope rows;
            stockswalk(run, scope, notify);
            // Every stock-day rewrote its day's result file without flushing it.
            resultfilessync(std::set<int>(run.days.begin(), run.days.end()));
        }
        // Comes before the closing steps, so the notice, the files and the message no longer run
        // in the walk's state.
        scope.restore();
        // An automatic run ends here, with no notice, date files or message.
        if (userrun()) {
            endnoticesend(start);
            datesfilewrite(rundatesfilename(start), run.rundates);
            datesfilewrite(fulldaysfilename(start), run.fulldays);
            quickrunfilewrite();
            endmessageshow(start, notify);
        }
    }
}

}  // namespace qarn::realtime
