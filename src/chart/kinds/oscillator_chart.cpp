/*
 * Draws and prints the kinds with two indicator lines, taking everything that differs between them
 * from an oscillatorkind row. Each call builds a short-lived chart and hands it to the lower-pane
 * frame. computevalues has to run before scale, legends and drawbar, which read the values and
 * extremes it gathers. The row is held by reference and so must outlive the call.
 */
#include "chart/kinds/oscillator_chart.h"

#include <algorithm>
#include <vector>

#include "chart/chart_frame.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

class oscillatorchart : public lowerchartkind {
public:
    explicit oscillatorchart(const oscillatorkind& kind) : kind_(kind) {}

    int code() const override { return kind_.code; }
    std::string title() const override { return kind_.title; }
    const lowerframestyle& style() const override { return kind_.style; }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        for (std::size_t i = 0; i < kind_.lines.size(); ++i) {
            // One slot more than there are bars, since bars count from 1; a line switched off
            // keeps its zeros.
            values_[i].assign(static_cast<std::size_t>(n) + 1, 0);
        }
        // From the last shown bar back, the first line before the second at each bar.
        for (int k = n; k >= 1; --k) {
            for (std::size_t i = 0; i < kind_.lines.size(); ++i) {
                const oscillatorline& line = kind_.lines[i];
                if (!line.on()) {
                    continue;
                }
                const float value = line.value(frame.offset(k));
                values_[i][k] = value;
                // Only a screen drawing records the last bar's value, even when it is -999; a
                // print leaves the record alone.
                if (k == n && !frame.print()) {
                    chartstate.latestvalues.*line.latest = moneyof(value);
                }
                // The no-value mark must not stretch the scale: 30, -999 and 70 give a bottom of
                // 30 and a top of 70.
                if (value != -999) {
                    top_ = std::max(top_, value);
                    bottom_ = std::min(bottom_, value);
                }
            }
        }
    }

    lowerscale scale(const lowerframe& frame) const override
    {
        return kind_.fitscale != nullptr ? kind_.fitscale(top_, bottom_, frame.print()) : kind_.scale;
    }

    std::array<lowerlegend, 2> legends(const lowerframe& frame) const override
    {
        std::array<lowerlegend, 2> result;
        for (std::size_t i = 0; i < kind_.lines.size(); ++i) {
            const oscillatorline& line = kind_.lines[i];
            result[i].colour = line.colour();
            // Without bars there is no last value to show, so only the legend's colour is set.
            if (line.on() && settings::current_check == 1 && frame.count() > 0) {
                result[i].text = linelegend(line.shortname, line.period(), values_[i][frame.count()]);
            }
        }
        return result;
    }

    void drawbar(lowerframe& frame, int k) override
    {
        // A segment runs from bar k to k + 1, so the last bar starts none: 5 bars give 4 segments.
        if (k >= frame.count() || (kind_.linesdrawn != nullptr && !kind_.linesdrawn(frame.print()))) {
            return;
        }
        for (std::size_t i = 0; i < kind_.lines.size(); ++i) {
            if (kind_.lines[i].on()) {
                frame.drawsegment(k, values_[i][k], values_[i][k + 1], kind_.lines[i].colour());
            }
        }
    }

private:
    const oscillatorkind& kind_;
    std::array<std::vector<float>, 2> values_;
    float top_ = -999;  // the extremes of the values of the lines switched on
    float bottom_ = 999;
};

}  // namespace

void oscillatorchartdraw(platform::Canvas& pane, const oscillatorkind& kind, int lastbar)
{
    oscillatorchart chart(kind);
    lowerchartdraw(pane, chart, lastbar);
}

void oscillatorchartprint(platform::Canvas& page, const oscillatorkind& kind, int lastbar)
{
    oscillatorchart chart(kind);
    lowerchartprint(page, chart, lastbar);
}

}  // namespace qarn::chart
