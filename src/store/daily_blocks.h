#pragma once
// The daily block files qarnNNN.dat of the price folder: 100 trading days of every stock
// per file, record 1 the dates, record k the stock whose data slot is k.

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <cstdint>
#include <span>
#include <string>

#include "platform/dates.h"
#include "store/fields.h"
#include "store/price_tables.h"

namespace qarn::store {

constexpr std::size_t dailyblockrecordlength = 2000;
constexpr int daysperblock = 100;

/// One day of record 1: its date (0 = not stamped), slot number and the foreign brokers'
/// sell and buy orders.
struct dailydateslot {
    platform::DateTime date = 0;
    float slot = 0;
    float sellorders = 0;
    float buyorders = 0;
};

/// One stock's day: an empty day is 0, 0, 0, 0, -1.
struct dailyslot {
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    float volume = -1;
};

/// folder + "qarn" + the number with at least three digits + extension.
std::string numberedfilename(const std::string& folder, const std::string& stem, int number,
                             const std::string& extension);
/// pricefolder + "qarnNNN.dat".
std::string dailyblockpath(int number);

dailydateslot decodeDailyDateSlot(const FieldReader& in, std::size_t offset);
void encodeDailyDateSlot(FieldWriter& out, std::size_t offset, const dailydateslot& slot);
dailyslot decodeDailySlot(const FieldReader& in, std::size_t offset);
/// The 20 bytes of a slot of record 1: a date outside the date range (a damaged file)
/// reads as unstamped.
dailydateslot dailydateslotfrom(std::span<const std::uint8_t, 20> bytes);
/// The 20 bytes of a stock's slot, copied as a whole (five little-endian singles).
inline dailyslot dailyslotfrom(std::span<const std::uint8_t, 20> bytes)
{
    static_assert(sizeof(dailyslot) == 20 && std::is_trivially_copyable_v<dailyslot>);
    static_assert(std::endian::native == std::endian::little, "slots are copied as stored");
    dailyslot slot;
    std::memcpy(&slot, bytes.data(), sizeof slot);
    return slot;
}
void encodeDailySlot(FieldWriter& out, std::size_t offset, const dailyslot& slot);

/// One block file's date slots and one stock's days, read by the rules every reader keeps:
/// a missing file is created empty; a stock record the file does not wholly hold reads as
/// 100 empty days.
struct dailyblock {
    std::array<dailydateslot, daysperblock> dates{};
    std::array<dailyslot, daysperblock> days{};
};
dailyblock readdailyblock(int number, int dataslot);

/// A new block file of stockcount records: unstamped date slots and empty days.
Bytes emptydailyblockfile(int records);

/// Builds tradingdatetable from the date slots of every block file; with force 0 only when
/// the first block number changed since the last build.
void dailydatesload(int force);

}  // namespace qarn::store
