/*
 * Checks that a pass over the whole market gives each stock the same bars as the chart stock's own
 * loader. Both write the same global tables, so each result is copied out before the next stock is
 * loaded and the copies are compared afterwards. A pass may be given a look-back that limits how
 * much is read; its bars must then equal the newest ones of the whole history. Splits, blank days
 * and margin balances get stores of their own, since there a shortened load could differ.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/settings.h"
#include "store/company_lists.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/bar_compare.h"
#include "support/market_store.h"
#include "support/store_builder.h"

namespace qarn::store {
namespace {

// What a load leaves for a run: the three series up to their counters.
struct Loaded {
    std::vector<dailybar> days, weeks, months;
    // The first stored day the load began at; 1 means the whole history was read.
    int first = 1;
};

std::vector<dailybar> rowsof(const BarTable& table, int count)
{
    // The tables count from 1 and the copy from 0, so day 202 is found at days[201]. Rows past the
    // counter are left out because they are not part of the current load.
    return {table.rows().begin(), table.rows().begin() + count};
}

Loaded loaded(int first = 1)
{
    return {rowsof(dailybars, newestdayindex), rowsof(weeklybars, weeklycount),
            rowsof(monthlybars, monthlycount), first};
}

// The newest `count` bars of part equal the newest bars of whole.
void expectnewest(const std::vector<dailybar>& part, const std::vector<dailybar>& whole, std::size_t count,
                  const std::string& what)
{
    // count is only the least that part must hold. The loop compares every bar part has, aligned
    // at the newest end, so extra older bars must be right too.
    ASSERT_GE(part.size(), count) << what;
    ASSERT_GE(whole.size(), part.size()) << what;
    for (std::size_t i = 1; i <= part.size(); ++i) {
        testing::expectsamebar(part[part.size() - i], whole[whole.size() - i],
                               [&] { return what + " bar -" + std::to_string(i); });
    }
}

class MarketPassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        resetsystemtables();
        resetpricetables();
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
    }

    // Every stock as the chart stock's loader gives it.
    std::vector<Loaded> loaderseries(platform::DateTime asof)
    {
        std::vector<Loaded> all;
        for (int s = 1; s <= store.stockcount(); ++s) {
            dailypriceload(currentstockselect(store.code(s)), asof);
            all.push_back(loaded());
        }
        return all;
    }

    std::vector<Loaded> passseries(platform::DateTime asof, std::optional<Lookback> lookback = std::nullopt)
    {
        // One pass serves all the stocks, as in a real run, so anything it carried over from one
        // stock to the next would show up as a difference.
        MarketPass pass(asof, lookback);
        std::vector<Loaded> all;
        for (int s = 1; s <= store.stockcount(); ++s) {
            pass.load(currentstockselect(store.code(s)));
            // firstday is read straight after the load because it belongs to the stock loaded
            // last.
            all.push_back(loaded(pass.firstday()));
        }
        return all;
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
};

TEST_F(MarketPassTest, WholeHistoryEqualsTheDailyLoaderForEveryStock)
{
    testing::marketstore(store, 90, 1234);
    // This blanks stocks 5, 22, 39, 56, 73 and 90, so blank newest days are spread over the market
    // and reach its last stock.
    for (int s = 5; s <= 90; s += 17) {
        store.emptyday(s, 1234);  // a blank newest day, which shows the day before once today is counted
    }
    store.open();
    struct Case {
        const char* name;
        int autosplits;  // bunkatsu_auto_check
        float chartratio;
        int todaycounted;  // tradingdayappended
    };
    const Case cases[] = {
        {"as stored", 1, 1, 0},
        {"the chart's split ratio", 0, 2, 0},
        {"today counted", 1, 1, -1},
    };
    for (const Case& c : cases) {
        // Every case sets all four globals, so none depends on what the case before it left
        // behind. The tables are loaded afresh for each date.
        settings::bunkatsu_auto_check = c.autosplits;
        splitratio = c.chartratio;
        splitdirection = 1;
        tradingdayappended = c.todaycounted;
        // The dates are the newest day, one in mid-history and the day before the first stored
        // one, where no stored day qualifies.
        for (const platform::DateTime asof : {store.date(1234), store.date(777), store.date(1) - 1}) {
            SCOPED_TRACE(std::string(c.name) + " as of " + std::to_string(asof));
            const std::vector<Loaded> expected = loaderseries(asof);
            const std::vector<Loaded> actual = passseries(asof);
            for (std::size_t s = 0; s < expected.size(); ++s) {
                const std::string stock = "stock " + std::to_string(s + 1);
                // Equal sizes are required first, because expectnewest alone would accept a
                // shorter series on the pass's side.
                ASSERT_EQ(actual[s].days.size(), expected[s].days.size()) << stock;
                ASSERT_EQ(actual[s].weeks.size(), expected[s].weeks.size()) << stock;
                ASSERT_EQ(actual[s].months.size(), expected[s].months.size()) << stock;
                expectnewest(actual[s].days, expected[s].days, expected[s].days.size(), stock + " days");
                expectnewest(actual[s].weeks, expected[s].weeks, expected[s].weeks.size(), stock + " weeks");
                expectnewest(actual[s].months, expected[s].months, expected[s].months.size(), stock + " months");
            }
        }
    }
}

TEST_F(MarketPassTest, LookBackLoadsTheNewestBarsOfTheWholeHistory)
{
    testing::marketstore(store, 90, 1234);
    store.open();
    struct Case {
        const char* name;
        Lookback lookback;
        int asofday;
    };
    const Case cases[] = {
        {"daily", {.daily = 75}, 1234},
        {"weekly", {.daily = 1, .weekly = 26}, 1234},
        {"monthly", {.daily = 1, .monthly = 12}, 1234},
        {"all three, as of an earlier day", {.daily = 200, .weekly = 52, .monthly = 24}, 901},
        {"weeks and months inside the days", {.daily = 203, .weekly = 3, .monthly = 2}, 1234},
        {"more than is stored", {.daily = 5000, .weekly = 2000, .monthly = 500}, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Loaded> whole = passseries(store.date(c.asofday));
        const std::vector<Loaded> part = passseries(store.date(c.asofday), c.lookback);
        for (std::size_t s = 0; s < whole.size(); ++s) {
            const std::string stock = "stock " + std::to_string(s + 1);
            // A stock can have fewer bars than were asked for, so the demand is capped: a
            // look-back of 5000 days on 1234 stored ones asks for no more than exist.
            expectnewest(part[s].days, whole[s].days,
                         std::min<std::size_t>(c.lookback.daily, whole[s].days.size()), stock + " days");
            // A span left at 0 was not asked for, and its bars are not compared.
            if (c.lookback.weekly > 0) {
                expectnewest(part[s].weeks, whole[s].weeks,
                             std::min<std::size_t>(c.lookback.weekly, whole[s].weeks.size()), stock + " weeks");
            }
            if (c.lookback.monthly > 0) {
                expectnewest(part[s].months, whole[s].months,
                             std::min<std::size_t>(c.lookback.monthly, whole[s].months.size()), stock + " months");
            }
        }
        // Shows that the look-back really shortened the load, which equal bars alone would not
        // reveal. When 5000 days are asked for, the added 1 lets the two sizes be equal.
        EXPECT_LT(part[1].days.size(), whole[1].days.size() + (c.lookback.daily >= 5000 ? 1 : 0));
    }
}

// A day without volume after a split's rights date is divided only when every day between
// them has no volume either: a load beginning on such a day cannot tell, and reads it all.
TEST_F(MarketPassTest, LookBackStartingInsideASplitsVolumelessRunReadsTheWholeHistory)
{
    store.stocks(3).days(300).split(2, 200, 2.0F);
    const testing::StoredDay traded = store.price(2, 202);
    // Days 202 and 203 lose their volume while day 201 keeps what was stored, so the run without
    // volume does not reach back to the split at day 200.
    store.setday(2, 202, {traded.open, traded.high, traded.low, traded.close, 0});
    store.setday(2, 203, {traded.open, traded.high, traded.low, traded.close, 0});
    store.open();
    const platform::DateTime asof = store.date(300);
    const std::vector<Loaded> whole = passseries(asof);
    // The pass adds lookbackmargin to the days asked for. Taking it off here leaves 300 - 202 + 1
    // = 99 days, so the load would begin exactly on day 202.
    const std::vector<Loaded> part = passseries(asof, Lookback{.daily = 300 - 202 + 1 - lookbackmargin});
    // Stock 2 falls back to the whole history, while stock 3, without a split, still starts at day
    // 202: the decision is made for each stock alone.
    EXPECT_EQ(part[1].first, 1);
    EXPECT_EQ(part[2].first, 202);
    EXPECT_EQ(part[1].days.size(), whole[1].days.size());
    expectnewest(part[1].days, whole[1].days, 99, "stock 2");
    expectnewest(part[2].days, whole[2].days, 99, "stock 3");
    EXPECT_EQ(part[1].days.back().close, whole[1].days.back().close);
    EXPECT_EQ(whole[1].days[201].close, traded.close);  // day 202: not divided
}

// A run that reads margin balances gets each stock's own margin rows, the loader's, with
// and without a look-back.
TEST_F(MarketPassTest, MarginRowsAreTheDailyLoadersForEveryStock)
{
    store.stocks(4).days(300).marginweeks(40);
    store.open();
    // Without this flag the loaders leave all balances at 0, and the comparison would hold without
    // testing anything.
    marginvalid = -1;
    const platform::DateTime asof = store.date(280);
    struct Rows {
        std::vector<marginbar> weeks, months;
    };
    const auto rowsnow = [] {
        const auto rows = [](const platform::Table<marginbar>& table, int count) {
            // The counters are read at the time of the call, so this must run before another load
            // changes them.
            return std::vector<marginbar>(table.rows().begin(), table.rows().begin() + count);
        };
        return Rows{rows(marginbars, weeklycount), rows(monthlymarginbars, monthlycount)};
    };
    std::vector<Rows> alone;
    for (int s = 1; s <= store.stockcount(); ++s) {
        dailypriceload(currentstockselect(store.code(s)), asof);
        alone.push_back(rowsnow());
    }
    // Index 39 is week 40, the last with a margin row: stock 3 has 300 + 40 = 340. Week 41 has
    // none. Both checks make sure the reference holds real balances as well as empty weeks.
    ASSERT_EQ(alone[2].weeks[39].sellbalance, 340);
    ASSERT_EQ(alone[2].weeks[40].sellbalance, 0);
    // The look-back asks for only 2 weeks and 1 month, but with margin set the row counts must
    // still equal the full load's. That is what allows the rows below to be compared from the
    // oldest by plain index.
    for (const std::optional<Lookback> lookback :
         {std::optional<Lookback>(), std::optional(Lookback{.weekly = 2, .monthly = 1, .margin = true})}) {
        SCOPED_TRACE(lookback ? "look-back" : "whole history");
        MarketPass pass(asof, lookback);
        for (int s = 1; s <= store.stockcount(); ++s) {
            pass.load(currentstockselect(store.code(s)));
            const Rows rows = rowsnow();
            ASSERT_EQ(rows.weeks.size(), alone[s - 1].weeks.size()) << s;
            ASSERT_EQ(rows.months.size(), alone[s - 1].months.size()) << s;
            for (std::size_t i = 0; i < rows.weeks.size(); ++i) {
                EXPECT_EQ(rows.weeks[i].date, alone[s - 1].weeks[i].date) << s << " week " << i;
                EXPECT_EQ(rows.weeks[i].sellbalance, alone[s - 1].weeks[i].sellbalance) << s << " week " << i;
                EXPECT_EQ(rows.weeks[i].buybalance, alone[s - 1].weeks[i].buybalance) << s << " week " << i;
            }
            for (std::size_t i = 0; i < rows.months.size(); ++i) {
                EXPECT_EQ(rows.months[i].sellbalance, alone[s - 1].months[i].sellbalance) << s << " month " << i;
                EXPECT_EQ(rows.months[i].buybalance, alone[s - 1].months[i].buybalance) << s << " month " << i;
            }
        }
    }
}

}  // namespace
}  // namespace qarn::store
