#pragma once
// The width a grid needs for each of its headings to stand whole in the share of its width
// its column is given, as its style lays out a heading in the heading row's own font.

#include <vector>

class QTableView;

namespace qarn::common {

/// The smallest width of the grid, its frame included, at which the heading of each column c
/// (of those the shares name, in any unit) is whole in shares[c] / the sum of the shares of
/// the grid's inner width, a column's width rounded down.
int headingsroom(const QTableView& grid, const std::vector<double>& shares);

}  // namespace qarn::common
