#pragma once
// The eleven result grids of the real-time screening window: the hits of titles 1 to 10
// in grids 0 to 9, the registered stocks in grid 10, twenty lines a page from each grid's
// scroll position, and the ranking controls that order grid 10.

#include <cstdint>
#include <string>

#include "platform/notifier.h"

namespace qarn::realtime {

/// The headings of every grid (the item names of 表示項目１ to ７), then every fill.
void showselect();
/// Fills title grids first .. last (0 .. 9) from the day's hits.
void showresult(int first, int last);
/// Fills grid 10 from the registered stocks, their values read afresh from the day files.
void showentry();
/// Fills grid 10 from the registered stocks' values just read (screeningrowvalues), sorted
/// first where the grid shows them sorted.
void showentryread();
/// Fills grid 10 from the registered stocks' values, sort and times as they are, when the
/// values were just read (registeredrowsteps).
void showentryrows();
/// A scroll bar moved: grid 10 refills grid 10, a title grid itself alone.
void VScroll1_Change(int grid, std::int32_t value);

/// The time shown for a registered stock: its newest traded minute, or 08:59:59 for a
/// time that lies after 08:59:59 of the next morning.
std::string registeredtimetext(const std::string& time);

/// 昇順 (0) or 降順 (1).
void ranksearch_Option_Click(int index);
/// Leaving 実行ランキング順位: a whole number within 16 bits becomes the number of ranks,
/// anything else gives the stored number back. Returns the text the box shows.
std::string Rank_Text_LostFocus(const std::string& text);
/// Right button with Shift and Ctrl on the ranking label: asks whether grid 10 shows the
/// ranked order. `shift` is 1 Shift, 2 Ctrl, 4 Alt, added up.
void Rank_LabelE_MouseUp(int button, int shift, platform::Notifier& ask);

}  // namespace qarn::realtime

namespace qarn::realtime {

enum class gridpressaction { none, chart, order };

/// A press on data row `row` (2 .. 21; 0 the heading, 1 the hidden row) of grid `grid`:
/// a left press with Ctrl, Alt or both opens the order window for the row's code; any
/// other left press opens the stock in the chart window at today (the window then
/// minimises itself). Rows without a numeric code do nothing.
gridpressaction MSFlexGrid1_MouseDown(int grid, int row, int button, int shift);

}  // namespace qarn::realtime
