#pragma once
// Two bars of a loaded series compared field by field, for tests that build a series two
// ways.

#include <gtest/gtest.h>

#include <string>

#include "store/price_tables.h"

namespace qarn::testing {

inline void expectsamebar(const store::dailybar& actual, const store::dailybar& expected, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(actual.date, expected.date);
    EXPECT_EQ(actual.open, expected.open);
    EXPECT_EQ(actual.high, expected.high);
    EXPECT_EQ(actual.low, expected.low);
    EXPECT_EQ(actual.close, expected.close);
    EXPECT_EQ(actual.volume, expected.volume);
}

}  // namespace qarn::testing
