// The trading simulator with its default rule (the 22/66-day moving-average cross, the
// sell side also closing 10 % below the buy price) on one thread, over the synthetic market
// of 4,000 stocks x 5,000 days (tests/support/market_store.h): one stock over the whole
// history, and every stock over the newest 250 days, once into an empty results folder and
// once into the folder a run before has filled (the run a user makes every time but the
// first). Fills at the next open; the report, trade files and evaluations written as a run
// writes them. Beside them, measured in the same run, the floor of the market run's loads:
// every stock read by the market pass over the days the run reads. And the later run as a
// user makes it: the simulator window opened from the main window's menu on the same market
// and its 売買検証 button pressed, beside the engine's later run.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "main_window.h"

#include "analysis/simulation/simulation_form.h"
#include "analysis/simulation/simulation_run.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/market_pass.h"
#include "store/system_tables.h"
#include "support/market_store.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 5000;
constexpr int perioddays = 250;

class SilentView : public analysis::SimulationView {
public:
    void status(const std::string&) override {}
};

std::filesystem::path resultsfolder() { return settings::appfolder + "simulation"; }

testing::StoreBuilder& market()
{
    static testing::TempFolder folder;
    static testing::StoreBuilder store(folder);
    static const bool built = [] {
        testing::marketstore(store, stockcount, daycount);
        store.open();
        settings::settingsfolder = store.folder();
        settings::appfolder = store.folder();
        std::filesystem::create_directories(resultsfolder());
        settings::simulationsettings = {};
        (void)settings::simulationiniload();  // the defaults: no qarnsim.ini there
        store::feetables.reset(1);             // a fee table that charges nothing
        store::feetableheader = {1, 1};
        return true;
    }();
    (void)built;
    return store;
}

// The results folder emptied, as before a user's first run, and the removal flushed, so
// that the disk's work for it is done before the run starts.
void resultsclear()
{
    std::filesystem::remove_all(resultsfolder());
    std::filesystem::create_directories(resultsfolder());
    (void)platform::syncFileSystem(resultsfolder());
}

struct SimulationSetup {
    explicit SimulationSetup(bool wholemarket)
        : store(market()), clock(store.date(daycount) + 1), scope(notifier)
    {
        auto& s = settings::simulationsettings;
        s.sim_analysis_option = wholemarket ? 0 : 1;
        s.sim_meigaracode = std::to_string(store.code(2));
        s.sim_start_date = wholemarket ? store.date(daycount - perioddays + 1) : store.date(1);
        s.sim_end_date = store.date(daycount);
        analysis::simulationwindowload(run);
    }
    bool simulate() { return analysis::simulationrun(run, 0, view).ok(); }

    testing::StoreBuilder& store;
    platform::FixedClock clock;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope;
    analysis::simulationrunstate run;
    SilentView view;
};

void BM_SimulatorOneStockWholeHistory(benchmark::State& state)
{
    SimulationSetup setup(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(setup.simulate());
    }
    state.counters["trades"] = static_cast<double>(setup.run.tradecount());
}
BENCHMARK(BM_SimulatorOneStockWholeHistory)->Unit(benchmark::kMillisecond);

// Every run into an empty folder: the folder emptied untimed before each.
void BM_SimulatorMarketFirstRun(benchmark::State& state)
{
    SimulationSetup setup(true);
    for (auto _ : state) {
        state.PauseTiming();
        resultsclear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(setup.simulate());
    }
    state.counters["trades"] = static_cast<double>(setup.run.tradecount());
}
BENCHMARK(BM_SimulatorMarketFirstRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every run into the folder of the run before: one untimed run fills it first.
void BM_SimulatorMarketLaterRun(benchmark::State& state)
{
    SimulationSetup setup(true);
    resultsclear();
    benchmark::DoNotOptimize(setup.simulate());
    for (auto _ : state) {
        benchmark::DoNotOptimize(setup.simulate());
    }
    state.counters["trades"] = static_cast<double>(setup.run.tradecount());
}
BENCHMARK(BM_SimulatorMarketLaterRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: every stock loaded by the market pass over the period and the 66 days the
// longer average reads before it.
void BM_SimulatorMarketLoadFloor(benchmark::State& state)
{
    SimulationSetup setup(true);
    for (auto _ : state) {
        store::MarketPass pass(setup.store.date(daycount) + 1, store::Lookback{.daily = perioddays + 66});
        for (int i = 2; i <= store::stockcount; ++i) {
            store::currentstockindex = i;
            pass.load(store::stockmaster[i].dataslot);
        }
    }
}
BENCHMARK(BM_SimulatorMarketLoadFloor)->Unit(benchmark::kMillisecond);

// Every press into the folder the press before filled, as BM_SimulatorMarketLaterRun: the
// window is opened from the menu for each, its period and whole market set as there.
void BM_SimulatorWindowMarketLaterRun(benchmark::State& state)
{
    testing::StoreBuilder& store = market();
    bench::MainWindow main(store);
    store::feetables.reset(1);
    store::feetableheader = {1, 1};
    const auto period = [&store](analysis::simulation_Form& form) {
        form.simdate_Text(0)->setText(QString::fromStdString(platform::formatDate(store.date(daycount - perioddays + 1))));
        form.simdate_Text(1)->setText(QString::fromStdString(platform::formatDate(store.date(daycount))));
        form.analysis_Option(0)->setChecked(true);
        form.jyoujyoucombo()->setCurrentIndex(0);
        form.Money_Text()->setText(QStringLiteral("0"));
    };
    const auto press = [](analysis::simulation_Form& form) { form.Command3()->click(); };
    resultsclear();
    (void)main.press<analysis::simulation_Form>("kabuka_checkselect(3)", period, press);
    for (auto _ : state) {
        state.SetIterationTime(main.press<analysis::simulation_Form>("kabuka_checkselect(3)", period, press));
    }
}
BENCHMARK(BM_SimulatorWindowMarketLaterRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
