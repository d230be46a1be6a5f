/*
 * Runs the M-point engine over a window of daily bars and stores its two break counts as rising
 * and falling.
 */
#include "formula/mpoint_daily.h"

#include "formula/mpoint_engine.h"
#include "indicators/series.h"

namespace qarn::formula {

void mpointvaluedaily(std::int32_t n, std::int16_t direction, std::int16_t mode,
                      std::int32_t offset, MpointRecords& records)
{
    mpointdaily& record = records.daily;
    mpointclearresult(record);
    record.risingbreaks = 0;
    record.fallingbreaks = 0;

    const indicators::Series series = indicators::dailyseries();
    const long long newest = series.last();
    // With n = 20 and offset = -3, newest must be at least 24: the window is then bars 2 to 21,
    // preceded by bar 1.
    if (n < 1 || offset > 0 || newest < static_cast<long long>(n) - offset + 1) {
        return;
    }
    const auto end = static_cast<std::int32_t>(newest + offset);
    const MpointBars<store::dailybar> bars{&series[1], series.last()};
    const std::int32_t opposite =
        mpointrun(bars, end - n + 1, end, direction, mode, record, records.breaktimes, nullptr);
    // breakcount belongs to the requested direction; mpointrun returns the other one's count.
    record.risingbreaks = direction == 0 ? record.breakcount : opposite;
    record.fallingbreaks = direction == 0 ? opposite : record.breakcount;
}

}  // namespace qarn::formula
