#include "chart/readouts/volumeprice_readout.h"

#include <algorithm>

#include "chart/chart_state.h"
#include "platform/numbers.h"

namespace qarn::chart {

namespace {

constexpr std::int32_t nocolumn = -999;

/// The column under x on the widths of the last drawing. A column the table does not
/// hold (more bars shown than it was drawn with) or one without width (a bar without
/// data, or every bar of a window whose volumes are all 0) reads nothing.
std::optional<readoutplace> volumepriceplace(const readoutcolumns& columns, float x)
{
    const platform::Table<std::int32_t>& widths = chartstate.volumepricewidths;
    const volumepricecolumn found = columnatx(widths, columns.count, columns.width, x);
    const int column = std::clamp(found.column, 1, columns.count);
    if (!widths.contains(column) || widths[column] == nocolumn) {
        return std::nullopt;
    }
    const double linex = static_cast<double>(found.left + found.gap) + widths[column] / 2.0f;
    return readoutplace{column, columns.rowof(column), linex, column};
}

}  // namespace

volumepricecolumn columnatx(const platform::Table<std::int32_t>& widths, int count, double panewidth, float x)
{
    const int n = std::min(count, static_cast<int>(widths.size()));
    volumepricecolumn found;
    for (int b = 1; b <= n; ++b) {
        if (widths[b] == nocolumn) {
            found.gap = static_cast<long long>(platform::roundHalfEven(panewidth / count + static_cast<double>(found.gap)));
        }
    }
    const float d = x - static_cast<float>(found.gap);
    long long sum = 0;
    for (int b = 1; b <= n; ++b) {
        if (widths[b] != nocolumn) {
            sum += widths[b];
        }
        if (static_cast<float>(sum) > d) {
            found.column = b;
            found.left = sum - widths[b];
            return found;
        }
    }
    found.column = n + 1;
    found.left = n > 0 ? sum - widths[n] : 0;
    return found;
}

readoutkind volumepricereadout(readoutkind lines)
{
    lines.place = volumepriceplace;
    lines.upperline = true;
    lines.buttons = leftbutton + rightbutton;
    lines.releaseshown = {9};
    return lines;
}

}  // namespace qarn::chart
