#include "realtime/recording/tick_writer.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "chart/chart_state.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/live_batch.h"
#include "realtime/recording/minute_fold.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/recording_files.h"
#include "realtime/recording/stock_minute_files.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/today_bar.h"
#include "realtime/recording/update_steps.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

/// The feed is alive, except for a rate while the rates come from the trading terminal.
void feedalive(std::int32_t code)
{
    if (!(settings::realtimesettings.FxDdeServerMT4 == 1 && isexchangerate(code))) {
        tickstate.lastfeedtime = platform::now();
    }
}

std::string quotefields(const minutetick& t)
{
    return ticknumber(t.askprice, 4) + "," + ticknumber(t.bidprice, 4) + "," + ticknumber(t.askquantity, 3) + "," +
           ticknumber(t.bidquantity, 3) + "," + ticknumber(t.asktotal, 3) + "," + ticknumber(t.bidtotal, 3);
}

std::string datetime(platform::DateTime t) { return platform::formatDate(t) + "," + platform::formatTime(t); }

/// The standing quotes' line of the quote-tick file.
tickfileline quotetickline(const quoterow& row, const minutetick& tick)
{
    return {tickfilepath("kehaitick", row.rowcode), row.rowcode, row.rowname, quoteticktitles(),
            datetime(platform::now()) + "," + quotefields(tick)};
}

/// The current clock as "hh:nn" lies in [from, to).
bool clockwithin(const char* from, const char* to)
{
    const std::string hhnn = platform::formatTime(platform::now()).substr(0, 5);
    return hhnn >= from && hhnn < to;
}

/// The tick line of a traded update: a stock writes only when its volume moved, except in
/// its first minute with trades; the terminal rows at most once a clock second.
tickfileline tickline(const quoterow& row, const minutetick& tick, const foldedminute& minute)
{
    const platform::DateTime t = platform::now();
    std::string line = datetime(t) + "," + ticknumber(tick.price, 4) + "," +
                       ticknumber(platform::moneyToDouble(minute.tickquantity), 4) + "," + quotefields(tick);
    const bool moved = minute.tickquantity >= 0 && (minute.tickquantity != 0 || minute.earliervolume == 0);
    if (!moved) {
        line.clear();
    } else if (const std::optional<terminalrow> terminal = terminalrowof(row.rowsymbol)) {
        platform::DateTime& last = tickstate.lastticktime[*terminal];
        if (platform::formatTime(t) == platform::formatTime(last)) {
            line.clear();
        } else {
            last = t;
        }
    }
    return {tickfilepath("tick", row.rowcode), row.rowcode, row.rowname, ticktitles(), line};
}

/// The values of a traded update; nothing when a text is no number.
std::optional<minutetick> tradedvalues(const tickupdate& u)
{
    return minutetickfromtexts({.slot = &u.slot, .open = &u.open, .high = &u.high, .low = &u.low, .price = &u.last,
                                .volume = &u.volume, .pricecount = &u.pricecount, .tickcount = &u.tickcount,
                                .askquantity = &u.askquantity, .asktotal = &u.asktotal, .bidquantity = &u.bidquantity,
                                .bidtotal = &u.bidtotal, .askprice = &u.askprice, .bidprice = &u.bidprice});
}

/// The quotes of an update before the first trade, into the 09:00 minute; nothing when one
/// is no number.
std::optional<minutetick> quotevalues(const tickupdate& u)
{
    std::optional<minutetick> quotes =
        minutetickfromtexts({.slot = &u.slot, .askquantity = &u.askquantity, .asktotal = &u.asktotal,
                             .bidquantity = &u.bidquantity, .bidtotal = &u.bidtotal, .askprice = &u.askprice,
                             .bidprice = &u.bidprice});
    if (quotes) {
        quotes->slot = 1;
    }
    return quotes;
}

bool ischartstock(std::int32_t code) { return code == store::currentstockcode; }

/// The early-morning minutes of a night code go into the previous day's file, and from
/// 05:00 to 08:00 only one tick an hour is kept. True when this tick is kept.
bool earlymorningkept(int slot, const stockminutefiles& files)
{
    if (slot == slot2900 || slot == slot3000 || slot == slot3100 || slot == slot3200) {
        tickstate.earlytickheld = false;
    }
    if (slot >= slot2900 && slot <= slot3200 &&
        (files.cells(datfile, slot)[store::datclose] != 0 || tickstate.earlytickheld)) {
        tickstate.earlytickheld = true;
        return false;
    }
    return true;
}

/// Clears the prices of the newest file's 09:00 minute once the index futures trade
/// before it (its volume stays).
void clearopeningprices(int dataslot)
{
    platform::RecordFile file(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"),
                              store::minuterecordlength, platform::FileAccess::write);
    file.lockExclusive();
    if (!file.holds(dataslot)) {
        return;
    }
    platform::Bytes record = file.read(dataslot);
    const slotcells opening = store::minuteslotcells(record, 1);
    if (opening[store::datclose] != 0) {
        store::minuteslotcellsput(record, 1, {0, 0, 0, 0, opening[store::datvolume]});
        file.writePart(dataslot, 0, std::span(record).first(store::minuteslotlength));
    }
}

/// The date of the newest minute file, from its first date slot.
platform::DateTime newestminutedate()
{
    platform::RecordFile file(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"),
                              store::minuterecordlength, platform::FileAccess::read);
    std::array<std::uint8_t, 8> first{};
    if (file.readFrom(1, first) < first.size()) {
        return 0;
    }
    return platform::dateOnly(platform::FieldReader(first).real(0));
}

/// The lines of the tick files one update writes, at most its tick line and its quote-tick
/// line.
class updatelines {
public:
    void add(tickfileline line) { lines_[count_++] = std::move(line); }
    std::span<const tickfileline> all() const { return std::span(lines_).first(count_); }

private:
    std::array<tickfileline, 2> lines_;
    std::size_t count_ = 0;
};

/// The traded update of a row of the stock `code`: the tick folded into its minute of the
/// newest minute file (of the day before for the early-morning minutes of the night codes)
/// and into its tick run, with the trade's tick line, in the last minute before an opening
/// the standing quotes' quote-tick line, and today's bar when given, all one update: a
/// kill or a failure leaves every file of it as before or, once the next start makes its
/// intent, as after. Batched while the quote link delivers (liveupdatesbatched); once its
/// batch failed, left out with it. False when nothing was stored, the bar neither: a
/// price of 0, or an early-morning tick the thinning drops. Sets the chart hints of
/// tickstate.
bool tradedupdate(const quoterow& row, std::int32_t code, int dataslot, const minutetick& tick,
                  const std::optional<todaybarentry>& todaybar)
{
    feedalive(code);
    if (tick.price == 0) {
        return false;
    }
    minutestorewriteback();
    checkplace(dataslot, tick.slot);
    int slot = tick.slot;
    const bool early = isnightcode(code) && slot >= slot2700 && slot <= slot3259 &&
                       platform::dateOnly(platform::now()) == newestminutedate();
    // The early-morning minutes go to the day before's files on their own.
    const bool batched = livebatchopen() && !early;
    if (batched && livebatchfailed()) {
        return true;  // left out with the rest of its batch, its bar too
    }
    if (!batched) {
        liveupdateswrite();
    }
    if (early && slot >= slot3245 && isindexfutures(code)) {
        clearopeningprices(dataslot);
    }
    std::unique_ptr<stockminutefiles> own;
    stockminutefiles& files =
        batched ? livebatchfiles(settings::minutefilecount, dataslot, slot)
                : *(own = std::make_unique<stockminutefiles>(
                        early ? settings::minutefilecount - 1 : settings::minutefilecount, dataslot, slot,
                        fileopening::kept));
    if (early && !earlymorningkept(slot, files)) {
        return false;
    }
    foldrules rules;
    rules.firstsumslot = early ? slot3200 : 1;
    rules.dayrangeopening = !isnightcode(code);
    rules.latevolume = isindexfutures(code) ? &prevdaylatevolumeheld(code) : nullptr;
    float& tickrun = store::realtimeworktable[dataslot].tickrun;
    const float runbefore = tickrun;
    float run = tickrun;
    foldedminute minute = foldtick(files, tick, rules, run);

    const bool chart = ischartstock(code);
    if (minute.newminute) {
        tickstate.tickpricechanged = true;
        if (chart) {
            tickstate.shownpricechanged = true;
            tickstate.reshowpending = true;
        }
    }
    if (tick.price != minute.previous) {
        tickstate.tickpricechanged = true;
    }
    if (chart && chart::chartstate.minutechart.chartshownprice != tick.price) {
        tickstate.shownpricechanged = true;
    }
    if (!iszerovolumecode(code)) {
        dropuntradedopening(files, slot);
    }
    liveafternoon(files, code, slot, minute);
    putminute(files, slot, minute);
    tickrun = run;

    updatelines lines;
    if (tickoutput() && minute.dat[store::datvolume] != -1) {
        lines.add(tickline(row, tick, minute));
    }
    const bool beforeopening =
        (clockwithin("12:29", "12:30") && !isnightcode(code)) || clockwithin("16:29", "16:30");
    if (tickoutput() && beforeopening) {
        lines.add(quotetickline(row, tick));
    }
    if (!batched) {
        writeback(files, dataslot, runbefore, lines.all(), todaybar);
    } else {
        livebatchadd(lines.all(), todaybar);
    }
    if (minute.tickquantity == 0 && minute.earliervolume != 0) {
        tickstate.tickpricechanged = false;
        if (chart) {
            tickstate.shownpricechanged = false;
        }
    }
    return true;
}

/// Before the first trade of the day, in the 8 o'clock hour: the quotes into the 09:00
/// minute of the newest file as a minute without trades (the best bid as its prices), with
/// the quote-tick line in the last minute before the opening and today's bar when given,
/// all one update. False outside the 8 o'clock hour, where nothing is stored, the bar
/// neither.
bool preopenupdate(const quoterow& row, std::int32_t code, int dataslot, const minutetick& quotes,
                   const std::optional<todaybarentry>& todaybar)
{
    if (platform::timeOfDay(platform::now()).hour != 8) {
        return false;
    }
    feedalive(code);
    if (code == store::currentstockcode) {
        tickstate.shownpricechanged = true;
    }
    pendingwriteback();
    checkplace(dataslot, 1);
    stockminutefiles files(settings::minutefilecount, dataslot, 1, fileopening::kept);
    openingquotesput(files, quotes, quotes.bidprice);
    updatelines lines;
    const bool lastminute = isindexfutures(code) ? clockwithin("08:44", "08:45") : clockwithin("08:59", "09:00");
    if (lastminute && tickoutput()) {
        lines.add(quotetickline(row, quotes));
    }
    writewhole(files, lines.all(), {}, todaybar);
    return true;
}

}  // namespace

void tickcsvwrite(int row, int dataslot, const tickupdate& update, bool withtodaybar)
{
    const quoterow& r = quoterows[row + 1];
    const std::optional<double> number = platform::parseNumber(r.rowcode);
    const std::int32_t code = number ? static_cast<std::int32_t>(*number) : 0;
    tickstate.tickpricechanged = false;
    if (code == store::currentstockcode) {
        tickstate.shownpricechanged = false;
    }
    const std::optional<todaybarentry> todaybar =
        withtodaybar ? todaybarof(dataslot, update.open, update.high, update.low, update.last, update.volume,
                                  update.bidprice)
                     : std::nullopt;
    try {
        bool stored = false;
        if (const std::optional<minutetick> tick = tradedvalues(update)) {
            stored = tradedupdate(r, code, dataslot, *tick, todaybar);
        } else if (const std::optional<minutetick> quotes = quotevalues(update)) {
            stored = preopenupdate(r, code, dataslot, *quotes, todaybar);
        }
        if (todaybar && !stored) {
            todaybarwrite(*todaybar);
        }
    } catch (const platform::FileError& error) {
        recordingfilesclose();
        notetickfailure(platform::usertext(error));
    } catch (const std::out_of_range& error) {
        notetickfailure(platform::usertext(error));
    }
}

}  // namespace qarn::realtime
