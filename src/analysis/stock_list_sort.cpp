#include "analysis/stock_list_sort.h"

#include "analysis/analysis_tables.h"
#include "common/heapsort.h"

namespace qarn::analysis {

namespace {

using WorkList = platform::Table<store::groupworkentry>;

struct shownlist {
    WorkList* table = nullptr;
    int count = 0;
};

/// The table behind the shown list; none for the comparison display list.
shownlist shownlisttable()
{
    switch (worklistkind) {
    case 0:
    case 3: return {&store::personalworklist, store::personalworkheader.count};
    case 1:
        return stocklistedit == 0 ? shownlist{&store::serialworklist, store::serialworkheader.count}
                                  : shownlist{&serialfilelist, serialfilecount};
    case 4: return {&registeredlist, registeredcount};
    default: return {};
    }
}

}  // namespace

void stocklistsort(int key, int descending)
{
    const shownlist list = shownlisttable();
    if (list.table == nullptr) {
        return;
    }
    common::ensuresparerow(*list.table, list.count);
    if ((key != 0 && key != 1) || (descending != 0 && descending != 1) || list.count == 0) {
        return;
    }
    if (key == 0) {
        common::heapsortby(*list.table, list.count, [](const store::groupworkentry& row) { return row.code; },
                           descending == 1);
    } else {
        common::heapsortby(*list.table, list.count, [](const store::groupworkentry& row) { return row.date; },
                           descending == 1);
    }
}

}  // namespace qarn::analysis
