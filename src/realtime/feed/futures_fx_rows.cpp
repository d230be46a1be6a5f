/*
 * Rebuilds day figures from minute files whose day does not match the futures trading day.
 * futuresfxrestore fills the registers from today's file in a first pass and widens them with the
 * previous file's morning in a second, and the order matters because the second compares against
 * the first. The volume functions sum slot ranges, and those that read the previous file first
 * check its date against the master header through previoustradingdate.
 */
#include "realtime/feed/futures_fx_rows.h"

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "realtime/feed/minute_scans.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/minute_files.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

// Slots count minutes from 09:00 as slot 1, so a slot is the minutes since 09:00 plus one: 16:29
// is 449 minutes later, hence 450, and 08:45 of the next morning is 1425 minutes later, hence
// 1426.
constexpr int slotevening = 450;     // 16:29
constexpr int slotdayend = 449;      // 16:28
constexpr int slotnightend = 1261;   // 06:00
constexpr int slotmorning = 1426;    // 08:45
constexpr int lastslot = store::minuteslotsperday;

/// The morning minutes of the previous file count for today's trading day from this date.
bool morningmerged() { return platform::today() >= platform::dateSerial(2016, 7, 19); }

std::string daypath(int offset)
{
    return store::minutefilepath(settings::minutefolder, settings::minutefilecount + offset, ".dat");
}

store::minutefileread todayfile(int dataslot) { return store::readminutestock(daypath(0), dataslot, true); }
store::minutefileread previousfile(int dataslot) { return store::readminutestock(daypath(-1), dataslot, true); }

// The file before today's by number need not belong to the trading day before. Its first time
// stamp is compared by date only; a file without time stamps or an unknown trading date counts as
// no match.
bool isprevioustradingday(const store::minutefileread& file)
{
    const std::optional<platform::DateTime> date = previoustradingdate();
    return date && !file.datetimes.empty() && platform::dateOnly(file.datetimes.front()) == platform::dateOnly(*date);
}

// A file of another day gives 0, which callers cannot tell from a session without volume.
float previoussum(int dataslot, int first, int last)
{
    const store::minutefileread file = previousfile(dataslot);
    return isprevioustradingday(file) ? minutevolumesum(first, last, file.slots) : 0.0f;
}

void restorefromtoday(dayregister& range, std::int32_t code, const store::minutedayrecord& record)
{
    // A scan from slot 1 has no earlier minute to fall back on, so a file without data sets open,
    // high and low to 0.
    range.open = minutefirstopen(1, lastslot, record, true);
    range.high = minutehighest(1, lastslot, record, true);
    range.low = minutelowest(1, lastslot, record, true);
    if (isfuturescode(code)) {
        range.last = lastminuteclose(lastslot, record);
    }
}

/// The previous file's morning minutes come before anything in today's file.
void mergemorning(dayregister& range, const store::minutedayrecord& record)
{
    // Fallback is off here: with it, an empty morning would return a minute from before 06:15,
    // which belongs to the earlier trading day. 0 then means no data.
    const float open = minutefirstopen(slot3015, lastslot, record, false);
    const float high = minutehighest(slot3015, lastslot, record, false);
    const float low = minutelowest(slot3015, lastslot, record, false);
    if (open != 0) {
        range.open = open;
    }
    if (high != 0 && high > range.high) {
        range.high = high;
    }
    // A low of 0 means that today's file had none yet, so the morning's low is taken as it is;
    // otherwise 0 would beat every real price.
    if (low != 0 && (range.low == 0 || range.low > low)) {
        range.low = low;
    }
}

}  // namespace

void futuresfxrestore()
{
    for (int row = 1; row <= quoterowcount; ++row) {
        if (const std::optional<std::int32_t> code = trackedsymbolcode(quoterows[row].rowsymbol)) {
            restorefromtoday(trackedrange(*code), *code, todayfile(quoterows[row].rowslot).slots);
        }
    }
    if (!morningmerged()) {
        return;
    }
    for (int row = 1; row <= quoterowcount; ++row) {
        if (const std::optional<std::int32_t> code = trackedsymbolcode(quoterows[row].rowsymbol)) {
            mergemorning(trackedrange(*code), previousfile(quoterows[row].rowslot).slots);
        }
    }
}

std::optional<platform::DateTime> previoustradingdate()
{
    const store::stockmasterheader& header = store::masterheader;
    // When the newest block holds a single day, the day before is the last slot of the preceding
    // block. With lastblockfile 12 and one day in it, that is block 11, slot daysperblock; with 5
    // days it is block 12, slot 4. If the only day is in block 1, block becomes 0 and there is no
    // date.
    const bool firstdayofblock = header.daysinlastblock == 1;
    const int block = firstdayofblock ? header.lastblockfile - 1 : header.lastblockfile;
    const int day = firstdayofblock ? store::daysperblock : header.daysinlastblock - 1;
    if (block < 1 || day < 1 || day > store::daysperblock) {
        return std::nullopt;
    }
    const platform::DateTime date = store::readdailyblock(block, 0).dates[static_cast<std::size_t>(day - 1)].date;
    return date == 0 ? std::nullopt : std::optional<platform::DateTime>(date);
}

float preveveningvolume(int dataslot) { return previoussum(dataslot, slotevening, slotnightend); }

float prevdaylatevolume(int dataslot) { return previoussum(dataslot, slotmorning, lastslot); }

float todaydaysessionvolume(int dataslot)
{
    const float day = minutevolumesum(1, slotdayend, todayfile(dataslot).slots);
    return morningmerged() ? day + prevdaylatevolume(dataslot) : day;
}

}  // namespace qarn::realtime
