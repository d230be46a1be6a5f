// The charts of the lower pane as every paging step redraws them: each kind at 500 shown
// bars of a 1,000-day stock onto the recording canvas, its indicator values included.
// The floor beside them draws the same number of lines and texts onto the same canvas in a
// plain loop, with nothing computed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "chart/chart_kinds.h"
#include "chart/chart_state.h"
#include "platform/recording_canvas.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace {

using namespace qarn;

constexpr int daycount = 1000;

/// A random walk with volume, about one day in two hundred without trading.
void loadstock()
{
    std::mt19937 random(20240101);
    std::uniform_real_distribution<double> move(-0.03, 0.03);
    std::uniform_int_distribution<int> chance(0, 199);
    store::resetpricetables();
    double price = 1000;
    for (int day = 1; day <= daycount; ++day) {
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
    store::newestdayindex = store::displayendindex = daycount;
    store::secondbars = store::dailybars;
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

/// Redraws the kind on the loaded stock while the state runs.
void drawrepeatedly(benchmark::State& state, int code)
{
    platform::RecordingCanvas pane(960, 400);
    platform::RecordingCanvas band(192, 400);
    std::size_t calls = 0;
    for (auto _ : state) {
        pane.forget();
        int end = store::displayendindex;
        chart::chartkinddraw(code, 0, {pane, band}, end);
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

}  // namespace
