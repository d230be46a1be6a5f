/*
 * Connects the minute series to the bar engine: each public call takes a view of a series' packed
 * bars and hands it over with the record that belongs to that series. The value call turns a bar
 * offset into a window and runs it, while the search and the break walk pass their bar range on
 * unchanged. State stays in the record between calls, so a break walk starts from the points
 * already held there.
 */
#include "formula/mpoint_minute.h"

#include <algorithm>

namespace qarn::formula {

namespace {

/// The packed bars of a series, up to its packed count.
MpointBars<store::minutebar> packedbars(store::MinuteSeries series)
{
    const store::MinuteSeriesRefs refs = store::minuteseriesrefs(series);
    const auto held = static_cast<std::int32_t>(refs.packed.size());
    // The count is held between 0 and the rows present, so the engine never gets a view that
    // claims a bar without a row.
    return {refs.packed.rows().data(), std::clamp(refs.count, 0, held)};
}

}  // namespace

float mpointvalueminute(store::MinuteSeries series, std::int32_t period, std::int16_t orientation,
                        std::int16_t mode, std::int32_t offset, std::int16_t defaultvalue,
                        const store::barindexmodes& modes, MpointRecords& records)
{
    mpointrecord& record = records.of(series);
    const bool base = series == store::MinuteSeries::base;
    // Cleared ahead of the early returns, so a call that finds no bar does not leave the previous
    // run's breaks readable.
    mpointclearresult(record);
    if (base) {
        records.mpointbreaklist.clear();
    }
    const MpointBars<store::minutebar> bars = packedbars(series);
    const std::int32_t last = store::barindexlookup(series, offset, modes);
    // A real-time lookup with a positive offset can point past the newest bar: no bar.
    if (last <= 0 || last > bars.count) {
        return defaultvalue;
    }
    // With period 25 and last 10 the window is bars 1 to 10; with last 100 it is bars 76 to 100.
    const std::int32_t length = std::min(period, last);
    if (length <= 0) {
        return defaultvalue;
    }
    mpointrun(bars, last - length + 1, last, orientation, mode, record, records.breaktimes,
              base ? &records.mpointbreaklist : nullptr);
    return record.breakatoffset == 1 ? 1.0f : static_cast<float>(defaultvalue);
}

void mpointsearchminute(store::MinuteSeries series, std::int32_t first, std::int32_t last,
                        std::int16_t direction, std::int16_t mode, MpointRecords& records)
{
    mpointsearch(packedbars(series), first, last, direction, mode, records.of(series));
}

MpointOutcome mpointbreakminute(store::MinuteSeries series, std::int32_t first,
                                std::int32_t last, std::int16_t direction, std::int16_t mode,
                                MpointRecords& records)
{
    return mpointbreak(packedbars(series), first, last, direction, mode, records.of(series));
}

}  // namespace qarn::formula
