/*
 * Ties menu items of the chart window to command codes in one fixed table and hands that table out
 * as a read-only span. A control name and an index together pick a row, because the same name
 * recurs for the items of a menu array. The result of panetoggle leads to rows here as well: {2,
 * 3} means view_ratio item 3, which has code 5120. Nothing changes at run time, so the table can
 * be read at any moment and in any order.
 */
#include "chart/menu_key_items.h"

#include <array>

namespace qarn::chart {

namespace {

// The length is written out and has to follow the rows: one row too many does not compile, while a
// removed row leaves a blank entry with an empty name, index 0 and code 0 at the end of the span.
// Codes do not ascend through the table and cannot be worked out from the index: pandfnehaba items
// 1 to 9 have 5501 to 5509 but item 10 has 5500, and mnu_tchartsubchart has no row for index 2. A
// search by code therefore has to look through the rows. A new code must fit 16 bits, at most
// 32767.
constexpr std::array<menukeyitem, 121> items = {{
    {"mnu_chartdata", 1, 2000}, {"mnu_chartdata", 2, 2010}, {"mnu_chartdata", 3, 2020},
    {"mnu_chartdata", 4, 2030}, {"mnu_chartdata", 5, 2040},
    {"mnu_wchartsubchart", 1, 2100}, {"mnu_wchartsubchart", 2, 2110}, {"mnu_wchartsubchart", 3, 2120},
    {"mnu_mchartsubchart", 1, 2200}, {"mnu_mchartsubchart", 2, 2210}, {"mnu_mchartsubchart", 3, 2220},
    {"mnu_chart", 40, 2300}, {"mnu_chart", 50, 2400}, {"mnu_chart", 60, 2500}, {"mnu_chart", 70, 2600},
    {"mnu_chart", 80, 2700}, {"mnu_chart", 90, 2800}, {"mnu_chart", 100, 2900}, {"mnu_chart", 110, 3000},
    {"mnu_chart", 120, 3100}, {"mnu_chart", 130, 3200}, {"mnu_chart", 140, 3300}, {"mnu_chart", 150, 3400},
    {"mnu_chart", 160, 3410}, {"mnu_chart", 170, 3420}, {"mnu_chart", 180, 3430},
    {"mnu_chart", 810, 3500}, {"mnu_chart", 820, 3510}, {"mnu_chart", 830, 3520}, {"mnu_chart", 840, 3530},
    {"mnu_tchartsubchart", 1, 3550}, {"mnu_tchartsubchart", 3, 3570}, {"mnu_tchartsubchart", 4, 3580},
    {"mnu_tchartsubchart", 5, 3590}, {"mnu_tchartsubchart", 6, 3592}, {"mnu_tchartsubchart", 7, 3594},
    {"mnu_chart", 910, 3600}, {"mnu_chart", 920, 3700}, {"mnu_chart", 930, 3800}, {"mnu_chart", 940, 3900},
    {"view_full", 1, 5000}, {"view_full", 2, 5010},
    {"view_ratio", 1, 5100}, {"view_ratio", 2, 5110}, {"view_ratio", 3, 5120},
    {"view_revision", 2, 5200}, {"view_revision", 5, 5210}, {"view_revision", 10, 5220},
    {"view_revision", 20, 5230}, {"view_revision", 30, 5240}, {"view_revision", 40, 5250},
    {"view_day", 1, 5300}, {"view_day", 2, 5310}, {"view_day", 3, 5320},
    {"view_day", 4, 5330}, {"view_day", 5, 5340}, {"view_day", 6, 5350},
    {"mnu_trend", 1, 5370}, {"mnu_trend", 2, 5373}, {"mnu_trend", 3, 5375}, {"mnu_trend", 4, 5380},
    {"pandfnehaba", 1, 5501}, {"pandfnehaba", 2, 5502}, {"pandfnehaba", 3, 5503}, {"pandfnehaba", 4, 5504},
    {"pandfnehaba", 5, 5505}, {"pandfnehaba", 6, 5506}, {"pandfnehaba", 7, 5507}, {"pandfnehaba", 8, 5508},
    {"pandfnehaba", 9, 5509}, {"pandfnehaba", 10, 5500},
    {"simdateview", 1, 5600}, {"simdateview", 2, 5601},
    {"meigara_viewdate", 1, 5400}, {"meigara_viewdate", 2, 5405},
    {"eveningview", 1, 5410}, {"eveningview", 2, 5415}, {"eveningview", 3, 5420}, {"eveningview", 4, 5425},
    {"Closed_door_Extension", 0, 5430}, {"Closed_door_Value", 0, 5435}, {"Closed_door_MaximumDays", 0, 5440},
    {"Closed_door_TwoOrMoreDays", 0, 5445}, {"Closed_door_OldTChart", 0, 5450},
    {"Closed_door_RemainderTime", 0, 5455},
    {"view_chart", 14, 5490},
    {"mnu_meigaraserialfile0", 0, 6000}, {"mnu_meigaracompfile0", 0, 6010}, {"mnu_meigarapersonalfile0", 0, 6020},
    {"mnu_meigarafilemake", 1, 6100}, {"mnu_meigarafilemake", 2, 6110}, {"mnu_meigarafilemake", 3, 6120},
    {"mnu_meigarafilerevision", 1, 6200}, {"mnu_meigarafilerevision", 2, 6210},
    {"mnu_meigarafilerevision", 3, 6220},
    {"mnu_listView", 0, 6300}, {"mnu_listhide", 0, 6310},
    {"mnu_autodisplaystart", 0, 6400}, {"mnu_autodisplaystop", 0, 6410},
    {"mnu_windowselect", 1, 7000}, {"mnu_windowselect", 2, 7100}, {"mnu_windowselect", 3, 7200},
    {"mnu_windowselect", 4, 7300}, {"mnu_windowselect", 5, 7400}, {"mnu_windowselect", 6, 7500},
    {"mnu_windowselect", 7, 7600}, {"mnu_windowselect", 8, 7700},
    {"mnu_print_select", 0, 8000},
    {"mnu_key_select", 0, 9000}, {"mnu_daily_select", 0, 9050}, {"mnu_rss_select", 0, 9055},
    {"mnu_rssrankselect_select", 0, 9057}, {"mnu_rssanalysis_select", 0, 9058}, {"mnu_real_select", 0, 9060},
    {"mnu_note_select", 0, 9070}, {"mnu_account_select", 0, 9080}, {"mnu_help_select", 0, 9100},
    {"mnu_secondchart", 1, 22000}, {"mnu_secondchart", 2, 22100}, {"mnu_secondchart", 3, 22200},
    {"mnu_secondchart", 4, 22300},
}};

}  // namespace

// The span points into the constant table and the names are views of string literals, so both stay
// valid for the whole run and nothing is copied.
std::span<const menukeyitem> chartmenukeyitems() { return items; }

}  // namespace qarn::chart
