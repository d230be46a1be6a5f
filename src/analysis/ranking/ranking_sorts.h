#pragma once
// Ordering the ranking rows by one of their eight values. The set sorted is the one
// rankingmarketselect chooses; a value outside 0 to 3 sorts nothing. Equal values end in
// the arrangement of the program's heap sort (A, B, C end as B, C, A), and a ranking run
// hands out ranks by that final position.

namespace qarn::analysis {

/// Sorts the chosen set of the loaded ranking rows by value number column (0 the code,
/// 1 to 7 the items): ascending for 0, descending for any other value. Does nothing while
/// the loaded file's rowcount is not below the stock count (a file of an older version).
void rankingrowsort(int column, int descending);

/// The same over the work copies of a ranking run, without the row-count test.
void rankingworksort(int column, int descending);

}  // namespace qarn::analysis
