#pragma once
// The 34 real-time analysis items in their fixed list order, each with its accessor: the
// item lists of the screening window (number = position 1 .. 34), the ranking's item codes
// (position - 1) and the colours of their value cells all come from this one table.

#include <array>
#include <optional>
#include <string_view>

#include "realtime/screening/engine/item_accessors.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// An item's value over a window, from a fresh copy of the previous day's values (some
/// accessors change them).
using realitemaccessor = float (*)(const itemscan& scan, previousdayvalues previous);

struct realitem {
    std::string_view name;
    realitemaccessor accessor;
};

constexpr int realitemcount = 34;
extern const std::array<realitem, realitemcount> realitems;

/// The position (1 .. 34) of the item of exactly that name.
std::optional<int> realitemnumber(std::string_view name);
/// The value of the item of that name over the window; 0 for a name not in the list.
float realitemvalue(std::string_view name, const itemscan& scan, const previousdayvalues& previous);

}  // namespace qarn::realtime
