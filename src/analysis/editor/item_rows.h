#pragma once
// The rows of the item table, one function per family of items.

#include <vector>

#include "analysis/editor/item_catalogue.h"

namespace qarn::analysis {

std::vector<ItemRow> dailyitems();
std::vector<ItemRow> weeklyitems();
std::vector<ItemRow> monthlyitems();
std::vector<ItemRow> minuteindicatoritems();
std::vector<ItemRow> intradayitems();
std::vector<ItemRow> stockinformationitems();
std::vector<ItemRow> financialresultitems();
std::vector<ItemRow> secondstockitems();
std::vector<ItemRow> spreadtradeanddateitems();

}  // namespace qarn::analysis
