/*
 * Works out which stocks each list holds and the texts of the menus that lead to them. A list
 * index carries the market in its leading digit and the code block, sector or kana cell in the
 * digits after it; the make functions split it by division, check it, then filter the stock master
 * or the kana index. An index that fails the check gives a list with kind, index and step mode but
 * no caption or stocks. Making a list leaves the picking state alone; stockliststart is the step
 * that copies a list's values there.
 */
#include "picking/stock_list_contents.h"

#include <algorithm>

#include "picking/picking_state.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "store/kana_index.h"

namespace qarn::picking {

namespace {

constexpr const char* fullwidthdigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// Industry words of the list captions, by sector code / 10 (1 to 33); 500 apart. The dots
// are half-width (U+FF65) except in 情報・通信.
constexpr const char* industrywords[] = {
    "",         "水産･農林", "鉱業",     "建設",     "食料品",     "繊維製品", "パルプ･紙",
    "化学",     "医薬品",   "石油･石炭", "ゴム製品", "ガラス･土石製品", "鉄鋼",   "非鉄金属",
    "金属製品", "機械",     "電気機器", "輸送用機器", "精密機器", "その他製品", "卸売業",
    "小売業",   "銀行",     "その他金融", "証券",   "保険",       "不動産",   "陸運",
    "海運",     "空運",     "倉庫･運輸", "情報・通信", "電気･ガス", "サービス"};
constexpr const char* unlistedindustryword = "未登録";

// Access keys of the industry menu items, in menu order.
constexpr const char* industrykeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";

// Kana of the reading cells, row by row (positions 1 to 5).
constexpr const char* kanarows[10][5] = {
    {"ア", "イ", "ウ", "エ", "オ"}, {"カ", "キ", "ク", "ケ", "コ"}, {"サ", "シ", "ス", "セ", "ソ"},
    {"タ", "チ", "ツ", "テ", "ト"}, {"ナ", "ニ", "ヌ", "ネ", "ノ"}, {"ハ", "ヒ", "フ", "ヘ", "ホ"},
    {"マ", "ミ", "ム", "メ", "モ"}, {"ヤ", "イ", "ユ", "エ", "ヨ"}, {"ラ", "リ", "ル", "レ", "ロ"},
    {"ワ", "イ", "ウ", "エ", "オ"}};
constexpr const char* kanarowcaptions[] = {"ア行(&A)", "カ行(&K)", "サ行(&S)", "タ行(&T)",
                                           "ナ行(&N)", "ハ行(&H)", "マ行(&M)", "ヤ行(&Y)",
                                           "ラ行(&R)", "ワ行(&W)", "ン行(&Z)"};
constexpr const char* vowelkeys[] = {"(&A)", "(&I)", "(&U)", "(&E)", "(&O)"};
// Cell 99, ン, lies outside the row-and-position scheme, so the kana functions test for it before
// they split a cell.
constexpr int lastkanacell = 99;

bool ismarket(int market) { return market == 1 || market == 2 || market == 3 || market == 9; }

bool isindustrysector(int sector)
{
    // This keeps sector / 10 within industrywords, whose last entry is 33; 335 and 340 are
    // refused. Sector 500 passes but has no place in that table.
    return sector == 500 || (sector >= 10 && sector <= 330 && sector % 10 == 0);
}

// Whether a stock of the listing code belongs to the market of a list.
bool inmarket(int listingcode, int market)
{
    // Market 9 means listing codes 1 to 3 together, so a stock with any other code belongs to no
    // market here.
    return market == 9 ? isknownlisting(listingcode) : listingcode == market;
}

bool listed(const store::stockmasterrecord& stock)
{
    // Stocks marked as deleted appear only while the setting is 1.
    return stock.deletedflag == 0 || settings::deleteshow_check == 1;
}

StockListEntry entryof(const store::stockmasterrecord& stock)
{
    return {stock.code, store::shortname(stock.companyname), stock.listingcode, stock.listingtype};
}

// The master's stocks (rows 2 on, ascending code) that the filter takes.
template <typename Takes>
std::vector<StockListEntry> masterstocks(Takes takes)
{
    std::vector<StockListEntry> stocks;
    // The count serves as the number of the last row, so the loop includes it.
    for (int row = 2; row <= store::stockcount; ++row) {
        const store::stockmasterrecord& stock = store::stockmaster[row];
        if (listed(stock) && takes(stock)) {
            stocks.push_back(entryof(stock));
        }
    }
    return stocks;
}

StockList liststart(int kind, int index, int nextstockmode)
{
    StockList list;
    list.kind = static_cast<std::int16_t>(kind);
    list.index = static_cast<std::int16_t>(index);
    list.nextstockmode = static_cast<std::int16_t>(nextstockmode);
    return list;
}

}  // namespace

bool isknownlisting(int listingcode) { return listingcode >= 1 && listingcode <= 3; }

// Four stocks share a row and a started row counts: 8 stocks give 2 rows, 9 give 3, none give 0.
int stocklistdatarows(std::size_t n) { return static_cast<int>((n + 3) / 4); }

int stocklistgridrows(std::size_t n) { return stocklistdatarows(n) + 31; }

bool iscodeblockindex(int index)
{
    // Index 13 is market 1, block 3. Index 90 is refused because its block digit is 0.
    return ismarket(index / 10) && index % 10 >= 1 && index < 100;
}

// Index 1050 is market 1, sector 50; index 9500 is market 9, sector 500.
bool isindustryindex(int index) { return ismarket(index / 1000) && isindustrysector(index % 1000); }

bool iskanaindex(int index)
{
    // Index 123 is market 1, cell 23; a cell that has no kana, such as 26, makes the index
    // invalid.
    return index >= 100 && index < 1000 && ismarket(index / 100) && !kanaofcell(index % 100).empty();
}

std::string marketword(int market)
{
    switch (market) {
    case 1: return "プライム";
    case 2: return "スタンダード";
    case 3: return "グロース";
    case 9: return "全市場";
    default: return "";
    }
}

std::string industryword(int sector)
{
    // Sector 500 is answered first, because 500 / 10 would lie beyond the word table.
    if (sector == 500) {
        return unlistedindustryword;
    }
    return isindustrysector(sector) ? industrywords[sector / 10] : "";
}

std::string kanaofcell(int cell)
{
    if (cell == lastkanacell) {
        return "ン";
    }
    int row = cell / 10;
    int position = cell % 10;
    // Cell 23 is row 2 counted from 0, position 3, which is ス. Cells such as 10 or 26 have no
    // position from 1 to 5 and give empty text.
    if (cell < 1 || row > 9 || position < 1 || position > 5) {
        return "";
    }
    return kanarows[row][position - 1];
}

std::int32_t codecolour(int listingcode)
{
    if (listingcode == 1) {
        return settings::mnutousyou1_color;
    }
    // Every listing code other than 1 and 2 shares the third colour.
    return listingcode == 2 ? settings::mnutousyou2_color : settings::mnutentou_color;
}

std::int32_t namecolour(int listingtype)
{
    if (listingtype == 4) {
        return settings::mnutaisyaku_color;
    }
    return listingtype == 5 ? settings::mnunk225_color : settings::mnuchar_color;
}

StockList stocklistbycodemake(int index)
{
    // A list of one market steps within its listing code, the all-market list does not: index 13
    // gets mode 1, index 93 mode 0.
    StockList list = liststart(10, index, index <= 90 ? 1 : 0);
    if (!iscodeblockindex(index)) {
        return list;
    }
    int market = index / 10;
    int digit = index % 10;
    list.caption = "証券コードメニュー（" + marketword(market) + "：" + fullwidthdigits[digit] +
                   "０００～" + fullwidthdigits[digit] + "９９９）";
    std::int32_t from = digit * 1000;
    list.stocks = masterstocks([&](const store::stockmasterrecord& stock) {
        // Block 3 takes codes 3000 to 3999. Market 9 takes every listing code here, unlike
        // inmarket, which stops at 1 to 3.
        return stock.code >= from && stock.code <= from + 999 &&
               (market == 9 || stock.listingcode == market);
    });
    return list;
}

StockList stocklistbyindustrymake(int index)
{
    // Index 1050 gets mode 5, which stays within listing and sector code; index 9050 gets mode 4,
    // sector code alone.
    StockList list = liststart(20, index, index <= 9000 ? 5 : 4);
    if (!isindustryindex(index)) {
        return list;
    }
    int market = index / 1000;
    int sector = index % 1000;
    list.caption = "業種メニュー（" + marketword(market) + "：" + industryword(sector) + "）";
    // The all-market list of sector 500 also collects stocks whose listing code is not 1 to 3,
    // whatever their sector. No other industry list shows them, since inmarket refuses them.
    bool otherstoo = market == 9 && sector == 500;
    list.stocks = masterstocks([&](const store::stockmasterrecord& stock) {
        if (otherstoo && !isknownlisting(stock.listingcode)) {
            return true;
        }
        return stock.sectorcode == sector && inmarket(stock.listingcode, market);
    });
    return list;
}

StockList stocklistbykanamake(int index)
{
    StockList list = liststart(30, index, index <= 900 ? 3 : 2);
    if (!iskanaindex(index)) {
        return list;
    }
    int market = index / 100;
    int cell = index % 100;
    list.caption = "社名メニュー（" + marketword(market) + "：" + kanaofcell(cell) + "）";
    // The list keeps the order of the kana index, not the code order that the other two kinds
    // have.
    for (int row = 1; row <= store::kanaindexcount; ++row) {
        const store::kanaindexrecord& entry = store::kanaindex[row];
        // Rows whose stored master position has gone stale are left out.
        if (entry.masterindex < 2 || entry.masterindex > store::stockcount) {
            continue;
        }
        const store::stockmasterrecord& stock = store::stockmaster[entry.masterindex];
        if (!listed(stock) || !inmarket(stock.listingcode, market)) {
            continue;
        }
        // kanacells returns a list of cells for one reading; the stock is added once per index row
        // if the wanted cell is among them.
        std::vector<int> cells = store::kanacells(entry.reading);
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) {
            list.stocks.push_back(entryof(stock));
        }
    }
    return list;
}

void stockliststart(const StockList& list)
{
    stocklistkind = list.kind;
    stocklistindex = list.index;
    nextstockmode = list.nextstockmode;
}

// ---- Menu texts -------------------------------------------------------------------------

const std::vector<int>& industrysectors()
{
    // The order matters: a sector's position here picks its access key. Sector 270 is at position
    // 26 and gets 0, and sector 500 comes last at position 33 and gets 7.
    static const std::vector<int> sectors = [] {
        std::vector<int> all;
        for (int sector = 10; sector <= 330; sector += 10) {
            all.push_back(sector);
        }
        all.push_back(500);
        return all;
    }();
    return sectors;
}

std::string industrymenucaption(int sector, int market)
{
    const std::vector<int>& sectors = industrysectors();
    auto at = std::find(sectors.begin(), sectors.end(), sector);
    if (at == sectors.end()) {
        return "";
    }
    // Only the menu of market 1 writes sector 10 with the full-width dot; elsewhere industryword
    // supplies the half-width one.
    std::string word = sector == 10 && market == 1 ? "水産・農林" : industryword(sector);
    return word + "(&" + industrykeys[at - sectors.begin()] + ")";
}

std::string codeblockmenucaption(int market)
{
    return "証券コード(" + marketword(market) + "(&" + std::to_string(market) + "))";
}

std::string industrymenuscaption(int market)
{
    return "業種分類（" + marketword(market) + "(&" + std::to_string(market) + ")）";
}

std::string kanamenuscaption(int market)
{
    return "社名（" + marketword(market) + "(&" + std::to_string(market) + ")）";
}

std::string codeblockitemcaption(int digit)
{
    // The digit must be 0 to 9, as it indexes the ten full-width digits directly.
    return std::string(fullwidthdigits[digit]) + "０００番台(&" + std::to_string(digit) + ")";
}

std::string kanarowcaption(int row) { return row >= 1 && row <= 11 ? kanarowcaptions[row - 1] : ""; }

std::vector<int> kanarowcells(int row)
{
    if (row == 11) {
        return {lastkanacell};
    }
    std::vector<int> cells;
    for (int position = 1; position <= 5; ++position) {
        // Menu rows count from 1 but cells count rows from 0, so row 3 gives cells 21 to 25.
        cells.push_back(10 * (row - 1) + position);
    }
    return cells;
}

std::string kanaleafcaption(int cell)
{
    if (cell == lastkanacell) {
        return "ン(&Z)";
    }
    // The cell must be one that kanaofcell knows: 23 gives ス(&U), while a last digit of 0 would
    // point before the first vowel key.
    return kanaofcell(cell) + vowelkeys[cell % 10 - 1];
}

}  // namespace qarn::picking
