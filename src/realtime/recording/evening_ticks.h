#pragma once
// The evening and night session of the futures and rate rows: a line per trade in the
// row's eveningtick<code>.csv from 16:30 until the morning, each trade's volume measured
// against the row's volume at its previous evening update, which the evening volume file
// qarntevening.dat keeps across a restart (4 bytes a board row). The file belongs to the
// trading day it was written on and, row by row, to the stock the row held: a companion
// file qarntevening.txt names both, so that a restart after midnight continues the count
// and a row whose stock changed starts again from 0. The day counters of each row are
// rebuilt from today's minute files at each start of recording.

#include <optional>
#include <string>

#include "realtime/recording/tick_files.h"

namespace qarn::realtime {

/// The line of one evening update of board row `row` (0-based) for its evening tick file:
/// texts as the dispatch takes them, the volume the day's cumulative one in shares ("0"
/// for the rates). Nothing before 16:30 or without a price; the line is empty where the
/// update adds none, so that a new file still gets its opening lines.
std::optional<tickfileline> eveningtick(int row, const std::string& last, const std::string& volume,
                                        const std::string& askquantity, const std::string& asktotal,
                                        const std::string& bidquantity, const std::string& bidtotal,
                                        const std::string& askprice, const std::string& bidprice);

/// tickcount and pricecount of the rows in use from today's minute files.
void daytotalsrebuild();
/// eveningvolume of the rows in use from the evening volume file when it belongs to this
/// trading day, row by row for the stock the row held; 0 otherwise, and a file of another
/// day has its rows' records reset to 0.
void eveningtotalsload();
/// Writes the eveningvolume of board row `rownumber` (1-based) into the file, with the
/// evening line it was measured for and the companion when it names the row anew, all
/// three as one update: a kill leaves them as before or, once the next start makes the
/// update's intent, as after, so no evening volume is counted twice or lost.
void eveningvolumesave(int rownumber, const std::optional<tickfileline>& line = {});

/// minutefolder + "qarntevening.dat" and its companion.
std::string eveningvolumepath();
std::string eveningcodespath();

}  // namespace qarn::realtime
