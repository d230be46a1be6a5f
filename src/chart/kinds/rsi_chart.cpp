/*
 * Describes the RSI chart as one table of two lines that differ in their settings, and passes it
 * to the shared oscillator renderer for both screen and print.
 */
#include "chart/kinds/rsi_chart.h"

#include "chart/kinds/oscillator_chart.h"
#include "indicators/oscillators.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

const oscillatorkind& rsikind()
{
    using namespace settings;
    // The table is static but holds functions, not setting values, so each drawing sees the
    // current settings. The empty braces keep the default frame style. The scale 100 to 0 by 25
    // gives five levels.
    static const oscillatorkind rsi{
        70,
        "【ＲＳＩチャート】",
        {},
        {100, 0, 25},
        {{{"RSI", [] { return rsi1_check == 1; }, [] { return int{rsi1_number}; }, [] { return rsi1_color; },
           [](int offset) { return indicators::rsidaily(rsi1_number, offset, -999); }, &latestvaluesrecord::rsi1latest},
          {"RSI", [] { return rsi2_check == 1; }, [] { return int{rsi2_number}; }, [] { return rsi2_color; },
           [](int offset) { return indicators::rsidaily(rsi2_number, offset, -999); },
           &latestvaluesrecord::rsi2latest}}}};
    return rsi;
}

}  // namespace

void rsichartdraw(platform::Canvas& pane, int& displayendindex)
{
    oscillatorchartdraw(pane, rsikind(), displayendindex);
}

void rsichartprint(platform::Canvas& page, int& displayendindex)
{
    oscillatorchartprint(page, rsikind(), displayendindex);
}

}  // namespace qarn::chart
