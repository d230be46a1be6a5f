#pragma once
// Packing a minute series into the bars that count, and turning a bar offset into a packed
// bar. A build walks the shown days' time slots from the newest back, keeps the traded
// slots (and a session's opening slot while it holds only its pre-opening quote), and maps
// every slot to the latest packed bar at or before it. A lookup reads that map, or counts
// packed bars back from the newest in the real-time modes.

#include <cstdint>
#include <optional>

#include "store/minute_files.h"
#include "store/minute_tables.h"

namespace qarn::store {

/// The shifts and modes of one lookup, kept by the caller's evaluation.
struct barindexmodes {
    /// The formula word's own offset argument, in packed bars.
    std::int16_t argshift = 0;
    /// Bars an inner call looks back from its caller's bar.
    std::int16_t loopshift = 0;
    /// Count packed bars back from the newest (real-time screening passes).
    bool realtime = false;
    /// With realtime: the replay of a day (no lower limit; series 2 aligns by time).
    bool replay = false;
};

/// Packs the series from its time slots, replaces its packed bars, map and count, sets
/// its view values, and returns the packed count. The time of day for the session-opening
/// rules comes from the platform clock. The slots below `firstslot` are left out (map
/// 0), as a pass that filled only the newest bars needs: the packed bars are then the
/// newest of those a whole build packs. `emptyafter`: the packed bars after that position
/// are known to be empty (as a build of the series left them), so they are not emptied
/// again while the table keeps its length.
std::int32_t barindexbuild(MinuteSeries series, std::int32_t firstslot = 1,
                           std::optional<std::int32_t> emptyafter = std::nullopt);
/// barindexbuild after a change of the series' slots from `changedfrom` on alone, the
/// slots below it, the packed bars and the map as the series' last build left them: the
/// walk stops at that slot where the last build walked the same slots and its packing of
/// the slots below does not hang on the clock, and the packed table is emptied only as
/// far as that build filled it.
std::int32_t barindexrebuild(MinuteSeries series, std::int32_t firstslot, std::int32_t changedfrom);
/// barindexbuild of a series whose slots are those of series `from` as its last build
/// packed them (same bars per day): its packed bars, map and count are copied where that
/// build walked the same slots and kept none of them by the clock; else it is built, with
/// `changedfrom` as barindexrebuild takes it.
std::int32_t barindexcopy(MinuteSeries series, MinuteSeries from, std::int32_t firstslot,
                          std::optional<std::int32_t> changedfrom);
/// The count a build from `firstslot` would pack, the series left as it is.
std::int32_t barindexkeptcount(MinuteSeries series, std::int32_t firstslot);

/// The packed bar that the offset designates (0 = the end slot of the series, negative =
/// earlier slots); 0 or less means no bar. A slot outside the series throws
/// std::out_of_range.
std::int32_t barindexlookup(MinuteSeries series, std::int32_t offset, const barindexmodes& modes);

/// The packed bar that the lookup gives outside the real-time modes, from the slot map's
/// entry at the offset less the shifts' bars (argshift - loopshift) and the packed count:
/// for a caller that holds the series' map.
std::int32_t barindexshifted(std::int32_t mapped, std::int32_t count, const barindexmodes& modes);

/// The lookups of the four series by their own names.
std::int32_t barindexminute(std::int32_t offset, const barindexmodes& modes);
std::int32_t barindexminutex(std::int32_t offset, const barindexmodes& modes);
std::int32_t barindexminutey(std::int32_t offset, const barindexmodes& modes);
std::int32_t barindexminute2(std::int32_t offset, const barindexmodes& modes);

/// Bars per day of the series (1440 / its minutes per bar); std::domain_error when the
/// setting does not divide the day.
std::int32_t minuteseriesbarsperday(MinuteSeries series);

}  // namespace qarn::store
