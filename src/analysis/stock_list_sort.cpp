/*
 * Sorts the rows of the current work list in place by heapsort, with either the stock code or the
 * registration date as the value compared.
 */
#include "analysis/stock_list_sort.h"

#include "analysis/analysis_tables.h"
#include "analysis/work_list_edit.h"
#include "common/heapsort.h"

namespace qarn::analysis {

void stocklistsort(int key, int descending)
{
    // Pairs of the comparison display list would break apart.
    const currentworklist list = worklistkind == 2 ? currentworklist{} : worklistcurrent();
    if (list.entries == nullptr) {
        return;
    }
    // This comes before the checks on key and direction, so a call with an unknown key, or on an
    // empty list, still makes room for the row.
    common::ensuresparerow(*list.entries, list.count);
    if ((key != 0 && key != 1) || (descending != 0 && descending != 1) || list.count == 0) {
        return;
    }
    if (key == 0) {
        common::heapsortby(*list.entries, list.count, [](const store::groupworkentry& row) { return row.code; },
                           descending == 1);
    } else {
        common::heapsortby(*list.entries, list.count, [](const store::groupworkentry& row) { return row.date; },
                           descending == 1);
    }
}

}  // namespace qarn::analysis
