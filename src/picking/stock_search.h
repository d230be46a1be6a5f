#pragma once
// The pages of the stock search window: nine rows of stocks taken from the stock master,
// from the stocks of one industry or from the kana index, and where a search or a scroll
// puts the first of them. Pages read the tables only: showing a page never changes the
// chart stock.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qarn::picking {

/// Rows of a page.
constexpr int searchpagerows = 9;

/// One stock on a page.
struct SearchRow {
    std::int32_t code = 0;
    std::string name;     // the first 8 characters of the master name, cut before a blank
    std::string reading;  // cut before a blank; "未登録" without a kana-index row
    int listingcode = 0;
    int listingtype = 0;
};

/// A page: an empty row stands for a place beyond the table.
using SearchPage = std::array<std::optional<SearchRow>, searchpagerows>;

/// The search kinds of the window's option buttons.
enum SearchKind : std::int16_t { searchbycode = 0, searchbyindustry = 1, searchbyreading = 2 };

/// The items of the industry combo box, in order; item i stands for the sector code
/// (i + 1) x 10, the last one for 500.
const std::vector<std::string>& searchindustryitems();
/// The sector code of a combo item.
int searchindustrycode(int item);
/// The combo item of a sector code.
int searchindustryitem(int sector);
/// The sector code the industry kind opens on (from searchindustry, 10 when unset).
int searchindustryopening();

/// Fills searchindustrylist with the codes of the stock-master rows of the sector, in
/// master order; for 500 also the stocks of a listing code other than 1 to 3, which no
/// other industry lists. Returns their number.
int makegyousyu(int gyousyucode);

/// Pages starting at a position of the stock master (rows 2 on), of searchindustrylist
/// or of the kana index.
SearchPage showcode(int current);
SearchPage showgyousyu(int current);
SearchPage showsyamei(int current);

/// The page start a scroll bar value stands for, kept within the table so that the last
/// page ends with its last row; and the scroll bar's largest value.
int searchscrollposition(SearchKind kind, int value);
int searchscrollmaximum(SearchKind kind);

/// The page start of a code search; none when the text is not a stock code.
std::optional<int> searchbycodestart(const std::string& text);
/// The page start of a reading search; none when the text is empty.
std::optional<int> searchbyreadingstart(const std::string& text);

}  // namespace qarn::picking
