/*
 * Sorts the shared record tables in place by handing each table, its row count and a key to the
 * one heap sort. The counts are read at the call, so a tool that adds or removes rows must set the
 * count before it sorts.
 */
#include "store/record_sorts.h"

#include "common/heapsort.h"
#include "store/system_tables.h"

namespace qarn::store {

namespace {

template <typename Table>
void sortbycode(Table& table, int count)
{
    common::heapsortby(table, count, [](const auto& row) { return row.code; }, false);
}

}  // namespace

void financesort() { sortbycode(financetable, financecount); }
void finance2sort() { sortbycode(finance2table, finance2count); }
void accountsort() { sortbycode(accounttable, accountcount); }
void forecastsort() { sortbycode(forecasttable, forecastcount); }

void kanaindexsortcode()
{
    // Both kana index sorts move the same rows, so each call undoes the order the other one made.
    common::ensuresparerow(kanaindex, kanaindexcount);
    sortbycode(kanaindex, kanaindexcount);
}

void kanaindexsortreading()
{
    common::ensuresparerow(kanaindex, kanaindexcount);
    // UTF-8 bytes compare in the order of the characters' codes.
    common::heapsortby(
        kanaindex, kanaindexcount,
        [](const kanaindexrecord& row) -> const std::string& { return row.reading; }, false);
}

}  // namespace qarn::store
