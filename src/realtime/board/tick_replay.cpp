/*
 * Reads a stock list, gathers the recorded ticks of its stocks in the shared replayticktable and
 * stores the rows one by one through replayrowstore. tickreplay prepares each mode alike:
 * conversion, one load per day, removal of the intermediate files. Two modes then loop over the
 * table inside that call, while the per-tick mode sets schedule_.replaybytimer and leaves the rows
 * to later replaystep calls, until closereplay empties the table. Position, slot and tick time
 * outlive the call, so tickreplay resets them before it loads anything.
 */
#include "realtime/board/tick_replay.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "analysis/screening/analysis_days.h"
#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/repaint_pace.h"
#include "realtime/board/feed_clock.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/recording/minute_tick_store.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/ramdisk_copy.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

// Start of a day's running low; a price below it replaces it at the first std::min.
constexpr float nolow = 1000000000.0f;

float percent(std::int64_t done, std::int64_t count)
{
    // An empty total gives 0 instead of a division by zero; 3 of 8 gives 37.5.
    return count > 0 ? static_cast<float>(done) / static_cast<float>(count) * 100.0f : 0.0f;
}

std::string stockcaption(std::int32_t code) { return "銘柄コード：" + std::to_string(code); }

/// True when the row's clock lies from 09:00 to 23:59, not in the night after midnight.
bool beforemidnight(platform::DateTime moment)
{
    // The comparison is of text, which agrees with number order only while both sides have two
    // digits.
    return common::hourplus24upto8(platform::formatTime(moment).substr(0, 2)) < "24";
}

/// Lets the window's events through about every 50 ms, the stock's minutes held in memory
/// written back first, so that whatever runs then (a redraw, a screening pass, a relayed
/// quote) reads and writes the files as the ticks stored so far leave them.
void replayyield(platform::RepaintPace& pace)
{
    if (pace.due()) {
        minutestorewriteback();
        platform::notifier().yieldToEvents();
    }
}

/// Puts the window's controls back on every way out of a replay run to its end.
class controlsrestore {
public:
    explicit controlsrestore(std::function<void()> restore) : restore_(std::move(restore)) {}
    ~controlsrestore()
    {
        // release leaves the function empty, and calling an empty std::function would throw out of
        // the destructor.
        if (restore_) {
            restore_();
        }
    }
    void release() { restore_ = nullptr; }
    controlsrestore(const controlsrestore&) = delete;
    controlsrestore& operator=(const controlsrestore&) = delete;

private:
    std::function<void()> restore_;
};

}  // namespace

std::string replaymodeprompt()
{
    return "ファイルに出力した値動き情報を使用してリアルタイム株価更新するとき、tick情報毎にチャートの再表示を行いますか？\r\n"
           "\r\n"
           "１：株価受信毎にチャート表示する。\r\n"
           "２：チャート再表示タイミング間隔毎にチャート表示する。\r\n"
           "３：全ての株価更新後、チャートを表示する。";
}

std::optional<replaymode> replaymodeanswer(const std::string& answer)
{
    const std::optional<double> value = platform::parseNumber(answer);
    if (!value) {
        return std::nullopt;
    }
    if (*value == 1) {
        return replaymode::pertick;
    }
    // The comparison is exact, so 1.5, 0 and -1 all lead to the third mode.
    return *value == 2 ? replaymode::perinterval : replaymode::atend;
}

void replayrowstore(const replaytick& row)
{
    if (row.code == 1061 || row.code == 1062 || row.code == 1073) {
        minuterowstorefx(row);
    } else {
        minuterowstore(row);
    }
}

bool stocklistconvert(const std::string& stocklist, const stocklistconversion& conversion, replaystocklist& stocks)
{
    if (stocklist.empty() || !std::filesystem::is_regular_file(stocklist)) {
        return false;
    }
    const int linecount = common::filelinecount(stocklist, 1);
    int lines = 0;
    for (const std::string& line : common::textfilelines(stocklist)) {
        ++lines;
        const common::TextParts fields = common::textsplit(line, ",");
        // TextParts counts from 1, so this is the first field.
        const std::string field = fields.size() > 0 ? fields[1] : std::string();
        if (field.size() != 4 || !platform::isNumeric(field)) {
            continue;
        }
        // The sign counts among the four characters: -123 passes the test above and is taken as
        // stock 123.
        const auto code = static_cast<std::int32_t>(std::abs(platform::parseNumber(field).value_or(0)));
        const int slot = store::stocklookup(code);
        if (slot == -999) {
            continue;
        }
        stocks.add(code, static_cast<std::int16_t>(slot));
        if (conversion.shown) {
            conversion.shown(code, percent(lines, linecount));
        }
        platform::notifier().yieldToEvents();
        tickcsvconvert(std::to_string(code), conversion.first, conversion.last, conversion.mergequotes,
                       conversion.tickfolder);
    }
    // Also true when no line named a known stock; the caller then goes on with an empty stock
    // list.
    return true;
}

// ---- The click and the replay ----------------------------------------------------------

void tickreplayer::updateclick(const std::string& stocklist)
{
    // Events are let through while ticks are converted and stored, so a running timer could step
    // in the middle of that work. The guard turns it on again on every way out, and in the
    // per-tick mode the steps can begin only then.
    window_.enabletimer(false);
    const controlsrestore timer([this] { window_.enabletimer(true); });
    if (!settings::fulldayminutefolder.empty() && settings::FullDaytimeFilecount >= settings::minutefilecount) {
        const std::int16_t count = settings::minutefilecount;
        const std::string folder = settings::minutefolder;
        // the recorded ticks stay where the recording wrote them beside the regular files
        const std::string tickfolder = store::tickfilefolder();
        const replaymode chosen = mode;
        // The captured locals are declared before the guard and so outlive it. It runs at the end
        // of this block, which gives the regular replay below its own folder, file count and mode
        // again.
        const controlsrestore back([&] {
            settings::minutefilecount = count;
            settings::minutefolder = folder;
            mode = chosen;
        });
        settings::minutefilecount = settings::FullDaytimeFilecount;
        settings::minutefolder = settings::fulldayminutefolder;
        // the timer steps only the regular replay: the full-day files are stored to the end first
        if (mode == replaymode::pertick) {
            // Left per tick, this pass would return with its rows unstored, and the next
            // tickreplay would clear them.
            mode = replaymode::atend;
        }
        tickreplay(stocklist, tickfolder);
    }
    tickreplay(stocklist);
}

std::vector<platform::DateTime> tickreplayer::replaydays(bool& fromfile) const
{
    const std::string path = analysis::analysisdayfile(1);
    fromfile = std::filesystem::exists(path);
    if (!fromfile) {
        return {platform::today()};
    }
    std::vector<platform::DateTime> days;
    // Lines that are no dates are dropped, so a file that exists but holds no valid day gives an
    // empty list, not today.
    for (const std::string& line : analysis::datelistlines(path).value_or(std::vector<std::string>{})) {
        if (const std::optional<platform::DateTime> day = platform::parseDate(line)) {
            days.push_back(*day);
        }
    }
    return days;
}

void tickreplayer::tickreplay(const std::string& stocklist, const std::string& tickfolder)
{
    window_.enableupdatebutton(false);
    window_.showstocklabelvisible(true);
    window_.showprogressbar(true);
    // Covers the early return below as well as the normal end, so the update button does not stay
    // disabled.
    controlsrestore restore([this] { restorecontrols(); });
    replayticktable.clear();
    replayposition = 0;
    replayraravidoe = 0;
    // Slot 0 means no stock in hand, so the first row with another slot starts a stock-day.
    replayslot = 0;

    bool fromfile = false;
    const std::vector<platform::DateTime> days = replaydays(fromfile);
    // The range comes from the first and last entries, not the smallest and largest, so it spans
    // all the days only when the list is in ascending order.
    const platform::DateTime first = days.empty() ? platform::dateSerial(1960, 3, 30) : days.front();
    const platform::DateTime last = days.empty() ? 0 : days.back();
    replaystocklist stocks;
    const stocklistconversion conversion{first, last, false, tickfolder, [this](std::int32_t code, float done) {
                                             window_.showstocklabel(stockcaption(code));
                                             window_.showprogress(done);
                                         }};
    if (!stocklistconvert(stocklist, conversion, stocks)) {
        return;
    }
    const replayloadcallbacks callbacks{
        [this](int stock, int count, std::int32_t code, platform::DateTime day) {
            window_.showprogress(percent(stock, count));
            window_.showstocklabel(stockcaption(code));
            window_.showclock(clockdatetext(day), "09:00:00");
        },
        nullptr};
    for (platform::DateTime day : days) {
        tickreplayload(day, stocks, callbacks);
    }
    // Removed after the last day is loaded, not inside the day loop. The list counts from 1, and a
    // file already gone does not stop the loop.
    for (int i = 1; i <= stocks.count(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(tickdatpath(std::to_string(stocks.simstockcodes[i])), ignored);
    }

    switch (mode) {
    case replaymode::pertick:
        // Without a redisplay interval each timer tick steps one row, so the timer is set to 100
        // ms, at most ten rows a second; closereplay sets 1000 ms under the same test.
        if (schedule_.reshowinterval == 0) {
            window_.settimerinterval(100);
        }
        schedule_.replaybytimer = true;
        restore.release();  // the timer puts the controls back after the last row
        return;
    case replaymode::perinterval: replayperinterval(); break;
    case replaymode::atend: replayatend(); break;
    }
    window_.showstocklabelvisible(false);
}

void tickreplayer::restorecontrols()
{
    window_.showprogressbar(false);
    window_.enableupdatebutton(true);
}

// ---- The three displays ----------------------------------------------------------------

bool tickreplayer::startsstockday(const replaytick& row) const
{
    // A night session stays with the day it began on. After rows of the 5th, one at 00:30 on the
    // 6th continues the same stock-day, since it is not before midnight; one at 09:00 on the 6th
    // starts a new one.
    return row.dataslot != replayslot ||
           (beforemidnight(row.ticktime) && platform::formatDate(row.ticktime) != platform::formatDate(replayraravidoe));
}

void tickreplayer::stockdaystart(const replaytick& row, bool secondminutes)
{
    store::currentstockselect(row.code);
    replayraravidoe = row.ticktime;
    replayslot = row.dataslot;
    replayopen = row.price;
    // High and low start at values the first price replaces, so callers must run this before they
    // fold the row's price into them; otherwise that price would be lost from the bar.
    replayhigh = 0;
    replaylow = nolow;
    store::dailypriceload(row.dataslot, row.ticktime);
    if (store::secondstockindex != 0) {
        const int second = store::masterrowslot(store::secondstockindex);
        if (second == -999) {
            return;
        }
        store::dailypriceloadsecond(second, row.ticktime);
        // Only the timer's step asks for the second stock's minutes; the interval loop passes
        // false.
        if (secondminutes) {
            store::minutebarloadsecond(second);
        }
    }
}

// Reads the stored series, so the row has to be stored first: replaystep calls this after
// replayrowstore, replayperinterval after minutestorewriteback.
void tickreplayer::minutesreload(const replaytick& row)
{
    store::minutebarload(row.dataslot);
    store::minutebarloadx(row.dataslot);
    store::minutebarloady(row.dataslot);
    store::minutedisplayday = row.minutefile;
}

void tickreplayer::daybarwrite(const replaytick& row)
{
    // Without a newest daily bar nothing is written. The running high and low must already include
    // this row, as its price is used here only for the close.
    if (store::dailybars.contains(store::newestdayindex)) {
        store::dailybar& bar = store::dailybars[store::newestdayindex];
        bar.open = replayopen;
        bar.high = replayhigh;
        bar.low = replaylow;
        bar.close = row.price;
        // The bar holds the volume in thousands: 250000 becomes 250.
        bar.volume = row.cumulativevolume / 1000.0f;
    }
}

// Both store the rows with each stock's minutes held in memory between its ticks, written
// back before the stock's day changes, before a redraw and before events are let through.

void tickreplayer::replayperinterval()
{
    const std::int64_t count = static_cast<std::int64_t>(replayticktable.size());
    platform::DateTime lastredraw = 0;
    platform::RepaintPace pace;
    minutestorebatched([&] {
        for (std::int64_t i = 1; i <= count; ++i) {
            const replaytick& row = replayticktable[i];
            if (startsstockday(row)) {
                minutestorewriteback();
                // The interval is measured from the stock-day's first tick. With 60 seconds and a
                // start at 09:00:00, a row at 09:00:59 draws nothing and one at 09:01:00 redraws.
                lastredraw = row.ticktime;
                stockdaystart(row, false);
            }
            window_.showstocklabel(stockcaption(row.code));
            window_.showclock(clockdatetext(row.ticktime), platform::formatTime(row.ticktime));
            window_.showprogress(percent(i, count));
            replayyield(pace);
            replayrowstore(row);
            replayhigh = std::max(replayhigh, row.price);
            replaylow = std::min(replaylow, row.price);
            // The difference is in days, so 86400 turns it into seconds; rounding keeps a
            // floating-point 59.9999 from missing an interval of 60.
            const double since = std::round((row.ticktime - lastredraw) * 86400.0);
            // The table's last row redraws whatever time has passed, so the chart ends on the
            // final state.
            if (since >= schedule_.reshowinterval || i == count) {
                minutestorewriteback();
                minutesreload(row);
                daybarwrite(row);
                window_.chartredraw();
                lastredraw = row.ticktime;
            }
        }
    });
}

void tickreplayer::replayatend()
{
    const std::int64_t count = static_cast<std::int64_t>(replayticktable.size());
    platform::RepaintPace pace;
    minutestorebatched([&] {
        for (std::int64_t i = 1; i <= count; ++i) {
            const replaytick& row = replayticktable[i];
            window_.showstocklabel(stockcaption(row.code));
            window_.showclock(clockdatetext(row.ticktime), "09:00:00");
            window_.showprogress(percent(i, count));
            replayyield(pace);
            replayrowstore(row);
        }
    });
    // One reload and redraw after the batch stand for the whole run; the loop builds no daily bar
    // and so keeps no stock-day state.
    chartstockreload(platform::today());
    window_.chartredraw();
}

// ---- The timer's step --------------------------------------------------------------------

bool tickreplayer::replaystep(platform::DateTime moment)
{
    if (schedule_.reshowinterval != 0) {
        if (!reshowdue(moment, schedule_.lastreshowtime, schedule_.reshowinterval)) {
            // Not due yet: the tick is used up but no row is consumed, so a slow interval delays
            // rows and skips none.
            return true;
        }
        schedule_.lastreshowtime = moment;
    }
    ++replayposition;
    const std::int64_t count = static_cast<std::int64_t>(replayticktable.size());
    // The close takes a step of its own: with 3 rows, steps 1 to 3 store them and the fourth ends
    // the replay.
    if (replayposition > count) {
        closereplay();
        return false;
    }
    // A copy, not a reference, because events run further down and the row must stay valid if the
    // table changes meanwhile.
    const replaytick row = replayticktable[replayposition];
    window_.showprogress(percent(replayposition, count));
    window_.showclock(clockdatetext(row.ticktime), platform::formatTime(row.ticktime));
    replayrowstore(row);
    minutesreload(row);
    if (startsstockday(row)) {
        window_.showstocklabel(stockcaption(row.code));
        platform::notifier().yieldToEvents();
        stockdaystart(row, true);
    }
    replayhigh = std::max(replayhigh, row.price);
    replaylow = std::min(replaylow, row.price);
    daybarwrite(row);
    window_.chartredraw();
    return true;
}

// tickreplay released its guard for the per-tick mode, so the controls come back here instead.
void tickreplayer::closereplay()
{
    if (schedule_.reshowinterval == 0) {
        window_.settimerinterval(1000);
    }
    schedule_.replaybytimer = false;
    replayticktable.clear();
    replayposition = 0;
    window_.showstocklabelvisible(false);
    restorecontrols();
}

}  // namespace qarn::realtime
