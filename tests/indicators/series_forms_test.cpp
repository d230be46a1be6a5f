/*
 * Compares functions that compute an indicator for the whole series at once with those that
 * compute one bar at a time, and demands the same bits from both. Random walks with fixed seeds
 * are loaded into the shared daily store; the series form reads them through dailyseries(), the
 * per-bar form by period and offset. The walks differ in price level, gaps and fractions, so that
 * the two forms meet different rounding cases.
 */
#include "indicators/averages.h"
#include "indicators/oscillators.h"
#include "indicators/series.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/indicator_series.h"

namespace qarn::indicators {
namespace {

constexpr int barcount = 1500;

// Closes of a random walk around start with steps of the given spread; one bar in gaps
// without data (0: none), and the first lead bars without data.
std::vector<float> walk(std::uint32_t seed, double start, double spread, int gaps, int lead, double divisor = 1)
{
    std::mt19937 random(seed);
    std::vector<float> closes;
    double price = start;
    for (int i = 0; i < barcount; ++i) {
        // The price never falls below 1, and it moves on during bars without data, so the close
        // after a gap can jump. A new distribution for each bar carries no spare value over from
        // the bar before.
        price = std::max(1.0, price + std::normal_distribution<double>(0, spread)(random));
        // Lead bars short-circuit the condition and draw no number for the gap; after them, gaps =
        // 7 empties about one bar in seven.
        const bool empty = i < lead || (gaps != 0 && static_cast<int>(random() % static_cast<unsigned>(gaps)) == 0);
        closes.push_back(empty ? tests::nodata : static_cast<float>(std::round(price) / divisor));
    }
    return closes;
}

struct SeriesCase {
    const char* name;
    std::vector<float> closes;
};

// Whole-yen closes take the running sums, the others each window's own sum; around 1,000
// the means of 8 and 16 closes fall on the price grid's halves.
const std::vector<SeriesCase>& seriescases()
{
    static const std::vector<SeriesCase> cases = {
        {"whole walk with gaps", walk(1, 1500, 20, 40, 0)},
        {"fractions of a split", walk(2, 1500, 20, 40, 0, 3)},
        {"whole closes too large for exact sums", walk(3, 3e6, 5000, 60, 0)},
        {"around the price grid's step at 1000", walk(4, 1000, 2, 30, 0)},
        {"leading days without data, long flat runs", walk(5, 500, 0.3, 7, 30)},
    };
    return cases;
}

using SeriesForm = std::function<std::vector<float>(const Series&, int)>;
using PerBar = std::function<float(int n, int offset)>;

struct IndicatorCase {
    const char* name;
    SeriesForm series;
    PerBar perbar;
};

// Both functions of a row must take the same width and default. The lower band of a pair of width
// 3 is matched with the series at -3, both with the default 0.
const IndicatorCase indicatorcases[] = {
    {"moving average", [](const Series& s, int n) { return movingaverageseries(s, n, -999); },
     [](int n, int offset) { return movingaveragedaily(n, offset, -999); }},
    {"exponential average", [](const Series& s, int n) { return expaverageseries(s, n, -999); },
     [](int n, int offset) { return expaveragedaily(n, offset, -999); }},
    {"Bollinger +2", [](const Series& s, int n) { return bollingerbandseries(s, n, 2, -999); },
     [](int n, int offset) { return bollingerbanddaily(n, 2, offset, -999); }},
    {"Bollinger -3", [](const Series& s, int n) { return bollingerbandseries(s, n, -3, 0); },
     [](int n, int offset) { return bollingerbanddaily(n, -3, offset, 0); }},
    {"Bollinger pair 2, above", [](const Series& s, int n) { return bollingerbandseries(s, n, 2, -999); },
     [](int n, int offset) { return bollingerbandpairdaily(n, 2, offset, -999).above; }},
    {"Bollinger pair 3, below", [](const Series& s, int n) { return bollingerbandseries(s, n, -3, 0); },
     [](int n, int offset) { return bollingerbandpairdaily(n, 3, offset, 0).below; }},
    {"RSI", [](const Series& s, int n) { return rsiseries(s, n, -999); },
     [](int n, int offset) { return rsidaily(n, offset, -999); }},
};

TEST(SeriesForms, EveryBarEqualsThePerBarValueBitForBit)
{
    for (const SeriesCase& data : seriescases()) {
        tests::loaddaily(tests::closebars(data.closes));
        for (const IndicatorCase& indicator : indicatorcases) {
            // Periods of 0 and 1501 fit no window, and the two forms must still agree there; 1499
            // and 1500 lie just inside the length.
            for (const int n : {0, 1, 2, 8, 14, 16, 25, 75, barcount / 2, barcount - 1, barcount, barcount + 1}) {
                SCOPED_TRACE(std::string(data.name) + ", " + indicator.name + ", n " + std::to_string(n));
                const std::vector<float> values = indicator.series(dailyseries(), n);
                // One value comes back for each bar even when the period fits nowhere; the check
                // also guards the indexing below.
                ASSERT_EQ(values.size(), static_cast<std::size_t>(barcount));
                for (int bar = 1; bar <= barcount; ++bar) {
                    // Bar 1500 has offset 0 and bar 1 has offset -1499, while the vector counts
                    // from 0.
                    const float expected = indicator.perbar(n, bar - barcount);
                    // Comparing bits tells 0 from -0, which == would not.
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(values[bar - 1]), std::bit_cast<std::uint32_t>(expected))
                        << "bar " << bar << ": " << values[bar - 1] << " against " << expected;
                }
            }
        }
    }
}

TEST(SeriesForms, AnEmptySeriesGivesNoValues)
{
    tests::loaddaily({});
    EXPECT_TRUE(rsiseries(dailyseries(), 14, -999).empty());
    EXPECT_TRUE(expaverageseries(dailyseries(), 5, -999).empty());
    EXPECT_TRUE(bollingerbandseries(dailyseries(), 5, 2, -999).empty());
}

}  // namespace
}  // namespace qarn::indicators
