/*
 * Checks which stocks each list index selects, under which caption and with which follow-up mode,
 * without opening a window. An index packs the market and the group into one number: 11 is market
 * 1 and the thousands block 1, 1010 is market 1 and industry 10, and 102 is market 1, kana row 0
 * and place 2. Market 9 stands for all markets. The make functions read the stock master, and for
 * readings the kana index too, and return a StockList; stockliststart then puts its kind, index
 * and mode into the shared picking state. The fixtures fill those tables anew for each test.
 */
#include "picking/stock_list_contents.h"

#include <gtest/gtest.h>

#include "picking_fixture.h"

namespace qarn::picking {
namespace {

using testing::stockmasterset;
using testing::kanaindexset;

// Reduces a list to its codes in list order, so that one comparison checks both the selection and
// the sequence.
std::vector<std::int32_t> codesof(const StockList& list)
{
    std::vector<std::int32_t> codes;
    for (const StockListEntry& e : list.stocks) {
        codes.push_back(e.code);
    }
    return codes;
}

// The rows give the code, listing code, industry and name, then optionally the listing type and a
// deletion mark of -1. They are chosen so that each selection rule has a stock that passes and one
// that fails.
class StockListContentsTest : public testing::PickingTest {
protected:
    void SetUp() override
    {
        // The base empties the tables and settings, so it has to run before the master is filled.
        PickingTest::SetUp();
        stockmasterset({
            {1001, 0, 0, "日経平均"},                // an index: listing code outside 1 to 3
            {1301, 1, 10, "極洋 水産"},
            {1332, 2, 10, "日本水産"},
            {1605, 1, 20, "ＩＮＰＥＸ　国際"},       // full-width blank: no cut there
            {1766, 3, 500, " 頭に空白"},
            {1801, 1, 30, "大成建設", 4},
            {1802, 1, 30, "大林組", 5, -1},           // deleted
            {1999, 4, 30, "他市場"},                  // listing code 4 with an industry
            {2001, 1, 310, "日本製粉株式会社ホールディングス"},
            {9999, 9, 0, "その他"},                   // listing code 9 without an industry
        });
    }
};

TEST_F(StockListContentsTest, CodeBlockOfOneMarketInCodeOrderUnderItsCaption)
{
    StockList list = stocklistbycodemake(11);
    EXPECT_EQ(list.caption, "証券コードメニュー（プライム：１０００～１９９９）");
    // 1332 and 1766 belong to markets 2 and 3, and 1999 has listing code 4. The deleted 1802 is
    // listed because the base fixture sets deleteshow_check to 1.
    EXPECT_EQ(codesof(list), (std::vector<std::int32_t>{1301, 1605, 1801, 1802}));
    EXPECT_EQ(list.kind, 10);
    EXPECT_EQ(list.nextstockmode, 1);
    // The shown name ends at the first half-width blank; the full-width blank of the next stock is
    // part of its name.
    EXPECT_EQ(list.stocks[0].shownname, "極洋");
    EXPECT_EQ(list.stocks[1].shownname, "ＩＮＰＥＸ　国際");
}

TEST_F(StockListContentsTest, CodeBlockOfAllMarketsTakesEveryListingCode)
{
    StockList list = stocklistbycodemake(91);
    EXPECT_EQ(list.caption, "証券コードメニュー（全市場：１０００～１９９９）");
    EXPECT_EQ(codesof(list),
              (std::vector<std::int32_t>{1001, 1301, 1332, 1605, 1766, 1801, 1802, 1999}));
    EXPECT_EQ(list.nextstockmode, 0);
    // The cut falls before the first character, so nothing of the name is left.
    EXPECT_EQ(list.stocks[4].shownname, "");  // a name that begins with a blank
    EXPECT_EQ(list.stocks[5].listingtype, 4);
    EXPECT_EQ(stocklistbycodemake(29).caption, "証券コードメニュー（スタンダード：９０００～９９９９）");
    EXPECT_EQ(codesof(stocklistbycodemake(99)), (std::vector<std::int32_t>{9999}));
}

TEST_F(StockListContentsTest, DeletedStocksShowOnlyWhenTheSettingSaysSo)
{
    // Only 1802 carries the deletion mark, so it is the one code missing from both lists.
    settings::deleteshow_check = 0;
    EXPECT_EQ(codesof(stocklistbycodemake(11)), (std::vector<std::int32_t>{1301, 1605, 1801}));
    EXPECT_EQ(codesof(stocklistbyindustrymake(1030)), (std::vector<std::int32_t>{1801}));
}

TEST_F(StockListContentsTest, IndustryListsByMarket)
{
    // Market 1 and industry 10; 1332 has the same industry but belongs to market 2, so it appears
    // only under 9010.
    StockList prime = stocklistbyindustrymake(1010);
    EXPECT_EQ(prime.caption, "業種メニュー（プライム：水産･農林）");
    EXPECT_EQ(codesof(prime), (std::vector<std::int32_t>{1301}));
    EXPECT_EQ(prime.nextstockmode, 5);

    StockList all = stocklistbyindustrymake(9010);
    EXPECT_EQ(codesof(all), (std::vector<std::int32_t>{1301, 1332}));
    EXPECT_EQ(all.nextstockmode, 4);

    EXPECT_EQ(stocklistbyindustrymake(2310).caption, "業種メニュー（スタンダード：情報・通信）");
    StockList communication = stocklistbyindustrymake(1310);
    EXPECT_EQ(codesof(communication), (std::vector<std::int32_t>{2001}));
    EXPECT_EQ(communication.stocks[0].shownname, "日本製粉株式会社");  // no blank: 8 characters
    // Industry 500 is the group of stocks without a registered industry.
    StockList growth = stocklistbyindustrymake(3500);
    EXPECT_EQ(growth.caption, "業種メニュー（グロース：未登録）");
    EXPECT_EQ(codesof(growth), (std::vector<std::int32_t>{1766}));
}

TEST_F(StockListContentsTest, StocksOfOtherListingCodesGoToTheAllMarketUnlistedIndustry)
{
    // 1999 (listing code 4, construction) stays out of the construction list, and 1001 and
    // 9999 (no known market) are listed with the stocks without an industry.
    EXPECT_EQ(codesof(stocklistbyindustrymake(9030)), (std::vector<std::int32_t>{1801, 1802}));
    StockList others = stocklistbyindustrymake(9500);
    EXPECT_EQ(others.caption, "業種メニュー（全市場：未登録）");
    // Four ways into this group: 1001 and 9999 have listing codes outside the markets, 1766 has
    // industry 500 itself, and 1999 comes in through listing code 4 despite its construction
    // industry.
    EXPECT_EQ(codesof(others), (std::vector<std::int32_t>{1001, 1766, 1999, 9999}));
    EXPECT_TRUE(codesof(stocklistbyindustrymake(1500)).empty());
}

TEST_F(StockListContentsTest, IndexOutsideTheTablesGivesAnEmptyListAndKeepsTheCaption)
{
    // 10 has no thousands block, 41 names a market that does not exist, and 100 lies beyond the
    // two-digit indexes.
    for (int index : {10, 41, 100}) {
        StockList list = stocklistbycodemake(index);
        EXPECT_FALSE(list.caption) << index;
        EXPECT_TRUE(list.stocks.empty()) << index;
    }
    // 5 is not an industry number, and in 4010 the market is the part that is unknown. The unset
    // caption tells the caller to leave its title alone.
    EXPECT_FALSE(stocklistbyindustrymake(1005).caption);
    EXPECT_FALSE(stocklistbyindustrymake(4010).caption);
}

TEST_F(StockListContentsTest, GridRowsFollowTheStockCount)
{
    struct Case { std::size_t n; int datarows; };
    // Four stocks share a row, rounded up: 4 stocks need one row and 5 need two. The grid adds 31
    // rows to that, so even an empty list has rows to show.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{8, 2}, Case{9, 3}}) {
        EXPECT_EQ(stocklistdatarows(c.n), c.datarows) << c.n;
        EXPECT_EQ(stocklistgridrows(c.n), c.datarows + 31) << c.n;
    }
}

TEST_F(StockListContentsTest, StartSetsTheListState)
{
    // Kind 30 marks a list by reading, and mode 2 goes with the all-market form of it.
    stockliststart(stocklistbykanamake(905));
    EXPECT_EQ(stocklistkind, 30);
    EXPECT_EQ(stocklistindex, 905);
    EXPECT_EQ(nextstockmode, 2);
}

// Readings are in half-width kana, where a voiced mark is a character of its own. The rows cover
// voiced initials, a deleted stock, a foreign listing code and a reading that starts with a sign.
class KanaListTest : public testing::PickingTest {
protected:
    void SetUp() override
    {
        PickingTest::SetUp();
        stockmasterset({{1001, 1}, {1002, 2}, {1003, 3}, {1004, 4}, {1005, 1, 10, "削除", 0, -1},
                   {1006, 1}, {1007, 2}, {1008, 1}, {1009, 1}, {1010, 1}});
        // Must follow the master, because each row looks up its stock's master position while it
        // is set.
        kanaindexset({{"ｱｻﾋ", 1003},  {"ｲｵﾝ", 1001},  {"ｲｽｽﾞ", 1002}, {"ｲﾄｰ", 1004},
                      {"ｵｵﾊﾞ", 1005}, {"ｶｺﾞﾒ", 1006}, {"ｶﾞｽ", 1007},  {"ﾜｺｰﾙ", 1008},
                      {"ﾝｸﾞ", 1009},  {"ｰｴｽ", 1010}});
    }
};

TEST_F(KanaListTest, ListsTheReadingsOfAnInitialInKanaOrder)
{
    StockList list = stocklistbykanamake(902);
    EXPECT_EQ(list.caption, "社名メニュー（全市場：イ）");
    EXPECT_EQ(codesof(list), (std::vector<std::int32_t>{1001, 1002}));  // 1004: listing code 4
    EXPECT_EQ(list.nextstockmode, 2);
    StockList prime = stocklistbykanamake(102);
    EXPECT_EQ(prime.caption, "社名メニュー（プライム：イ）");
    EXPECT_EQ(codesof(prime), (std::vector<std::int32_t>{1001}));
    EXPECT_EQ(prime.nextstockmode, 3);
}

TEST_F(KanaListTest, VowelPlacesOfTheYaAndWaRowsRepeatTheVowels)
{
    // 172 and 192 are the second places of the ya and wa rows, which have no kana of their own
    // there, so both fall back to the list of 102.
    for (int index : {172, 192}) {
        StockList list = stocklistbykanamake(index);
        EXPECT_EQ(list.caption, "社名メニュー（プライム：イ）") << index;
        EXPECT_EQ(codesof(list), codesof(stocklistbykanamake(102))) << index;
    }
    EXPECT_EQ(stocklistbykanamake(995).caption, "社名メニュー（全市場：オ）");
}

TEST_F(KanaListTest, VoicedReadingsCountUnderTheirKanaAndSignsUnderNone)
{
    // The reading of 1007 begins with ｶ followed by the voiced mark, so its first character
    // already puts it under カ.
    EXPECT_EQ(codesof(stocklistbykanamake(911)), (std::vector<std::int32_t>{1006, 1007}));
    EXPECT_EQ(codesof(stocklistbykanamake(991)), (std::vector<std::int32_t>{1008}));
    // 1010 begins with the long-vowel sign and is absent here, as it is from the ワ list above.
    EXPECT_EQ(codesof(stocklistbykanamake(999)), (std::vector<std::int32_t>{1009}));
    EXPECT_EQ(stocklistbykanamake(999).caption, "社名メニュー（全市場：ン）");
    EXPECT_EQ(codesof(stocklistbykanamake(905)), (std::vector<std::int32_t>{1005}));
    settings::deleteshow_check = 0;
    EXPECT_TRUE(codesof(stocklistbykanamake(905)).empty());
}

TEST_F(KanaListTest, AnIndexThatNamesNoListKeepsTheCaption)
{
    // 100 has no place within its row, 196 goes past the fifth place, and 405 names an unknown
    // market. The kind is filled in all the same.
    for (int index : {100, 196, 405}) {
        StockList list = stocklistbykanamake(index);
        EXPECT_FALSE(list.caption) << index;
        EXPECT_TRUE(list.stocks.empty()) << index;
        EXPECT_EQ(list.kind, 30);
    }
}

TEST(StockListMenuTexts, CaptionsOfTheListMenus)
{
    EXPECT_EQ(codeblockmenucaption(9), "証券コード(全市場(&9))");
    EXPECT_EQ(industrymenuscaption(2), "業種分類（スタンダード(&2)）");
    EXPECT_EQ(kanamenuscaption(3), "社名（グロース(&3)）");
    EXPECT_EQ(codeblockitemcaption(1), "１０００番台(&1)");
    EXPECT_EQ(industrymenucaption(10, 1), "水産・農林(&A)");
    // Market 2 writes the industry with a half-width middle dot where market 1 has the full-width
    // one, so the caption depends on both arguments.
    EXPECT_EQ(industrymenucaption(10, 2), "水産･農林(&A)");
    EXPECT_EQ(industrymenucaption(260, 1), "不動産(&Z)");
    // The letters A to Z serve the first 26 industries, and the digits go on from 0. The last of
    // the 34 entries, 500, thus gets 7.
    EXPECT_EQ(industrymenucaption(270, 9), "陸運(&0)");
    EXPECT_EQ(industrymenucaption(500, 3), "未登録(&7)");
    // Rows count from 1 here, whereas the row digit inside an index counts from 0: row 8 holds the
    // places 71 to 75.
    EXPECT_EQ(kanarowcaption(8), "ヤ行(&Y)");
    EXPECT_EQ(kanaleafcaption(74), "エ(&E)");
    EXPECT_EQ(kanaleafcaption(99), "ン(&Z)");
    // The eleventh row has the single place 99, for ン.
    EXPECT_EQ(kanarowcells(11), (std::vector<int>{99}));
    EXPECT_EQ(industrysectors().size(), 34U);
}

}  // namespace
}  // namespace qarn::picking
