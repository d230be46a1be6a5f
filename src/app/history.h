#pragma once
// The history of shown stocks: the codes last opened in the chart window, newest last,
// kept between runs in qarn.mem in the system folder (one 1026-byte record: a 16-bit
// count, an unused 32-bit slot 0, then 255 32-bit codes, oldest first, the rest zero).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picking/menu_source.h"
#include "platform/table.h"

namespace qarn::app {

inline constexpr int historyslots = 255;
inline constexpr std::size_t historyrecordlength = 1026;

/// Positions 1 to historycount hold the codes, oldest first; a code stands at most once
/// (the file may hold one twice; such a code is kept as it stands).
extern platform::Table<std::int32_t> historycodes;
extern int historycount;

/// Reads systemfolder + "qarn.mem" (an empty history when it is missing) and keeps the
/// newest limit entries. A stored count outside 0 to 255 is taken as the nearest bound.
void historyload(const std::string& systemfolder, int limit);
/// Writes the history as record 1 of systemfolder + "qarn.mem"; nothing when systemfolder
/// is empty. Bytes after the record stay. Throws std::runtime_error when it cannot write.
void historysave(const std::string& systemfolder);
/// Moves the code to the newest end, or appends it and drops the oldest beyond limit;
/// then tells the history menus.
void historyadd(std::int32_t code, int limit);

/// The menus that show the history: called after every change (and by historymenusbuild).
void sethistorychanged(std::function<void()> refresh);
void historymenusrefresh();

/// The entries, newest first (the item with Index 10 first), each captioned with the
/// looked-up short name, "（", the code and "）". Looked up oldest first, so an entry no
/// longer in the stock master shows what the lookup before it left.
std::vector<picking::HistoryEntry> historyentries();

/// Empty history, no listener (tests).
void resethistory();

}  // namespace qarn::app
