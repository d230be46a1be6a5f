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

/// Which of a stock's records an item's accessor reads beside its prices (the .dat
/// record, which says where it traded): its book (.da1) and its quotes (.da2).
struct itemrecords {
    bool book = false;
    bool quotes = false;
};

struct realitem {
    std::string_view name;
    realitemaccessor accessor;
    itemrecords reads;
};

constexpr int realitemcount = 34;
extern const std::array<realitem, realitemcount> realitems;

/// The position (1 .. 34) of the item of exactly that name.
std::optional<int> realitemnumber(std::string_view name);
/// The records the items of these names read beside the prices (a name not in the list
/// reads none).
template <typename Names>
itemrecords realitemrecords(const Names& names)
{
    itemrecords all;
    for (const auto& name : names) {
        if (const auto number = realitemnumber(name)) {
            const itemrecords reads = realitems[static_cast<std::size_t>(*number - 1)].reads;
            all.book = all.book || reads.book;
            all.quotes = all.quotes || reads.quotes;
        }
    }
    return all;
}
/// The value of the item of that name over the window; 0 for a name not in the list.
float realitemvalue(std::string_view name, const itemscan& scan, const previousdayvalues& previous);

}  // namespace qarn::realtime
