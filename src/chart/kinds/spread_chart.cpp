/*
 * Computes the difference of two stocks' closes per shown day with its average and deviation
 * bands, and draws them as joined segments. computevalues() fills the series, marks the days with
 * a gap in missing_ and tracks the range that scale() turns into the vertical axis, so it has to
 * run before scale() and drawbar(). The free functions below the class supply the frame style,
 * scale, legends and data test, and are kept outside it for use by other two-stock charts.
 */
#include "chart/kinds/spread_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "chart/chart_frame.h"
#include "indicators/spreads.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

/// The spread of a day on which either stock has no data.
constexpr float nospread = -100000000;

/// The lines around the spread in the order they are drawn, by their standard deviations:
/// the average (0), the upper bands, the lower bands.
constexpr std::array<int, 7> linedeviations{0, 1, 2, 3, -1, -2, -3};

bool lineshown(int deviations)
{
    using namespace settings;
    const std::array<std::uint8_t, 4> checks{bollinger_check, bollinger_check1, bollinger_check2, bollinger_check3};
    // The sign is dropped, so the upper and lower band of one deviation share a switch: 2 and -2
    // both read bollinger_check2. The index must stay within 0 to 3.
    return checks[static_cast<std::size_t>(std::abs(deviations))] == 1;
}

bool anylineshown()
{
    return std::any_of(linedeviations.begin(), linedeviations.end(), lineshown);
}

std::int32_t linecolour(int deviations)
{
    using namespace settings;
    const std::array<std::int32_t, 4> colours{bollinger_color, bollingerhensa1_color, bollingerhensa2_color,
                                              bollingerhensa3_color};
    return colours[static_cast<std::size_t>(std::abs(deviations))];
}

class spreadchart : public lowerchartkind {
public:
    int code() const override { return 920; }
    std::string title() const override { return "【さやチャート】"; }
    const lowerframestyle& style() const override
    {
        // Built once and kept, which works because the style does not depend on any setting.
        static const lowerframestyle style = twostockframestyle();
        return style;
    }
    // Makes the frame's bars those of the second stock. computevalues() relies on this when it
    // subtracts frame.bar(k).close.
    const store::BarTable& shownrows() const override { return store::secondbars; }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        spread_.assign(static_cast<std::size_t>(n) + 1, nospread);
        missing_.assign(static_cast<std::size_t>(n) + 1, true);
        for (std::vector<float>& values : lines_) {
            // The zeros are only placeholders. A shown line that gets no value on a day has that
            // day marked in missing_, so they are never drawn.
            values.assign(static_cast<std::size_t>(n) + 1, 0);
        }
        for (int k = n; k >= 1; --k) {
            // Turns the position on screen into a row of the bar tables: with the last bar at 500
            // and 60 days shown, k = 1 is day 441 and k = 60 is day 500.
            const int day = frame.lastbar() - n + k;
            const bool both = bothhavedata(day);
            bool missing = !both;
            if (both) {
                spread_[k] = store::dailybars[day].close - frame.bar(k).close;
                take(spread_[k]);
            }
            // Stored whether or not the day has data, so the legend's value can be the nospread
            // marker.
            if (k == n) {
                chartstate.latestvalues.spreadlast = moneyof(spread_[k]);
            }
            // The average and every band of a day come from one pass over its window.
            std::optional<indicators::spreadmoments> moments;
            if (anylineshown()) {
                // The window is as long as the number of days shown, so showing more or fewer days
                // changes the average and the bands.
                moments = indicators::spreadmomentsof(n, frame.offset(k));
                // Without moments the whole day counts as missing, and the spread's own segments
                // to and from it are left out too. With every line switched off, the spread alone
                // decides.
                missing = missing || !moments;
            }
            for (std::size_t j = 0; moments && j < linedeviations.size(); ++j) {
                const int deviations = linedeviations[j];
                if (!lineshown(deviations)) {
                    continue;
                }
                lines_[j][k] = deviations == 0 ? moments->mean : indicators::spreadband(*moments, deviations);
                // Bands can exist on a day without a spread. Such a day is not drawn, so its bands
                // must not stretch the scale.
                if (both) {
                    take(lines_[j][k]);
                }
            }
            missing_[k] = missing;
        }
    }

    lowerscale scale(const lowerframe&) const override { return twostockscale(top_, bottom_); }

    std::array<lowerlegend, 2> legends(const lowerframe& frame) const override
    {
        return twostocklegends(frame.print(), settings::dayidou1_color, settings::dayidou1_color);
    }

    /// The segments to the next day, only where both days have every value shown.
    void drawbar(lowerframe& frame, int k) override
    {
        // The test for the last day comes first, since missing_ has no element after it.
        if (k >= frame.count() || missing_[k] || missing_[k + 1]) {
            return;
        }
        segment(frame, k, spread_, settings::dayidou1_color);
        for (std::size_t j = 0; j < linedeviations.size(); ++j) {
            if (lineshown(linedeviations[j])) {
                segment(frame, k, lines_[j], linecolour(linedeviations[j]));
            }
        }
    }

private:
    void take(float value)
    {
        top_ = std::max(top_, value);
        bottom_ = std::min(bottom_, value);
    }

    static void segment(lowerframe& frame, int k, const std::vector<float>& values, std::int32_t colour)
    {
        frame.canvas().line(frame.centre(k), frame.y(values[k]), frame.centre(k + 1), frame.y(values[k + 1]),
                            frame.colour(colour));
    }

    std::vector<float> spread_;
    std::vector<bool> missing_;  // the spread or a line shown has no value on the day
    std::array<std::vector<float>, linedeviations.size()> lines_;
    // The limits start crossed, top below bottom, and stay so if take() is never called.
    // twostockscale() reads that as an empty range.
    float top_ = -100000000;
    float bottom_ = 100000000;
};

}  // namespace

lowerframestyle twostockframestyle()
{
    lowerframestyle style = patternframestyle();
    style.widenflatrange = false;  // widened by the kinds' scale, by the value's magnitude
    style.zerorange = zerorangerule::always;
    style.secondsection = true;
    style.printlegendshift = 8;
    style.printlegendshiftraised = true;
    return style;
}

lowerscale twostockscale(float top, float bottom)
{
    if (bottom > top) {
        return {1, 0, 0, true};
    }
    if (top == bottom) {
        // The magnitude keeps the top above the bottom for negative spreads: a flat 200 becomes
        // 220 to 180, and a flat -50 becomes -45 to -55. A flat 0 stays 0 to 0 here.
        const float widening = std::abs(top) / 10;
        return {top + widening, bottom - widening};
    }
    return {top, bottom};
}

std::array<lowerlegend, 2> twostocklegends(bool print, std::int32_t firstcolour, std::int32_t secondcolour)
{
    return {{{store::currentcompanyname, firstcolour},
             {(print ? "　　" : "　") + store::secondcompanyname, secondcolour}}};
}

bool bothhavedata(int day)
{
    // Both tables are asked whether they hold the day before either row is read, so any day number
    // may be passed.
    return store::dailybars.contains(day) && store::secondbars.contains(day) && !store::dailybars[day].empty() &&
           !store::secondbars[day].empty();
}

void spreadchartdraw(platform::Canvas& pane, int& displayendindex)
{
    spreadchart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void spreadchartprint(platform::Canvas& page, int& displayendindex)
{
    spreadchart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
