/*
 * Builds the pages of the stock search, by code, by industry or by name reading, and works out
 * where a page may start. The code search walks the stock master, the reading search walks the
 * kana index, and the industry search walks a shared list that makegyousyu must fill first. The
 * start functions turn typed text into a position, which searchscrollposition limits so that a
 * page near the end is still filled; the show functions then turn a position into rows.
 */
#include "picking/stock_search.h"

#include <algorithm>

#include "common/text_split.h"
#include "common/text_units.h"
#include "picking/picking_state.h"
#include "picking/stock_list_contents.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "store/kana_index.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::picking {

namespace {

constexpr int firststockrow = 2;  // row 1 of the stock master is the file's header
constexpr int unlistedsector = 500;

// The row of a stock-master row, its reading given.
SearchRow rowofmaster(int masterrow, const std::string& reading)
{
    const store::stockmasterrecord& stock = store::stockmaster[masterrow];
    return {stock.code, common::textbeforeblank(common::textleft(stock.companyname, 8)),
            common::textbeforeblank(reading), stock.listingcode, stock.listingtype};
}

std::string readingofcode(std::int32_t code)
{
    std::string name;
    std::string reading;
    store::indexnameget(code, name, reading);
    return reading;
}

// The row of a code, its reading from the kana index.
SearchRow rowofcode(std::int32_t code)
{
    int masterrow = store::stockmasterrow(code);
    // A code that is not in the stock master still gets a row, with an empty name and 0 for
    // listing code and type.
    if (masterrow == -999) {
        return {code, "", common::textbeforeblank(readingofcode(code)), 0, 0};
    }
    return rowofmaster(masterrow, readingofcode(code));
}

// A kana-index row whose code has left the stock master still shows, under the name the
// index holds for it, after the user has been told.
SearchRow rowofkanaindex(int kanarow)
{
    const store::kanaindexrecord& entry = store::kanaindex[kanarow];
    int masterrow = store::stockmasterrow(entry.code);
    if (masterrow != -999) {
        return rowofmaster(masterrow, entry.reading);
    }
    // Sent again each time a page with this row is built, so paging back and forth repeats it.
    platform::notifier().message(platform::programtitle,
                                 "銘柄コード：" + std::to_string(entry.code) + "が見つかりません。",
                                 platform::MessageIcon::Information);
    return {entry.code, common::textbeforeblank(common::textleft(entry.name, 8)),
            common::textbeforeblank(entry.reading), 0, 0};
}

template <typename RowAt>
SearchPage pageof(int current, int first, int last, RowAt rowat)
{
    // Rows before first or after last keep their default values, so a short list ends in blank
    // rows and rowat is not called outside the range.
    SearchPage page;
    for (int i = 0; i < searchpagerows; ++i) {
        int position = current + i;
        if (position >= first && position <= last) {
            page[i] = rowat(position);
        }
    }
    return page;
}

int industrycount() { return static_cast<int>(searchindustrylist.size()); }

// The page start that puts the page at position p, or the last page when fewer than
// nine rows follow p.
int pagestart(int count, int p) { return count - p > 8 ? p : count - 8; }

}  // namespace

const std::vector<std::string>& searchindustryitems()
{
    // The order fixes the sector codes, as searchindustrycode works them out from the position;
    // the unlisted item must stay last.
    static const std::vector<std::string> items = {
        "水産・農林", "鉱業",     "建設",       "食料品",     "繊維製品", "パルプ・紙", "化学",
        "医薬品",     "石油･石炭", "ゴム製品",   "ガラス･土石製品", "鉄鋼", "非鉄金属",  "金属製品",
        "機械",       "電気機器", "輸送用機器", "精密機器",   "その他製品", "卸売業", "小売業",
        "銀行",       "その他金融", "証券",     "保険",       "不動産",   "陸運",       "海運",
        "空運",       "倉庫･運輸", "通信",       "電気･ガス",  "サービス", "未登録"};
    return items;
}

int searchindustrycode(int item)
{
    int last = static_cast<int>(searchindustryitems().size()) - 1;
    // Item 0 gives 10 and item 32 gives 330; item 33, the last, gives 500 instead of 340.
    return item == last ? unlistedsector : (item + 1) * 10;
}

int searchindustryitem(int sector)
{
    int last = static_cast<int>(searchindustryitems().size()) - 1;
    // The clamp keeps an unknown sector inside the list: 0 gives -1 and so item 0.
    return sector == unlistedsector ? last : std::clamp(sector / 10 - 1, 0, last);
}

int searchindustryopening()
{
    if (searchindustry == 0) {
        searchindustry = 10;
    }
    int items = static_cast<int>(searchindustryitems().size());
    // With 34 items, a stored 340 to 349 is the position of the last item times ten and is
    // returned as 500; the stored value itself is not changed.
    return searchindustry / 10 == items ? unlistedsector : searchindustry;
}

int makegyousyu(int gyousyucode)
{
    searchindustrylist.clear();
    for (int row = firststockrow; row <= store::stockcount; ++row) {
        const store::stockmasterrecord& stock = store::stockmaster[row];
        bool known = isknownlisting(stock.listingcode);
        // Stocks of listing codes 1 to 3 go by their sector. The others appear only under the
        // unlisted sector, whatever sector they carry. Codes are kept in stock master order.
        if ((known && stock.sectorcode == gyousyucode) ||
            (!known && gyousyucode == unlistedsector)) {
            searchindustrylist.push_back(stock.code);
        }
    }
    return industrycount();
}

SearchPage showcode(int current)
{
    // Here a position is a row of the stock master, so the first one is 2 and stockcount is the
    // last row.
    return pageof(current, firststockrow, store::stockcount,
                  [](int row) { return rowofmaster(row, readingofcode(store::stockmaster[row].code)); });
}

SearchPage showgyousyu(int current)
{
    return pageof(current, 1, industrycount(),
                  [](int position) { return rowofcode(searchindustrylist[position]); });
}

SearchPage showsyamei(int current)
{
    return pageof(current, 1, store::kanaindexcount, rowofkanaindex);
}

// Moves a start near the end back to count - 8, then raises it to the first valid position: 100
// stock rows turn 99 into 92, while 5 give -3 and so 2.
int searchscrollposition(SearchKind kind, int value)
{
    switch (kind) {
    case searchbycode: {
        int count = store::stockcount;
        if (count - value < searchpagerows) {
            value = count - 8;
        }
        return std::max(value, firststockrow);
    }
    case searchbyindustry: {
        int count = industrycount();
        if (count < searchpagerows) {
            return 1;
        }
        return std::max(count - value < searchpagerows ? count - 8 : value, 1);
    }
    case searchbyreading: {
        int count = store::kanaindexcount;
        return std::max(count - value < searchpagerows ? count - 8 : value, 1);
    }
    }
    return 1;
}

// Uses the same count - 8 and lower limits as searchscrollposition, so the end of the scroll bar
// is the start of the last page.
int searchscrollmaximum(SearchKind kind)
{
    switch (kind) {
    case searchbycode: return std::max(store::stockcount - 8, firststockrow);
    case searchbyindustry: return std::max(industrycount() - 8, 1);
    case searchbyreading: return std::max(store::kanaindexcount - 8, 1);
    }
    return 1;
}

std::optional<int> searchbycodestart(const std::string& text)
{
    std::optional<double> number = platform::parseNumber(text);
    // Text that is no number and a number that does not convert to 32 bits both end in no
    // position, so the caller can tell them from a valid start.
    std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
    if (!code) {
        return std::nullopt;
    }
    int p = store::stockmasterstoprow(*code);
    return searchscrollposition(searchbycode, pagestart(store::stockcount, p));
}

std::optional<int> searchbyreadingstart(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    // The position found may lie near the end of the index; the two limits in the next step move
    // it back to a full page.
    int p = store::kanaindexsearch(text);
    return searchscrollposition(searchbyreading, pagestart(store::kanaindexcount, p));
}

}  // namespace qarn::picking
