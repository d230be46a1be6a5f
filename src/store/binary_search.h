#pragma once
// The one binary search of the program's sorted tables (stocks by code, lists by code,
// bars by date): it answers the row where the search stopped, which is the row holding the
// key when there is one.

namespace qarn::store {

/// Searches rows 1 to count of a table sorted on a key (ascending, or descending when
/// asked) for the wanted key; keyAt(row) gives a row's key. Returns the stop row: the row
/// holding the key, else in an ascending table the last row whose key is below it (row 1
/// when none is). A count of 0 returns 0.
template <typename Key, typename KeyAt>
int binarystoprow(int count, const Key& wanted, KeyAt keyAt, bool descending = false)
{
    if (count < 1) {
        return 0;
    }
    int lo = 1;
    int hi = count;
    while (true) {
        int mid = (lo + hi) / 2;
        if (hi < lo) {
            break;
        }
        const Key key = keyAt(mid);
        if (key == wanted) {
            break;
        }
        if (descending ? key < wanted : wanted < key) {
            hi = mid - 1;
            if (hi == 0) {
                hi = 1;
                break;
            }
        } else {
            lo = mid + 1;
        }
    }
    return (lo + hi) / 2;
}

/// The row holding the wanted key, or -999 (also for an empty table).
template <typename Key, typename KeyAt>
int binaryfindrow(int count, const Key& wanted, KeyAt keyAt)
{
    int row = binarystoprow(count, wanted, keyAt);
    return row >= 1 && keyAt(row) == wanted ? row : -999;
}

}  // namespace qarn::store
