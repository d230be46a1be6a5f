#include "chart/kinds/priceratio_chart.h"

#include <algorithm>
#include <array>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/kinds/spread_chart.h"
#include "indicators/averages.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::chart {

namespace {

/// A ratio is a value unless it is 0 (not computed) or -999 (no value).
bool isratio(float ratio) { return ratio != 0 && ratio != novalue; }

class priceratiochart : public lowerchartkind {
public:
    explicit priceratiochart(bool print) : print_(print) {}

    int code() const override { return 930; }
    std::string title() const override { return "【株価比率チャート】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = twostockframestyle();
        return style;
    }
    /// The month marks and the date range follow the chart stock's days on screen and the
    /// second stock's in print (the date range begins at its first day with data there).
    const store::BarTable& shownrows() const override { return print_ ? store::secondbars : store::dailybars; }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        const int last = frame.lastbar();
        for (std::vector<float>& values : ratios_) {
            values.assign(static_cast<std::size_t>(n) + 1, 0);
        }
        // The base day is the first shown day on which both stocks have data.
        int base = n;
        while (base >= 1 && !bothhavedata(last - base + 1)) {
            --base;
        }
        for (int k = n; k >= 1; --k) {
            if (!bothhavedata(last - n + k)) {
                continue;
            }
            ratios_[0][k] = indicators::priceratiodaily(base, frame.offset(k), -999);
            ratios_[1][k] = indicators::priceratiosecond(base, frame.offset(k), -999);
            if (k == n) {
                chartstate.latestvalues.priceratiolast = {moneyof(ratios_[0][k]), moneyof(ratios_[1][k])};
            }
            for (const std::vector<float>& values : ratios_) {
                if (isratio(values[k])) {
                    top_ = std::max(top_, values[k]);
                    bottom_ = std::min(bottom_, values[k]);
                }
            }
        }
    }

    lowerscale scale(const lowerframe&) const override { return twostockscale(top_, bottom_); }

    std::array<lowerlegend, 2> legends(const lowerframe& frame) const override
    {
        return twostocklegends(frame.print(), settings::dayidou1_color, settings::dayidou2_color);
    }

    /// The two segments to the next day, only where both days have both ratios.
    void drawbar(lowerframe& frame, int k) override
    {
        if (k >= frame.count() || !hasratios(k) || !hasratios(k + 1)) {
            return;
        }
        const std::array<std::int32_t, 2> colours{settings::dayidou1_color, settings::dayidou2_color};
        for (std::size_t j = 0; j < ratios_.size(); ++j) {
            frame.canvas().line(frame.centre(k), frame.y(ratios_[j][k]), frame.centre(k + 1),
                                frame.y(ratios_[j][k + 1]), frame.colour(colours[j]));
        }
    }

private:
    bool hasratios(int k) const { return isratio(ratios_[0][k]) && isratio(ratios_[1][k]); }

    bool print_;
    std::array<std::vector<float>, 2> ratios_;  // the chart stock's, the second stock's
    float top_ = -100000000;
    float bottom_ = 100000000;
};

}  // namespace

void priceratiochartdraw(platform::Canvas& pane, int& displayendindex)
{
    priceratiochart chart(false);
    lowerchartdraw(pane, chart, displayendindex);
}

void priceratiochartprint(platform::Canvas& page, int& displayendindex)
{
    priceratiochart chart(true);
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
