#pragma once
// What each list of the stock list window holds: the stocks of a block of a thousand
// codes, of an industry or of a kana initial of the name reading, for one market or for
// all, in list order, with the window caption and the stepping mode the list leaves.
//
// Menu indexes: code blocks 10 x market + thousands digit (11 to 99), industries
// 1000 x market + sector code (1010 to 9500), readings 100 x market + kana cell (101 to
// 999, cell 10 x (row - 1) + position, 99 for ン). Markets: 1 プライム, 2 スタンダード,
// 3 グロース (listing codes 1 to 3), 9 全市場.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qarn::picking {

/// One stock of a list: what its pair of cells shows and colours.
struct StockListEntry {
    std::int32_t code = 0;
    std::string shownname;
    int listingcode = 0;
    int listingtype = 0;
};

/// A list as a filler leaves it.
struct StockList {
    std::int16_t kind = 0;  // 10 code block, 20 industry, 30 name reading
    std::int16_t index = 0;
    std::int16_t nextstockmode = 0;
    std::optional<std::string> caption;  // none: the window keeps its caption
    std::vector<StockListEntry> stocks;
};

/// Pairs of cells per grid row.
constexpr int stocklistpairsperrow = 4;

/// Data rows a list of n stocks needs: floor((n + 3) / 4).
int stocklistdatarows(std::size_t n);
/// Rows of the grid for a list of n stocks, header included: data rows + 31.
int stocklistgridrows(std::size_t n);

/// The list of a code-block menu index.
StockList stocklistbycodemake(int index);
/// The list of an industry menu index. Stocks of a listing code other than 1 to 3 are
/// listed in the all-market list of stocks without an industry (9500).
StockList stocklistbyindustrymake(int index);
/// The list of a name-reading menu index, in the order of the kana index.
StockList stocklistbykanamake(int index);

/// Makes the list the one shown: stocklistkind, stocklistindex and nextstockmode.
void stockliststart(const StockList& list);

bool iscodeblockindex(int index);
bool isindustryindex(int index);
bool iskanaindex(int index);

/// Whether a listing code is one of the markets 1, 2, 3.
bool isknownlisting(int listingcode);
/// "プライム", "スタンダード", "グロース", "全市場" for the markets 1, 2, 3, 9; "" otherwise.
std::string marketword(int market);
/// The industry word of a sector code (10 to 330, 500) as list captions show it.
std::string industryword(int sector);
/// The full-width kana of a reading cell (1 to 95, 99); "" for a cell without one.
std::string kanaofcell(int cell);

/// Colour of a code cell by the stock's listing code, and of a name by its listing type.
std::int32_t codecolour(int listingcode);
std::int32_t namecolour(int listingtype);

// ---- Menu texts of the stock list window ----------------------------------------------

/// The sector codes of the industry menus, in menu order.
const std::vector<int>& industrysectors();
/// Caption of the industry menu item of a sector in a market's menu.
std::string industrymenucaption(int sector, int market);
/// Captions of the list menus of a market: "証券コード(プライム(&1))", "業種分類（...）",
/// "社名（...）".
std::string codeblockmenucaption(int market);
std::string industrymenuscaption(int market);
std::string kanamenuscaption(int market);
/// "１０００番台(&1)" ... "９０００番台(&9)".
std::string codeblockitemcaption(int digit);
/// Kana rows 1 to 11 (ア行 to ン行): the row's caption and the cells of its leaves.
std::string kanarowcaption(int row);
std::vector<int> kanarowcells(int row);
/// Caption of a leaf: the kana and its access key ("ア(&A)", "ン(&Z)").
std::string kanaleafcaption(int cell);

}  // namespace qarn::picking
