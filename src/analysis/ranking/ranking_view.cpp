/*
 * Works out what the ranking viewer shows, reading the loaded rows and header without touching a
 * window. rankingmarketrows gives the row count to both the scroll range and the page, which keeps
 * the two in step. Pages show the rows in their present order, so rankingviewsort has to run
 * before them when key, order or market changes.
 */
#include "analysis/ranking/ranking_view.h"

#include <algorithm>

#include "analysis/ranking/ranking_csv.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "analysis/ranking/ranking_sorts.h"
#include "common/text_units.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

constexpr int pagerows = 10;

// Any number outside 1 to 3 means all rows, the same rule as in rankingmarketrows.
const RankingRows& marketset(int market) { return market >= 1 && market <= 3 ? rankingloadedset(market) : rankingrows; }

}  // namespace

std::vector<std::string> rankingfilelist()
{
    std::vector<std::string> names;
    for (int n = 0; n <= lastrankfilenumber; ++n) {
        names.push_back(rankgenerationname(n));
    }
    names.emplace_back(currentrankingfile);
    return names;
}

std::string rankingfileat(int position)
{
    // Has to agree with the order of rankingfilelist: with a lastrankfilenumber of 3, position 4
    // is qarn.rnk. A combo box's -1 for no selection gives qarn.rnk too.
    return position > lastrankfilenumber || position < 0 ? std::string(currentrankingfile) : rankgenerationname(position);
}

std::vector<std::string> rankingkeylist(const rankingheader& header)
{
    std::vector<std::string> keys = {"銘柄コード"};
    for (const std::string& title : header.itemtitle) {
        keys.push_back(common::textleft(title, 5));
    }
    return keys;
}

std::optional<std::string> rankingviewcaption(const rankingheader& header, int key, bool descending)
{
    if (key < 0 || key > 7) {
        return std::nullopt;
    }
    const std::string period = header.period == 0 ? "" : header.period == 1 ? "週間" : "月間";
    // The key list has eight entries, so the range test above keeps this index valid.
    const std::string keyname = rankingkeylist(header)[static_cast<std::size_t>(key)];
    return "株ぽるてむ（" + period + "株価ランキング（" + keyname + (descending ? "：降順））" : "：昇順））");
}

int rankingmarketrows(int market)
{
    const int held = rankingloadedcount();
    if (market >= 1 && market <= 3) {
        return held == 0 ? 0 : rankingmarketcounts[static_cast<std::size_t>(market - 1)];
    }
    return held;
}

rankingscroll rankingscrollat(int market, int position)
{
    const int count = rankingmarketrows(market);
    rankingscroll scroll;
    // 57 rows give a maximum of 48, whose page shows 48 to 57, and a position of 60 is brought
    // back to 48. With 8 rows the difference is -1, so the maximum is 1.
    scroll.maximum = std::max(count - 9, 1);
    scroll.position = std::clamp(position, 1, scroll.maximum);
    return scroll;
}

std::vector<rankingpagerow> rankingpage(int market, int top)
{
    const RankingRows& rows = marketset(market);
    const int count = std::min<int>(rankingmarketrows(market), static_cast<int>(rows.size()));
    std::vector<rankingpagerow> page;
    for (int r = std::max(top, 1); r < top + pagerows && r <= count; ++r) {
        const rankingrecord& row = rows[r];
        rankingpagerow shown;
        shown.position = r;
        shown.code = row.code;
        shown.name = store::shortname(row.name);
        const int masterrow = store::stockmasterrow(row.code);
        if (masterrow != -999) {
            shown.listingcode = store::stockmaster[masterrow].listingcode;
            shown.listingtype = store::stockmaster[masterrow].listingtype;
        }
        for (int k = 1; k <= 7; ++k) {
            // This looks at the present settings, not at the loaded file's header, so clearing a
            // formula also blanks that item for older files.
            const bool blank = market != 0 && rankingitem(k).formula.empty();
            shown.values[static_cast<std::size_t>(k - 1)] = blank ? "" : rankvaluetext(row.values[static_cast<std::size_t>(k)]);
        }
        page.push_back(std::move(shown));
    }
    return page;
}

void rankingviewsort(int market)
{
    // rankingrowsort takes its set from this variable, so it is set first, and it stays set
    // afterwards.
    rankingmarketselect = market;
    rankingrowsort(settings::rankviewsortkey, settings::rankviewsortorder);
}

}  // namespace qarn::analysis
