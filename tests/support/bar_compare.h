#pragma once
// Two bars of a loaded series compared field by field, for tests that build a series two
// ways.

#include <gtest/gtest.h>

#include <string>

#include "store/price_tables.h"

namespace qarn::testing {

/// where() names the pair in a failure; it is called only then, the comparisons of long
/// series being cheap and the naming of each pair not.
template <class Where>
void expectsamebar(const store::dailybar& actual, const store::dailybar& expected, const Where& where)
{
    if (actual.date == expected.date && actual.open == expected.open && actual.high == expected.high &&
        actual.low == expected.low && actual.close == expected.close && actual.volume == expected.volume) {
        return;
    }
    SCOPED_TRACE(where());
    EXPECT_EQ(actual.date, expected.date);
    EXPECT_EQ(actual.open, expected.open);
    EXPECT_EQ(actual.high, expected.high);
    EXPECT_EQ(actual.low, expected.low);
    EXPECT_EQ(actual.close, expected.close);
    EXPECT_EQ(actual.volume, expected.volume);
}

}  // namespace qarn::testing
