#pragma once
// A chart window for the real-time tests: its panes are recording canvases, so a test sees
// whether the chart was redrawn, and it is installed while the object lives.

#include "chart/chart_window.h"
#include "platform/recording_canvas.h"

namespace qarn::testing {

class RecordingChartWindow : public chart::chartwindowhost {
public:
    RecordingChartWindow() : previous_(chart::setchartwindowhost(this)) {}
    ~RecordingChartWindow() override { chart::setchartwindowhost(previous_); }

    chart::chartpanes upperpanes() override { return {upper, upperband}; }
    chart::chartpanes lowerpanes() override { return {lower, lowerband}; }
    void setpricetablescroll(int, int) override {}
    void menuchecksupdate() override {}
    void showchartwindow() override {}
    void bringtofront() override {}
    std::int32_t picksecondstock() override { return 0; }
    void historyadd(std::int32_t) override {}
    void label10show(const std::string& caption) override { label10 = caption; }

    /// Something was drawn since the last call.
    bool redrawn()
    {
        const bool drawn = !upper.calls().empty() || !lower.calls().empty();
        upper.forget();
        lower.forget();
        return drawn;
    }

    platform::RecordingCanvas upper{960, 480};
    platform::RecordingCanvas upperband{192, 480};
    platform::RecordingCanvas lower{960, 400};
    platform::RecordingCanvas lowerband{192, 400};
    std::string label10;  ///< the caption Label10 was last given

private:
    chart::chartwindowhost* previous_;
};

}  // namespace qarn::testing
