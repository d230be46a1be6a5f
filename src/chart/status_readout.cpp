#include "chart/status_readout.h"

#include <string>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "common/number_helpers.h"
#include "platform/dates.h"

namespace qarn::chart {

namespace {

std::string valuepanel(const char* label, const std::string& value) { return label + rightaligned(value, 10); }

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
    if (rule == changerule::roundedclose) {
        return common::priceround(moneyof(bar.close), 3) - moneyof(previous->close);
    }
    return common::priceround(moneyof(bar.close - previous->close), 3);
}

void readoutpanelswrite(const store::dailybar& bar, platform::Money change)
{
    auto& panels = chartstate.statusbar.panels;
    panels[1].text = std::string(21, ' ');
    panels[2].text = std::string(21, ' ');
    panels[3].text = "日付 " + platform::formatDate(bar.date);
    panels[4].text = pricepanel("始値 ", bar.open, 3);
    panels[5].text = pricepanel("高値 ", bar.high, 3);
    panels[6].text = pricepanel("安値 ", bar.low, 3);
    panels[7].text = pricepanel("終値 ", bar.close, 3);
    panels[8].text = valuepanel("前日比 ", platform::formatNumber(platform::moneyToDouble(change)));
    panels[9].text = pricepanel("出来高 ", bar.volume, 4);
}

}  // namespace qarn::chart
