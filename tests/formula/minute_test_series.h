#pragma once
// The parameter of the minute built-in tests: each family's table of cases runs over every
// series it has, the in-memory fixture building the same bars in each.

#include <gtest/gtest.h>

#include <string>

#include "formula/context.h"
#include "support/minute_series.h"

namespace qarn::formula::testing {

using qarn::testing::BarPrices;
using qarn::testing::MinuteSeriesFixture;
using store::MinuteSeries;

/// The series most cases run over.
inline constexpr MinuteSeries base = MinuteSeries::base;

inline std::string seriesname(const ::testing::TestParamInfo<MinuteSeries>& info)
{
    switch (info.param) {
    case MinuteSeries::x:
        return "X";
    case MinuteSeries::y:
        return "Y";
    case MinuteSeries::second:
        return "Second";
    default:
        return "Base";
    }
}

/// A test over one series: the fixture's days, a fresh evaluation context.
class MinuteSeriesTest : public ::testing::TestWithParam<MinuteSeries> {
protected:
    MinuteSeries series() const { return GetParam(); }
    /// The packed bar number of slot h:m of day d, under a plain lookup.
    std::int32_t build() { return minutes.build(series()); }

    MinuteSeriesFixture minutes;
    EvaluationContext context;
};

}  // namespace qarn::formula::testing
