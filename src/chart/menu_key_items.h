#pragma once
// The chart window's menu items that show the name of the key assigned to their command:
// the item's control name with its Index (0 for an item that is no array) and the command.

#include <cstdint>
#include <span>
#include <string_view>

namespace qarn::chart {

struct menukeyitem {
    std::string_view control;
    int index;
    std::int16_t code;
};

/// Every keyed item of the chart window's own menus; the stock-selection menu's eight
/// items are keyed by that menu.
std::span<const menukeyitem> chartmenukeyitems();

}  // namespace qarn::chart
