#pragma once
// Adding and removing trend lines. Every line drawn or removed with the mouse goes through
// here: the table changes, the other daily table changes with it while the chart stock is
// also the second stock (both show the same record of qarn.lin), the record is written at
// once, and a line added turns the trend-line display on.

#include "store/price_tables.h"

namespace qarn::chart {

/// The tables a line can be drawn on.
enum class trendlinetable {
    daily,   ///< the chart stock's daily lines (daily, weekly and monthly charts)
    second,  ///< the second stock's daily lines
    minute,  ///< the chart stock's minute-chart lines
};

/// The lines a stock keeps in each table, as many as its record holds.
inline constexpr int trendlinelimit = 10;

/// Adds the line as the newest of the table, writes the table's record and turns the
/// display on (ShowTrendline, and the menu's check on 表示 or 表示延長). A table that already holds ten lines refuses the line with
/// a message and nothing changes. A failed write is reported; the line stays drawn.
/// True when the line was added.
bool trendlineadd(trendlinetable table, const store::trendline& line);

/// Writes the table's record as the table stands; a failed write is reported.
void trendlinetablesave(trendlinetable table);

/// Drops the newest line of the table and writes its record; nothing when the table is
/// empty. A failed write is reported. True when a line was dropped.
bool trendlinedropnewest(trendlinetable table);

}  // namespace qarn::chart
