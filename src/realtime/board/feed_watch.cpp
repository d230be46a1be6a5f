/*
 * Compares the times at which each board row last changed with the clock and relinks rows that
 * have gone quiet. The work is split in two: feedwatch relinks quiet index, currency and futures
 * rows at once and counts suspicious passes of the others, while closeonlyrelink later works off
 * rows whose count reached the limit. The shared closeonlyrelinkpending and the rows'
 * closeonlycount join the two. Both hold watchdogrelink while they work and switch the board's
 * timer on before releasing it.
 */
#include "realtime/board/feed_watch.h"

#include <string>

#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/orders/order_program.h"

namespace qarn::realtime {

namespace {

constexpr int indexquietseconds = 5 * 60;
constexpr int currencyquietseconds = 5 * 60;
constexpr int futuresquietseconds = 2 * 60;
// The test for more than 9 in closeonlyrelink is the same limit, so the two have to change
// together.
constexpr int closeonlylimit = 10;

/// Whole seconds from the time to now: the real elapsed time, over midnight and days.
long long secondssince(platform::DateTime time, platform::DateTime now)
{
    // Times are counted in days, hence 86400. Rounding matters because a gap of 300 seconds may
    // come out as 299.9999, which truncation would make 299 and so miss the five-minute limit.
    return static_cast<long long>(platform::roundHalfAway((now - time) * 86400.0));
}

/// Seconds of the clock reading with hours 0 to 8 counted as 24 to 32.
int nightseconds(platform::DateTime time)
{
    // Keeps times in order over midnight: 23:59:58 is 86398 and 00:00:03 is 86403, five seconds
    // later instead of almost a day earlier.
    const platform::TimeOfDay t = platform::timeOfDay(time);
    return ((t.hour <= 8 ? t.hour + 24 : t.hour) * 60 + t.minute) * 60 + t.second;
}

/// The watchdog's own windows: the index sessions, the futures day and evening sessions.
bool indexsession(const std::string& clock)
{
    // Comparing as text works because hours, minutes and seconds have fixed widths; both ends of
    // each session are included.
    return (clock >= "09:00:00" && clock <= "11:30:00") || (clock >= "12:30:00" && clock <= "15:00:00");
}

bool futuressession(const std::string& clock)
{
    return (clock >= "09:00:00" && clock <= "15:10:00") || common::hourplus24upto2(clock) >= "16:30:00";
}

void relink(int row, const std::string& reason)
{
    // The trace is written before the link is touched. Board rows count from 1 and links from 0,
    // and the old link is dropped before the new one is made.
    rssretrytrace(reason);
    rsslinkdisconnect(static_cast<std::int16_t>(row - 1));
    rsslinkconnect(static_cast<std::int16_t>(row - 1));
}

/// Counts a pass in which the row's last price changed 5 seconds or more after its volume,
/// except in the evening and night, when only the last price moves.
void closeonlytest(int row, platform::DateTime now)
{
    quoterow& r = quoterows[row];
    const std::string clock = common::hourplus24upto8(platform::formatTime(now).substr(0, 5));
    // With the volume at 10:00:00, a price at 10:00:04 is in step (36005 > 36004), but one at
    // 10:00:05 is not (36005 > 36005 fails). The clock part exempts 15:10 up to 08:59, written as
    // 32:59.
    const bool instep =
        nightseconds(r.volumechangetime) + 5 > nightseconds(r.lastpricetime) || (clock >= "15:10" && clock <= "32:59");
    if (instep) {
        // One pass in step starts the count again, so only passes in a row reach the limit.
        r.closeonlycount = 0;
        return;
    }
    ++r.closeonlycount;
    if (r.closeonlycount >= closeonlylimit) {
        closeonlyrelinkpending = true;
    }
    if (retrytraceswitch) {
        rowtrace(row);
    }
}

void futuresrelinked()
{
    ++futuresrelinkcount;
    // The eleventh futures relink probes the order program and notifies it if it is ready; the
    // count then restarts from 0 in either case.
    if (futuresrelinkcount > 10) {
        orderprogramprobe();
        if (orderprogramready == -1) {
            orderprogramnotice();
        }
        futuresrelinkcount = 0;
    }
}

void watchrow(int row)
{
    const platform::DateTime now = platform::now();
    const std::string clock = platform::formatTime(now);
    quoterow& r = quoterows[row];
    const std::string symbol = r.rowsymbol;
    const rowkind kind = quoterowkind(symbol);
    const long long quiet = secondssince(r.lastupdatetime, now);
    if (kind == rowkind::index) {
        if (indexsession(clock) && quiet >= indexquietseconds) {
            relink(row, "日経２２５,TOPIX,JASDAQ指数の場合、５分間終値が更新されなかった。（" + symbol + "）");
            // The new time gives the row a full quiet period to recover; otherwise the next pass
            // would relink it again.
            quoterows[row].lastupdatetime = platform::now();
        }
        return;
    }
    if (kind == rowkind::spreadsheetcurrency || kind == rowkind::terminal) {
        // Currency rows have no session window here: five quiet minutes are enough at any hour.
        if (quiet >= currencyquietseconds) {
            relink(row, "為替の場合、、５分間終値が更新されなかった。（" + symbol + "）");
            quoterows[row].lastupdatetime = platform::now();
        }
        return;
    }
    // Futures rows take this test as well as the quiet test below; index and currency rows have
    // returned by now.
    closeonlytest(row, now);
    if (kind == rowkind::nikkeifutures && futuressession(clock) && quiet >= futuresquietseconds) {
        relink(row, "日経２２５先物と日経２２５ミニの場合、２分間終値が更新されなかった。（" + symbol + "）");
        quoterows[row].lastupdatetime = platform::now();
        futuresrelinked();
    }
}

}  // namespace

void feedwatch()
{
    {
        const platform::Hourglass hourglass;
        watchdogrelink = true;
        // The closing flag is read before each row, so a window that starts closing ends the pass
        // early.
        for (int row = 1; row <= quoterowcount && !feedclosing; ++row) {
            watchrow(row);
        }
    }
    quoteboard.settimer(true);
    watchdogrelink = false;
}

void closeonlyrelink()
{
    {
        const platform::Hourglass hourglass;
        watchdogrelink = true;
        int found = 0;
        for (int row = 1; row <= quoterowcount && found == 0; ++row) {
            if (quoterows[row].closeonlycount > 9) {
                found = row;
            }
        }
        if (found == 0) {
            // Cleared only by a call that finds no row, so two queued rows take three calls: two
            // relinks and one that ends the queue.
            closeonlyrelinkpending = false;
        } else {
            quoterow& r = quoterows[found];
            relink(found, "日経２２５,TOPIX,JASDAQ指数、為替以外で終値のみ変更されていて、出来高が変更されていない場合の再接続指示。（" +
                              r.rowsymbol + "）");
            const platform::DateTime now = platform::now();
            quoterows[found].closeonlycount = 0;
            // Equal times put the row in step again, so the next pass does not count it unless its
            // price moves without volume.
            quoterows[found].volumechangetime = quoterows[found].lastpricetime = now;
        }
    }
    quoteboard.settimer(true);
    watchdogrelink = false;
}

}  // namespace qarn::realtime
