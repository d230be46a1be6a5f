/*
 * Counts the current session as a new day in the newest daily block and reads a stock's last
 * finished day back. The two sides meet in the shared flag tradingdayappended: once the append has
 * set it, the price read steps back one day, because the newest slot is then today's. The append
 * moves the day counters of masterheader first, then stamps the date into the block file, then
 * reloads both stocks. Stamp and loads find the newest day through those counters, so this order
 * must stay.
 */
#include "store/day_append.h"

#include <stdexcept>
#include <string>

#include "common/session_time.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::store {

namespace {

// Makes day 1 of the next block file the newest day. A file already there is kept as it is: the
// header moves in memory only, so an earlier run may have created it.
void startnextblockfile()
{
    std::string path = dailyblockpath(masterheader.lastblockfile + 1);
    if (!fileExists(path)) {
        replaceFile(path, emptydailyblockfile(std::max(stockcount, 1)));
    }
    masterheader.daysinlastblock = 1;
    ++masterheader.lastblockfile;
}

// Record 1 holds 20 bytes for a day, the date at 0 and the day's number at 8, so day 3 goes to
// offsets 40 and 48. The record is read, changed and written back whole, which keeps the other
// days' dates.
void stampnewestday()
{
    RecordFile file(dailyblockpath(masterheader.lastblockfile), dailyblockrecordlength, FileAccess::write);
    Bytes record = file.read(1);
    std::size_t offset = static_cast<std::size_t>(masterheader.daysinlastblock - 1) * 20;
    FieldWriter out(record);
    out.real(offset, common::sessiondatebefore0600(platform::now()));
    out.single(offset + 8, static_cast<float>(masterheader.daysinlastblock));
    file.write(1, record);
}

int dataslotofrow(int row) { return stockmaster.contains(row) ? stockmaster[row].dataslot : 0; }

/// Whether the newest minute-bar day file is dated the session date.
bool minutedaylive(platform::DateTime session)
{
    const std::vector<platform::DateTime> slots =
        readminutestock(minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"), 0, true).datetimes;
    return !slots.empty() && platform::dateOnly(slots.front()) == session;
}

}  // namespace

platform::DateTime neweststoreddate()
{
    dailyblock block = readdailyblock(masterheader.lastblockfile, 0);
    int used = masterheader.daysinlastblock;
    // The range test keeps used - 1 inside the block's array.
    return used >= 1 && used <= daysperblock ? block.dates[used - 1].date : 0;
}

void tradingdayappend()
{
    todayalreadystored = 0;
    // Once per session date: a window kept open into the next trading day counts that day
    // at its next start.
    const platform::DateTime session = common::sessiondatebefore0600(platform::now());
    // Set ahead of the early returns, so that a repeated call still refreshes it.
    tradingdaylive = minutedaylive(session);
    if (tradingdayappended == -1 && tradingdayappendeddate == session) {
        return;
    }
    // The newest stored day decides, not the chart stock's bars, which may have been
    // loaded as of an earlier date.
    if (neweststoreddate() == session) {
        todayalreadystored = -1;
        return;
    }
    tradingdayappended = -1;
    tradingdayappendeddate = session;
    if (masterheader.daysinlastblock < daysperblock) {
        ++masterheader.daysinlastblock;
    } else {
        startnextblockfile();
    }
    stampnewestday();
    dailypriceload(dataslotofrow(currentstockindex), platform::today());
    dailypriceloadsecond(dataslotofrow(secondstockindex), platform::today());
}

void lastdayprice(int dataslot, float& open, float& high, float& low, float& close, float& volume)
{
    int file = masterheader.lastblockfile;
    int slot = masterheader.daysinlastblock;
    // Today's day, once counted, is passed over: day 57 becomes day 56, and day 1 becomes the last
    // day of the file before.
    if (tradingdayappended == -1) {
        if (slot == 1) {
            --file;
            slot = daysperblock;
        } else {
            --slot;
        }
    }
    if (slot < 1 || slot > daysperblock) {
        throw std::out_of_range("the master names day " + std::to_string(slot) + " of a block of " +
                                std::to_string(daysperblock) + " days");
    }
    dailyblock block = readdailyblock(file, dataslot);
    const dailyslot& day = block.days[static_cast<std::size_t>(slot - 1)];
    open = day.open;
    high = day.high;
    low = day.low;
    close = day.close;
    volume = day.volume;
}

}  // namespace qarn::store
