#include "common/qt_heading_room.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qarn::common {

int headingsroom(const QTableView& grid, const std::vector<double>& shares)
{
    const QHeaderView& heading = *grid.horizontalHeader();
    const double whole = std::accumulate(shares.begin(), shares.end(), 0.0);
    int inner = 0;
    for (std::size_t c = 0; c < shares.size(); ++c) {
        const int column = static_cast<int>(c);
        if (shares[c] <= 0 || heading.isSectionHidden(column) || column >= heading.count()) {
            continue;
        }
        // What the style gives the heading's text, margins and frame (no less than the row's
        // smallest section, which Qt would widen a narrower column to).
        const int need = heading.sectionSizeHint(column);
        // One pixel over the exact share, so that a width rounded down still holds it.
        inner = std::max(inner, static_cast<int>(std::ceil(need * whole / shares[c])) + 1);
    }
    return inner + 2 * grid.frameWidth();
}

}  // namespace qarn::common
