#pragma once
// The chart window's procedures on a test bench: the store builder's data folder, the
// settings at their defaults, recording canvases for the four panes, and every chart kind
// replaced by one that notes what it was asked to draw or print and where.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "chart/chart_kinds.h"
#include "chart/chart_state.h"
#include "chart/chart_store_source.h"
#include "chart/chart_window.h"
#include "common/chart_source.h"
#include "platform/notifier.h"
#include "platform/recording_canvas.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::chart::testing {

using platform::RecordingCanvas;

/// The mouse buttons and shift keys as the panes' mouse handlers take them.
inline constexpr int left = 1, right = 2, middle = 4;
inline constexpr int shiftkey = 1, ctrl = 2, alt = 4;

/// A kind's operation as it was called: the code, the variant and the position.
struct kindcall {
    int code;
    int variant;
    int position;
    bool operator==(const kindcall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const kindcall& call)
{
    return out << "{" << call.code << ", " << call.variant << ", " << call.position << "}";
}

/// Every code and variant of the chart-kind table.
inline std::vector<std::pair<int, int>> everykind()
{
    std::vector<std::pair<int, int>> kinds;
    for (int table = 1; table <= 5; ++table) {
        kinds.emplace_back(10, table);
    }
    for (int code : {20, 30}) {
        kinds.emplace_back(code, 1);
        kinds.emplace_back(code, 3);
    }
    for (int variant : {1, 3, 4, 5, 6, 7}) {
        kinds.emplace_back(35, variant);
    }
    for (int code = 40; code <= 180; code += 10) {
        kinds.emplace_back(code, 0);
    }
    for (int code : {810, 820, 830, 840, 910, 920, 930, 940}) {
        kinds.emplace_back(code, 0);
    }
    return kinds;
}

class RecordingWindow : public chartwindowhost {
public:
    chartpanes upperpanes() override { return {upper, upperband}; }
    chartpanes lowerpanes() override { return {lower, lowerband}; }
    void setpricetablescroll(int maximum, int value) override { scroll = {maximum, value}; }
    void menuchecksupdate() override {}
    void showchartwindow() override { ++shown; }
    void bringtofront() override { ++fronted; }
    std::int32_t picksecondstock() override
    {
        ++searches;
        if (picks.empty()) {
            return 0;
        }
        const std::int32_t code = picks.front();
        picks.pop_front();
        return code;
    }
    void historyadd(std::int32_t code) override { history.push_back(code); }

    RecordingCanvas upper{960, 480};
    RecordingCanvas upperband{192, 480};
    RecordingCanvas lower{960, 400};
    RecordingCanvas lowerband{192, 400};
    std::optional<std::pair<int, int>> scroll;
    int shown = 0;
    int fronted = 0;
    int searches = 0;
    std::deque<std::int32_t> picks;
    std::vector<std::int32_t> history;
};

class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        settings::settingsfolder = folder.path().string() + "/";
        settings::appfolder = folder.path().string() + "/";
        settings::inisectionsload();
        // The registry groups of the minute series, as the start-up loads them; the minute
        // folder holds no day files.
        settings::minutefilecount = 3;
        settings::DaytimeFileViewcount = 3;
        settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 5;
        settings::barsperday = settings::barsperdayx = settings::barsperdayy = 288;
        settings::minutefolder = folder.path().string() + "/";
        settings::mainchartshare = 0.5F;
        settings::startcharttype = 40;
        settings::charttype = 0;
        settings::chartsubtype = 0;
        resetchartstate();
        chartstate.layoutunit = 300;
        chartmenuchecksclear();
        for (const auto& [code, variant] : everykind()) {
            setchartkind(
                code, variant,
                [this, code = code, variant = variant](const chartpanes& panes, int& position) {
                    panes.chart.cls();
                    drawn.push_back({code, variant, position});
                    settings::charttype = static_cast<std::int16_t>(code);
                },
                [this, code = code, variant = variant](platform::Canvas&, int& position) {
                    printed.push_back({code, variant, position});
                });
        }
        previoushost = setchartwindowhost(&window);
        installchartsource();
    }

    void TearDown() override
    {
        setchartwindowhost(previoushost);
        common::setchartsource(nullptr);
        resetchartkinds();
        resetchartstate();
        settings::resetsettings();
        store::resetpricetables();
        store::resetminutetables();
        store::resetsystemtables();
    }

    /// Opens stock s of the builder's data (built with the days asked) in kind code.
    void openstock(int stock, int code, int subkind = 1)
    {
        settings::charttype = static_cast<std::int16_t>(code);
        settings::chartsubtype = static_cast<std::int16_t>(subkind);
        chartopen(data.code(stock));
        drawn.clear();
    }

    std::optional<kindcall> lastdrawn() const
    {
        return drawn.empty() ? std::nullopt : std::optional<kindcall>(drawn.back());
    }

    qarn::testing::TempFolder folder;
    qarn::testing::StoreBuilder data{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope notifierscope{notifier};
    RecordingWindow window;
    chartwindowhost* previoushost = nullptr;
    std::vector<kindcall> drawn;
    std::vector<kindcall> printed;
};

}  // namespace qarn::chart::testing
