#pragma once
// The columns of a table page on screen: the widths its layout gives them, fitted to the
// widths their texts need.

#include <vector>

namespace qarn::chart {

/// The page's column widths with each column widened to the width its texts need where the
/// others have room to spare: what a short column lacks is taken from the columns wider
/// than their texts, in proportion to their room, so that the widths keep their sum. With
/// too little room in all, each short column gets its share of what there is.
std::vector<int> columnwidthsfitted(const std::vector<int>& widths, const std::vector<int>& needs);

}  // namespace qarn::chart
