/*
 * Adds one stock's newest daily, weekly or monthly bar to the market breadth totals in
 * store::analysisstate. Each bar is reduced to a direction, a volume and a turnover, which are
 * then added to three breakdowns: section, industry and price band. The totals accumulate, so
 * clear them before a pass and tally each stock once per pass. The bar tables must already hold
 * the bars of the stock whose index is passed.
 */
#include "analysis/breadth_tally.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/numbers.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

// The tally functions do not consult this list; a caller has to test a code with breadthexcluded
// before tallying it.
constexpr std::array<std::int32_t, 17> excludedcodes = {1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009, 1051,
                                                        1052, 1053, 1054, 1061, 1062, 1071, 1072, 1073};

// The highest close of bands 1 to 20; each band starts at the one before's bound + 1.
constexpr std::array<float, 20> bandtops = {99,     199,    499,     999,     1499,    1999,    2999,
                                            4999,   9999,   29999,   49999,   99999,   199999,  499999,
                                            999999, 1499999, 1999999, 2999999, 4999999, 9999999};

// One dimension's slot of every table: the section, industry or band the stock falls in.
template <std::size_t N>
struct Dimension {
    // References into the shared state record, so adding through a temporary Dimension changes the
    // stored totals.
    std::array<std::int16_t, N>& rise;
    std::array<std::int16_t, N>& fall;
    std::array<platform::Money, N>& volume;
    std::array<platform::Money, N>& value;
};

// Stops at 32767 instead of overflowing the 16-bit counter.
void countup(std::int16_t& count)
{
    if (count < std::numeric_limits<std::int16_t>::max()) {
        ++count;
    }
}

// What the newest bar adds, the same to each dimension.
struct Tally {
    int direction = 0;  // 1 rise, -1 fall, 0 neither
    bool traded = false;
    platform::Money volume = 0;
    platform::Money value = 0;
};

// A slot outside the array is ignored, so a stock with an unusual code can miss one breakdown and
// still count in the others. Unchanged stocks add volume and value but no rise or fall.
template <std::size_t N>
void add(const Dimension<N>& d, int slot, const Tally& t)
{
    if (slot < 0 || slot >= static_cast<int>(N)) {
        return;
    }
    const auto i = static_cast<std::size_t>(slot);
    if (t.direction > 0) {
        countup(d.rise[i]);
    } else if (t.direction < 0) {
        countup(d.fall[i]);
    }
    if (t.traded) {
        d.volume[i] += t.volume;
        d.value[i] += t.value;
    }
}

// Bars are numbered from 1. A missing or empty newest bar gives a blank tally. The first bar, or
// one following an empty bar, has no close to compare with, so its direction stays 0 while its
// volume and turnover still count.
Tally tallyof(const store::BarTable& bars, int newest)
{
    Tally t;
    if (newest < 1 || !bars.contains(newest)) {
        return t;
    }
    const store::dailybar& bar = bars[newest];
    if (bar.empty()) {
        return t;
    }
    if (newest >= 2 && bars.contains(newest - 1) && !bars[newest - 1].empty()) {
        const float before = bars[newest - 1].close;
        t.direction = bar.close > before ? 1 : bar.close < before ? -1 : 0;
    }
    t.traded = true;
    t.volume = platform::moneyFromDouble(bar.volume).value_or(0);
    // Turnover is estimated as the midpoint of high and low times volume: high 110, low 90 and
    // volume 1000 give 100000. An amount that cannot be converted to Money counts as 0.
    const double turnover = (static_cast<double>(bar.high) + bar.low) / 2 * bar.volume;
    t.value = platform::moneyFromDouble(turnover).value_or(0);
    return t;
}

void tally(int stockindex, const store::BarTable& bars, int newest)
{
    if (!store::stockmaster.contains(stockindex)) {
        return;
    }
    const store::stockmasterrecord& stock = store::stockmaster[stockindex];
    const Tally t = tallyof(bars, newest);
    // Past this point the newest bar is known to exist and hold data, which the read of its close
    // for the price band below relies on.
    if (t.direction == 0 && !t.traded) {
        return;
    }
    store::analysisstaterecord& s = store::analysisstate;
    // The sector code is rounded to the nearest ten, not cut off, so 47 lands in industry 5.
    const int industry = static_cast<int>(platform::roundHalfEven(static_cast<float>(stock.sectorcode) / 10.0F));
    add(Dimension<4>{s.sectionrise, s.sectionfall, s.sectionvolume, s.sectionvalue}, stock.listingcode, t);
    add(Dimension<51>{s.industryrise, s.industryfall, s.industryvolume, s.industryvalue}, industry, t);
    add(Dimension<22>{s.bandrise, s.bandfall, s.bandvolume, s.bandvalue}, breadthband(bars[newest].close), t);
}

// Both ends are inclusive and unchecked, so last must be below N.
template <std::size_t N>
void clearslots(const Dimension<N>& d, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        const auto at = static_cast<std::size_t>(i);
        d.rise[at] = 0;
        d.fall[at] = 0;
        d.volume[at] = 0;
        d.value[at] = 0;
    }
}

}  // namespace

bool breadthexcluded(std::int32_t code)
{
    return std::find(excludedcodes.begin(), excludedcodes.end(), code) != excludedcodes.end();
}

// Resets sections 1 to 3, industries 1 to 33 and bands 1 to 21; the remaining elements of those
// arrays keep their values.
void breadthtablesclear()
{
    store::analysisstaterecord& s = store::analysisstate;
    clearslots(Dimension<4>{s.sectionrise, s.sectionfall, s.sectionvolume, s.sectionvalue}, 1, 3);
    clearslots(Dimension<51>{s.industryrise, s.industryfall, s.industryvolume, s.industryvalue}, 1, 33);
    clearslots(Dimension<22>{s.bandrise, s.bandfall, s.bandvolume, s.bandvalue}, 1, 21);
}

// Walks the bounds upwards and returns the 1-based band. A close of 1200 fails the first four
// bands, then fits 1000 to 1499 and gives 5. A close that fits none of the twenty, such as one
// above the last bound, gives 21.
int breadthband(float close)
{
    float bottom = 0;
    for (std::size_t band = 0; band < bandtops.size(); ++band) {
        if (bottom <= close && close <= bandtops[band]) {
            return static_cast<int>(band) + 1;
        }
        bottom = bandtops[band] + 1;
    }
    return 21;
}

// The three variants differ only in the bar table and newest index they pass, and all add to the
// same totals, so clear between periods to keep them apart.
void breadthtallydaily(int stockindex) { tally(stockindex, store::dailybars, store::newestdayindex); }
void breadthtallyweekly(int stockindex) { tally(stockindex, store::weeklybars, store::weeklycount); }
void breadthtallymonthly(int stockindex) { tally(stockindex, store::monthlybars, store::monthlycount); }

}  // namespace qarn::analysis
