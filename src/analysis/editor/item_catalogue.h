#pragma once
// The item catalogue of the expression editor: the 532 item words the item list offers, in
// their order, narrowed by a filter code per use, and the item table that holds every
// item's parameters, ranges and word (item_rows.cpp).
//
// The filter looks at the first two characters of a name: code 2 keeps 週間, 週中 and
// 前週 (the weekly items), code 0 drops 買い, 売り, 分足, 返済 and 株価, and so on; codes
// 5 and 11 also test the whole name 株価分析シミュレーションモード. Other codes keep none.

#include <optional>
#include <string>
#include <vector>

#include "analysis/editor/item_parameters.h"

namespace qarn::analysis {

/// The whole catalogue in the order the item list shows it.
const std::vector<std::string>& itemcatalogue();

/// The entries of the catalogue that the filter code keeps, in catalogue order.
std::vector<std::string> itemlistfilter(int code);

/// How a row departs from the generic item handling.
enum class ItemRule {
    none,
    /// Fields before the last refuse a date or time (which 項目確定 would not convert).
    timetextinlastfieldonly,
    /// Known to 項目確定 alone: item selection and the field checks do not know the word.
    confirmonly,
};

/// Items that share their parameters. A caption may hold {N}, the item's name, or {W},
/// the name without its leading 分足.
struct ItemRow {
    std::vector<std::string> names;
    std::vector<ItemParameter> parameters;
    ItemRule rule = ItemRule::none;
};

/// The rows of one family of items.
struct ItemFamily {
    std::string name;
    std::vector<ItemRow> rows;
};
const std::vector<ItemFamily>& itemfamilies();

/// The catalogue as the editor's item table.
const ItemTable& catalogueitems();

}  // namespace qarn::analysis
