#pragma once
// The texts the daily chart writes beside its picture: the window caption, the caption
// labels above the upper pane, the heading items of its print and the data panel of the
// last shown bar in the main window's status bar.

#include <cstdint>
#include <string>

#include "chart/chart_state.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// The chart stock's name and code, "見本鉱業(2101)", and the second stock's after "－" for
/// the kinds that show it.
std::string chartstocknames();
/// The chart window's caption: "チャート銘柄：" with the chart stock's name and code (and
/// the second stock's for the kinds that show it), after "ユーザ情報：" and the user's name
/// when a user is logged on. Every drawing that names the window writes this.
std::string windowcaption();

/// The market section's name by listing code: 1 "プライム", 2 "スタンダード", else "グロース".
std::string marketsectionname(int listingcode);
/// The colour setting of the market section's name.
std::int32_t marketsectioncolour(int listingcode);
/// The market section as a caption label shows it, in the section's colour: the two
/// shorter names indented by a full-width blank so that the three line up.
captionlabel marketsectioncaption(int listingcode);
/// The colour setting of the chart stock's name, by its stock-master listing type.
std::int32_t stocknamecolour();
/// The same for the stock of a stock-master row.
std::int32_t stocknamecolourof(int index);
/// The chart stock's name followed by its code in full-width brackets.
std::string stocknameandcode();
/// The same for the second stock.
std::string secondnameandcode();

/// The window caption and the caption labels Label0 to Label4 into chartstate.dailycaptions.
void dailycaptionswrite();
/// "yy/mm/dd-yy/mm/dd" from the first to the last shown bar.
std::string daterangelabel(const store::dailybar& first, const store::dailybar& last);
/// Status-bar panels 1 to 9 for the last shown bar and the bar before it, unless the
/// minute chart holds the readout.
void dailydatapanelwrite(const store::dailybar& last, const store::dailybar& previous);

}  // namespace qarn::chart
