#pragma once
// The real-time stock list: a text file of the user's, one stock a line (the first
// comma-separated field a four-character code). Loading it keeps this computer's share of
// the list as the rows of the quote board, each with its feed symbol, name and market
// data, and paints the board.

#include <string>

namespace qarn::realtime {

/// The first code of this computer's share (1 .. ): 1 when RealFileSelectMode is not 0 or
/// this is computer No.1; else after the rows the newest day summary file records for the
/// computers before it, or (none recorded) after rowspercomputer for each of them.
int listsharestart();

/// Drops every link of the board, reads the list and keeps up to quoterowlimit rows of
/// this computer's share; a bad, deleted or repeated code is reported and skipped, and a
/// list without a kept row is reported. Then paints the board.
void reallistload(const std::string& path);
/// Paints the code and name cells of the rows in use and empties their price cells; the
/// other board rows show the placeholders.
void quoteboardfill();
/// Paints the header rows.
void boardtitlecolors();

/// Lets events run (the notifier's yield) until the clock has moved on by the seconds, or
/// has passed midnight.
void waitseconds(float seconds);

}  // namespace qarn::realtime
