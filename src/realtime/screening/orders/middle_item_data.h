#pragma once
// After each screening pass: every N passes the value report of each Or part of the
// condition evaluated last goes to the automatic-order program's middle item data file;
// once after each hit, when an exit condition has been evaluated since, the same block
// replaces its payment information file and the last order record is handed on with
// message id 11.

namespace qarn::realtime {

void middleitemdatawrite();

}  // namespace qarn::realtime
