#include "chart/kinds/table_columns.h"

#include <algorithm>
#include <cstdlib>

namespace qarn::chart {

std::vector<int> columnwidthsfitted(const std::vector<int>& widths, const std::vector<int>& needs)
{
    // Positive: what a column lacks; negative: the room it has to spare.
    std::vector<long long> shortfall(widths.size());
    long long lacking = 0;
    long long room = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        shortfall[c] = (c < needs.size() ? needs[c] : 0) - widths[c];
        (shortfall[c] > 0 ? lacking : room) += std::llabs(shortfall[c]);
    }
    const long long moved = std::min(lacking, room);
    if (moved == 0) {
        return widths;
    }
    std::vector<int> fitted = widths;
    long long left = 0;  // what the shares' rounding leaves over, taken from the roomiest column
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const long long share = std::llabs(shortfall[c]) * moved / (shortfall[c] > 0 ? lacking : room);
        fitted[c] += static_cast<int>(shortfall[c] > 0 ? share : -share);
        left += shortfall[c] > 0 ? share : -share;
    }
    // What the rounding took too little is taken a pixel at a time from the columns still wider
    // than their texts, the roomiest first, so that none of them is made short; with none
    // left, and for what it gave too little, the roomiest column of the layout evens it.
    const auto spare = [&](std::size_t c) { return fitted[c] - (c < needs.size() ? needs[c] : 0); };
    for (; left > 0; --left) {
        std::size_t from = 0;
        for (std::size_t c = 1; c < fitted.size(); ++c) {
            from = spare(c) > spare(from) ? c : from;
        }
        if (spare(from) <= 0) {
            break;
        }
        --fitted[from];
    }
    const auto roomiest = std::min_element(shortfall.begin(), shortfall.end()) - shortfall.begin();
    fitted[static_cast<std::size_t>(roomiest)] -= static_cast<int>(left);
    return fitted;
}

}  // namespace qarn::chart
