/*
 * Pins two roundings to a given number of decimals and one that picks its decimals by the size of
 * the average, comparing floats exactly.
 */
#include "indicators/rounding.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

struct RoundCase {
    const char* name;
    float value;
    int digits;
    // Matches adding a half and cutting toward zero: -123.4 + 0.5 = -122.9 gives -122, hence -12.2
    // for -12.34.
    float fixed;
    float signedfixed;
};

TEST(Rounding, FixroundIsHalfUpAndLopsidedBelowZeroFixroundsignedIsHalfAway)
{
    const RoundCase cases[] = {
        {"half up", 12.35f, 1, 12.4f, 12.4f},
        {"down", 12.34f, 1, 12.3f, 12.3f},
        {"small negative", -0.05f, 1, 0.0f, -0.1f},
        {"negative below half", -12.34f, 1, -12.2f, -12.3f},
        {"negative above half", -12.36f, 1, -12.3f, -12.4f},
        {"negative half", -12.35f, 1, -12.3f, -12.4f},
        {"hundredths", -0.2f, 2, -0.19f, -0.2f},
        {"thousandths", 2.0625f, 3, 2.063f, 2.063f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixround(c.value, c.digits), c.fixed) << c.name;
        EXPECT_EQ(fixroundsigned(c.value, c.digits), c.signedfixed) << c.name;
    }
}

TEST(Rounding, AverageroundKeepsThreeDecimalsBelowThousandTwoAbove)
{
    EXPECT_EQ(averageround(234.5678f), 234.568f);
    EXPECT_EQ(averageround(23.45678f), 23.457f);
    EXPECT_EQ(averageround(1234.567f), 1234.57f);
    EXPECT_EQ(averageround(1234.565f), 1234.56f);  // the float lies just below 1234.565
    // Still below 1000, this keeps three decimals, and the rounding carries it up to 1000.
    EXPECT_EQ(averageround(999.9995f), 1000.0f);
    // The magnitude decides, as with fixroundsigned.
    EXPECT_EQ(averageround(-23.4565f), -23.457f);
}

}  // namespace
}  // namespace qarn::indicators
