#include "chart/priceband_panel.h"

#include <array>
#include <cmath>
#include <optional>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "indicators/averages.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::chart {

namespace {

constexpr int bandcount = 30;
using averagefn = float (*)(int, int, int);
using envelopefn = float (*)(int, int, int, int);

/// What one member of the family reads: its series, its lines and whether the daily
/// chart's margin widens its range.
struct bandsource {
    const store::BarTable& bars;
    int last;  // the series' newest row
    std::array<int, 3> checks;
    std::array<int, 3> periods;
    int envelopecheck;
    int envelopepercent;
    averagefn average;
    envelopefn envelope;
    bool margin;
};

bandsource dailysource(const store::BarTable& bars, averagefn average, envelopefn envelope,
                       bool margin)
{
    using namespace settings;
    return {bars,
            store::newestdayindex,
            {dayidou1_check, dayidou2_check, dayidou3_check},
            {dayidou1_number, dayidou2_number, dayidou3_number},
            daykairi_check,
            daykairi_ritu,
            average,
            envelope,
            margin};
}

bandsource weeklysource()
{
    using namespace settings;
    return {store::weeklybars,
            store::weeklycount,
            {weekidou1_check, weekidou2_check, weekidou3_check},
            {weekidou1_number, weekidou2_number, weekidou3_number},
            weekkairi_check,
            weekkairi_ritu,
            indicators::movingaverageweekly,
            indicators::maenvelopeweekly,
            false};
}

bandsource monthlysource()
{
    using namespace settings;
    return {store::monthlybars,
            store::monthlycount,
            {monthidou1_check, monthidou2_check, monthidou3_check},
            {monthidou1_number, monthidou2_number, monthidou3_number},
            monthkairi_check,
            monthkairi_ritu,
            indicators::movingaveragemonthly,
            indicators::maenvelopemonthly,
            false};
}

/// The volume summed per band, bands 1 (lowest prices) to 30, and the busiest band.
struct bandsums {
    std::array<float, bandcount + 1> sums{};
    int busiest = 1;
    bool drawable() const { return sums[busiest] > 0; }
};

int shownbars(int last)
{
    int n = settings::barsshown;
    while (n > last) {
        n -= 10;
    }
    return n;
}

void widen(float value, float& top, float& bottom)
{
    if (value > top) {
        top = value;
    }
    if (value < bottom && value != novalue) {
        bottom = value;
    }
}

/// The trades' volumes by the band of their close between bottom and top; a close at or
/// above the top counts in the top band, one below the bottom in none.
bandsums sumtrades(const std::vector<bandtrade>& trades, float top, float bottom)
{
    bandsums result;
    const float width = (top - bottom) / bandcount;
    if (!(width > 0)) {
        return result;  // no range to cut into bands
    }
    for (const bandtrade& trade : trades) {
        const double band = std::floor((trade.close - bottom) / width) + 1;
        if (band < 1) {
            continue;  // a close below the range has no band
        }
        result.sums[band >= bandcount ? bandcount : static_cast<int>(band)] += trade.volume;
    }
    for (int b = 2; b <= bandcount; ++b) {
        if (result.sums[b] > result.sums[result.busiest]) {
            result.busiest = b;
        }
    }
    return result;
}

/// Steps 2 and 4 to 11 of the panel: the shown window, its range and the band sums.
bandsums sumbands(const bandsource& source, int end)
{
    const int n = shownbars(source.last);
    float top = 0;
    float bottom = 100000000;
    std::vector<const store::dailybar*> shown;
    for (int i = end; i >= end - n + 1; --i) {
        if (!source.bars.contains(i) || i > source.last) {
            continue;  // a window reaching outside the series sums what it holds
        }
        const int offset = i - source.last;
        const store::dailybar& bar = source.bars[i];
        shown.push_back(&bar);
        if (bar.high > top) {
            top = bar.high;
        }
        if (bar.low > 0 && bar.low < bottom) {
            bottom = bar.low;
        }
        for (int line = 0; line < 3; ++line) {
            if (source.checks[line] == 1) {
                widen(source.average(source.periods[line], offset, -999), top, bottom);
            }
        }
        if (source.envelopecheck == 1) {
            widen(source.envelope(source.periods[0], source.envelopepercent, offset, -999), top, bottom);
            widen(source.envelope(source.periods[0], -source.envelopepercent, offset, -999), top, bottom);
        }
    }
    if (top == bottom) {
        top = top + top / 10;
        bottom = bottom - bottom / 10;
    }
    if (source.margin) {
        top = top + top * settings::daymargin / 100;
        bottom = bottom - bottom * settings::daymargin / 100;
        if (bottom < 0) {
            bottom = 0;
        }
    }
    std::vector<bandtrade> trades;
    for (const store::dailybar* bar : shown) {
        if (!bar->empty()) {
            trades.push_back({bar->close, bar->volume});
        }
    }
    return sumtrades(trades, top, bottom);
}

/// Step 12: one box a band against its upper boundary, t thick; mirrored when flipped.
void drawbands(platform::Canvas& canvas, const bandsums& bands, double width, double height,
               bool mirrored, platform::Color colour)
{
    if (!bands.drawable()) {
        return;
    }
    const double thickness = platform::roundHalfEven(height / 59);
    const float busiest = bands.sums[bands.busiest];
    for (int b = 1; b <= bandcount; ++b) {
        const double x2 = bands.sums[b] * width / busiest;
        const double upper = b * height / bandcount;
        const double lower = upper - thickness;
        if (mirrored) {
            canvas.filledBox(0, height - upper, x2, height - lower, colour);
        } else {
            canvas.filledBox(0, upper, x2, lower, colour);
        }
    }
}

/// Shows the panel and clears it in the chart panes' background.
void showandclear(platform::Canvas& panel, bool& shown)
{
    shown = true;
    panel.setBackColor(colourof(settings::chartbase_color));
    panel.cls();
}

/// The upward coordinate space of a panel whose upper share of the surface is used.
void setpanelscale(platform::Canvas& panel, double width, double height, double usedheight)
{
    panel.setScale(0, usedheight, width, usedheight - height);
}

/// True when the weekly or monthly chart's sub-chart below the panel has something to
/// show in the window ending at end: a volume, or a margin balance other than 0.
bool subcharthasdata(const bandsource& source, const platform::Table<store::marginbar>& margins, int end)
{
    const int n = shownbars(source.last);
    for (int i = end; i >= end - n + 1; --i) {
        if (settings::chartsubtype == 1) {
            if (source.bars.contains(i) && source.bars[i].volume > 0) {
                return true;
            }
        } else if (margins.contains(i)) {
            const store::marginbar& margin = margins[i];
            if (margin.sellbalance != 0 || margin.buybalance != 0) {
                return true;
            }
        }
    }
    return false;
}

platform::Color panelcolour() { return colourof(settings::dekidakachart_color); }

/// The weekly or monthly panel: the upper 0.7 of Picture4 while the sub-chart below it
/// has something to show.
void drawperiodpanel(platform::Canvas& panel, const bandsource& source,
                     const platform::Table<store::marginbar>& margins, int end)
{
    showandclear(panel, chartstate.lowerbandpanelshown);
    const double width = panel.width();
    const double fullheight = panel.height();
    const bandsums bands = sumbands(source, end);
    chartstate.pricebandpanelheight = static_cast<std::int32_t>(platform::roundHalfEven(fullheight));
    chartstate.lowerbandpanelshare = subcharthasdata(source, margins, end) ? 0.7 : 1;
    const double height = fullheight * chartstate.lowerbandpanelshare;
    setpanelscale(panel, width, fullheight, height);
    drawbands(panel, bands, width, height, false, panelcolour());
}

}  // namespace

void pricebandvolumedaily(platform::Canvas& panel, int end)
{
    showandclear(panel, chartstate.pricebandpanelshown);
    const double width = panel.width();
    const double height = panel.height();
    if (chartstate.dailychartflipped) {
        panel.setScale(0, 0, width, height);
    } else {
        setpanelscale(panel, width, height, height);
    }
    const bandsums bands = sumbands(
        dailysource(store::dailybars, indicators::movingaveragedaily, indicators::maenvelopedaily, true), end);
    drawbands(panel, bands, width, height, false, panelcolour());
}

void pricebandvolumesecond(platform::Canvas& panel, int end)
{
    showandclear(panel, chartstate.lowerbandpanelshown);
    const double width = panel.width();
    const double height = panel.height();
    chartstate.pricebandpanelheight = static_cast<std::int32_t>(platform::roundHalfEven(height));
    chartstate.lowerbandpanelshare = 1;
    setpanelscale(panel, width, height, height);
    const bandsums bands = sumbands(
        dailysource(store::secondbars, indicators::movingaveragesecond, indicators::maenvelopesecond, false), end);
    drawbands(panel, bands, width, height, false, panelcolour());
}

void pricebandvolumeweekly(platform::Canvas& panel, int end)
{
    const bandsource source = weeklysource();
    // The legend of the weekly title reads the newest week's third average and envelope.
    const int offset = end - store::weeklycount;
    latestvaluesrecord& latest = chartstate.latestvalues;
    if (source.checks[2] == 1) {
        latest.weeklyaverages[2] = moneyof(source.average(source.periods[2], offset, -999));
    }
    if (source.envelopecheck == 1) {
        latest.weeklyenvelope = {moneyof(source.envelope(source.periods[0], source.envelopepercent, offset, -999)),
                                 moneyof(source.envelope(source.periods[0], -source.envelopepercent, offset, -999))};
    }
    drawperiodpanel(panel, source, store::marginbars, end);
}

void pricebandvolumemonthly(platform::Canvas& panel, int end)
{
    drawperiodpanel(panel, monthlysource(), store::monthlymarginbars, end);
}

void pricebandvolumetrades(platform::Canvas& panel, const std::vector<bandtrade>& trades, float top, float bottom,
                           bool fullheight)
{
    showandclear(panel, chartstate.lowerbandpanelshown);
    const double width = panel.width();
    const double height = panel.height();
    chartstate.pricebandpanelheight = static_cast<std::int32_t>(platform::roundHalfEven(height));
    chartstate.lowerbandpanelshare = fullheight ? 1 : 0.7;
    const double used = height * chartstate.lowerbandpanelshare;
    setpanelscale(panel, width, height, used);
    drawbands(panel, sumtrades(trades, top, bottom), width, used, false, panelcolour());
}

void pricebandvolumeprint(platform::Canvas& page, int end, float width, float height)
{
    const bandsums bands = sumbands(
        dailysource(store::dailybars, indicators::movingaveragedaily, indicators::maenvelopedaily, true), end);
    const bool colour = chartstate.printincolour &&
                        colourof(settings::chartline_color) != platform::rgb(255, 255, 255);
    drawbands(page, bands, width, height, chartstate.dailychartflipped,
              colour ? panelcolour() : platform::rgb(0, 0, 0));
}

}  // namespace qarn::chart
