// The journal totals, recomputed on every click of the trade journal window, over a
// journal of 10,000 trades (20,000 rows) with the default fee table and the default tax
// rates; beside it the floor: one plain walk over the same rows.

#include <benchmark/benchmark.h>

#include "settings/settings.h"
#include "store/system_tables.h"
#include "store/user_files.h"
#include "trades/journal_rows.h"
#include "trades/journal_totals.h"
#include "trades/trade_state.h"

namespace {

using namespace qarn;

constexpr int trades = 10000;

// Every other trade closed; cash buys, margin buys and short sales in turn; declared
// taxation, so that every sell row also computes its gain.
void journalbuild()
{
    settings::taxsettings = {0.1F, 1.05F, 0.005F, 5, 20, 6, 1};
    store::feetables.reset(1);
    store::feetables[1] = store::defaultfeetable();
    store::feetableheader = {1, 1};
    trades::tradetimesettings = 1;
    store::tradejournal.reset(2 * trades);
    for (int t = 0; t < trades; ++t) {
        const auto kind = static_cast<std::int16_t>(1 + t % 3);
        const float price = 200.0F + static_cast<float>(t % 3000);
        store::tradejournalrecord opening;
        opening.tradeno = static_cast<std::int16_t>(2 * t + 1);
        opening.localno = 1;
        opening.tradedate = 45000 + t % 500;
        opening.stockcode = 1301 + t % 3000;
        opening.price = price;
        opening.shares = static_cast<float>(100 * (1 + t % 50));
        opening.tradekind = kind;
        opening.latestclose = price * 1.05F;
        opening.taxmethod = 1;
        opening.feetable = 1;
        store::tradejournalrecord closing = opening;
        closing.tradeno = static_cast<std::int16_t>(2 * t + 2);
        closing.tradekind = static_cast<std::int16_t>(kind + 100);
        closing.tradedate = t % 2 == 0 ? 0 : opening.tradedate + 20;
        closing.price = t % 2 == 0 ? 0 : price * 1.1F;
        store::tradejournal[2 * t + 1] = opening;
        store::tradejournal[2 * t + 2] = closing;
    }
    store::tradejournalcount = 2 * trades;
    store::tradejournallastno = 2 * trades;
}

void journaltotals(benchmark::State& state)
{
    journalbuild();
    const int shown = 2 * trades;
    const std::int64_t amount = trades::traderowview(shown).amount;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trades::journaltotals(shown, amount));
    }
    state.SetItemsProcessed(state.iterations() * 2 * trades);
}

void journalwalkfloor(benchmark::State& state)
{
    journalbuild();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 1; i <= store::tradejournalcount; ++i) {
            const store::tradejournalrecord& row = store::tradejournal[i];
            sum += static_cast<double>(row.price) * row.shares + row.latestclose;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * trades);
}

}  // namespace

BENCHMARK(journaltotals)->Unit(benchmark::kMillisecond);
BENCHMARK(journalwalkfloor)->Unit(benchmark::kMillisecond);
