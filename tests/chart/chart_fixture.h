#pragma once
// The daily chart's test bench: settings at their defaults (the registry groups the
// chart reads set by hand), an empty chart state, a chart source over the loaded daily
// bars, and recording canvases for the upper pane, its price-band panel and a page.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "chart/chart_state.h"
#include "chart/chart_frame.h"
#include "chart/daily_chart.h"
#include "chart/formula_lines.h"
#include "common/chart_source.h"
#include "common/common_tables.h"
#include "platform/recording_canvas.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/indicator_series.h"
#include "support/temp_folder.h"

namespace qarn::chart::testing {

using platform::DrawCall;
using platform::DrawKind;
using platform::RecordingCanvas;

/// One yen, as prices are held.
inline constexpr platform::Money M = platform::moneyScale;
/// The scale range of a line between two prices in yen.
inline valuerange range(double max, double min) { return {moneyof(max), moneyof(min)}; }

/// The mappings' view of the loaded daily bars and the chart state, read live.
class StoreChartSource : public common::chartsource {
public:
    StoreChartSource() { previous_ = common::setchartsource(this); }
    ~StoreChartSource() override { common::setchartsource(previous_); }
    StoreChartSource(const StoreChartSource&) = delete;
    StoreChartSource& operator=(const StoreChartSource&) = delete;

    common::chartview view() const override
    {
        common::chartview view;
        view.barsshown = settings::barsshown;
        view.layoutunit = chartstate.layoutunit;
        view.dailychartflipped = chartstate.dailychartflipped;
        view.ShowTrendlineExtension = settings::ShowTrendlineExtension != 0;
        return view;
    }
    int barcount(int) const override { return store::newestdayindex; }
    int lastshownbar(int) const override { return store::displayendindex; }
    common::chartbar bar(int, long long index) const override
    {
        if (!store::dailybars.contains(index)) {
            return {};
        }
        return {store::dailybars[index].date, store::dailybars[index].empty()};
    }
    long long barposition(int, platform::DateTime date) const override
    {
        for (int i = 1; i <= store::newestdayindex; ++i) {
            if (store::dailybars[i].date == date) {
                return i;
            }
        }
        return -999;
    }

private:
    const common::chartsource* previous_ = nullptr;
};

/// A straight least-squares fit of the daily closes, as the formula library gives it.
inline double fitvalue(int n, int offset, int dflt, bool slope)
{
    const int end = store::newestdayindex + offset;
    if (n < 2 || end - n + 1 < 1) {
        return dflt;
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int x = 1; x <= n; ++x) {
        const store::dailybar& bar = store::dailybars[end - n + x];
        if (bar.empty()) {
            return dflt;
        }
        sx += x;
        sy += bar.close;
        sxx += static_cast<double>(x) * x;
        sxy += x * static_cast<double>(bar.close);
    }
    const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return slope ? b : (sy - b * sx) / n;
}

class ChartTest : public ::testing::Test {
protected:
    static constexpr int unit = 300;  // layoutunit in twips

    void SetUp() override
    {
        settings::resetsettings();
        settings::settingsfolder = folder.path().string() + "/";
        settings::appfolder = folder.path().string() + "/";
        settings::inisectionsload();
        settings::mainchartshare = 0.5;
        settings::FixKabukaScale = 0;
        settings::FixKabukaTakane = 1000;
        settings::FixKabukaYasune = 500;
        settings::FixKabukaChart = 1;
        settings::ShowTrendline = 0;
        settings::charttype = 40;
        resetchartstate();
        chartstate.layoutunit = unit;
        common::resetcommontables();
        store::resetsystemtables();
        inputs.regressionintercept = [](int n, int offset, int dflt) { return fitvalue(n, offset, dflt, false); };
        inputs.regressionslope = [](int n, int offset, int dflt) { return fitvalue(n, offset, dflt, true); };
    }
    void TearDown() override
    {
        settings::resetsettings();
        resetchartstate();
        store::resetpricetables();
        store::resetsystemtables();
        common::resetcommontables();
    }

    /// Bars with data from the rows (high, low, close, volume, open).
    static void load(const std::vector<store::dailybar>& bars) { tests::loaddaily(tests::dated(bars)); }

    /// count bars rising by 10 a day from 1000: open = close - 5, high = close + 20,
    /// low = close - 20, except every third bar, which falls (open = close + 5).
    static void loadrising(int count)
    {
        std::vector<store::dailybar> bars;
        for (int i = 0; i < count; ++i) {
            const float close = 1000 + 10.0f * i;
            const float open = i % 3 == 2 ? close + 5 : close - 5;
            bars.push_back(tests::pricebar(close + 20, close - 20, close, 1000 + i, open));
        }
        load(bars);
    }

    void draw(int lastbar = -1)
    {
        dailychartdraw({pane, band}, inputs, lastbar < 0 ? store::displayendindex : lastbar);
    }

    /// The shown calls of a kind in a colour.
    std::vector<DrawCall> shown(DrawKind kind, platform::Color colour) const
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : pane.shown(kind)) {
            if (call.color == colour) {
                result.push_back(call);
            }
        }
        return result;
    }
    /// The texts shown on a canvas.
    static std::vector<std::string> texts(const RecordingCanvas& canvas)
    {
        std::vector<std::string> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            result.push_back(call.text);
        }
        return result;
    }
    /// The first text call showing the text; null when none does. A copy, so that it stays
    /// valid however often the canvas is asked again.
    static std::shared_ptr<const DrawCall> textcall(const RecordingCanvas& canvas, const std::string& text)
    {
        const std::vector<DrawCall> calls = canvas.shown(DrawKind::Text);
        auto it = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& c) { return c.text == text; });
        return it == calls.end() ? nullptr : std::make_shared<const DrawCall>(*it);
    }

    static platform::Color colour(std::int32_t setting) { return static_cast<platform::Color>(setting); }

    qarn::testing::TempFolder folder;
    StoreChartSource source;
    RecordingCanvas pane{960, 480};   // 14,400 by 7,200 twips
    RecordingCanvas band{192, 480};
    dailychartinputs inputs;
};

}  // namespace qarn::chart::testing
