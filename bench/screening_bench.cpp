// A screening run of a five-condition daily condition (price, volume, moving average, RSI
// and a rise on the day before) for the newest day over the market of 4,000 stocks x 5,000
// days (tests/support/market_store.h, from the page cache, one thread): loads, evaluation,
// result list and work list included. Once with the first file at its minimum of four block
// files, once with the first file 1; beside each its floor, measured in the same run: read()
// of the same block files into one buffer. Once more with the first file 1 and the RSI in
// place of a company value over the day's close (the price-earnings ratio), whose loads
// should stay those of the price words. And the five conditions run as a user runs them:
// the screening window opened from the main window's menu and its 株価チェック button pressed
// (the offscreen platform, its closing message left out), beside the run function of the
// four-file window.

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>

#include "main_window.h"
#include "plain_io.h"
#include "analysis/condition_file.h"
#include "analysis/screening/check2_form.h"
#include "analysis/screening/screening_run.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/system_tables.h"
#include "support/market_store.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 5000;

class NoView : public analysis::ScreeningView {
public:
    void caption(const std::string&) override {}
    void stocklabel(const std::string&) override {}
    void daylabel(const std::string&) override {}
    void progress(float) override {}
};

// The store with its financial records, made once for every benchmark of the program.
const testing::StoreBuilder& market()
{
    static testing::TempFolder folder;
    static const testing::StoreBuilder& store = []() -> const testing::StoreBuilder& {
        static testing::StoreBuilder built(folder);
        testing::marketstore(built, stockcount, daycount);
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
        built.open();
        testing::marketfinance(built);
        settings::appfolder = built.folder();
        settings::settingsfolder = built.folder();
        ::setenv("XDG_CONFIG_HOME", built.folder().c_str(), 1);  // the window's registry settings
        std::filesystem::create_directories(built.folder() + "result/");
        return built;
    }();
    return store;
}

// A condition file for the newest day over the whole market.
std::string conditionfile(const std::string& name, const std::string& formula)
{
    const testing::StoreBuilder& store = market();
    const std::string results = store.folder() + "result/";
    analysis::ConditionFields fields;
    fields.title = "五条件";
    fields.location = results + "work.txt";
    fields.date = platform::formatDate(store.date(daycount));
    fields.market = "全銘柄";
    fields.formula = formula;
    fields.newestflag = 1;
    const std::string written = results + name;
    if (!analysis::conditionfilewrite(written, fields)) {
        throw std::runtime_error("condition file not written");
    }
    return written;
}

const std::string& conditionpath()
{
    static const std::string path =
        conditionfile("condition.txt", "終値(0)>300 and 出来高(0)>1000 and 終値(0)>移動平均(25,0) and "
                                       "ＲＳＩ(14,0)<70 and 終値(0)>終値(-1)");
    return path;
}

const std::string& fundamentalconditionpath()
{
    static const std::string path =
        conditionfile("fundamental.txt", "終値(0)>300 and 出来高(0)>1000 and 終値(0)>移動平均(25,0) and "
                                         "株価収益率(0)<15 and 終値(0)>終値(-1)");
    return path;
}

void screening(benchmark::State& state, int firstfile, const std::string& path = conditionpath())
{
    const store::stockmasterheader saved = store::masterheader;
    store::masterheader.firstblockfile = static_cast<std::int16_t>(firstfile == 0 ? saved.lastblockfile - 3 : 1);
    NoView view;
    int hits = 0;
    for (auto _ : state) {
        hits = analysis::screeningrun(path, "", 1, view).hits;
    }
    store::masterheader = saved;
    state.counters["hits"] = hits;
}

// Its floor: the block files from the first file on read with read().
void screeningfloor(benchmark::State& state, int firstfile)
{
    market();
    const int last = store::masterheader.lastblockfile;
    std::vector<std::string> paths;
    for (int f = firstfile == 0 ? last - 3 : 1; f <= last; ++f) {
        paths.push_back(store::dailyblockpath(f));
    }
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = bench::readplain(paths);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ScreeningFourFiles(benchmark::State& state) { screening(state, 0); }
BENCHMARK(BM_ScreeningFourFiles)->Unit(benchmark::kMillisecond);

void BM_ScreeningFirstFileOne(benchmark::State& state) { screening(state, 1); }
BENCHMARK(BM_ScreeningFirstFileOne)->Unit(benchmark::kMillisecond);

void BM_ScreeningFundamentalFirstFileOne(benchmark::State& state)
{
    screening(state, 1, fundamentalconditionpath());
}
BENCHMARK(BM_ScreeningFundamentalFirstFileOne)->Unit(benchmark::kMillisecond);

// The button of the window with slot 1 holding the five conditions, the first file at the
// four-file minimum; its floor is BM_ScreeningFourFiles.
void BM_ScreeningWindowButton(benchmark::State& state)
{
    bench::MainWindow main(market());
    settings::AnalysisSystemFirstFile = 32767;
    const auto slot = [](analysis::check2_Form& form) {
        form.Kabucheckfile(1)->setText(QString::fromStdString(conditionpath()));
        form.Kabucheckfile_LostFocus(1);
        form.Kabucheck(1)->setChecked(true);
    };
    const auto press = [](analysis::check2_Form& form) { form.Command1_Click(); };
    for (auto _ : state) {
        state.SetIterationTime(main.press<analysis::check2_Form>("kabuka_checkselect(1)", slot, press));
    }
}
BENCHMARK(BM_ScreeningWindowButton)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ScreeningFourFilesFloor(benchmark::State& state) { screeningfloor(state, 0); }
BENCHMARK(BM_ScreeningFourFilesFloor)->Unit(benchmark::kMillisecond);

void BM_ScreeningFirstFileOneFloor(benchmark::State& state) { screeningfloor(state, 1); }
BENCHMARK(BM_ScreeningFirstFileOneFloor)->Unit(benchmark::kMillisecond);

}  // namespace
