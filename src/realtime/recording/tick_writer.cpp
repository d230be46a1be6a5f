#include "realtime/recording/tick_writer.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/recording_files.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/today_bar.h"
#include "settings/settings.h"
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

void quotetickline(const quoterow& row, const minutetick& tick)
{
    tickfileappend(tickfilepath("kehaitick", row.rowcode), row.rowcode, row.rowname, quoteticktitles(),
                   datetime(platform::now()) + "," + quotefields(tick));
}

/// The current clock as "hh:nn" lies in [from, to).
bool clockwithin(const char* from, const char* to)
{
    const std::string hhnn = platform::formatTime(platform::now()).substr(0, 5);
    return hhnn >= from && hhnn < to;
}

/// The tick line of a traded update: a stock writes only when its volume moved, except in
/// its first minute with trades; the terminal rows at most once a clock second.
tickfileline tickline(const quoterow& row, const minutetick& tick, const liveminutestored& stored)
{
    const platform::DateTime t = platform::now();
    std::string line = datetime(t) + "," + ticknumber(tick.price, 4) + "," +
                       ticknumber(platform::moneyToDouble(stored.tickquantity), 4) + "," + quotefields(tick);
    const bool moved = stored.tickquantity >= 0 && (stored.tickquantity != 0 || stored.earliervolume == 0);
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

/// The traded update with today's bar, if any; false when nothing was stored, the bar
/// neither.
bool tradedupdate(const quoterow& row, std::int32_t code, int dataslot, const minutetick& tick,
                  const std::optional<todaybarentry>& todaybar)
{
    feedalive(code);
    if (tick.price == 0) {
        return false;
    }
    const liveminutestored stored = liveminuteupdate(
        code, dataslot, tick,
        [&row, &tick](const liveminutestored& minute) -> std::optional<tickfileline> {
            if (minute.minutevolume == -1 || !tickoutput()) {
                return std::nullopt;
            }
            return tickline(row, tick, minute);
        },
        todaybar);
    if (!stored.stored) {
        return false;
    }
    const bool beforeopening =
        (clockwithin("12:29", "12:30") && !isnightcode(code)) || clockwithin("16:29", "16:30");
    if (tickoutput() && beforeopening) {
        quotetickline(row, tick);
    }
    return true;
}

/// The quotes before the first trade with today's bar, if any; false when nothing was
/// stored, the bar neither.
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
    preopenquotestore(dataslot, quotes, todaybar);
    const bool lastminute = isindexfutures(code) ? clockwithin("08:44", "08:45") : clockwithin("08:59", "09:00");
    if (lastminute && tickoutput()) {
        quotetickline(row, quotes);
    }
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
