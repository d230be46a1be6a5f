/*
 * Draws each bar's volume as a box, with up to two moving averages of the volume as lines.
 * computevalues() makes one pass over the shown bars, filling the averages and finding the range
 * of volumes and averages together. scale() then adjusts that range and picks the level step, so
 * it depends on computevalues() having run. The line settings are held by reference in lines_,
 * which the computing, legend and drawing steps all go through.
 */
#include "chart/kinds/volume_chart.h"

#include <cmath>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "indicators/averages.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

lowerframestyle volumestyle()
{
    lowerframestyle style;
    style.topmargin = 0;
    style.printtopmargin = 0;
    style.gridreachestop = false;
    style.printgridreachestop = false;
    style.moneylevels = true;
    style.endlabels = scalelabelform::nearestfromten;
    return style;
}

/// The 2-5-10 step of the range, with 0.001, 0.01 and 0.1 for the ranges below 5 whose
/// top lies under 0.01, under 0.1 and under 1.
float volumestep(float top, float bottom)
{
    const double range = static_cast<double>(top) - bottom;
    int b = 1;
    // Finds the smallest b from 1 up for which the range is below 5 * 10^b. That keeps q between 0
    // and 9 for a range that is not negative.
    while (std::floor(range / (std::pow(10.0, b) * 5)) > 0) {
        ++b;
    }
    const auto q = static_cast<float>(std::floor(range / (std::pow(10.0, b - 1) * 5)));
    const double power = std::pow(10.0, b - 1);
    // A range of 1200 gives b = 3, q = 2 and a step of 200. A range of 1600 gives q = 3 and 500.
    // With q from 5 to 9 the step is the next power of ten, so 3000 gives 1000.
    if (q >= 1 && q <= 2) {
        return static_cast<float>(2 * power);
    }
    if (q >= 3 && q <= 4) {
        return static_cast<float>(5 * power);
    }
    if (top < 0.01f) {
        return 0.001f;
    }
    if (top < 0.1f) {
        return 0.01f;
    }
    if (top >= 1) {
        return static_cast<float>(10 * power);
    }
    return 0.1f;
}

/// The scale of the scanned range: a flat range widened by a tenth each way, 0 to 0 made
/// 0 to 100, the bottom at 0 with the zero base, and the level step.
lowerscale volumescale(float top, float bottom, bool zerobase)
{
    // A flat 500 becomes 550 to 450. A flat 0 is unchanged by this and is caught by the next test.
    if (top == bottom) {
        top += top / 10;
        bottom -= bottom / 10;
    }
    if (top == 0 && bottom == 0) {
        top = 100;
    }
    if (zerobase) {
        bottom = 0;
        // Without a positive value the range would have no height: show an all-zero
        // window's range.
        if (top <= 0) {
            top = 100;
        }
    }
    // The step is taken from the adjusted range, not the scanned one: 1000 to 800 has a step of
    // 50, but with the zero base the range is 1000 to 0 and the step 200.
    return {top, bottom, volumestep(top, bottom)};
}

/// One volume average line: its settings and where the screen keeps its last value.
struct volumeline {
    // References, so each read gives the setting's current value. The member pointer names the
    // field of the latest values that belongs to this line.
    const std::uint8_t& check;
    const std::int16_t& period;
    const std::int32_t& colour;
    platform::Money latestvaluesrecord::*latest;

    bool on() const { return check == 1; }
};

class volumechart : public lowerchartkind {
public:
    int code() const override { return 40; }
    std::string title() const override { return "【出来高チャート】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = volumestyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        for (std::vector<float>& values : values_) {
            // One element per bar, counted from 1. Element 0 stays unused, and a line that is
            // switched off keeps novalue throughout.
            values.assign(static_cast<std::size_t>(n) + 1, novalue);
        }
        for (int k = n; k >= 1; --k) {
            const float volume = frame.bar(k).volume;
            if (volume > top_) {
                top_ = volume;
            }
            // Negative volumes mark bars without data and must not become the bottom. The top
            // needs no such test, as it starts at 0.
            if (volume >= 0 && volume < bottom_) {
                bottom_ = volume;
            }
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (!lines_[i].on()) {
                    continue;
                }
                const float value = indicators::volumeaveragedaily(lines_[i].period, frame.offset(k), -999);
                values_[i][k] = value;
                // Only the screen updates the kept values, so printing does not change what the
                // screen shows as latest.
                if (k == n && !frame.print()) {
                    chartstate.latestvalues.*lines_[i].latest = moneyof(value);
                }
                if (value > top_) {
                    top_ = value;
                }
                // The averages count towards the range too, so a line running above or below all
                // the shown volumes still fits the plot.
                if (value != novalue && value < bottom_) {
                    bottom_ = value;
                }
            }
        }
    }

    lowerscale scale(const lowerframe&) const override
    {
        return volumescale(top_, bottom_, settings::dekidaka_zero_base_check == 1);
    }

    std::array<lowerlegend, 2> legends(const lowerframe& frame) const override
    {
        std::array<lowerlegend, 2> result;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            result[i].colour = lines_[i].colour;
            // The text comes from this chart's own values rather than the kept ones, so a printed
            // legend matches the printed bars. Without bars there is no last value to show.
            if (lines_[i].on() && settings::current_check == 1 && frame.count() > 0) {
                result[i].text = linelegend("V", lines_[i].period, values_[i][frame.count()]);
            }
        }
        return result;
    }

    /// The averages' segments to the next bar, then the volume as a box over the middle
    /// half of the slot, covering the lines where they cross it.
    void drawbar(lowerframe& frame, int k) override
    {
        if (k < frame.count()) {
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (lines_[i].on()) {
                    frame.drawsegment(k, values_[i][k], values_[i][k + 1], lines_[i].colour);
                }
            }
        }
        const store::dailybar& bar = frame.bar(k);
        // A volume of -1 means the bar has no data, while a volume of 0 is real and passes.
        if (bar.volume != -1) {
            const double left = (k - 1) * frame.slot();
            // For k = 3 and a slot 8 wide, left is 16 and the box runs from 18 to 22. Its base is
            // the plot's edge at 0, not the position of volume 0, so without the zero base its
            // height shows the volume above the scale's bottom.
            frame.canvas().filledBox(left + frame.slot() / 4, frame.y(bar.volume), left + 3 * frame.slot() / 4, 0,
                                     frame.colour(settings::dekidakachart_color));
        }
    }

private:
    const std::array<volumeline, 2> lines_{{
        {settings::dekidakaidou1_check, settings::dekidakaidou1_number, settings::dekidakaidou1_color,
         &latestvaluesrecord::volumeaverage1latest},
        {settings::dekidakaidou2_check, settings::dekidakaidou2_number, settings::dekidakaidou2_color,
         &latestvaluesrecord::volumeaverage2latest},
    }};
    std::array<std::vector<float>, 2> values_;
    // The start values give way to the first real volumes. They are never reset, so an object
    // serves a single drawing and both functions below create their own.
    float top_ = 0;
    float bottom_ = 1e8f;
};

}  // namespace

void volumechartdraw(platform::Canvas& pane, int& displayendindex)
{
    volumechart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void volumechartprint(platform::Canvas& page, int& displayendindex)
{
    volumechart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
