#pragma once
// The energy and popularity measures: over a window of bars, how far each bar reached up
// or down from its own open (強エネルギー, 弱エネルギー), from the close of the bar before
// (強人気, 弱人気) or from the midpoint of the bar before's range (プラスエネルギー,
// マイナスエネルギー). One kernel per measure over any bar type with open, high, low and
// close; the daily, monthly and second-stock members are here, the minute members run the
// same kernel over the packed minute bars (formula/minute/minute_energies.h).
//
// Each bar's term is taken in double precision and added to a 32-bit float sum. The
// energy pair reads only the window's bars; the four others also the bar before it.

#include <cstdint>

namespace qarn::indicators {

enum class EnergyMeasure : std::uint8_t {
    strongenergy,      // high - open
    weakenergy,        // open - low
    strongpopularity,  // high - close before
    weakpopularity,    // close before - low
    plusenergy,        // high - mid before, mid = (high + low) / 2
    minusenergy,       // mid before - low
};

/// True for the four measures that read the bar before each bar of the window.
constexpr bool readsbarbefore(EnergyMeasure measure)
{
    return measure != EnergyMeasure::strongenergy && measure != EnergyMeasure::weakenergy;
}

/// The term of one bar against the bar before it (not read by the energy pair).
template <typename Bar>
double energyterm(EnergyMeasure measure, const Bar& bar, const Bar& before)
{
    const double high = bar.high;
    const double low = bar.low;
    const double mid = (static_cast<double>(before.high) + before.low) / 2;
    switch (measure) {
    case EnergyMeasure::strongenergy: return high - bar.open;
    case EnergyMeasure::weakenergy: return static_cast<double>(bar.open) - low;
    case EnergyMeasure::strongpopularity: return high - before.close;
    case EnergyMeasure::weakpopularity: return static_cast<double>(before.close) - low;
    case EnergyMeasure::plusenergy: return high - mid;
    case EnergyMeasure::minusenergy: return mid - low;
    }
    return 0;
}

/// The sum of the terms of bars from, from + step, .. to (step +1 or -1), barat(i) giving
/// bar i; the bar before bar i is barat(i - 1), read only by the four that need it.
template <typename BarAt>
float energysum(EnergyMeasure measure, BarAt barat, long long from, long long to, int step)
{
    float sum = 0;
    for (long long i = from;; i += step) {
        const auto& bar = barat(i);
        sum = static_cast<float>(sum + (readsbarbefore(measure) ? energyterm(measure, bar, barat(i - 1))
                                                                 : energyterm(measure, bar, bar)));
        if (i == to) {
            break;
        }
    }
    return sum;
}

/// The loaded series a member reads, with its count: dailybars and secondbars with
/// newestdayindex, monthlybars with the monthly count, weeklybars with the weekly count.
enum class EnergySeries : std::uint8_t { daily, monthly, second, weekly };

/// The measure over the n bars ending offset bars from the series' count, oldest first.
/// The default when fewer bars end there (with the bar before, for the four), or when the
/// tested bar has no data: the window's first bar for the energy pair, the bar before it
/// for the four; 0 when n is 0 or less (after that test). Other bars without data enter
/// with their stored zero prices. A positive offset may read bars loaded past the count
/// (not on the weekly series); a bar past the loaded ones gives the default.
float energy(EnergyMeasure measure, EnergySeries series, int n, int offset, int dflt);

}  // namespace qarn::indicators
