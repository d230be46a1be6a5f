/*
 * Installs the chart source over a minute series and checks that the date and time of its last bar
 * lead back to that bar's slot, then removes the source.
 */
#include <gtest/gtest.h>

#include "chart/chart_store_source.h"
#include "common/chart_source.h"
#include "store/minute_tables.h"
#include "support/minute_series.h"

namespace qarn::chart {
namespace {

TEST(ChartStoreSource, PlacesDatesOnTheMinuteSlots)
{
    qarn::testing::MinuteSeriesFixture minutes;
    installchartsource();
    const std::int32_t last = minutes.endslot();
    EXPECT_EQ(common::currentchartsource().barposition(common::seriesminute,
                                                       store::minutebars[last].datetime),
              last);
    common::setchartsource(nullptr);
}

}  // namespace
}  // namespace qarn::chart
