#pragma once
// The trade tests' starting point: the default fee table "ＸＸ証券" chosen, the tax rates
// of a new qarn.ini and the journal window never opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "settings/settings.h"
#include "store/system_tables.h"
#include "store/user_files.h"
#include "trades/trade_state.h"

namespace qarn::trades::testing {

inline constexpr platform::DateTime firstday = 45300;  // 2024/01/08
inline constexpr platform::DateTime latestday = 45310;

inline void defaulttaxes()
{
    settings::taxsettings = {0.1F, 1.05F, 0.005F, 5, 20, 6, 1};
}

inline void defaultfeetables()
{
    store::feetables.reset(1);
    store::feetables[1] = store::defaultfeetable();
    store::feetableheader = {1, 1};
}

/// A journal row for fixtures (the unused fields zero).
struct JournalRow {
    std::int16_t tradeno = 0;
    std::int16_t localno = 1;
    std::int16_t tradekind = 1;
    platform::DateTime tradedate = 0;
    float price = 0;
    float shares = 1000;
    float latestclose = 1100;
    std::int32_t code = 1302;
    std::int16_t taxmethod = 1;
    std::int16_t feetable = 1;
};

inline store::tradejournalrecord journalrow(const JournalRow& r)
{
    store::tradejournalrecord row;
    row.tradeno = r.tradeno;
    row.localno = r.localno;
    row.tradekind = r.tradekind;
    row.tradedate = r.tradedate;
    row.price = r.price;
    row.shares = r.shares;
    row.latestclose = r.latestclose;
    row.latestdate = latestday;
    row.stockcode = r.code;
    row.stockname = "銘柄2           ";
    row.taxmethod = r.taxmethod;
    row.feetable = r.feetable;
    return row;
}

/// Puts the rows in memory as the journal, its last trade number the largest.
inline void journalset(std::initializer_list<JournalRow> rows, std::int32_t cash = 0)
{
    store::tradejournal.clear();
    store::tradejournallastno = 0;
    for (const JournalRow& r : rows) {
        store::tradejournal.push_back(journalrow(r));
        store::tradejournallastno = std::max<int>(store::tradejournallastno, r.tradeno);
    }
    store::tradejournalcount = static_cast<int>(rows.size());
    store::cashbalance = cash;
}

class TradesTest : public ::testing::Test {
protected:
    TradesTest()
    {
        settings::resetsettings();
        store::resetsystemtables();
        resettradestate();
        defaulttaxes();
        defaultfeetables();
    }
    ~TradesTest() override
    {
        store::resetsystemtables();
        resettradestate();
    }
};

}  // namespace qarn::trades::testing
