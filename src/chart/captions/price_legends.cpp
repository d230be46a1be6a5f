/*
 * Writes the legends of the price charts of both panes from the results their drawings stored.
 * averagelegend is the common builder: the daily, minute, weekly, monthly and kind 910 legends
 * hand it their line settings, a period word and their latest values in the same order.
 * periodlegend may add margin lines below that result, while the spread and price-ratio kinds
 * compose their lines directly. Nothing here tests which chart was drawn last, so the caller has
 * to ask for the kind whose values are current.
 */
#include "chart/captions/price_legends.h"

#include <algorithm>
#include <string>

#include "chart/chart_state.h"
#include "chart/daily_chart.h"
#include "chart/kinds/period_kinds.h"
#include "common/text_units.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

// A margin line has no check of its own: once the caller asks for it, it is shown.
legendline marginline(const char* word, platform::Money value, std::int32_t colour)
{
    return {std::string(word) + "   　（" + legendvalue(value) + "）", true, colour};
}

/// The price-ratio chart's line of one stock: the shorter name follows full-width blanks
/// (at most eight) so that both names end in one column.
std::string ratioline(const std::string& name, std::int32_t code, std::size_t othernamelength, platform::Money value)
{
    const std::size_t length = common::textlength(name);
    std::string run;
    // Lengths 3 and 5 put two full-width blanks before the shorter name. For the longer name the
    // loop starts at or beyond the other length and adds none.
    for (std::size_t i = length; i < othernamelength && i < length + 8; ++i) {
        run += "　";
    }
    return " " + run + name + "(" + std::to_string(code) + ")：株価比率（" + legendvalue(value) + "）";
}

}  // namespace

legendlines averagelegend(const periodlines& lines, std::string_view unit,
                          const std::array<platform::Money, 3>& averages, const std::array<platform::Money, 2>& bands)
{
    const std::string average = std::string(unit) + "移動平均";
    legendlines legend;
    for (std::size_t k = 0; k < 3; ++k) {
        if (lines.checks[k] == 1) {
            legend[k].text = legendperiod(lines.periods[k]) + average + "　（" + legendvalue(averages[k]) + "）";
        }
        // Flag and colour are set for an unchecked average as well, so each average keeps its own
        // index and the bands can rely on index 3.
        legend[k].shown = lines.checks[k] == 1;
        legend[k].background = lines.colours[k];
    }
    if (lines.envelopecheck == 1) {
        const std::string period = legendperiod(lines.periods[0]);
        const std::string percent = std::to_string(lines.envelopepercent) + "％乖離";
        legend[3].text = period + average + "＋" + percent + "　（" + legendvalue(bands[0]) + "）" + period + average +
                         "－" + percent + "　（" + legendvalue(bands[1]) + "）";
    }
    legend[3].shown = lines.envelopecheck == 1;
    legend[3].background = lines.envelopecolour;
    return legend;
}

legendlines dailylegend()
{
    return averagelegend(dailylines(), "日", chartstate.dailymavalues, chartstate.dailybandvalues);
}

legendlines minutelegend()
{
    // averagelegend expects three averages and the minute chart has two, so the third place gets
    // check 0, which keeps its zero value from being written.
    periodlines lines;
    lines.checks = {settings::timeidou1_check, settings::timeidou2_check, 0};
    lines.periods = {settings::timeidou1_number, settings::timeidou2_number, 0};
    lines.colours = {settings::timeidou1_color, settings::timeidou2_color, 0};
    const latestvaluesrecord& latest = chartstate.latestvalues;
    return averagelegend(lines, "本", {latest.timeidou1value, latest.timeidou2value, 0}, {0, 0});
}

legendlines periodlegend(int kind, int subkind)
{
    const latestvaluesrecord& latest = chartstate.latestvalues;
    // Every kind other than 20 is taken as monthly, both for the averages and for the margin
    // values below.
    const bool weekly = kind == 20;
    legendlines legend =
        weekly ? averagelegend(weeklylines(), "週", latest.weeklyaverages, latest.weeklyenvelope)
               : averagelegend(monthlylines(), "月", latest.monthlyaverages, latest.monthlyenvelope);
    // Sub-kind 2 alone is not enough; without the flag the legend ends with the bands.
    // averagelegend writes indexes 0 to 3 only, so the two margin lines at 4 and 5 overwrite
    // nothing.
    if (subkind == 2 && chartstate.marginsubchartshown) {
        const auto& margin = weekly ? latest.weeklymargin : latest.monthlymargin;
        legend[4] = marginline("信用売り残", margin[0], settings::chartsinyouurizan_color);
        legend[5] = marginline("信用買い残", margin[1], settings::chartsinyoukaizan_color);
    }
    return legend;
}

legendlines secondstocklegend(int kind)
{
    const latestvaluesrecord& latest = chartstate.latestvalues;
    legendlines legend;
    switch (kind) {
    case 910:
        // The second stock's chart uses the same line settings as the chart stock's daily chart;
        // only the values differ.
        legend = averagelegend(dailylines(), "日", latest.secondaveragelast, latest.secondbandlast);
        break;
    case 920:
        // The spread line here and the ratio lines below have no check, and their backgrounds are
        // the colours of the daily averages.
        legend[0] = {" " + store::currentcompanyname + "(" + std::to_string(store::currentstockcode) + ")－" +
                         store::secondcompanyname + "(" + std::to_string(store::secondstockcode) + ")：さや（" +
                         legendvalue(latest.spreadlast) + "）",
                     true, settings::dayidou1_color};
        break;
    case 930: {
        const std::size_t first = common::textlength(store::currentcompanyname);
        const std::size_t second = common::textlength(store::secondcompanyname);
        // Each name is passed the length of the other, so at most one of the two gets leading
        // blanks.
        legend[0] = {ratioline(store::currentcompanyname, store::currentstockcode, second, latest.priceratiolast[0]),
                     true, settings::dayidou1_color};
        legend[1] = {ratioline(store::secondcompanyname, store::secondstockcode, first, latest.priceratiolast[1]),
                     true, settings::dayidou2_color};
        break;
    }
    default:
        break;
    }
    return legend;
}

}  // namespace qarn::chart
