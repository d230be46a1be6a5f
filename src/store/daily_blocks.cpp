/*
 * Reads and builds the fixed-length records of the daily block files and gathers their date slots
 * into one table of trading days. A record is 100 slots of 20 bytes, and the slot functions turn
 * one slot into a struct or back. readdailyblock joins the dates of record 1 with one stock's
 * record, and dailydatesload calls it for the dates alone, block after block. Which blocks exist
 * and how full the last one is comes from masterheader, which must be loaded before.
 */
#include "store/daily_blocks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <span>

#include "settings/settings.h"
#include "store/record_file_cache.h"
#include "store/system_tables.h"

namespace qarn::store {

std::string numberedfilename(const std::string& folder, const std::string& stem, int number,
                             const std::string& extension)
{
    char digits[16];
    // Three digits are the least, not the most: 7 gives "007" and 1234 gives "1234".
    std::snprintf(digits, sizeof digits, "%03d", number);
    return folder + stem + digits + extension;
}

std::string dailyblockpath(int number)
{
    return numberedfilename(settings::pricefolder, "qarn", number, ".dat");
}

namespace {

// The 20 bytes of a slot of record 1 or of a stock's record.
using slotbytes = std::span<const std::uint8_t, 20>;

// Slot t (0-based) of a whole record.
slotbytes slotof(std::span<const std::uint8_t, dailyblockrecordlength> record, int t)
{
    return record.subspan(static_cast<std::size_t>(t) * 20).first<20>();
}

template <typename Value>
Value littleat(slotbytes bytes, std::size_t offset)
{
    // Copied out byte by byte because a value inside the record need not be aligned for its type.
    std::array<std::uint8_t, sizeof(Value)> copy;
    std::memcpy(copy.data(), bytes.data() + offset, sizeof(Value));
    return std::bit_cast<Value>(copy);
}

}  // namespace

dailydateslot dailydateslotfrom(slotbytes bytes)
{
    const auto date = littleat<double>(bytes, 0);
    // A bad date discards the whole slot, its slot number and orders included.
    if (!platform::isDateValue(date)) {
        return {};
    }
    return {date, littleat<float>(bytes, 8), littleat<float>(bytes, 12), littleat<float>(bytes, 16)};
}

dailydateslot decodeDailyDateSlot(const FieldReader& in, std::size_t offset)
{
    return {in.real(offset), in.single(offset + 8), in.single(offset + 12), in.single(offset + 16)};
}

void encodeDailyDateSlot(FieldWriter& out, std::size_t offset, const dailydateslot& slot)
{
    out.real(offset, slot.date);
    out.single(offset + 8, slot.slot);
    out.single(offset + 12, slot.sellorders);
    out.single(offset + 16, slot.buyorders);
}

dailyslot decodeDailySlot(const FieldReader& in, std::size_t offset)
{
    return {in.single(offset), in.single(offset + 4), in.single(offset + 8),
            in.single(offset + 12), in.single(offset + 16)};
}

void encodeDailySlot(FieldWriter& out, std::size_t offset, const dailyslot& slot)
{
    out.single(offset, slot.open);
    out.single(offset + 4, slot.high);
    out.single(offset + 8, slot.low);
    out.single(offset + 12, slot.close);
    out.single(offset + 16, slot.volume);
}

dailyblock readdailyblock(int number, int dataslot)
{
    const RecordFile& file = cachedrecordfile(dailyblockpath(number), dailyblockrecordlength);
    dailyblock block;
    std::array<std::uint8_t, dailyblockrecordlength> record;
    file.readWhole(1, record);  // a short or empty file reads as unstamped slots
    // The dates are taken out first, as the stock's record is read into the same buffer below.
    for (int t = 0; t < daysperblock; ++t) {
        block.dates[t] = dailydateslotfrom(slotof(record, t));
    }
    // A dataslot of 0 asks for the dates only; the days then keep their defaults, with volume -1.
    if (dataslot >= 1 && file.readWhole(dataslot, record)) {
        for (int t = 0; t < daysperblock; ++t) {
            block.days[t] = dailyslotfrom(slotof(record, t));
        }
    }
    return block;
}

Bytes emptydailyblockfile(int records)
{
    // Record 1 stays zero (unstamped dates); every stock record is the one empty record.
    std::array<std::uint8_t, dailyblockrecordlength> empty{};
    FieldWriter out(empty);
    for (int t = 0; t < daysperblock; ++t) {
        encodeDailySlot(out, static_cast<std::size_t>(t) * 20, dailyslot{});
    }
    Bytes bytes(static_cast<std::size_t>(std::max(records, 0)) * dailyblockrecordlength, 0);
    // Record k starts at byte (k - 1) * 2000, so record 2 is at 2000. Stock records cannot be left
    // zero, because an empty day has volume -1.
    for (int k = 2; k <= records; ++k) {
        std::copy(empty.begin(), empty.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(k - 1) * dailyblockrecordlength);
    }
    return bytes;
}

void dailydatesload(int force)
{
    // A day added to the last block leaves the first block number unchanged, so this function
    // takes it in only when force is not 0.
    if (force == 0 && tradingdatesfirstblock == masterheader.firstblockfile) {
        return;
    }
    tradingdatesfirstblock = masterheader.firstblockfile;
    // Every block before the last counts as full: blocks 3 to 5 with 40 days in the last give 2 *
    // 100 + 40 = 240.
    int count = (masterheader.lastblockfile - masterheader.firstblockfile) * daysperblock +
                masterheader.daysinlastblock;
    tradingdatetable.reset(static_cast<std::size_t>(std::max(count, 0)));
    for (int f = masterheader.firstblockfile; f <= masterheader.lastblockfile; ++f) {
        int base = (f - masterheader.firstblockfile) * daysperblock;
        dailyblock block = readdailyblock(f, 0);
        // The table counts from 1 and the slot array from 0. The second bound ends the last block
        // at its used slots: in the example above block 5 has base 200 and stops after t = 40.
        for (int t = 1; t <= daysperblock && base + t <= count; ++t) {
            const dailydateslot& slot = block.dates[t - 1];
            tradingdatetable[base + t] = {slot.date, slot.sellorders, slot.buyorders};
        }
    }
}

}  // namespace qarn::store
