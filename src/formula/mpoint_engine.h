#pragma once
// The M-point engine: finding a three-point swing (a double bottom or top) in a series of
// bars and following it to its break. Upward (direction 0), M1 is the lowest low, M2 the
// high that follows it, M3 the first bar after M2 that falls back below M2's bar without
// undercutting M1; the pattern breaks when a later bar's high rises above M2's high and
// fails when a bar's low goes under M1's. Downward (any other direction) is the mirror.
//
// Mode 0 demands that M2 lie strictly beyond M1's bar, mode 2 lets equal prices count;
// with any other mode no bar becomes M2, so no pattern ever completes.
//
// Kept prices are compared with a bar's prices after rounding to a 32-bit float; the
// tests of M2 against its empty values are made in double precision.
//
// The engine reads the daily bars and the packed minute bars through one view; a range
// outside the view is refused with std::out_of_range before any bar is read.

#include "formula/mpoint_records.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

#include <cstdint>
#include <vector>

namespace qarn::formula {

/// Bars 1 .. count of a series, oldest first. Row is store::dailybar or store::minutebar.
template <typename Row>
struct MpointBars {
    const Row* rows = nullptr;
    std::int32_t count = 0;
};

/// How a break walk ended.
enum class MpointOutcome : std::int16_t {
    none = 0,      // neither break nor failure in the range
    breakout = 1,  // a bar went beyond M2
    failure = 2,   // a bar went beyond M1
    newer = 3,     // a new pattern completed first; the state holds it
};

/// Finds the first pattern that completes in bars first .. last. The state is emptied
/// first; legbars becomes the bars from first through M3, or 0 when none completes (the
/// state then holds the points found so far).
template <typename Row>
void mpointsearch(const MpointBars<Row>& bars, std::int32_t first, std::int32_t last,
                  std::int16_t direction, std::int16_t mode, mpointstate& state);

/// Follows the pattern of the state (as a search left it) through bars first .. last to
/// its break or failure, handing over to a newer pattern when one completes first. legbars
/// becomes the bars from first through the deciding bar (0 with no outcome).
template <typename Row>
MpointOutcome mpointbreak(const MpointBars<Row>& bars, std::int32_t first, std::int32_t last,
                          std::int16_t direction, std::int16_t mode, mpointstate& state);

/// Walks bars first .. end in the requested direction and then in the opposite one, and
/// fills the record's results (cleared by the caller): the breaks of the requested
/// direction, the latest of them, the streak after the last opposite break and whether
/// the latest break lies on bar end. The state keeps the requested direction's points.
/// breaktimes is the working list; breaklist, when given, gets every requested break.
/// Returns the number of opposite breaks.
template <typename Row>
std::int32_t mpointrun(const MpointBars<Row>& bars, std::int32_t first, std::int32_t end,
                       std::int16_t direction, std::int16_t mode, mpointrecord& record,
                       std::vector<double>& breaktimes,
                       std::vector<mpointbreakentry>* breaklist);

/// Clears the results of a record before a run; the points stay.
void mpointclearresult(mpointrecord& record);

extern template void mpointsearch(const MpointBars<store::dailybar>&, std::int32_t, std::int32_t,
                                  std::int16_t, std::int16_t, mpointstate&);
extern template void mpointsearch(const MpointBars<store::minutebar>&, std::int32_t,
                                  std::int32_t, std::int16_t, std::int16_t, mpointstate&);
extern template MpointOutcome mpointbreak(const MpointBars<store::dailybar>&, std::int32_t,
                                          std::int32_t, std::int16_t, std::int16_t, mpointstate&);
extern template MpointOutcome mpointbreak(const MpointBars<store::minutebar>&, std::int32_t,
                                          std::int32_t, std::int16_t, std::int16_t, mpointstate&);
extern template std::int32_t mpointrun(const MpointBars<store::dailybar>&, std::int32_t,
                                       std::int32_t, std::int16_t, std::int16_t, mpointrecord&,
                                       std::vector<double>&, std::vector<mpointbreakentry>*);
extern template std::int32_t mpointrun(const MpointBars<store::minutebar>&, std::int32_t,
                                       std::int32_t, std::int16_t, std::int16_t, mpointrecord&,
                                       std::vector<double>&, std::vector<mpointbreakentry>*);

}  // namespace qarn::formula
