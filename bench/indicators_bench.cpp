// Each indicator family at the newest bar of every stock of a 4,000-stock, 2,500-day store
// held in memory, as a whole-market screening computes it. One iteration is one pass over
// all stocks; the chart stock (and for the correlation the second stock) is switched by
// swapping the loaded series, which costs nothing.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "random_market.h"

#include "indicators/averages.h"
#include "indicators/correlation.h"
#include "indicators/directional.h"
#include "indicators/extremes.h"
#include "indicators/ichimoku.h"
#include "indicators/kagi.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/pointfigure.h"
#include "indicators/risefall.h"
#include "indicators/volumes.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace {

using namespace qarn;

using bench::daycount;
using bench::market;
using bench::stockcount;

/// Runs compute once per stock with that stock as the chart stock and the stock before it
/// as the second stock.
template <typename Compute>
void overmarket(benchmark::State& state, Compute compute)
{
    // Bound by reference, because the swaps below work on the market's own series and not on a
    // copy. The call stands before the timed loop, so whatever it takes to get the market ready is
    // not measured.
    auto& stocks = market();
    // These settings are globals and are set again at the start of every run, so a family gives
    // the same result whether it runs alone through a filter or after others.
    settings::sarafinitial = 0.02f;
    settings::sarafupcount = 0.01f;
    settings::sarafmax = 0.2f;
    // Bar daycount is made both the newest and the last displayed one, and this holds for all
    // stocks since their series are equally long.
    store::newestdayindex = store::displayendindex = daycount;
    for (auto _ : state) {
        for (int i = 0; i < stockcount; ++i) {
            std::swap(store::dailybars, stocks[static_cast<std::size_t>(i)]);
            // Adding stockcount before the remainder keeps the index from going negative at the
            // first stock: with 4,000 stocks, i = 0 gives 3999 and i = 1 gives 0. The slot must
            // differ from the one just swapped, which now holds the former contents of dailybars,
            // so the market needs at least two stocks.
            std::swap(store::secondbars, stocks[static_cast<std::size_t>((i + stockcount - 1) % stockcount)]);
            benchmark::DoNotOptimize(compute());
            // Both series go back before the next stock is taken, because stock i is the second
            // stock of i + 1: at i = 1, slot 0 must hold its own bars again. It also leaves the
            // market whole for the next pass and the next benchmark.
            std::swap(store::secondbars, stocks[static_cast<std::size_t>((i + stockcount - 1) % stockcount)]);
            std::swap(store::dailybars, stocks[static_cast<std::size_t>(i)]);
        }
    }
    // The rate reported is stocks per second, not indicator calls per second. One item is six
    // calls in Averages but a single one in Parabolic, so the rates of two families do not compare
    // call for call.
    state.SetItemsProcessed(state.iterations() * stockcount);
}

void Averages(benchmark::State& state)
{
    overmarket(state, [] {
        // The results are added up so that each call contributes to the one value handed to
        // DoNotOptimize; a call whose result was dropped could be optimised away. The sum itself
        // has no meaning.
        return indicators::movingaveragedaily(25, 0, -999) + indicators::expaveragedaily(13, 0, -999) +
               indicators::macddaily(12, 26, 0, -999) + indicators::bollingerbanddaily(25, 2, 0, -999) +
               indicators::madivergencedaily(25, 0, -999) + indicators::maenvelopedaily(25, 5, 0, -999);
    });
}

void Extremes(benchmark::State& state)
{
    overmarket(state, [] {
        // Declared inside the lambda, so each stock starts with false and nothing carries over
        // from the stock before.
        bool valid = false;
        return indicators::highestpricedaily(52, 0, -999) + indicators::lowestpricedaily(52, 0, -999) +
               indicators::barssincehighdaily(52, 0, -999) + indicators::maxvolumedaily(52, 0, -999) +
               indicators::spreadmaximum(52, 0, valid);
    });
}

void Ichimoku(benchmark::State& state)
{
    overmarket(state, [] {
        return indicators::ichimokulinedaily(9, 0, -999) + indicators::ichimokulinedaily(26, 0, -999) +
               indicators::leadingspan1daily(9, 26, 26, 0, -999) + indicators::leadingspan2daily(52, 26, 0, -999) +
               indicators::laggingspandaily(26, -25, -999);
    });
}

void Oscillators(benchmark::State& state)
{
    overmarket(state, [] {
        return indicators::rsidaily(14, 0, -999) + indicators::rcidaily(9, 0, -999) +
               indicators::rcidaily(26, 0, -999) + indicators::stochastickdaily(9, 0, -999) +
               indicators::stochasticddaily(9, 3, 0, -999) + indicators::volumeratiodaily(25, 0, -999);
    });
}

void Volumes(benchmark::State& state)
{
    overmarket(state, [] {
        return indicators::volumesumdaily(25, 0, -999) + indicators::volumesharedaily(25, 0, -999) +
               indicators::volumesharesumdaily(25, 5, 0, -999) + indicators::volumesummaxdaily(5, 20, 0, -999);
    });
}

void RiseFall(benchmark::State& state)
{
    overmarket(state, [] {
        return indicators::upbarcountdaily(20, 0, 0, -999) + indicators::downbarcountdaily(20, 0, 1, -999) +
               indicators::upbarrisesumdaily(20, 0, 0, -999) + indicators::upbarvolumesumdaily(20, 0, -999);
    });
}

void Correlation(benchmark::State& state)
{
    // With the neighbouring stock as the second series, no stock is ever correlated with itself.
    overmarket(state, [] {
        return indicators::correlationalphadaily(25, 20, 0, -999) + indicators::correlationbetadaily(25, 20, 0, -999) +
               indicators::correlationgammadaily(25, 20, 0, -999);
    });
}

void Directional(benchmark::State& state)
{
    overmarket(state, [] {
        return indicators::pdidaily(14, 0, -999) + indicators::mdidaily(14, 0, -999) +
               indicators::adxdaily(14, 14, 0, -999);
    });
}

void Parabolic(benchmark::State& state)
{
    // The call passes none of the saraf settings; overmarket has set them before timing begins.
    overmarket(state, [] { return indicators::sardaily(0, -999); });
}

void Kagi(benchmark::State& state)
{
    // Made once outside the lambda and captured by reference, so that its allocation is not timed
    // for every stock. Its size goes with the 240 passed to both calls; change them together.
    platform::Table<float> line(240);
    overmarket(state, [&] {
        // Both calls are given the same table, and C++ does not fix which operand of + is
        // evaluated first, so neither may count on what the other left in it.
        return indicators::kagiturncountdaily(240, 7, 0, line, -999) +
               indicators::kagivaluedaily(240, 7, 0, 0, line, -999);
    });
}

void PointFigure(benchmark::State& state)
{
    // Both tables are reused for all stocks, as in Kagi, and the size of columns goes with the 240
    // in the call.
    platform::Table<indicators::pointfigurebox> boxes(3000);
    platform::Table<indicators::pointfigurecolumn> columns(240);
    overmarket(state, [&] { return indicators::pointfiguredaily(240, 1, 3, 0, boxes, columns, -999); });
}

}  // namespace

// No iteration count is fixed, so the library chooses it and may call a function several times
// with growing counts; the setup in overmarket therefore has to stand being repeated.
BENCHMARK(Averages)->Unit(benchmark::kMillisecond);
BENCHMARK(Extremes)->Unit(benchmark::kMillisecond);
BENCHMARK(Ichimoku)->Unit(benchmark::kMillisecond);
BENCHMARK(Oscillators)->Unit(benchmark::kMillisecond);
BENCHMARK(Volumes)->Unit(benchmark::kMillisecond);
BENCHMARK(RiseFall)->Unit(benchmark::kMillisecond);
BENCHMARK(Correlation)->Unit(benchmark::kMillisecond);
BENCHMARK(Directional)->Unit(benchmark::kMillisecond);
BENCHMARK(Parabolic)->Unit(benchmark::kMillisecond);
BENCHMARK(Kagi)->Unit(benchmark::kMillisecond);
BENCHMARK(PointFigure)->Unit(benchmark::kMillisecond);
