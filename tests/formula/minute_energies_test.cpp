/*
 * Sums energy measures over a short window of hand-written base bars and compares them with totals
 * worked out from the prices. The bars are written first, then built, and each case reads the
 * window of n bars that ends at the given offset. The last argument, -9, comes back when the
 * window lacks a bar it needs.
 */
#include <gtest/gtest.h>

#include "formula/minute/minute_energies.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using EnergyMeasure = indicators::EnergyMeasure;
using testing::MinuteSeriesFixture;


TEST(MinuteEnergies, FiveTradedBarsNewestFirst)
{
    MinuteSeriesFixture minutes;
    EvaluationContext context;
    // open, high, low, close
    minutes.bars(testing::base, 3, 9, 0,
                 {{100, 104, 98, 102}, {102, 106, 101, 105}, {105, 107, 103, 104}, {104, 110, 104, 109},
                  {109, 112, 103, 110}});
    minutes.build();
    struct Case {
        const char* name;
        EnergyMeasure measure;
        std::int16_t n;
        std::optional<float> value;
    };
    // Strong energy adds high minus open, weak popularity the previous close minus the low: 102 -
    // 101, 105 - 103, 104 - 104, 109 - 103. The latter needs one bar more than n, hence four of
    // five. Without bars the sum is 0, not the default.
    const Case cases[] = {
        {"strong energy over all five", EnergyMeasure::strongenergy, 5, 4.0f + 4 + 2 + 6 + 3},
        {"weak popularity over four", EnergyMeasure::weakpopularity, 4, 1.0f + 2 + 0 + 6},
        {"strong popularity needs a bar before", EnergyMeasure::strongpopularity, 5, -9.0f},
        // The bar before: high 110, low 104, midpoint 107.
        {"plus energy over one", EnergyMeasure::plusenergy, 1, 5.0f},
        {"minus energy over one", EnergyMeasure::minusenergy, 1, 4.0f},
        {"n = 0", EnergyMeasure::weakenergy, 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(energyminute(context, c.measure, c.n, 0, -9), c.value) << c.name;
    }
    // Two bars back the window ends at bar 3.
    EXPECT_EQ(energyminute(context, EnergyMeasure::weakenergy, 3, minutes.offset(3, 9, 10), -9),
              2.0f + 1 + 2);
}

}  // namespace
}  // namespace qarn::formula
