#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/clock.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/market_store.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"

namespace qarn::store {
namespace {

constexpr MinuteSeries loaded[] = {MinuteSeries::base, MinuteSeries::x, MinuteSeries::y};

/// What a load leaves in one series.
struct SeriesState {
    std::vector<minutebar> bars;
    std::vector<minutebar> packed;
    std::vector<std::int32_t> map;
    std::int32_t count = 0;
    bool operator==(const SeriesState&) const = default;
};

SeriesState stateof(MinuteSeries series)
{
    const MinuteSeriesRefs refs = minuteseriesrefs(series);
    return {refs.bars.rows(), refs.packed.rows(), refs.map.rows(), refs.count};
}

std::vector<SeriesState> loadall(int dataslot)
{
    minutebarload(dataslot);
    minutebarloadx(dataslot);
    minutebarloady(dataslot);
    return {stateof(MinuteSeries::base), stateof(MinuteSeries::x), stateof(MinuteSeries::y)};
}

TEST(MinutePass, LoadsEveryStockAsTheLoadersDoAlone)
{
    // A generated market with splits, read as 5-minute bars (base and X, which share their
    // bars) and 1-minute bars (Y) over the two newest of three day files, one of which
    // lacks its order-book file.
    testing::TempFolder folder;
    testing::StoreBuilder market(folder);
    testing::marketstore(market, 45, 60);
    settings::bunkatsu_auto_check = 1;
    market.open();
    testing::minutesettings(3, 2, 5);
    settings::minutesperbary = 1;
    settings::barsperdayy = 1440;
    settings::minutefolder = market.folder();
    testing::marketminutefiles(market, settings::minutefolder, 3, 300);
    std::filesystem::remove(minutefilepath(settings::minutefolder, 2, ".da1"));
    const platform::FixedClock clock(market.date(60) + platform::timeSerial(14, 0, 0));

    std::vector<std::vector<SeriesState>> alone;
    for (int s = 1; s <= market.stockcount(); ++s) {
        resetminutetables();
        currentstockindex = s;
        alone.push_back(loadall(market.slot(s)));
    }
    resetminutetables();
    MinutePass pass;
    for (int s = 1; s <= market.stockcount(); ++s) {
        pass.forget();
        currentstockindex = s;
        EXPECT_EQ(loadall(market.slot(s)), alone[static_cast<std::size_t>(s - 1)]) << "stock " << s;
    }
    // Loaded again without forgetting, the stock's days come from what the pass read.
    EXPECT_EQ(loadall(market.slot(market.stockcount())), alone.back());
    settings::resetsettings();
    resetminutetables();
}

TEST(MinutePass, AStockWhoseNewestBarLooksLikeThePreviousStocksIsPackedAfresh)
{
    // Stock A trades at 09:00 and 09:05, stock B only at 09:05 with the same open: the
    // chart's refresh of an unchanged newest bar must not keep A's bars for B.
    testing::minutesettings();
    testing::TempFolder temp;
    testing::MinuteDayFiles files(temp);
    const platform::DateTime day = platform::dateSerial(2026, 12, 14);
    for (int n = 1; n <= 3; ++n) {
        files.date(n, day + n - 1);
    }
    files.trade(3, 2, testing::slotat(9, 0), 100, 5);
    files.trade(3, 2, testing::slotat(9, 5), 200, 5);
    files.trade(3, 3, testing::slotat(9, 5), 200, 5);
    files.write();
    const platform::FixedClock clock(day + 2 + platform::timeSerial(10, 0, 0));
    MinutePass pass;
    minutebarload(2);
    EXPECT_EQ(minutebarcount, 2);
    pass.forget();
    minutebarload(3);
    ASSERT_EQ(minutebarcount, 1);
    EXPECT_EQ(packedminutebars[1].open, 200);
    settings::resetsettings();
    resetminutetables();
}

}  // namespace
}  // namespace qarn::store
