#pragma once
// The minute chart's test bench: three minute days of 5-minute bars in memory (the first
// dated 2026-12-14), the settings at their defaults, daily bars up to a chosen day, the
// program's chart source over them, and a recording pane of 960 by 480 pixels (14,400 by
// 7,200 twips, layout unit 300).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/chart_store_source.h"
#include "common/chart_source.h"
#include "common/common_tables.h"
#include "minutechart/minute_chart.h"
#include "platform/recording_canvas.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/minute_series.h"
#include "support/temp_folder.h"

namespace qarn::minutechart::testing {

using platform::DrawCall;
using platform::DrawKind;

/// Black as a canvas draws it, and white as a colour setting holds it, for the print tests.
inline constexpr platform::Color black = platform::rgb(0, 0, 0);
inline constexpr std::int32_t white = 16777215;
using platform::RecordingCanvas;
using qarn::testing::BarPrices;

class MinuteChartTest : public ::testing::Test {
protected:
    static constexpr double W = 14400;
    static constexpr double H = 7200;
    static constexpr double m = 300;
    static constexpr int perday = 288;

    MinuteChartTest()
    {
        settings::settingsfolder = settings::appfolder = folder.path().string() + "/";
        settings::inisectionsload();
        settings::FixKabukaTChart = 1;
        settings::FixKabukaTakane = 1000;
        settings::FixKabukaYasune = 500;
        chart::resetchartstate();
        chart::chartstate.layoutunit = 300;
        chart::chartstate.lowerpanefull = true;
        common::resetcommontables();
        store::resetpricetables();
        store::currentstockcode = 1301;
        store::minutedisplayday = 3;
        chart::installchartsource();
    }
    ~MinuteChartTest() override
    {
        common::setchartsource(nullptr);
        chart::resetchartstate();
        store::resetpricetables();
        store::resetsystemtables();
        common::resetcommontables();
    }

    /// Daily bars on the calendar days from 2026-12-07 up to the day before day d of the
    /// minute store (d 4: up to the newest minute day): closes 990, 991, ...
    void dailyupto(int d)
    {
        store::dailybars.clear();
        for (platform::DateTime date = 46363; date < series.day(d); ++date) {
            const auto close = static_cast<float>(990 + store::dailybars.size());
            store::dailybars.push_back({date, close, close + 5, close - 5, close, 5000});
        }
        store::newestdayindex = store::displayendindex = static_cast<int>(store::dailybars.size());
    }

    /// A bottom pattern on day 3 from 09:00 (down to A, up to B, back to C above A, then
    /// above B) and one trend line shown across it, 09:00 at 1000 to 10:10 at 1020.
    void bottompatternwithtrendline()
    {
        series.closes(store::MinuteSeries::base, 3, 9, 0,
                      {1000, 995, 990, 995, 1000, 1005, 1010, 1005, 1000, 995, 1000, 1005, 1010, 1015, 1020});
        store::minutetrendlines.reset(10);
        store::minutetrendlines[1] = {series.day(3) + platform::timeSerial(9, 0, 0), chart::moneyof(1000),
                                      series.day(3) + platform::timeSerial(10, 10, 0), chart::moneyof(1020)};
        store::minutetrendlinecount = 1;
        settings::ShowTrendline = -1;
    }

    /// Day d traded from 09:00 to 11:25 and from 12:30 to 15:25 at 1000 + k mod 7 (k the
    /// slot of the run), volume 100 + k.
    void tradeday(int d)
    {
        const auto price = [](int k) { return 1000 + k % 7; };
        series.session(store::MinuteSeries::base, d, 9, 0, 11, 25, price);
        series.session(store::MinuteSeries::base, d, 12, 30, 15, 25, price);
    }

    void draw(int day = 3)
    {
        series.build();
        int shown = day;
        minutechartdraw({pane, band}, shown);
    }

    const std::string& label(int number) const { return chart::chartstate.lowercaptions.label(number).text; }
    const std::string& panel(int number) const
    {
        return chart::chartstate.statusbar.panels[static_cast<std::size_t>(number)].text;
    }

    /// Shown calls of a kind in a colour setting.
    std::vector<DrawCall> shown(DrawKind kind, std::int32_t colour) const
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : pane.shown(kind)) {
            if (call.color == static_cast<platform::Color>(colour)) {
                result.push_back(call);
            }
        }
        return result;
    }
    /// The previous closes: level dash-dot lines in chartup_color.
    std::vector<DrawCall> closelines() const
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : shown(DrawKind::Line, settings::chartup_color)) {
            if (call.style == platform::LineStyle::DashDot && call.y1 == call.y2) {
                result.push_back(call);
            }
        }
        return result;
    }
    /// The first text call of a canvas with that text, or null.
    static const DrawCall* findtext(const RecordingCanvas& canvas, const std::string& wanted)
    {
        for (const DrawCall& call : canvas.calls()) {
            if (call.kind == DrawKind::Text && call.text == wanted) {
                return &call;
            }
        }
        return nullptr;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const DrawCall& call : pane.shown(DrawKind::Text)) {
            result.push_back(call.text);
        }
        return result;
    }

    qarn::testing::TempFolder folder;
    qarn::testing::MinuteSeriesFixture series{3, 5};
    RecordingCanvas pane{960, 480};
    RecordingCanvas band{100, 480};
};

}  // namespace qarn::minutechart::testing
