#pragma once
// The lower pane's test bench: the daily chart's bench with the kinds of the lower pane
// drawn through the kind table, on the pane (960 by 480 pixels: 14,400 by 7,200 twips,
// layout unit 300) and on an A4 page (11,910 by 16,845 twips, a 9-point font: U = 189).

#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "chart_fixture.h"

namespace qarn::chart::testing {

/// An indicator value where the indicator has none.
inline constexpr float novalue = -999;

class LowerPaneTest : public ChartTest {
protected:
    static constexpr double W = 14400;
    static constexpr double H = 7200;
    static constexpr double u = unit;
    static constexpr double U = 189;

    void drawkind(int code, platform::Canvas* canvas = nullptr)
    {
        int end = store::displayendindex;
        chartkinddraw(code, 0, {canvas != nullptr ? *canvas : pane, band}, end);
    }
    void printkind(int code, platform::Canvas* canvas = nullptr)
    {
        int end = store::displayendindex;
        chartkindprint(code, 0, canvas != nullptr ? *canvas : page, end);
    }

    /// count days swinging around 1000 by 100 over about fifty days, rising and falling
    /// bars in turn, the volume following the swing.
    static void loadwave(int count = 160)
    {
        std::vector<store::dailybar> bars;
        for (int i = 0; i < count; ++i) {
            const auto close = static_cast<float>(std::round(1000 + 100 * std::sin(i / 8.0)));
            const float open = i % 2 == 0 ? close - 5 : close + 5;
            bars.push_back(tests::pricebar(close + 20, close - 20, close, close * 10, open));
        }
        load(bars);
    }

    static const std::string& label(int number) { return chartstate.lowercaptions.label(number).text; }

    /// The dotted horizontal lines (the level grid) of a canvas, by y.
    static std::vector<double> gridys(const RecordingCanvas& canvas)
    {
        std::vector<double> ys;
        for (const DrawCall& call : canvas.shown(DrawKind::Line)) {
            if (call.style == platform::LineStyle::Dot && call.y1 == call.y2) {
                ys.push_back(call.y1);
            }
        }
        return ys;
    }
    /// The dotted vertical lines (the month separators), by x.
    static std::vector<double> separatorxs(const RecordingCanvas& canvas)
    {
        std::vector<double> xs;
        for (const DrawCall& call : canvas.shown(DrawKind::Line)) {
            if (call.style == platform::LineStyle::Dot && call.x1 == call.x2) {
                xs.push_back(call.x1);
            }
        }
        return xs;
    }
    /// The texts written at the left edge (the scale labels), top first as drawn.
    static std::vector<std::string> scalelabels(const RecordingCanvas& canvas)
    {
        std::vector<std::string> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            if (call.x1 < 0) {
                result.push_back(call.text);
            }
        }
        return result;
    }
    /// The solid lines in a colour.
    static std::vector<DrawCall> lines(const RecordingCanvas& canvas, platform::Color colour)
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Line)) {
            if (call.color == colour && call.style == platform::LineStyle::Solid) {
                result.push_back(call);
            }
        }
        return result;
    }

    /// In print, the scale labels at the left edge end where a field of eight cells ends,
    /// those of the axis bounds 0 and 100 where one of seven ends.
    void expectprintedlabelcells() const
    {
        const auto rightedge = [this](std::size_t cells) {
            return scalelabelx(page, -4 * U, cells) + page.textWidth(std::string(cells, '0'));
        };
        for (const DrawCall& call : page.shown(DrawKind::Text)) {
            if (call.x1 < 0) {
                const bool bound = call.text == "100" || call.text == "0";
                EXPECT_NEAR(call.x1 + page.textWidth(call.text), rightedge(bound ? 7 : 8), 1e-6) << call.text;
            }
        }
    }

    RecordingCanvas page{794, 1123};
};

}  // namespace qarn::chart::testing
