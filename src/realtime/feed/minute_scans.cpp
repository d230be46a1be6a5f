/*
 * Scans a day's minute record over a range of slots and reduces it to one price or volume. The
 * forward scans share eachminute, which limits the range to the record and skips minutes without
 * data. The backward search newestminute serves the last close and the fallback used when a price
 * range holds no data.
 */
#include "realtime/feed/minute_scans.h"

#include <algorithm>
#include <optional>

namespace qarn::realtime {
namespace {

// A volume of -1 marks a minute without data. A volume of 0 is data, so its prices count.
bool hasdata(const store::minuteslot& minute) { return minute.cells[store::datvolume] != -1; }

/// The minutes of first .. last that lie in the record, in order, with data.
template <typename Visit>
void eachminute(int first, int last, const store::minutedayrecord& record, Visit visit)
{
    // Slots count from 1 and the record from 0. Clamping both ends keeps any range inside the
    // record, and a first beyond last visits nothing.
    const int from = std::max(first, 1);
    const int to = std::min(last, static_cast<int>(record.size()));
    for (int slot = from; slot <= to; ++slot) {
        const store::minuteslot& minute = record[static_cast<std::size_t>(slot - 1)];
        if (hasdata(minute)) {
            visit(minute);
        }
    }
}

// Walks backward from `last`, itself included, so the first hit is the newest. A `last` below 1 or
// an empty record finds nothing.
std::optional<store::minuteslot> newestminute(int last, const store::minutedayrecord& record)
{
    for (int slot = std::min(last, static_cast<int>(record.size())); slot >= 1; --slot) {
        const store::minuteslot& minute = record[static_cast<std::size_t>(slot - 1)];
        if (hasdata(minute)) {
            return minute;
        }
    }
    return std::nullopt;
}

// Looks back from the start of the range, not its end, because the range is already known to be
// empty. For slots 100 to 110 with the nearest data at 97, the cell of slot 97 is returned.
float fallbackcell(bool fallback, int first, const store::minutedayrecord& record, store::DatCell cell)
{
    if (!fallback || first < 1) {
        return 0;
    }
    const std::optional<store::minuteslot> minute = newestminute(first, record);
    return minute ? minute->cells[cell] : 0.0f;
}

}  // namespace

float minutefirstopen(int first, int last, const store::minutedayrecord& record, bool fallback)
{
    std::optional<float> open;
    eachminute(first, last, record, [&](const store::minuteslot& minute) {
        if (!open) {
            open = minute.cells[store::datopen];
        }
    });
    return open ? *open : fallbackcell(fallback, first, record, store::datopen);
}

float minutehighest(int first, int last, const store::minutedayrecord& record, bool fallback)
{
    // The flag is needed because a high of 0 could also come from real minutes; only a range
    // without data may fall back.
    bool found = false;
    float high = 0;
    eachminute(first, last, record, [&](const store::minuteslot& minute) {
        found = true;
        high = std::max(high, minute.cells[store::dathigh]);
    });
    return found ? high : fallbackcell(fallback, first, record, store::dathigh);
}

float minutelowest(int first, int last, const store::minutedayrecord& record, bool fallback)
{
    std::optional<float> low;
    eachminute(first, last, record, [&](const store::minuteslot& minute) {
        // The first minute is compared with itself to start the minimum. Starting from 0 would
        // leave 0 as the lowest of any positive prices.
        low = std::min(low.value_or(minute.cells[store::datlow]), minute.cells[store::datlow]);
    });
    return low ? *low : fallbackcell(fallback, first, record, store::datlow);
}

float lastminuteclose(int last, const store::minutedayrecord& record)
{
    const std::optional<store::minuteslot> minute = newestminute(last, record);
    return minute ? minute->cells[store::datclose] : 0.0f;
}

float minutevolumesum(int first, int last, const store::minutedayrecord& record)
{
    float sum = 0;
    // Minutes without data are skipped before the sum, otherwise each would take 1 off it.
    eachminute(first, last, record, [&](const store::minuteslot& minute) { sum += minute.cells[store::datvolume]; });
    return sum;
}

}  // namespace qarn::realtime
