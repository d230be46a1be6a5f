/*
 * Gathers the price range and the traded volumes of one day's shown slots in a single backward
 * walk, then hands both to the chart module's panel drawing. The previous close, the highs and
 * lows and the enabled averages feed the range, which is completed before the fixed bounds and
 * then the gap scale may replace it. On the way it writes the latest average values, and under the
 * gap scale its margin, into the shared chart state.
 */
#include "minutechart/minute_priceband.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/priceband_panel.h"
#include "minutechart/minute_day.h"
#include "minutechart/minute_pane.h"
#include "minutechart/minute_values.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::minutechart {

using Money = platform::Money;

void pricebandvolumeminute(platform::Canvas& panel, int dayfile)
{
    const minuteday day = minutedayof(dayfile);
    const std::optional<store::dailybar> before = previoustradingday(dayfile);
    // Without a previous trading day the range starts from the shown slots alone.
    double top = before ? before->close : 0;
    double bottom = before ? before->close : 100000000;
    // Kept apart from top and bottom because the gap scale builds on the slots' own highs and
    // lows, without the previous close or the averages.
    Money highest = 0;
    Money lowest = chart::moneyof(99999999);
    Money largest = 0;
    Money smallest = chart::moneyof(99999999);
    std::vector<chart::bandtrade> trades;
    chart::latestvaluesrecord& latest = chart::chartstate.latestvalues;
    for (int p = day.shown(); p >= 1; --p) {
        const long long slot = day.slotof(p);
        const store::minutebar bar = minuteslot(slot);
        const float average1 = minuteaverage(settings::timeidou1_number, slot);
        const float average2 = minuteaverage(settings::timeidou2_number, slot);
        // The walk starts at the last shown slot, so its first pass records that slot's averages;
        // with no slot shown the old values stay.
        if (p == day.shown()) {
            latest.timeidou1value = chart::moneyof(average1);
            latest.timeidou2value = chart::moneyof(average2);
        }
        const bool traded = bar.volume != -1;
        top = std::max(top, static_cast<double>(bar.high));
        highest = std::max(highest, chart::moneyof(bar.high));
        if (bar.low > 0 && traded) {
            bottom = std::min(bottom, static_cast<double>(bar.low));
            lowest = std::min(lowest, chart::moneyof(bar.low));
        }
        if (traded) {
            widenbyaverage(top, bottom, settings::timeidou1_check, average1);
            widenbyaverage(top, bottom, settings::timeidou2_check, average2);
            trades.push_back({bar.close, bar.volume});
        }
        largest = std::max(largest, chart::moneyof(bar.volume));
        // A volume of -1 means no trade and must not count, or smallest would fall below 0 and the
        // all-zero test at the end would fail.
        if (bar.volume >= 0) {
            smallest = std::min(smallest, chart::moneyof(bar.volume));
        }
    }
    // The starting values would otherwise reach minutescalefinish as a range; equal zeros make it
    // give -100 to 100.
    if (top == 0 && bottom >= 100000000) {
        top = bottom = 0;  // no price at all
    }
    minutescalefinish(top, bottom);
    if (settings::FixKabukaScale != 0 && settings::FixKabukaTChart == 1) {
        top = settings::FixKabukaTakane;
        bottom = settings::FixKabukaYasune;
    }
    // The gap scale holds over the fixed bounds, whatever chart they are set for.
    if (settings::FixKabuScaleHightLowCheck != 0 && settings::FixKabukaScale != 0) {
        const int gap = settings::FixKabuScaleHightLowGap;
        // The gap is a percentage of the range: highest 1050, lowest 1000 and gap 10 give 50 /
        // (100 / 10) = 5, so the scale runs from 995 to 1055.
        const Money margin =
            gap != 0 ? chart::moneyof(platform::moneyToDouble(highest - lowest) / (100.0 / gap)) : 0;
        chart::chartstate.minutechart.scalegapmargin = margin;
        top = static_cast<float>(platform::moneyToDouble(highest + margin));
        bottom = static_cast<float>(platform::moneyToDouble(lowest - margin));
    }
    chart::pricebandvolumetrades(panel, trades, static_cast<float>(top), static_cast<float>(bottom),
                                 largest == 0 && smallest == 0);
}

}  // namespace qarn::minutechart
