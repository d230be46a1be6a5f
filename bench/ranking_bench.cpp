// The daily ranking run over the market of 4,000 stocks x 5,000 days
// (tests/support/market_store.h, from the page cache, one thread) with the first file at
// its minimum of four block files: loads, formulas, breadth tally, ranks and the three
// files included. Once with the seven default items, once with the volume item alone, and
// the rank assignment alone. Beside them, measured in the same run, their floors: the
// market pass loading every stock over the same days with nothing evaluated. And the run
// as a user makes it: the 分析 button of the price-update window pressed (the offscreen
// platform, the question of the period answered with daily bars), beside the same floor.

#include <benchmark/benchmark.h>

#include <QLineEdit>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "analysis/ranking/ranking_order.h"
#include "analysis/ranking/ranking_run.h"
#include "analysis/ranking/ranking_sorts.h"
#include "app/qt_ranking_hooks.h"
#include "download/update_form.h"
#include "offscreen_window.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/market_pass.h"
#include "store/system_tables.h"
#include "support/market_store.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 5000;

// The store and the settings, made once for every benchmark of the program.
testing::StoreBuilder& market()
{
    static testing::TempFolder folder;
    static testing::StoreBuilder store(folder);
    static const bool built = [] {
        testing::marketstore(store, stockcount, daycount);
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
        store.open();
        settings::settingsfolder = store.folder();
        settings::appfolder = store.folder();
        std::filesystem::create_directories(store.folder() + "rank");
        (void)settings::rankinginiload();
        settings::correlation_meigaracode = 1001;
        settings::AnalysisSystemFirstFile = 32767;  // held at the four-file minimum
        ::setenv("XDG_CONFIG_HOME", store.folder().c_str(), 1);  // the window's registry settings
        return true;
    }();
    (void)built;
    return store;
}

// The analysis date is the newest stored day.
analysis::rankingwindow window()
{
    analysis::rankingwindow window;
    window.analysisday = [] { return platform::formatDate(market().date(daycount)); };
    return window;
}

void ranking(benchmark::State& state, bool sevenitems)
{
    market();
    std::array<std::string, 7> saved;
    for (int k = 2; k <= 7 && !sevenitems; ++k) {
        std::string& formula = const_cast<std::string&>(analysis::rankingitem(k).formula);
        saved[static_cast<std::size_t>(k - 1)] = formula;
        formula.clear();
    }
    for (auto _ : state) {
        analysis::rankanalysisrun(window());
    }
    for (int k = 2; k <= 7 && !sevenitems; ++k) {
        const_cast<std::string&>(analysis::rankingitem(k).formula) = saved[static_cast<std::size_t>(k - 1)];
    }
    state.counters["stocks"] = store::stockcount - 1;
}

void BM_RankingSevenDefaultItems(benchmark::State& state) { ranking(state, true); }
BENCHMARK(BM_RankingSevenDefaultItems)->Unit(benchmark::kMillisecond);

void BM_RankingVolumeItemAlone(benchmark::State& state) { ranking(state, false); }
BENCHMARK(BM_RankingVolumeItemAlone)->Unit(benchmark::kMillisecond);

// The ranks of the seven items over the rows the last run left in qarn.rnk.
void BM_RankingRankAssignment(benchmark::State& state)
{
    market();
    analysis::rankanalysisrun(window());
    for (auto _ : state) {
        state.PauseTiming();
        analysis::rankingrowsreset();
        analysis::rankingfileload(analysis::currentrankingfile);
        analysis::rankingmarketselect = 0;
        analysis::rankingrowsort(0, 0);  // the master's order, as the run holds them
        state.ResumeTiming();
        analysis::rankrowsheld({});
    }
}
BENCHMARK(BM_RankingRankAssignment)->Unit(benchmark::kMillisecond);

// The 分析 button with the seven default items: the run, the generation shift of the daily
// ranking files and the window's progress. Its floor is BM_RankingFloorFourFiles.
void BM_RankingWindowAnalysis(benchmark::State& state)
{
    market();
    bench::application();
    bench::QuietNotifier quiet;
    const platform::NotifierScope scope(quiet);
    QWidget mainwindow;
    app::rankinghooksinstall(mainwindow);
    platform::DateTime newestday = market().date(daycount);
    download::update_Form form(newestday);
    form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(market().date(daycount))));
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.Command5_Click();
    }
}
BENCHMARK(BM_RankingWindowAnalysis)->Unit(benchmark::kMillisecond);

// The floor: every stock loaded by the market pass over the days the run reads (the whole
// four-file window for the default items, the newest days for the volume item).
void loadfloor(benchmark::State& state, std::optional<store::Lookback> lookback)
{
    market();
    const store::stockmasterheader saved = store::masterheader;
    store::masterheader.firstblockfile = static_cast<std::int16_t>(saved.lastblockfile - 3);
    for (auto _ : state) {
        store::MarketPass pass(market().date(daycount), lookback);
        for (int i = 2; i <= store::stockcount; ++i) {
            store::currentstockindex = i;
            pass.load(store::stockmaster[i].dataslot);
        }
    }
    store::masterheader = saved;
}

void BM_RankingFloorFourFiles(benchmark::State& state) { loadfloor(state, std::nullopt); }
BENCHMARK(BM_RankingFloorFourFiles)->Unit(benchmark::kMillisecond);

void BM_RankingFloorNewestDays(benchmark::State& state) { loadfloor(state, store::Lookback{.daily = 2}); }
BENCHMARK(BM_RankingFloorNewestDays)->Unit(benchmark::kMillisecond);

}  // namespace
