#pragma once
// Ordering the list the stock-list window shows, chosen by its sort-key box:
// "銘柄ｺｰﾄﾞ（昇順）" (key 0, ascending), "銘柄ｺｰﾄﾞ（降順）" (0, descending),
// "登録日（昇順）" (1, ascending) and "登録日（降順）" (1, descending).

namespace qarn::analysis {

/// Sorts the table of the list in worklistkind (and stocklistedit) by key 0, the stock
/// code, or 1, the registration date; descending 0 ascending, 1 descending. The table is
/// first given room for a spare row; the comparison display list (kind 2) and unknown
/// kinds are left alone, and any other key or direction sorts nothing.
void stocklistsort(int key, int descending);

}  // namespace qarn::analysis
