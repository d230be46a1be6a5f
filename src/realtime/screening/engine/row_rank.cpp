/*
 * Sorts the copy of the registered stocks by one item value and looks each stock's value up in it
 * to get its rank. The sort must come first, with the same key and order as the search;
 * screeningrowrank does not sort by itself.
 */
#include "realtime/screening/engine/row_rank.h"

#include <algorithm>

#include "common/heapsort.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/binary_search.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

float itemvalue(const screenstockrecord& row, int key)
{
    return row.itemvalues.at(static_cast<std::size_t>(key));
}

}  // namespace

void screeningrowsort(int key, std::int16_t order)
{
    auto& window = screeningwindow;
    const int count = window.registeredcount();
    // Done before the count is checked, so the copy has its spare row even when the sort is
    // skipped.
    common::ensuresparerow(window.registeredcopy, count);
    if (count >= store::stockcount) {
        return;
    }
    common::heapsortby(window.registeredcopy, count, [key](const screenstockrecord& row) { return itemvalue(row, key); },
                       order != 0);
}

int screeningrowrankfind(int key, std::int16_t order, float value)
{
    const auto& copy = screeningwindow.registeredcopy;
    // The search stays within the copy's rows when the copy is shorter than the registered list.
    const int count = std::min(screeningwindow.registeredcount(), static_cast<int>(copy.size()));
    return store::binarystoprow(count, value, [&copy, key](int row) { return itemvalue(copy[row], key); }, order != 0);
}

void screeningrowrank()
{
    auto& window = screeningwindow;
    const int count = window.registeredcount();
    if (count < 1) {
        return;
    }
    // Item value 0 is passed over: a setting of 0 ranks by item value 1.
    const int key = settings::realtimesettings.RealScreening[0] + 1;
    window.rankposition.reset(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        window.rankposition[i] =
            screeningrowrankfind(key, window.rankingorder, itemvalue(window.registeredstocks[i], key));
    }
}

}  // namespace qarn::realtime
