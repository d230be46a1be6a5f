/*
 * Chooses a cell's colour from the item's name and, for the comparison items, the value's sign,
 * reading the settings on each call so that a changed colour holds from the next call.
 */
#include "realtime/board/item_colour.h"

#include <algorithm>
#include <array>

#include "settings/settings.h"

namespace qarn::realtime {

namespace {

// The items whose colour tells the sign of the value.
constexpr std::array<std::string_view, 10> signeditems = {
    "前日比",       "前日比率",     "気配数量比",   "気配数量率",   "気配合計比",
    "気配合計率",   "売気配現在比", "売気配現在率", "買気配現在比", "買気配現在率"};

std::int32_t signcolour(float value)
{
    if (value > 0) {
        return settings::chartup_color;
    }
    if (value < 0) {
        return settings::chartdown_color;
    }
    // Zero ends here, and so does a NaN, since both comparisons fail for it.
    return settings::chartchar_color;
}

}  // namespace

std::int32_t realitemcolour(std::string_view item, float value)
{
    if (item == "現在値") {
        return settings::mnunk225_color;
    }
    if (item == "出来高") {
        return settings::dekidakachart_color;
    }
    if (std::find(signeditems.begin(), signeditems.end(), item) != signeditems.end()) {
        return signcolour(value);
    }
    return settings::chartchar_color;
}

}  // namespace qarn::realtime
