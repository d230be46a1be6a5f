#pragma once
// The lower pane's mouse on a test bench: the chart window's fixture with a command host
// that notes paging, daily, weekly and monthly bars of given closes, and the panels, the
// cursor lines as the tests read them (the mouse codes are the chart window fixture's).

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/command_host.h"
#include "chart/readouts/lower_pane_mouse.h"
#include "chart/status_readout.h"
#include "chart_window_fixture.h"
#include "support/indicator_series.h"

namespace qarn::chart::testing {

using platform::DrawKind;
using platform::DrawMode;

/// The chart window's commands as far as the lower pane uses them: the automatic display
/// and the paging of the other running copies.
class pagerhost : public commandhost {
public:
    bool autodisplayrunning() override { return running; }
    void autodisplaytimer(bool on, int) override { running = on; }
    void otherchartspage(int keycode, bool) override
    {
        pages.push_back(keycode);
        if (fail) {
            throw std::runtime_error("no answer");
        }
    }
    bool running = false;
    bool fail = false;
    std::vector<int> pages;
};

/// count bars of the given closes in turn (-1 a bar without data), volume 1000 + the row.
inline std::vector<store::dailybar> bars(int count, std::vector<float> closes = {100})
{
    std::vector<store::dailybar> made;
    for (int i = 0; i < count; ++i) {
        const float close = closes[static_cast<std::size_t>(i) % closes.size()];
        made.push_back(close < 0 ? tests::emptybar() : tests::pricebar(close + 1, close - 1, close, 1000.0f + i, close));
    }
    return tests::dated(made);
}

inline std::string value(const std::string& label, const std::string& text) { return label + rightaligned(text, 10); }

class LowerPaneMouse : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        previoushost = setcommandhost(&host);
        settings::barsshown = 100;
    }
    void TearDown() override
    {
        setcommandhost(previoushost);
        ChartWindowTest::TearDown();
    }
    /// days daily bars, weeks weekly and months monthly bars, each shown to its end.
    static void load(int days, int weeks, int months, std::vector<float> closes = {100})
    {
        tests::loaddaily(bars(days, closes));
        tests::loadweekly(bars(weeks, closes));
        store::weeklydisplayendindex = weeks;
        tests::loadmonthly(bars(months, closes));
    }
    static void kind(int code, int subkind = 1)
    {
        settings::charttype = static_cast<std::int16_t>(code);
        settings::chartsubtype = static_cast<std::int16_t>(subkind);
    }
    /// x of the centre of column c of count columns.
    float xof(int column, int count) const
    {
        const double w = window.lower.width() / count;
        return static_cast<float>((column - 1) * w + w / 2);
    }
    static const std::string& panel(int n) { return chartstate.statusbar.panels[static_cast<std::size_t>(n)].text; }
    static bool visible(int n) { return chartstate.statusbar.panels[static_cast<std::size_t>(n)].shown; }
    static std::string dateof(const store::BarTable& rows, int row) { return "日付 " + platform::formatDate(rows[row].date); }
    std::vector<platform::DrawCall> xorlines() const
    {
        std::vector<platform::DrawCall> lines;
        for (const auto& call : window.lower.shown(DrawKind::Line)) {
            if (call.mode == DrawMode::XorPen) {
                lines.push_back(call);
            }
        }
        return lines;
    }
    void click(int button, int shift, float x)
    {
        picture2_MouseDown(button, shift, x, 0);
        Picture2_MouseUp(button, shift, x, 0);
    }

    pagerhost host;
    commandhost* previoushost = nullptr;
};

/// The store builder's two stocks over 500 days, 20 bars shown and trend lines hidden:
/// the bench of the trend lines drawn with Ctrl and Alt over a chart's price area.
class TrendLineMouse : public LowerPaneMouse {
protected:
    void SetUp() override
    {
        LowerPaneMouse::SetUp();
        resetchartkinds();
        data.stocks(2).days(500).open();
        settings::barsshown = 20;
        settings::ShowTrendline = 0;
    }
    /// y at the share of the chart's price area.
    virtual float yat(double share) const = 0;
    /// A line from column from to column to of 20, drawn with Ctrl and Alt and let go.
    void drag(int from, int to, double toshare = 0.6)
    {
        picture2_MouseDown(left, ctrl + alt, xof(from, 20), yat(0.4));
        Picture2_MouseMove(left, 0, xof(to, 20), yat(toshare));
        Picture2_MouseUp(left, 0, xof(to, 20), yat(toshare));
    }
};

}  // namespace qarn::chart::testing
