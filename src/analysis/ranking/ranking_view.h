#pragma once
// What the ranking viewer shows of the loaded ranking file, without its window: the file
// and key lists, the caption, the rows of the chosen market and the ten rows of one page.
// The viewer's key and order are settings::rankviewsortkey and rankviewsortorder, its
// market rankingmarketselect.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_tables.h"

namespace qarn::analysis {

/// The file list: generations 0 to lastrankfilenumber, then qarn.rnk.
std::vector<std::string> rankingfilelist();
/// The file of a list position: qarn.rnk for any position above lastrankfilenumber.
std::string rankingfileat(int position);

/// The key list: "銘柄コード", then the first five characters of the header's item titles.
std::vector<std::string> rankingkeylist(const rankingheader& header);

/// "株ぽるてむ（[週間|月間]株価ランキング（<key>：昇順|降順））"; nothing for a key
/// outside 0 to 7, which leaves the caption as it is.
std::optional<std::string> rankingviewcaption(const rankingheader& header, int key, bool descending);

/// The rows held in the market's set (0 all, 1 to 3 a market); none after a refused file.
int rankingmarketrows(int market);

/// The scroll bar over a market: its maximum (the rows less nine, at least 1) and the
/// position kept so that the last page is full.
struct rankingscroll {
    int maximum = 1;
    int position = 1;
};
rankingscroll rankingscrollat(int market, int position);

/// One row of a page, its texts as shown.
struct rankingpagerow {
    int position = 0;
    std::int32_t code = 0;
    std::string name;
    std::array<std::string, 7> values;
    int listingcode = 0;  // 0 for a code the master no longer holds
    int listingtype = 0;
};

/// Positions top to top + 9 of the market's set, stopping after its last row. In markets
/// 1 to 3 an item without a formula in the settings shows no value.
std::vector<rankingpagerow> rankingpage(int market, int top);

/// Orders the market's rows by the viewer's key and order.
void rankingviewsort(int market);

}  // namespace qarn::analysis
