// The real-time screening pass over all received stocks at 14:00: 4,000 stocks, three
// minute-bar day files of 1-minute records traded 09:00 to 14:00 read as 5-minute bars
// (tests/support/market_store.h, from the page cache, one thread), ten titles of five
// conditions on minute words (prices, averages, volume, an oscillator, and the close against
// the previous day's at the same time, 60 bars back) that few stocks meet. The two older day
// files were last written an hour before. The titles look back 61 bars and the newest day
// holds 60, so the pass reads the newest day's .dat records whole (they say which minutes
// traded), its .da1 and .da2 records up to the last traded minute, and of the day before
// only the last traded bar's minutes, once it knows where they end.
// - BM_RealtimeScreeningPass: the steady pass, every pass but the first after an older day
//   file changed. Where each stock's minutes of the older days end was found by an
//   earlier pass; the pass only checks that those files are unchanged.
// - BM_RealtimeScreeningPassFirst: the first pass after the older day files changed (here
//   their modification times are moved before each pass): it reads the day before's .dat
//   records whole to find where the stocks' minutes end.
// The pass looks at the day files through mappings it keeps from pass to pass. Beside each
// pass its floor, measured in the same run: what that pass reads, read with pread() in a
// plain loop; for the steady pass also those bytes looked at through kept mappings, cell
// by cell (its floor as the pass reads). Two variants of the steady pass that must still
// fit the one-second tick:
// one title with a daily word (the daily series loaded), and one with a script block
// (prepared again for every stock, so every day is read whole: its floor reads every
// record whole).
// The window's one-second tick with 300 registered stocks screened (登録銘柄): the
// scheduler's timed pass with the registered rows' values, ranks and grid beside the
// engine's pass over the same list, measured in the same run. And the window itself
// (offscreen, shown whole): its timer's tick with 300 or 100 registered, its 分析実行 button
// with 300, and its tick with 300 stocks received and none registered, each round until
// the events it posts are handled (the values filled and painted), beside the engine's pass
// (over the list, or over every received stock) timed in the same rounds.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "market_minutes.h"
#include "platform/clock.h"
#include "platform/mapped_file.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

// Qt's after the store's, whose slots field its keyword would take.
#include <QApplication>
#include <QTimer>

#include "offscreen_window.h"
#include "realtime/screening/window/rssanalysis_form.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 300;
constexpr int minutedays = 3;
constexpr int tradedslots = 300;  // 09:00 .. 13:59

const testing::StoreBuilder& market() { return bench::marketwithminutes(stockcount, daycount, minutedays, tradedslots); }

platform::DateTime passmoment() { return market().date(daycount) + platform::timeSerial(14, 0, 0); }

std::string title(int t)
{
    const auto number = [](int n) { return std::to_string(n); };
    return "分足終値(0)>分足移動平均(" + number(20 + t) + ",0) and 分足移動平均(5,0)>分足移動平均(" + number(40 + t) +
           ",0) and 分足出来高(0)>" + number(100 + 10 * t) + " and 分足ＲＳＩ(" + number(10 + t) + ",0)<" +
           number(40 + t) + " and 分足終値(0)>分足終値(-60)*1.0" + number(t - 1);
}

/// The window's state for a pass over every stock of the market with the ten titles.
void passsetup()
{
    const testing::StoreBuilder& store = market();
    settings::minutefolder = store.folder() + "minute/";
    settings::settingsfolder = store.folder();
    settings::minutefilecount = settings::DaytimeFileViewcount = minutedays;
    settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 5;
    settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440 / 5;
    settings::daily_hige_check = 1;
    store::resetminutetables();
    store::realtimeanalysisactive = -1;
    realtime::screeningwindowreset();
    auto& window = realtime::screeningwindow;
    for (int s = 2; s <= store.stockcount(); ++s) {
        realtime::screenstockrecord stock;
        stock.code = store.code(s);
        stock.name = "銘柄" + std::to_string(s);
        stock.stockindex = static_cast<std::int16_t>(s);
        window.receivedstocks.push_back(stock);
    }
    window.minutefiledate = store.date(daycount);
    window.dailyfiletext = store::minutefilepath("", minutedays, "");  // the hits' display items
    for (std::size_t k = 0; k < window.displayitemtexts.size(); ++k) {
        window.displayitemtexts[k] = realtime::realitems[k].name;
    }
    window.passtime = passmoment();
    for (int t = 1; t <= realtime::analysistitlecount; ++t) {
        realtime::analysistitle& slot = window.titles[static_cast<std::size_t>(t - 1)];
        slot.formula = title(t);
        slot.checkvalue = 1;
        slot.enabled = true;
    }
    auto& rt = settings::realtimesettings;
    rt.RssAnalysisMeigaraCode2 = rt.RssAnalysisMeigaraCode2x = "1001";
}

std::vector<std::string> olderdayfiles()
{
    std::vector<std::string> paths;
    for (int n = 1; n < minutedays; ++n) {
        for (const auto extension : store::minutedataextensions) {
            paths.push_back(store::minutefilepath(market().folder() + "minute/", n, extension));
        }
    }
    return paths;
}

/// Dates the older day files `age` before now, as files of earlier days are.
void olderdaysdate(std::chrono::seconds age)
{
    const auto when = std::filesystem::file_time_type::clock::now() - age;
    for (const std::string& path : olderdayfiles()) {
        std::filesystem::last_write_time(path, when);
    }
}

/// Passes of the titles (the first one changed to `changedtitle` when given); with
/// `olderdayschanged` the older day files are dated anew before each pass.
void pass(benchmark::State& state, const std::string& changedtitle = {}, bool olderdayschanged = false)
{
    passsetup();
    if (!changedtitle.empty()) {
        realtime::screeningwindow.titles[0].formula = changedtitle;
    }
    platform::FixedClock clock(passmoment());
    platform::ScriptedNotifier quiet;
    const platform::NotifierScope scope(quiet);
    const auto once = [] {
        realtime::screeningwindow.hitmarks.clear();  // every pass may hit again
        realtime::screeningwindow.screeningresulttable.clear();
        realtime::screeningpassall();
    };
    olderdaysdate(std::chrono::hours(1));
    once();  // the first pass since the files changed
    std::chrono::seconds age = std::chrono::hours(2);
    for (auto _ : state) {
        if (olderdayschanged) {
            state.PauseTiming();
            olderdaysdate(age++);
            state.ResumeTiming();
        }
        once();
    }
    state.counters["hits"] = static_cast<double>(realtime::screeningwindow.screeningresulttable.size());
    realtime::screeningwindowreset();
}

void BM_RealtimeScreeningPass(benchmark::State& state) { pass(state); }
BENCHMARK(BM_RealtimeScreeningPass)->Unit(benchmark::kMillisecond);

void BM_RealtimeScreeningPassFirst(benchmark::State& state) { pass(state, {}, true); }
BENCHMARK(BM_RealtimeScreeningPassFirst)->Unit(benchmark::kMillisecond);

void BM_RealtimeScreeningPassDailyWord(benchmark::State& state)
{
    pass(state, title(1) + " and 終値(0)>移動平均(25,0)");
}
BENCHMARK(BM_RealtimeScreeningPassDailyWord)->Unit(benchmark::kMillisecond);

void BM_RealtimeScreeningPassScriptBlock(benchmark::State& state)
{
    pass(state, "If 分足終値(0)>分足移動平均(25,0) Then ENTRYMAGNIFICATION=2 Else ENTRYMAGNIFICATION=1 EndIf " + title(1));
}
BENCHMARK(BM_RealtimeScreeningPassScriptBlock)->Unit(benchmark::kMillisecond);

constexpr int registeredcount = 300;

/// The pass setup with the first `count` received stocks registered and screened as a
/// list, the window showing the newest day with a 60-second interval.
void registeredsetup(int count = registeredcount)
{
    passsetup();
    auto& window = realtime::screeningwindow;
    window.registeredstocks.clear();
    for (int r = 1; r <= count; ++r) {
        window.registeredstocks.push_back(window.receivedstocks[static_cast<std::size_t>(r)]);
    }
    window.registeredcopy = window.registeredstocks;
    const auto rows = static_cast<std::size_t>(count);
    window.listhitmarks.reset(rows);
    window.rankposition.reset(rows);
    window.lasttradetimes.reset(rows);
    window.autotradestates.reset(rows);
    window.rssanalysisentry = 1;
    realtime::screeningview.shownday = market().date(daycount);
    realtime::screeningview.screeninginterval = 60;
}

/// The pass setup with only the first `count` stocks received and every received stock
/// screened (no list), the window as registeredsetup leaves it.
void receivedsetup(int count)
{
    registeredsetup(0);
    auto& window = realtime::screeningwindow;
    window.receivedstocks.resize(static_cast<std::size_t>(count));
    window.rssanalysisentry = 0;
}

void registeredend()
{
    realtime::screeningwindowreset();
    realtime::screeningviewreset();
    realtime::schedulerstate = {};
}

// The second of the tick at which the pass is due (a minute after the last one).
void BM_RealtimeScreeningTickRegistered(benchmark::State& state)
{
    registeredsetup();
    platform::FixedClock clock(passmoment());
    platform::ScriptedNotifier quiet;
    const platform::NotifierScope scope(quiet);
    realtime::screeningscheduler scheduler;
    for (auto _ : state) {
        realtime::screeningwindow.passtime = passmoment() - 60.0 / 86400;
        scheduler.tick();
    }
    state.counters["registered"] = registeredcount;
    registeredend();
}
BENCHMARK(BM_RealtimeScreeningTickRegistered)->Unit(benchmark::kMillisecond);

// The engine: the pass over the registered list alone.
void BM_RealtimeScreeningPassList(benchmark::State& state)
{
    registeredsetup();
    platform::FixedClock clock(passmoment());
    platform::ScriptedNotifier quiet;
    const platform::NotifierScope scope(quiet);
    realtime::screeningpasslist();
    for (auto _ : state) {
        realtime::screeningpasslist();
    }
    registeredend();
}
BENCHMARK(BM_RealtimeScreeningPassList)->Unit(benchmark::kMillisecond);

/// The window, opened once on the registered setup (its load reads the settings the setup
/// makes) and shown offscreen whole, at the size it takes on a screen it fits; its own timer
/// stopped, so that the benchmark alone ticks it.
realtime::rssanalysis_Form& screeningform()
{
    static realtime::rssanalysis_Form* form = [] {
        bench::application();
        registeredsetup();
        auto* made = &realtime::rssanalysis_Form::instance(nullptr);
        made->Timer1()->stop();
        made->resize(1400, made->findChild<QWidget*>("windowcontent")->sizeHint().height());  // on a screen it fits
        made->show();
        QApplication::processEvents();
        return made;
    }();
    return *form;
}

/// What the window does in a round, and the engine's pass it runs: its timer's tick (with
/// the timed pass due, a minute after the last one) or the 分析実行 button.
enum class windowstep { tick, button };

/// A trade in the last traded minute of each screened stock (the registered ones, else
/// those received) between two rounds, as the market brings one: its close in the newest
/// day file moves a yen up or back, written in place; put back when it goes.
class lasttrades {
public:
    lasttrades() : file_(store::minutefilepath(market().folder() + "minute/", minutedays, ".dat"),
                         store::minuterecordlength, platform::FileAccess::write)
    {
        const auto& window = realtime::screeningwindow;
        const auto& stocks = window.registeredstocks.size() > 0 ? window.registeredstocks : window.receivedstocks;
        for (long long k = 1; k <= static_cast<long long>(stocks.size()); ++k) {
            const int record = market().slot(stocks[k].stockindex);
            platform::Bytes close(4, 0);
            file_.readPart(record, closeat, close);
            closes_.push_back({record, close});
        }
    }
    ~lasttrades() { trade(0); }

    /// Every close `yen` above the one the day holds.
    void trade(int yen)
    {
        for (const auto& [record, close] : closes_) {
            platform::Bytes moved = close;
            platform::FieldWriter(moved).single(0, platform::FieldReader(close).single(0) + static_cast<float>(yen));
            file_.writePart(record, closeat, moved);
        }
    }

private:
    static constexpr std::size_t closeat = (tradedslots - 1) * store::minuteslotlength + store::datclose * 4;
    platform::RecordFile file_;
    std::vector<std::pair<int, platform::Bytes>> closes_;
};

/// Rounds of the window's step, until its posted events (the grids' and labels' paint)
/// are handled, each beside the engine's pass over the same stocks, timed in the same
/// round: the window's time is the figure, the engine's and their ratio are counters. The
/// rounds run at 13:55 and 13:56 by turns (one 5-minute bar) with a trade in each screened
/// stock between them (lasttrades), so that the clock and the shown rows' values change from
/// one round to the next, as they do while the market trades.
void windowround(benchmark::State& state, windowstep step, const std::function<void()>& setup,
                 const std::function<void()>& engine)
{
    const platform::DateTime minute = 60.0 / 86400;
    const std::array<platform::DateTime, 2> moments = {passmoment() - 5 * minute, passmoment() - 4 * minute};
    platform::FixedClock clock(moments[1]);
    bench::QuietNotifier quiet;
    const platform::NotifierScope scope(quiet);
    realtime::rssanalysis_Form& form = screeningform();
    setup();
    realtime::screeningwindow.passtime = moments[1] - minute;
    form.Timer1_Timer();  // the first pass of the setup, not timed
    QApplication::processEvents();
    double windowseconds = 0;
    double engineseconds = 0;
    std::size_t round = 0;
    lasttrades trades;
    for (auto _ : state) {
        const platform::DateTime moment = moments[round % moments.size()];
        trades.trade(static_cast<int>(++round % 2));
        clock.set(moment);
        realtime::screeningwindow.passtime = moment - minute;
        const auto begun = std::chrono::steady_clock::now();
        if (step == windowstep::tick) {
            form.Timer1_Timer();
        } else {
            form.Command1_Click();
        }
        QApplication::processEvents();
        const auto shown = std::chrono::steady_clock::now();
        engine();
        const auto passed = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(shown - begun).count();
        state.SetIterationTime(seconds);
        windowseconds += seconds;
        engineseconds += std::chrono::duration<double>(passed - shown).count();
    }
    state.counters["engine_ms"] = benchmark::Counter(engineseconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = windowseconds / engineseconds;
    state.counters["rows"] = static_cast<double>(std::max(realtime::screeningwindow.registeredcount(), 0));
    realtime::schedulerstate = {};  // the view stays the window's
}

// The window's one-second tick with the registered stocks' values filled, ranked and painted
// and the pass over them, beside the engine's pass over the list (screeningpasslist).
void BM_RealtimeScreeningWindowTickRegistered(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    windowround(state, windowstep::tick, [count] { registeredsetup(count); }, [] { realtime::screeningpasslist(); });
}
BENCHMARK(BM_RealtimeScreeningWindowTickRegistered)->Arg(300)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime();

// The pass button (分析実行) with 300 registered, beside the engine's pass over the list.
void BM_RealtimeScreeningWindowButtonRegistered(benchmark::State& state)
{
    windowround(state, windowstep::button, [] { registeredsetup(); }, [] { realtime::screeningpasslist(); });
}
BENCHMARK(BM_RealtimeScreeningWindowButtonRegistered)->Unit(benchmark::kMillisecond)->UseManualTime();

// The window's tick with 300 stocks received and none registered, beside the engine's pass
// over every received stock (screeningpassall).
void BM_RealtimeScreeningWindowTickReceived(benchmark::State& state)
{
    windowround(state, windowstep::tick, [] { receivedsetup(registeredcount); }, [] { realtime::screeningpassall(); });
}
BENCHMARK(BM_RealtimeScreeningWindowTickReceived)->Unit(benchmark::kMillisecond)->UseManualTime();

/// What a floor reads of each stock's records in the day file of one number and kind
/// (0 .dat, 1 .da1, 2 .da2): slots `from` .. `to` - 1.
struct FloorPart {
    int number;
    std::size_t kind;
    int from;
    int to;
};

std::string floorpath(const FloorPart& part)
{
    return store::minutefilepath(market().folder() + "minute/", part.number, store::minutedataextensions[part.kind]);
}

// A floor: the parts of each stock's records read with pread().
void readfloor(benchmark::State& state, const std::vector<FloorPart>& parts)
{
    const testing::StoreBuilder& store = market();
    std::vector<int> files;
    for (const FloorPart& part : parts) {
        files.push_back(::open(floorpath(part).c_str(), O_RDONLY | O_CLOEXEC));
    }
    std::vector<char> record(store::minuterecordlength);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int s = 2; s <= store.stockcount(); ++s) {
            const auto start = static_cast<off_t>(store.slot(s) - 1) * static_cast<off_t>(record.size());
            for (std::size_t f = 0; f < parts.size(); ++f) {
                const auto from = static_cast<std::size_t>(parts[f].from) * store::minuteslotlength;
                const auto length = static_cast<std::size_t>(parts[f].to - parts[f].from) * store::minuteslotlength;
                bytes += ::pread(files[f], record.data() + from, length, start + static_cast<off_t>(from));
            }
        }
        benchmark::DoNotOptimize(record.data());
    }
    for (const int fd : files) {
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// A floor: the parts of each stock's records looked at cell by cell through mappings made
// before the loop.
void mappedfloor(benchmark::State& state, const std::vector<FloorPart>& parts)
{
    const testing::StoreBuilder& store = market();
    std::vector<std::unique_ptr<const platform::MappedFile>> maps;
    for (const FloorPart& part : parts) {
        const platform::RecordFile file(floorpath(part), store::minuterecordlength, platform::FileAccess::read);
        maps.push_back(file.map());
    }
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        std::uint32_t sum = 0;
        for (int s = 2; s <= store.stockcount(); ++s) {
            for (std::size_t f = 0; f < parts.size(); ++f) {
                const std::uint8_t* record = maps[f]->record(store.slot(s), store::minuterecordlength);
                const auto from = static_cast<std::size_t>(parts[f].from) * store::minuteslotlength;
                const auto to = static_cast<std::size_t>(parts[f].to) * store::minuteslotlength;
                for (std::size_t at = from; at < to; at += 4) {
                    std::uint32_t cell = 0;
                    std::memcpy(&cell, record + at, sizeof cell);
                    sum += cell;
                }
                bytes += static_cast<std::int64_t>(to - from);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

constexpr int wholeday = store::minuteslotsperday;
constexpr int lastbar = tradedslots - 5;  // the first minute of the last traded 5-minute bar

// What the steady ten-title and daily-word passes read: the newest day's .dat records
// whole and its book and quote records up to the last traded minute; of the day before,
// the three records' minutes of its last traded bar.
const std::vector<FloorPart> steadyparts = {{3, 0, 0, wholeday},         {3, 1, 0, tradedslots},
                                           {3, 2, 0, tradedslots},      {2, 0, lastbar, tradedslots},
                                           {2, 1, lastbar, tradedslots}, {2, 2, lastbar, tradedslots}};

void BM_RealtimeScreeningPassFloor(benchmark::State& state) { readfloor(state, steadyparts); }
BENCHMARK(BM_RealtimeScreeningPassFloor)->Unit(benchmark::kMillisecond);

void BM_RealtimeScreeningPassFloorMapped(benchmark::State& state) { mappedfloor(state, steadyparts); }
BENCHMARK(BM_RealtimeScreeningPassFloorMapped)->Unit(benchmark::kMillisecond);

// What the first pass reads: as the steady pass, but the day before's .dat records whole.
void BM_RealtimeScreeningPassFirstFloor(benchmark::State& state)
{
    readfloor(state, {{3, 0, 0, wholeday}, {3, 1, 0, tradedslots}, {3, 2, 0, tradedslots},
                      {2, 0, 0, wholeday}, {2, 1, lastbar, tradedslots}, {2, 2, lastbar, tradedslots}});
}
BENCHMARK(BM_RealtimeScreeningPassFirstFloor)->Unit(benchmark::kMillisecond);

// What the script-block pass reads: every record of the three days whole.
void BM_RealtimeScreeningPassFloorWholeView(benchmark::State& state)
{
    std::vector<FloorPart> parts;
    for (int n = 1; n <= minutedays; ++n) {
        for (std::size_t kind = 0; kind < store::minutedataextensions.size(); ++kind) {
            parts.push_back({n, kind, 0, wholeday});
        }
    }
    readfloor(state, parts);
}
BENCHMARK(BM_RealtimeScreeningPassFloorWholeView)->Unit(benchmark::kMillisecond);

}  // namespace
