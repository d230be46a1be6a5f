#pragma once
// Putting the shared record tables of this folder back into the order their lookups rely
// on, with the program's one heap sort (common/heapsort.h): the financial tables and the
// kana index by stock code, the kana index by reading. The tools that rebuild or edit
// these tables call them before they write the files or search the tables again.

namespace qarn::store {

/// financetable rows 1..financecount, ascending by code.
void financesort();
/// finance2table rows 1..finance2count, ascending by code.
void finance2sort();
/// accounttable rows 1..accountcount, ascending by code.
void accountsort();
/// forecasttable rows 1..forecastcount, ascending by code.
void forecastsort();

/// kanaindex rows 1..kanaindexcount, ascending by code (for the search by code); the
/// tools that use this order put the index back with kanaindexsortreading.
void kanaindexsortcode();
/// kanaindex rows 1..kanaindexcount, ascending by reading, compared by character code
/// ("ｶｲ" before "ｶﾞ"; a reading that begins another comes first).
void kanaindexsortreading();

}  // namespace qarn::store
