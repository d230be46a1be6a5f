#pragma once
// The screening window's item lists (qarn.ssl): which seven items the result grids show,
// the ranking item among them, the ranking order and the number of ranks, kept as named
// lists. The choice of the current list and of the eight items lives in settings group 23;
// the window's ranking order and rank limit follow the chosen list. A file that cannot be
// read or written is told through the notifier and leaves the lists as they were.

#include <string>
#include <vector>

#include "platform/notifier.h"
#include "realtime/screening/engine/item_lists.h"

namespace qarn::realtime {

/// The texts of 表示項目１ to 表示項目７ from the settings (an index naming no item shows "").
void displayitemsfill();

/// A display item (j 1 .. 7) or the ranking item (j 0) chosen at `position`: kept in the
/// settings; a display item also reloads the shown day's hits and redraws the grids.
void rssanalysis_Combo_Click(int j, int position);

/// Reads the lists (making the file from the settings when it holds none) and puts the list
/// of RealScreeningSelectListNo (the first when that names no list) into the settings and
/// the window.
void screeningitemlistsload(platform::Notifier& notify);

/// The lists as the window holds them, for the list selection (itemlistshownname).
const std::vector<itemlist>& screeningitemlistsheld();

/// Choosing list p (0-based): the file is read again and the list's items, ranking order
/// and number of ranks become the current ones; the day's hits are reloaded and redrawn.
void screeningitemlistchoose(int p, platform::Notifier& notify);

/// 登録: with no list selected (p -1) asks and adds a list named `name` from the current
/// items; with list p selected asks and rewrites it, named `name` (the selection's text).
void screeningitemlistentry(int p, const std::string& name, platform::Notifier& notify);

/// 削除: refuses the last list and a name not yet registered, else takes out list p and
/// selects the one before it (or the first).
void screeningitemlistdelete(int p, platform::Notifier& notify);

/// At the window's close: record 1 with the number of lists and the current list number.
void screeningitemlistsclose(platform::Notifier& notify);

}  // namespace qarn::realtime
