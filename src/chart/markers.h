#pragma once
// Day marks of the price charts: the trade dates of the last simulation run for the chart
// stock, and the rights dates of its splits and consolidations.

#include <cstdint>

#include "platform/dates.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// The simulation results file below the application folder.
inline constexpr const char* simulationresultsfile = "simulation/シミュレーション結果.txt";

/// Keeps the chart stock's trade dates from the simulation results file in
/// chartstate.simulationsignals: the opening and closing date of each trade, as a buy or a
/// sell by the line's direction (1: the first date is a buy, else a sell). A later line
/// of the same code replaces an earlier one; a line whose direction or dates cannot be
/// read is passed over. A missing file or no line for the code leaves the count at 0.
void simulationsignalload(std::int32_t code);

/// The kept trade on the date (the last matching row wins); date 0 and kind 0 when none.
void simulationsignalfind(platform::DateTime date, platform::DateTime& founddate,
                          std::int16_t& foundkind);

/// True when a split or consolidation of the stock-split list row falls on the bar's date
/// (-999 or a row not in the list: never); then splitkinddaily is 1 for a split (ratio
/// above 1) and 0 for a consolidation. The first matching entry decides.
bool splitmarkdaily(const store::dailybar& bar, int splitindex);
/// The same for a weekly bar: a rights date whose week is the bar's; sets splitkindweekly.
bool splitmarkweekly(const store::dailybar& bar, int splitindex);
/// The same for a monthly bar: a rights date whose month is the bar's; sets splitkindmonthly.
bool splitmarkmonthly(const store::dailybar& bar, int splitindex);

}  // namespace qarn::chart
