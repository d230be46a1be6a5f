/*
 * Turns one bar into the texts of the status bar panels, in layers: the full write calls the price
 * panels, which call the date panels, and each adds its own. The texts go straight into
 * chartstate.statusbar; whether a panel is visible is a separate flag that only readoutpanelsshow
 * changes here.
 */
#include "chart/status_readout.h"

#include <string>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "common/number_helpers.h"
#include "platform/dates.h"

namespace qarn::chart {

namespace {

std::string valuepanel(const char* label, const std::string& value) { return label + rightaligned(value, 10); }

// digits is one more than the decimals shown: 3 gives two decimals, 4 gives three.
std::string pricepanel(const char* label, float value, int digits)
{
    return valuepanel(label, pricelabel(moneyof(value), digits));
}

}  // namespace

platform::Money readoutchange(changerule rule, const store::dailybar& bar, const store::dailybar* previous)
{
    if (previous == nullptr || previous->empty()) {
        return 0;
    }
    if (rule == changerule::wholepreviousclose) {
        const double whole = platform::roundHalfEven(previous->close);
        return common::priceround(moneyof(bar.close) - moneyof(whole), 3);
    }
    if (rule == changerule::roundedclose) {
        return common::priceround(moneyof(bar.close), 3) - moneyof(previous->close);
    }
    // Here the closes are subtracted first and the difference converted to money once; the other
    // rules convert each close before subtracting.
    return common::priceround(moneyof(bar.close - previous->close), 3);
}

void readoutdatepanels(const store::dailybar& bar)
{
    auto& panels = chartstate.statusbar.panels;
    panels[1].text = std::string(21, ' ');
    panels[2].text = std::string(21, ' ');
    panels[3].text = "日付 " + platform::formatDate(bar.date);
}

void readoutpricepanels(const store::dailybar& bar)
{
    readoutdatepanels(bar);
    auto& panels = chartstate.statusbar.panels;
    panels[4].text = pricepanel("始値 ", bar.open, 3);
    panels[5].text = pricepanel("高値 ", bar.high, 3);
    panels[6].text = pricepanel("安値 ", bar.low, 3);
    panels[7].text = pricepanel("終値 ", bar.close, 3);
}

void readoutpanelswrite(const store::dailybar& bar, platform::Money change, volumeform volume)
{
    readoutpricepanels(bar);
    auto& panels = chartstate.statusbar.panels;
    panels[8].text = valuepanel("前日比 ", readoutmoneytext(change));
    panels[9].text = valuepanel("出来高 ", readoutvolumetext(bar.volume, volume));
}

void readoutpanel(int n, const std::string& label, const std::string& text)
{
    chartstate.statusbar.panels.at(static_cast<std::size_t>(n)).text = valuepanel(label.c_str(), text);
}

std::string readoutvaluetext(double value) { return pricelabel(moneyof(value), 3); }

std::string readoutvolumetext(float volume, volumeform form)
{
    return form == volumeform::rounded ? pricelabel(moneyof(volume), 4) : readoutmoneytext(moneyof(volume));
}

std::string readoutmoneytext(platform::Money value) { return platform::formatNumber(platform::moneyToDouble(value)); }

void readoutpanelsshow(int first, int last, bool shown)
{
    // Both ends are included, and a first above last changes nothing. The texts stay, so a panel
    // shown again still has its last one.
    for (int n = first; n <= last; ++n) {
        chartstate.statusbar.panels.at(static_cast<std::size_t>(n)).shown = shown;
    }
}

}  // namespace qarn::chart
