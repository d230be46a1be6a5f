#pragma once
// The chart window's next and previous stock in normal mode: a neighbour of the chart
// stock in one of six orders over the stock master or the kana index, and the serial,
// comparison and selected-stock steps with the list positions they reset.

#include <optional>

namespace qarn::chart {

/// The orders of the normal step: A stock-master order; B within the chart stock's listing
/// code; C kana-index order; D kana order within the listing code; E stock-master order
/// within the sector code; F within listing code and sector code.
enum class steporder { A, B, C, D, E, F };

/// The order for movetype_defalt (0 A, 1 B, 2 C, 3 by the kind of list the stock came
/// from: 0 A ... 5 F); none for 3 with a kind outside 0 to 5 or another setting.
std::optional<steporder> normalsteporder(int movetype, int listkind);

/// The stock-master row of the chart stock's neighbour (direction 1 next, -1 previous) in
/// the order; none at the end of the sequence or when no stock matches.
std::optional<int> normalstepneighbour(int direction, steporder order);

/// 次の銘柄 / 前の銘柄: clears the list-entry date and opens the neighbour at today's date
/// (order from movetype_defalt and the list kind the chart stock came from).
void normalstep(int direction, int listkind);
/// 次の銘柄（連続）/（比較）and their previous: the file question, the positions reset,
/// then the list step.
void serialstep(int direction);
void comparestep(int direction);
/// The selected-stock step from where the list stands.
void personalstep(int direction);
/// 連続（比較）チャート: one step forward in the list of comparemode.
void serialorcomparenext();

}  // namespace qarn::chart
