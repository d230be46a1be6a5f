// The trading simulator with its default rule (the 22/66-day moving-average cross, the
// sell side also closing 10 % below the buy price) on one thread, over the synthetic market
// of 4,000 stocks x 5,000 days (tests/support/market_store.h): one stock over the whole
// history, and every stock over the newest 250 days. Fills at the next open; the report,
// trade files and evaluations written as a run writes them.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "analysis/simulation/simulation_run.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/market_store.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 5000;

class SilentView : public analysis::SimulationView {
public:
    void status(const std::string&) override {}
};

testing::StoreBuilder& market()
{
    static testing::TempFolder folder;
    static testing::StoreBuilder store(folder);
    static const bool built = [] {
        testing::marketstore(store, stockcount, daycount);
        store.open();
        settings::settingsfolder = store.folder();
        settings::appfolder = store.folder();
        std::filesystem::create_directories(store.folder() + "simulation");
        settings::simulationsettings = {};
        (void)settings::simulationiniload();  // the defaults: no qarnsim.ini there
        store::feetables.reset(1);             // a fee table that charges nothing
        store::feetableheader = {1, 1};
        return true;
    }();
    (void)built;
    return store;
}

void simulate(benchmark::State& state, bool wholemarket)
{
    testing::StoreBuilder& store = market();
    platform::FixedClock clock(store.date(daycount) + 1);
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    auto& s = settings::simulationsettings;
    s.sim_analysis_option = wholemarket ? 0 : 1;
    s.sim_meigaracode = std::to_string(store.code(2));
    s.sim_start_date = wholemarket ? store.date(daycount - 249) : store.date(1);
    s.sim_end_date = store.date(daycount);
    analysis::simulationrunstate run;
    analysis::simulationwindowload(run);
    SilentView view;
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::simulationrun(run, 0, view).ok());
    }
    state.counters["trades"] = static_cast<double>(run.tradecount());
}

void BM_SimulatorOneStockWholeHistory(benchmark::State& state) { simulate(state, false); }
BENCHMARK(BM_SimulatorOneStockWholeHistory)->Unit(benchmark::kMillisecond);

void BM_SimulatorMarketNewest250Days(benchmark::State& state) { simulate(state, true); }
BENCHMARK(BM_SimulatorMarketNewest250Days)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
