// The charts of the lower pane as every paging step redraws them: each kind at 500 shown
// bars of a 1,000-day stock onto the recording canvas, its indicator values included.
// The floor beside them draws the same number of lines and texts onto the same canvas in a
// plain loop, with nothing computed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "chart/chart_kinds.h"
#include "chart/chart_window.h"
#include "chart/readouts/lower_pane_mouse.h"
#include "chart/status_readout.h"
#include "chart/chart_state.h"
#include "chart/chart_store_source.h"
#include "chart/kinds/formula_chart.h"
#include "chart/kinds/price_table.h"
#include "formula/prepare.h"
#include "formula/terms.h"
#include "indicators/indicator_tables.h"
#include "chart/kinds/composite_chart.h"
#include "minutechart/minute_chart.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_multiday.h"
#include "minutechart/sound_markers.h"
#include "platform/recording_canvas.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;

constexpr int daycount = 1000;

/// A random walk with volume over days days, about one day in two hundred without trading.
void loadstock(int days = daycount)
{
    std::mt19937 random(20240101);
    std::uniform_real_distribution<double> move(-0.03, 0.03);
    std::uniform_int_distribution<int> chance(0, 199);
    store::resetpricetables();
    double price = 1000;
    for (int day = 1; day <= days; ++day) {
        store::dailybar bar{36000.0 + day + day / 5 * 2, 0, 0, 0, 0, -1};
        if (chance(random) != 0) {
            const double open = price;
            price = std::max(1.0, price * (1 + move(random)));
            bar.open = static_cast<float>(open);
            bar.close = static_cast<float>(price);
            bar.high = static_cast<float>(std::max(open, price) * 1.01);
            bar.low = static_cast<float>(std::min(open, price) * 0.99);
            bar.volume = static_cast<float>(1000 * (1 + chance(random)));
        }
        store::dailybars.push_back(bar);
    }
    store::newestdayindex = store::displayendindex = days;
    store::secondbars = store::dailybars;
    // Weeks of five days and months of twenty-one, each the period's last day.
    for (int day = 5; day <= days; day += 5) {
        store::weeklybars.push_back(store::dailybars[day]);
    }
    for (int day = 21; day <= days; day += 21) {
        store::monthlybars.push_back(store::dailybars[day]);
    }
    store::weeklycount = days / 5;
    store::monthlycount = days / 21;
}

/// The settings the kinds read, at the settings file's defaults; the legends shown.
void setdefaults()
{
    using namespace settings;
    barsshown = 500;
    current_check = 1;
    chartline_color = 8421504;
    chartchar_color = 16777215;
    dekidakaidou1_check = dekidakaidou2_check = 1;
    dekidakaidou1_number = 25;
    dekidakaidou2_number = 75;
    dekidakaidou1_color = 65280;
    dekidakaidou2_color = 65535;
    dekidakachart_color = 16777024;
    kairi1_check = kairi2_check = 1;
    kairi1_number = 25;
    kairi2_number = 75;
    kairi1_color = 65280;
    kairi2_color = 65535;
    correlation_check = 1;
    correlationplot_number = correlationplot_idouheikin = 200;
    correlation_color = 65280;
    correlationplot_color = 65535;
    rsi1_check = rsi2_check = rci1_check = rci2_check = 1;
    dekidakavr1_check = dekidakavr2_check = stochastics_check = key_check = 1;
    rsi1_number = rci1_number = dekidakavr1_number = 14;
    rsi2_number = rci2_number = dekidakavr2_number = 32;
    stochasticsk_number = 5;
    stochasticsd_number = 3;
    key_teiritu = 7;
    rsi1_color = rci1_color = dekidakavr1_color = stochasticsk_color = key_color = 65280;
    rsi2_color = rci2_color = dekidakavr2_color = stochasticsd_color = 65535;
    ichimoku_check = reverse_check = pointandfigure_check = 1;
    bollinger_check = bollinger_check1 = bollinger_check2 = bollinger_check3 = 1;
    ichimokukijyun_number = ichimokusenkou1_number = ichimokuchikou_number = 26;
    ichimokutenkan_number = 9;
    ichimokusenkou2_number = 52;
    reverse_number = bollinger_number = 25;
    pointandfigure_teiritu = 1;
    pointandfigure_reversecount = 3;
    sarafinitial = 0.02f;
    sarafupcount = 0.01f;
    sarafmax = 0.2f;
    chart::chartstate.layoutunit = 300;
}

/// Redraws the kind (and variant) ending at the position on the loaded stock while the
/// state runs; the daily display end unless given.
void drawrepeatedly(benchmark::State& state, int code, int variant = 0, int position = store::displayendindex)
{
    platform::RecordingCanvas pane(960, 400);
    platform::RecordingCanvas band(192, 400);
    std::size_t calls = 0;
    for (auto _ : state) {
        pane.forget();
        int end = position;
        chart::chartkinddraw(code, variant, {pane, band}, end);
        calls = pane.calls().size();
    }
    state.counters["calls"] = static_cast<double>(calls);
}

void BM_LowerPaneKind(benchmark::State& state)
{
    loadstock();
    setdefaults();
    drawrepeatedly(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LowerPaneKind)->ArgName("kind")->Arg(40)->Arg(50)->Arg(60)->Arg(70)->Arg(80)->Arg(90)->Arg(100)->Arg(110)->Arg(120)->Arg(130)->Arg(140)->Arg(150)->Arg(160)->Arg(170)->Unit(benchmark::kMillisecond);

// The correlation chart at its largest settings (200 pairs of 200-day divergences), its
// three calls each forming every pair: both stocks trade every day, so that all pairs form.
void BM_CorrelationChart(benchmark::State& state)
{
    loadstock();
    setdefaults();
    for (int day = 1; day <= daycount; ++day) {
        store::dailybar& bar = store::dailybars[day];
        if (bar.empty() && day > 1) {
            const platform::DateTime date = bar.date;
            bar = store::dailybars[day - 1];
            bar.date = date;
        }
        const float close = 1000 + 50 * std::sin(day / 7.0f);
        store::secondbars[day] = {bar.date, close, close + 5, close - 5, close, 1000};
    }
    drawrepeatedly(state, 180);
}
BENCHMARK(BM_CorrelationChart)->Unit(benchmark::kMillisecond);

/// count bars of a random walk one period apart from the date, with margin balances.
void loadperiod(store::BarTable& bars, platform::Table<store::marginbar>& margins, int& count, int& end,
                double step)
{
    std::mt19937 random(20240102);
    std::uniform_real_distribution<double> move(-0.08, 0.08);
    constexpr int periods = 300;
    bars = {};
    margins = platform::Table<store::marginbar>(periods);
    double price = 1000;
    for (int k = 1; k <= periods; ++k) {
        const double open = price;
        price = std::max(1.0, price * (1 + move(random)));
        const auto high = static_cast<float>(std::max(open, price) * 1.03);
        const auto low = static_cast<float>(std::min(open, price) * 0.97);
        const platform::DateTime date = 30000 + k * step;
        bars.push_back({date, static_cast<float>(open), high, low, static_cast<float>(price), 50000.0F + k * 100});
        margins[k] = {date, 20000.0F + k * 50, 30000.0F - k * 30};
    }
    count = end = periods;
}

// The weekly and monthly charts at the default 240 shown bars, every line, the trend lines,
// the regression line (the weekly chart's; the monthly fit is not built) and each sub-chart.
void BM_PeriodChart(benchmark::State& state)
{
    loadstock();
    setdefaults();
    settings::barsshown = 240;
    settings::ShowTrendline = -1;
    settings::weekidou1_check = settings::weekidou2_check = settings::weekidou3_check = 1;
    settings::monthidou1_check = settings::monthidou2_check = settings::monthidou3_check = 1;
    settings::weekidou1_number = settings::monthidou1_number = 6;
    settings::weekidou2_number = 26;
    settings::weekidou3_number = 52;
    settings::monthidou2_number = 13;
    settings::monthidou3_number = 26;
    settings::weekkairi_check = settings::monthkairi_check = 1;
    settings::weekkairi_ritu = settings::monthkairi_ritu = 10;
    settings::chartsubtype = static_cast<std::int16_t>(state.range(1));
    loadperiod(store::weeklybars, store::marginbars, store::weeklycount, store::weeklydisplayendindex, 7);
    loadperiod(store::monthlybars, store::monthlymarginbars, store::monthlycount, store::monthlydisplayendindex,
               30.5);
    store::dailytrendlines = store::TrendLineTable(3);
    for (int line = 1; line <= 3; ++line) {
        store::dailytrendlines[line] = {store::weeklybars[100 * line - 99].date, 900 * platform::moneyScale,
                                        store::weeklybars[100 * line].date, 1100 * platform::moneyScale};
    }
    store::dailytrendlinecount = 3;
    chart::installchartsource();
    platform::RecordingCanvas pane(960, 400);
    platform::RecordingCanvas band(192, 400);
    const int code = static_cast<int>(state.range(0));
    for (auto _ : state) {
        pane.forget();
        int end = code == 20 ? store::weeklydisplayendindex : store::monthlydisplayendindex;
        chart::chartkinddraw(code, 1, {pane, band}, end);
    }
    state.counters["calls"] = static_cast<double>(pane.calls().size());
}
BENCHMARK(BM_PeriodChart)->ArgNames({"kind", "sub"})->Args({20, 1})->Args({20, 2})->Args({30, 1})->Args({30, 2})->Unit(benchmark::kMillisecond);

// The second-stock charts at 500 shown days: the second stock's daily chart with its
// averages, envelope, trend lines and least-squares line; the spread chart with its average
// and six bands, each computed over the 500 shown days at every shown day; the price-ratio
// chart. The second stock walks apart from the chart stock.
void BM_SecondStockChart(benchmark::State& state)
{
    loadstock();
    setdefaults();
    settings::ShowTrendline = -1;
    settings::dayidou1_check = settings::dayidou2_check = settings::dayidou3_check = 1;
    settings::dayidou1_number = 25;
    settings::dayidou2_number = 75;
    settings::dayidou3_number = 200;
    settings::daykairi_check = 1;
    settings::daykairi_ritu = 10;
    settings::trendlineratio = 1;
    std::mt19937 random(20240103);
    std::uniform_real_distribution<double> move(-0.02, 0.02);
    double price = 800;
    for (int day = 1; day <= daycount; ++day) {
        store::dailybar& bar = store::secondbars[day];
        price = std::max(1.0, price * (1 + move(random)));
        const auto close = static_cast<float>(price);
        bar = {bar.date, close, close * 1.01F, close * 0.99F, close, 5000};
    }
    drawrepeatedly(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SecondStockChart)->ArgName("kind")->Arg(910)->Arg(920)->Arg(930)->Unit(benchmark::kMillisecond);

// The floor: two lines of 499 segments, a dozen grid and month lines and labels, on the
// same canvas.
void BM_LowerPaneFloor(benchmark::State& state)
{
    platform::RecordingCanvas pane(960, 400);
    pane.setScale(-1200, 6150, 14700, -300);
    for (auto _ : state) {
        pane.forget();
        pane.cls();
        for (int k = 1; k < 500; ++k) {
            pane.line(k * 28.8, k % 100, (k + 1) * 28.8, (k + 1) % 100, 65280);
            pane.line(k * 28.8, k % 50, (k + 1) * 28.8, (k + 1) % 50, 65535);
        }
        for (int i = 0; i < 12; ++i) {
            pane.line(0, i * 500, 14400, i * 500, 8421504);
            pane.setCurrentX(-1200);
            pane.setCurrentY(i * 500);
            pane.print("   1234");
        }
    }
}
BENCHMARK(BM_LowerPaneFloor)->Unit(benchmark::kMillisecond);

// The formula lines and the tables' formula columns through a term lookup that stands in
// for the words: the function words as the formula core has them, any other word a
// value of its bar offset, found without reading a bar.
class benchterms : public formula::TermResolver {
public:
    formula::TermOutcome lookup(std::string_view term, std::int32_t& offset, formula::EvaluationContext&) override
    {
        if (auto function = formula::functionwordterm(term)) {
            return *function;
        }
        return formula::TermOutcome::of(100 + offset % 7);
    }
};

/// Chart 3's three lines: literals, function words and the bar offset.
constexpr std::array<const char*, 3> chart3formulas = {"Ｓｉｎ?{足位置(0)/9}*50+50", "Ｃｏｓ?{足位置(0)/9}*50+50",
                                                        "Ａｂｓ?{足位置(0)/20}*2-1"};

void setchart3()
{
    using namespace settings;
    original5_check = original6_check = original7_check = 1;
    original5_analysis = chart3formulas[0];
    original6_analysis = chart3formulas[1];
    original7_analysis = chart3formulas[2];
    original5_color = 255;
    original6_color = 65280;
    original7_color = 16711680;
    originalmaxminid3 = 2;
    original_daychart_check3 = 1;
}

// Chart 3 with three lines and the candles at 500 shown bars: the bar pass, the scale and
// the drawing. Its floors: the three formulas evaluated at the 500 bars alone, and the
// drawing of the lower pane (BM_LowerPaneFloor).
void BM_FormulaChart3(benchmark::State& state)
{
    loadstock();
    setdefaults();
    setchart3();
    benchterms terms;
    chart::formulachartterms() = &terms;
    drawrepeatedly(state, 830);
    chart::formulachartterms() = nullptr;
}
BENCHMARK(BM_FormulaChart3)->Unit(benchmark::kMillisecond);

/// The formulas evaluated at 500 bars through the bench's term lookup while the state runs.
void evaluaterepeatedly(benchmark::State& state, const std::vector<std::string>& formulas)
{
    benchterms terms;
    formula::EvaluationContext context(terms);
    std::vector<formula::PreparedFormula> prepared;
    for (const std::string& text : formulas) {
        prepared.push_back(formula::prepareformula(text, context));
    }
    double sum = 0;
    for (auto _ : state) {
        for (std::int32_t bar = -499; bar <= 0; ++bar) {
            for (const formula::PreparedFormula& line : prepared) {
                std::int32_t offset = bar;
                sum += formula::evaluateprepared(line, offset, context);
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}

void BM_FormulaLinesFloor(benchmark::State& state)
{
    evaluaterepeatedly(state, {chart3formulas.begin(), chart3formulas.end()});
}
BENCHMARK(BM_FormulaLinesFloor)->Unit(benchmark::kMillisecond);

/// The settings file's defaults (the tables' default formula columns among them), the
/// upper pane hidden so that a page has 27 rows, and a grid of 1,000 by 500.
void settablesdefaults()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qarn_chart_bench";
    std::filesystem::create_directories(folder);
    settings::resetsettings();
    settings::settingsfolder = settings::appfolder = folder.string() + "/";
    settings::inisectionsload();
    settings::mainchartshare = 0;
    chart::chartstate.pricetablewidth = 1000;
    chart::chartstate.pricetableheight = 500;
}

// The composite charts with their six default lines and the candles at 500 shown bars:
// the daily one (kind 840) on the 1,000-day stock, the weekly (20) and monthly (30) ones
// over a 5,000-day history of 1,000 weeks and 238 months (230 shown). Floors: the six
// default daily lines evaluated at 500 bars alone (BM_CompositeLinesFloor), and the
// drawing of the lower pane (BM_LowerPaneFloor).
void BM_CompositeChart(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    settablesdefaults();
    loadstock(code == 840 ? daycount : 5 * daycount);
    setdefaults();
    benchterms terms;
    chart::formulachartterms() = &terms;
    const int position = code == 840 ? store::displayendindex : code == 20 ? store::weeklycount : store::monthlycount;
    drawrepeatedly(state, code, code == 840 ? 0 : 3, position);
    chart::formulachartterms() = nullptr;
}
BENCHMARK(BM_CompositeChart)->ArgName("kind")->Arg(840)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_CompositeLinesFloor(benchmark::State& state)
{
    settablesdefaults();
    using namespace settings;
    evaluaterepeatedly(state, {complex1_analysis, complex2_analysis, complex3_analysis, complex4_analysis,
                               complex5_analysis, complex6_analysis});
}
BENCHMARK(BM_CompositeLinesFloor)->Unit(benchmark::kMillisecond);

// A full-height page of each table (1 daily, 2 weekly, 3 monthly, 940 the spread table)
// filled at its newest row with its default formula columns.
void BM_PriceTableFill(benchmark::State& state)
{
    loadstock();
    settablesdefaults();
    benchterms terms;
    chart::pricetablecontext().resolver = &terms;
    const auto table = static_cast<int>(state.range(0));
    const int code = table == 940 ? 940 : 10;
    const int variant = table == 940 ? 0 : table;
    const int end = table == 2 ? store::weeklycount : table == 3 ? store::monthlycount : daycount;
    platform::RecordingCanvas pane(960, 400);
    platform::RecordingCanvas band(192, 400);
    for (auto _ : state) {
        int row = end;
        chart::chartkinddraw(code, variant, {pane, band}, row);
    }
    chart::pricetablecontext() = formula::EvaluationContext();
}
BENCHMARK(BM_PriceTableFill)->ArgName("table")->Arg(1)->Arg(2)->Arg(3)->Arg(940)->Unit(benchmark::kMicrosecond);

// The daily table's full-height page printed onto an A4 page.
void BM_PriceTablePrint(benchmark::State& state)
{
    loadstock();
    settablesdefaults();
    benchterms terms;
    chart::pricetablecontext().resolver = &terms;
    platform::RecordingCanvas page(794, 1123);
    for (auto _ : state) {
        page.forget();
        page.setFontSize(9);
        int row = daycount;
        chart::chartkindprint(10, 1, page, row);
    }
    chart::pricetablecontext() = formula::EvaluationContext();
}
BENCHMARK(BM_PriceTablePrint)->Unit(benchmark::kMicrosecond);

// The tables' floor: the three default daily columns evaluated at the 27 bars, with no
// texts and no page around them.
void BM_PriceTableFloor(benchmark::State& state)
{
    settablesdefaults();
    benchterms terms;
    formula::EvaluationContext context(terms);
    std::vector<formula::PreparedFormula> prepared;
    for (const std::string* text : {&settings::dayanalysis1, &settings::dayanalysis2, &settings::dayanalysis3}) {
        prepared.push_back(formula::prepareformula(*text, context));
    }
    for (auto _ : state) {
        for (std::int32_t bar = -26; bar <= 0; ++bar) {
            for (const formula::PreparedFormula& column : prepared) {
                std::int32_t offset = bar;
                benchmark::DoNotOptimize(formula::evaluateprepared(column, offset, context));
            }
        }
    }
}
BENCHMARK(BM_PriceTableFloor)->Unit(benchmark::kMicrosecond);

// The print's floor: the page's 40 rules and 300 texts onto the same page.
void BM_PriceTablePrintFloor(benchmark::State& state)
{
    platform::RecordingCanvas page(794, 1123);
    for (auto _ : state) {
        page.forget();
        page.setFontSize(13);
        for (int k = 0; k < 40; ++k) {
            page.line(k * 100, 0, k * 100, 5000, 8421504);
        }
        for (int k = 0; k < 300; ++k) {
            page.setCurrentX(k % 10 * 1100);
            page.setCurrentY(k / 10 * 250);
            page.print("1234.5", k % 10 == 9);
        }
    }
}
BENCHMARK(BM_PriceTablePrintFloor)->Unit(benchmark::kMicrosecond);

// ---- The lower pane's cursor readout ------------------------------------------------------

/// The chart window as far as the readout reaches it: its lower pane.
class benchwindow : public chart::chartwindowhost {
public:
    chart::chartpanes upperpanes() override { return {upper, band}; }
    chart::chartpanes lowerpanes() override { return {lower, band}; }
    void setpricetablescroll(int, int) override {}
    void menuchecksupdate() override {}
    void showchartwindow() override {}
    void bringtofront() override {}
    std::int32_t picksecondstock() override { return 0; }
    void historyadd(std::int32_t) override {}

    platform::RecordingCanvas upper{960, 400};
    platform::RecordingCanvas lower{960, 400};
    platform::RecordingCanvas band{192, 400};
};

/// Moves with the button held across the 500 columns of the kind (and sub-kind) after a
/// press with Alt: each iteration one move, which reads out the bar under the cursor.
void moverepeatedly(benchmark::State& state, int code, int subkind)
{
    benchwindow window;
    chart::chartwindowhost* previous = chart::setchartwindowhost(&window);
    settings::charttype = static_cast<std::int16_t>(code);
    settings::chartsubtype = static_cast<std::int16_t>(subkind);
    const double width = window.lower.width();
    chart::picture2_MouseDown(1, 4, 0, 0);
    int column = 0;
    for (auto _ : state) {
        column = (column + 7) % 500;
        chart::Picture2_MouseMove(1, 0, static_cast<float>(width * (column + 0.5) / 500), 0);
        window.lower.forget();
        window.upper.forget();
    }
    // 1 when the press started the readout that the moves followed.
    state.counters["reading"] = chart::chartstate.drag.readoutmode ? 1 : 0;
    chart::Picture2_MouseUp(1, 0, 0, 0);
    chart::setchartwindowhost(previous);
}

// A move over the weekly composite chart with its six default lines (1,000 weeks, 500
// shown), over the volume chart with its two averages (1,000 days, 500 shown), over
// original chart 3 with its three lines (830) and the daily composite chart with its six
// default lines (840), each line evaluated at the bar, and over the kinds that build again
// at each move: the kagi line over the shown bars (100), the parabolic run up to the bar
// (160) and the point-and-figure columns (170). Floor: the nine panels written and two
// lines drawn, with nothing computed (BM_ReadoutMoveFloor).
void BM_ReadoutMove(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    settablesdefaults();
    loadstock(code == 20 ? 5 * daycount : daycount);
    store::weeklydisplayendindex = store::weeklycount;
    setdefaults();
    setchart3();
    benchterms terms;
    chart::formulachartterms() = &terms;
    chart::installchartsource();  // the point-and-figure readout finds its column's bar by date
    moverepeatedly(state, code, code == 20 ? 3 : 0);
    chart::formulachartterms() = nullptr;
}
BENCHMARK(BM_ReadoutMove)->ArgName("kind")->Arg(20)->Arg(40)->Arg(830)->Arg(840)->Arg(100)->Arg(160)->Arg(170)->Unit(benchmark::kMicrosecond);

void BM_ReadoutMoveFloor(benchmark::State& state)
{
    loadstock();
    platform::RecordingCanvas pane(960, 400);
    int row = 500;
    for (auto _ : state) {
        row = row % 1000 + 1;
        const store::dailybar& bar = store::dailybars[row];
        chart::readoutpanelswrite(bar, 0);
        pane.line(row, 400, row, 0, 255);
        pane.line(row + 1, 400, row + 1, 0, 255);
        pane.forget();
    }
}
BENCHMARK(BM_ReadoutMoveFloor)->Unit(benchmark::kMicrosecond);


// The minute chart as the real-time windows redraw it every second: the standard view of
// the evening index 1005 over its whole day (view 1) in 1-minute bars, 1,440 slots, with
// both averages, both M-point passes and a result file of 1,000 lines to mark. Its floor
// draws the same candles, wicks, volume bars and average segments in a plain loop.
constexpr int minuteslots = 1440;

/// Day files of a random walk traded in every slot, at the bar length, ending on the loaded
/// stock's newest day; the last one shown.
void loadminutedays(int files, int minutes)
{
    const int perday = minuteslots / minutes;
    settings::minutefilecount = settings::DaytimeFileViewcount = static_cast<std::int16_t>(files);
    settings::minutesperbar = static_cast<std::int16_t>(minutes);
    settings::barsperday = perday;
    settings::timeidou1_check = settings::timeidou2_check = 1;
    settings::timeidou1_number = 3;
    settings::timeidou2_number = 12;
    store::resetminutetables();
    store::minutebars.reset(static_cast<std::size_t>(files * perday));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> move(-0.002, 0.002);
    double price = 20000;
    const platform::DateTime first = store::dailybars[store::newestdayindex].date - files + 1;
    for (int day = 1; day <= files; ++day) {
        for (int k = 1; k <= perday; ++k) {
            store::minutebar& bar = store::minutebars[(day - 1) * perday + k];
            bar.datetime = store::minuteslottime(first + day - 1, (k - 1) * minutes + 1);
            const double open = price;
            price *= 1 + move(random);
            bar.open = static_cast<float>(open);
            bar.close = static_cast<float>(price);
            bar.high = static_cast<float>(std::max(open, price) * 1.0005);
            bar.low = static_cast<float>(std::min(open, price) * 0.9995);
            bar.volume = static_cast<float>(10 + k % 40);
        }
    }
    store::barindexbuild(store::MinuteSeries::base);
    store::minutedisplayday = files;
    store::currentstockcode = 1005;
    chart::chartstate.eveningviewmode = 1;
    chart::chartstate.lowerpanefull = true;
}

/// The result file of the newest daily bar's day: 1,000 announcements of two analyses.
void writeresults(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / minutechart::soundformatfilename) << "1,3,A,B\r\n";
    std::ofstream results(folder / (platform::formatDateCompact(store::dailybars[store::newestdayindex].date) +
                                    minutechart::soundresultfilesuffix));
    for (int i = 0; i < 1000; ++i) {
        const int minute = (i * 37) % 1440;
        results << (minute / 60 + 9) % 24 << ":" << minute % 60 << ":00,1005," << (i % 2 == 0 ? "A" : "B") << "\r\n";
    }
    settings::appfolder = folder.string() + "/";
}

void BM_MinuteChartStandard(benchmark::State& state)
{
    loadstock();
    setdefaults();
    loadminutedays(3, 1);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qarn_minute_bench";
    writeresults(folder);
    chart::installchartsource();
    platform::RecordingCanvas pane(960, 400);
    std::size_t calls = 0;
    for (auto _ : state) {
        pane.forget();
        minutechart::minutechartview(pane, 3, {});
        calls = pane.calls().size();
    }
    state.counters["calls"] = static_cast<double>(calls);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MinuteChartStandard)->Unit(benchmark::kMillisecond);

// The multi-day view of five days of 5-minute bars (1,440 slots) with both averages.
void BM_MinuteChartMultiday(benchmark::State& state)
{
    loadstock();
    setdefaults();
    loadminutedays(5, 5);
    chart::installchartsource();
    chart::chartstate.minutemultiday = true;
    chart::chartstate.minutemultidaydays = 5;
    platform::RecordingCanvas pane(960, 400);
    std::size_t calls = 0;
    for (auto _ : state) {
        pane.forget();
        int dayfile = 5;
        minutechart::minutechartmultidayview(pane, dayfile);
        calls = pane.calls().size();
    }
    state.counters["calls"] = static_cast<double>(calls);
    chart::chartstate.minutemultiday = false;
}
BENCHMARK(BM_MinuteChartMultiday)->Unit(benchmark::kMillisecond);

// The print of the standard view of the same day as BM_MinuteChartStandard, on an A4 page.
void BM_MinuteChartPrint(benchmark::State& state)
{
    loadstock();
    setdefaults();
    loadminutedays(3, 1);
    chart::installchartsource();
    chart::chartstate.printincolour = true;
    settings::mainchartshare = 0.5;
    platform::RecordingCanvas page(794, 1123);
    std::size_t calls = 0;
    for (auto _ : state) {
        page.forget();
        int dayfile = 3;
        minutechart::minutechartprint(page, dayfile);
        calls = page.calls().size();
    }
    state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_MinuteChartPrint)->Unit(benchmark::kMillisecond);

// Minute composite chart 1 over the same day of code 1005 (1,440 one-minute slots), its
// six lines and candles, and chart 5 with all twelve lines and both minute averages: a full
// draw, and the live redraw that keeps the line values and sees one new bar (the newest
// slot's close moves at every redraw). Argument terms 0: the lines of fixed-cost terms
// through the bench's lookup; 1: the default formulas (chart 5's lines 7 to 12 as 1 to 6)
// through the program's term chain. Floors: BM_MinuteChartFloor (the same drawing in a
// plain loop).
void BM_MinuteComposite(benchmark::State& state)
{
    const bool defaults = state.range(0) == 1;
    const bool live = state.range(1) == 1;
    const bool five = state.range(2) == 5;
    settablesdefaults();
    settings::minutecompositesettingsload();  // charts 2 to 5 keep their settings apart
    loadstock();
    setdefaults();
    loadminutedays(3, 1);
    chart::installchartsource();
    benchterms terms;
    const chart::compositeprofile profile =
        five ? chart::minutecomposite5profile() : chart::minutecomposite1profile();
    settings::complexchart5_idou = 1;
    for (const chart::compositeline& line : profile.lines()) {
        *line.check = 1;
    }
    if (!defaults) {
        chart::formulachartterms() = &terms;
        for (const chart::compositeline& line : profile.lines()) {
            *const_cast<std::string*>(line.formula) = "足値(0)*2+1";
        }
    }
    platform::RecordingCanvas pane(960, 400);
    const auto draw = [&] {
        pane.forget();
        minutechart::minutecompositedraw(minutechart::minutepane(pane, 300), profile, 3,
                                         minutechart::standardcompositeview());
    };
    draw();
    chart::chartstate.keeplinecache = live;
    store::minutebar& newest = store::minutebars[3 * minuteslots];
    for (auto _ : state) {
        newest.close += 0.5F;
        draw();
    }
    state.counters["calls"] = static_cast<double>(pane.calls().size());
    chart::chartstate.keeplinecache = false;
    chart::formulachartterms() = nullptr;
}
BENCHMARK(BM_MinuteComposite)
    ->ArgNames({"defaults", "live", "chart"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 5}})
    ->Unit(benchmark::kMillisecond);

// Its multi-day view over five days side by side: chart 1 over 5-minute bars (1,440 shown
// slots) with its six default formulas through the program's term chain, and chart 5 over
// 1-minute bars (7,200 shown slots) with all twelve lines and both minute averages, its
// lines of fixed-cost terms through the bench's lookup (defaults 0) or the default formulas
// through the term chain (defaults 1; lines 7 to 12 as 1 to 6): a full draw, and the live
// redraw that keeps the line values and sees one new bar. Floors: BM_MinuteChartFloor over
// the same slots (1,440 with 2 segments a slot, 7,200 with 14).
void BM_MinuteCompositeMultiday(benchmark::State& state)
{
    const bool live = state.range(0) == 1;
    const bool five = state.range(1) == 5;
    const bool defaults = state.range(2) == 1;
    settablesdefaults();
    settings::minutecompositesettingsload();
    loadstock();
    setdefaults();
    loadminutedays(5, five ? 1 : 5);
    chart::installchartsource();
    chart::chartstate.minutemultiday = true;
    chart::chartstate.minutemultidaydays = 5;
    const chart::compositeprofile profile =
        five ? chart::minutecomposite5profile() : chart::minutecomposite1profile();
    benchterms terms;
    if (five) {
        settings::complexchart5_idou = 1;
        for (const chart::compositeline& line : profile.lines()) {
            *line.check = 1;
            if (!defaults) {
                *const_cast<std::string*>(line.formula) = "足値(0)*2+1";
            }
        }
        if (!defaults) {
            chart::formulachartterms() = &terms;
        }
    }
    platform::RecordingCanvas pane(960, 400);
    const auto draw = [&] {
        pane.forget();
        int dayfile = 5;
        minutechart::minutecompositemultidaydraw(minutechart::minutepane(pane, 300), profile, dayfile);
    };
    draw();
    chart::chartstate.keeplinecache = live;
    store::minutebar& newest = store::minutebars[5 * settings::barsperday];
    for (auto _ : state) {
        newest.close += 0.5F;
        draw();
    }
    state.counters["calls"] = static_cast<double>(pane.calls().size());
    chart::chartstate.keeplinecache = false;
    chart::chartstate.minutemultiday = false;
    chart::formulachartterms() = nullptr;
}
BENCHMARK(BM_MinuteCompositeMultiday)
    ->ArgNames({"live", "chart", "defaults"})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->ArgsProduct({{0, 1}, {5}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The floor of the minute drawings: a candle, a volume bar and state.range(0) line segments
// a slot over state.range(1) slots, drawn in a plain loop (2 as the minute chart; 14 as
// composite chart 5's twelve lines and two averages; 7,200 slots as five days of 1-minute bars).
void BM_MinuteChartFloor(benchmark::State& state)
{
    const auto segments = static_cast<int>(state.range(0));
    const auto slots = static_cast<int>(state.range(1));
    platform::RecordingCanvas pane(960, 400);
    pane.setScale(-1200, 6000, 14700, -300);
    const double width = 14400.0 / slots;
    for (auto _ : state) {
        pane.forget();
        pane.cls();
        for (int k = 1; k <= slots; ++k) {
            const double x = (k - 1) * width;
            const double y = 2000 + k % 300;
            pane.box(x, y, x + width, y + 50, 255);
            pane.line(x + width / 2, y + 50, x + width / 2, y + 80, 255);
            pane.line(x + width / 2, y, x + width / 2, y - 30, 255);
            pane.filledBox(x + width / 4, k % 40 * 30, x + 3 * width / 4, 0, 16777024);
            for (int n = 0; n < segments; ++n) {
                pane.line(x - width / 2, y + 5 * n, x + width / 2, y + 5 * n + 1, 65280 + n);
            }
        }
    }
}
BENCHMARK(BM_MinuteChartFloor)
    ->ArgNames({"segments", "slots"})
    ->Args({2, minuteslots})
    ->Args({14, minuteslots})
    ->Args({14, 5 * minuteslots})
    ->Unit(benchmark::kMillisecond);

// The correlation chart over minute bars at its largest settings: 200 pairs of the two
// stocks' 1-minute closes, each the deviation from the mean of its 200 closes, out of three
// days of 1,440 slots, the second stock trading in every slot the chart stock does; its
// three calls each form every pair. Floor: the same closes read and deviated with a
// running sum, and the crosses drawn, in a plain loop.
void loadminutesecond()
{
    store::minutebarssecond = store::minutebars;
    for (std::size_t k = 1; k <= store::minutebarssecond.size(); ++k) {
        store::minutebar& bar = store::minutebarssecond[k];
        const float close = 1000 + 50 * std::sin(static_cast<float>(k) / 37.0f);
        bar.open = bar.high = bar.low = bar.close = close;
    }
    store::barindexbuild(store::MinuteSeries::second);
    store::secondstockcode = settings::correlation_meigaracode;
}

void BM_CorrelationChartMinute(benchmark::State& state)
{
    loadstock();
    setdefaults();
    loadminutedays(3, 1);
    loadminutesecond();
    settings::correlationplot_datatype = 4;
    drawrepeatedly(state, 180);
    settings::correlationplot_datatype = 1;
    int formed = 0;
    for (std::size_t i = 1; i <= indicators::correlationsamplex.size(); ++i) {
        formed += indicators::correlationsamplex[i] != 0 ? 1 : 0;
    }
    state.counters["pairs"] = formed;
}
BENCHMARK(BM_CorrelationChartMinute)->Unit(benchmark::kMillisecond);

void BM_CorrelationChartMinuteFloor(benchmark::State& state)
{
    constexpr int pairs = 200;
    constexpr int closes = 200;
    loadstock();
    loadminutedays(3, 1);
    loadminutesecond();
    const int last = minuteslots * 3;
    platform::RecordingCanvas pane(960, 400);
    std::vector<float> xs(pairs);
    std::vector<float> ys(pairs);
    for (auto _ : state) {
        pane.forget();
        pane.cls();
        for (int call = 0; call < 3; ++call) {
            double xsum = 0;
            double ysum = 0;
            const int first = last - pairs - closes + 2;
            for (int k = first; k <= last; ++k) {
                xsum += store::minutebarssecond[k].close;
                ysum += store::minutebars[k].close;
                if (k >= first + closes) {
                    xsum -= store::minutebarssecond[k - closes].close;
                    ysum -= store::minutebars[k - closes].close;
                }
                if (k >= first + closes - 1) {
                    const auto row = static_cast<std::size_t>(k - (first + closes - 1));
                    xs[row] = static_cast<float>(store::minutebarssecond[k].close / (xsum / closes) - 1);
                    ys[row] = static_cast<float>(store::minutebars[k].close / (ysum / closes) - 1);
                }
            }
        }
        for (int i = 0; i < pairs; ++i) {
            pane.line(xs[i] - 1, ys[i] - 1, xs[i] + 1, ys[i] + 1, 65535);
            pane.line(xs[i] - 1, ys[i] + 1, xs[i] + 1, ys[i] - 1, 65535);
        }
        benchmark::DoNotOptimize(pane.calls().size());
    }
}
BENCHMARK(BM_CorrelationChartMinuteFloor)->Unit(benchmark::kMillisecond);

// Minute table 2 as its scroll bar refills it at every step: a full-height page (27 rows)
// with its nine default formulas through the program's term chain, over five days of
// 5-minute bars, its bottom row the newest day's 14:55; and the same page printed on an A4
// page. Floor: BM_MinuteTableFloor, the nine formulas prepared once and evaluated at the
// same 27 slots, with no texts and no page.
constexpr int minutetablerow = 4 * 288 + 72;

void loadminutetable()
{
    loadstock();
    settablesdefaults();
    settings::minutecompositesettingsload();
    loadminutedays(5, 5);
}

void BM_MinuteTable2Fill(benchmark::State& state)
{
    loadminutetable();
    platform::RecordingCanvas pane(960, 400);
    platform::RecordingCanvas band(192, 400);
    for (auto _ : state) {
        int row = minutetablerow;
        chart::chartkinddraw(10, 5, {pane, band}, row);
    }
    // The formula cells that hold a value, so that a run of failing formulas shows.
    std::size_t values = 0;
    const auto& cells = chart::chartstate.pricetablepage.cells;
    for (std::size_t r = 1; r < cells.size(); ++r) {
        values += static_cast<std::size_t>(std::count_if(cells[r].begin() + 1, cells[r].end(),
                                                         [](const std::string& text) { return !text.empty(); }));
    }
    state.counters["rows"] = static_cast<double>(cells.size() - 1);
    state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_MinuteTable2Fill)->Unit(benchmark::kMillisecond);

void BM_MinuteTable2Print(benchmark::State& state)
{
    loadminutetable();
    platform::RecordingCanvas page(794, 1123);
    for (auto _ : state) {
        page.forget();
        page.setFontSize(9);
        int row = minutetablerow;
        chart::chartkindprint(10, 5, page, row);
    }
    state.counters["calls"] = static_cast<double>(page.calls().size());
}
BENCHMARK(BM_MinuteTable2Print)->Unit(benchmark::kMillisecond);

void BM_MinuteTableFloor(benchmark::State& state)
{
    loadminutetable();
    using namespace settings;
    formula::EvaluationContext context;
    std::vector<formula::PreparedFormula> prepared;
    for (const std::string* text : {&timeanalysis4, &timeanalysis5, &timeanalysis6, &timeanalysis7, &timeanalysis8,
                                    &timeanalysis9, &timeanalysis10, &timeanalysis11, &timeanalysis12}) {
        prepared.push_back(formula::prepareformula(*text, context));
    }
    const std::int32_t shown = store::minuteviewslots;
    for (auto _ : state) {
        for (std::int32_t row = minutetablerow; row > minutetablerow - 27; --row) {
            for (const formula::PreparedFormula& column : prepared) {
                std::int32_t offset = row - shown;
                benchmark::DoNotOptimize(formula::evaluateprepared(column, offset, context));
            }
        }
    }
}
BENCHMARK(BM_MinuteTableFloor)->Unit(benchmark::kMillisecond);

}  // namespace
