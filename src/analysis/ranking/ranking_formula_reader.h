#pragma once
// The formula words' view of the price ranking: the loaded ranking rows and the stored
// generation files, read without disturbing the rows the viewer and the chart show.

namespace qarn::analysis {

/// Installs the ranking reader of the formula words; called once at start-up.
void rankingreaderinstall();

}  // namespace qarn::analysis
