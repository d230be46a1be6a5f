#include "formula/minute/minute_bar_position.h"

#include "settings/settings.h"
#include "store/minute_tables.h"

namespace qarn::formula {

std::int32_t minutebarposition(platform::DateTime datetime)
{
    constexpr std::int32_t nowhere = -999;
    const std::int32_t perday = settings::barsperday;
    const std::int32_t rows = settings::minutefilecount * perday;
    const std::int32_t shown = settings::DaytimeFileViewcount * perday - 1;
    if (shown < 1 || settings::DaytimeFileViewcount > settings::minutefilecount ||
        !store::minutebars.contains(rows)) {
        return nowhere;
    }
    const auto time = [](std::int32_t row) { return store::minutebars[row].datetime; };
    for (std::int32_t k = 1; k <= shown; ++k) {
        const std::int32_t later = rows - k + 1;
        const std::int32_t earlier = rows - k;
        if (time(later) != 0 && time(later) == datetime) {
            return later;
        }
        if (time(earlier) != 0 && time(later) != 0 && time(earlier) < datetime &&
            datetime < time(later)) {
            return later;
        }
    }
    // The first shown row is only ever an earlier neighbour above: its own bar counts too.
    const std::int32_t first = rows - shown;
    return time(first) != 0 && time(first) == datetime ? first : nowhere;
}

}  // namespace qarn::formula
