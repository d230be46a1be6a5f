/*
 * Runs the batch download of quote pages against a loopback server and checks the price file, the
 * financial-data file and the number of requests per page. A test fills the global download list,
 * serves each batch under the path built from its codes and lets quotebatchstep work through the
 * list; two tests write yahoodata.txt themselves and call the parsers directly. The download state
 * is global, so a test that loops over cases resets it and rewrites the price file before each
 * one.
 */
#include <gtest/gtest.h>

#include "download/market_pages.h"
#include "download/quote_pages.h"
#include "download/quote_batches.h"
#include "quote_batch_fixture.h"

namespace qarn::testing {
namespace {

/// The first source's batch pages served on the loopback server, read into the run's
/// price and financial-data files.
class QuoteBatches : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::appfolder = folder.path().string() + "/";
        settings::quotepage_host = server.host();
        std::filesystem::create_directories(folder / "yahoo");
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
        writeBytes(folder / "yahoo/ZaimuHtm.txt", "20261217\r\n");
    }
    void TearDown() override
    {
        download::resetmarketpages();
        ImportTest::TearDown();
    }

    /// Every batch of the list, as the run calls them.
    static void batchesrun()
    {
        // Ends only if the steps keep moving batchstart on, also past a batch that was given up; a
        // step that left it in place would loop here for good.
        while (download::batchstart < static_cast<int>(download::downloadlist.size())) {
            download::quotebatchstep();
        }
    }
    static std::vector<std::string> codes(int first, int count)
    {
        std::vector<std::string> list;
        for (int code = first; code < first + count; ++code) {
            list.push_back(std::to_string(code));
        }
        return list;
    }
    /// Serves the page of the codes with a plain block each, changed by the function.
    void serve(const std::vector<std::string>& list, const std::function<void(quoteblock&)>& change = {})
    {
        // The path is built from the list, not from the blocks, so a change to a block alters the
        // page but not where it is served. The codes must be ones requested as they stand; an
        // index such as 1001 is asked for under another symbol.
        std::vector<quoteblock> blocks;
        for (const std::string& code : list) {
            blocks.push_back({code});
            if (change) {
                change(blocks.back());
            }
        }
        server.page(batchpath(list), quotebatchpage(blocks));
    }
    int requestsof(const std::string& path) const
    {
        int count = 0;
        for (const std::string& request : server.requests()) {
            count += request == path ? 1 : 0;
        }
        return count;
    }
    /// The price file as UTF-8.
    std::string pricefile() const { return platform::utf8FromCp932(readBytes(folder / "yahoo/YahooHtm.txt")); }
    static std::string lines(const std::vector<std::string>& list)
    {
        std::string text;
        for (const std::string& code : list) {
            text += pricelineof(code);
        }
        return text;
    }
    static std::vector<std::string> slice(const std::vector<std::string>& list, std::size_t from, std::size_t count)
    {
        return {list.begin() + static_cast<long>(from), list.begin() + static_cast<long>(from + count)};
    }

    LoopbackServer server;
};

TEST_F(QuoteBatches, AListIsFetchedInBatchesOfFifty)
{
    struct batchcase {
        int count;
        std::vector<std::size_t> batches;  // first position and size of each
    };
    for (const batchcase& c : std::vector<batchcase>{{50, {50}}, {120, {50, 50, 20}}}) {
        SCOPED_TRACE(c.count);
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
        // The case before left batchstart at 50 or more, which would skip codes of the next list,
        // and writtenlinecount at 50, which would end at 170 instead of 120.
        download::resetwebdownloadstate();
        // Request counts run on from case to case. If both lists began at 2001, the first batch of
        // the 120 would have the same path as the batch of 50 and be counted twice.
        std::vector<std::string> list = codes(c.count == 50 ? 2001 : 3001, c.count);
        downloadlistset(list);
        std::size_t from = 0;
        for (std::size_t size : c.batches) {
            serve(slice(list, from, size));
            from += size;
        }
        batchesrun();
        from = 0;
        for (std::size_t size : c.batches) {
            EXPECT_EQ(requestsof(batchpath(slice(list, from, size))), 1);
            from += size;
        }
        EXPECT_EQ(pricefile(), "20261217\r\n" + lines(list));
        EXPECT_EQ(download::writtenlinecount, c.count);
    }
    // This file is not rewritten between the cases, so the line of 2001 from the first is still
    // there. The leading line break makes the match begin at the start of a line.
    std::string finance = readBytes(folder / "yahoo/ZaimuHtm.txt");
    EXPECT_NE(finance.find("\r\n2001,1000000,10.5,-5.2,300,40.1,0,2.5,3,100\r\n"), std::string::npos);
}

TEST_F(QuoteBatches, ABatchWhosePricesDoNotHoldTogetherIsRolledBackAndFetchedAgain)
{
    std::vector<std::string> list = codes(2001, 60);
    downloadlistset(list);
    // One stock is enough to drop the batch: 2010 gets a low of 5200, above its high of 5100, and
    // the 49 others go with it. After three requests the run moves on, and the written count is
    // 10, not 60.
    serve(slice(list, 0, 50), [](quoteblock& b) { b.low = b.pagecode == "2010" ? "5,200" : b.low; });
    serve(slice(list, 50, 10));
    batchesrun();
    EXPECT_EQ(requestsof(batchpath(slice(list, 0, 50))), 3);
    EXPECT_EQ(requestsof(batchpath(slice(list, 50, 10))), 1);
    EXPECT_EQ(pricefile(), "20261217\r\n" + lines(slice(list, 50, 10)));
    EXPECT_EQ(readBytes(folder / "yahoo/ZaimuHtm.txt").find("2001,"), std::string::npos);
    EXPECT_EQ(download::writtenlinecount, 10);
    // The copies hold the files as they were before the last batch.
    EXPECT_EQ(readBytes(folder / "yahoo/SaveYahooHtm.txt"), "20261217\r\n");
}

TEST_F(QuoteBatches, APageThatFailsEveryTryIsFetchedNineTimesAndTheRunGoesOn)
{
    std::vector<std::string> list = codes(2001, 60);
    downloadlistset(list);
    serve(slice(list, 50, 10));  // the first batch's page is not served
    batchesrun();
    EXPECT_EQ(requestsof(batchpath(slice(list, 0, 50))), 9);
    EXPECT_EQ(pricefile(), "20261217\r\n" + lines(slice(list, 50, 10)));
    EXPECT_FALSE(download::failedpages.empty());
}

TEST_F(QuoteBatches, AStockWhoseBlockLacksALabelIsLeftOutNotGivenItsNeighboursValue)
{
    std::vector<std::string> list = codes(2001, 3);
    downloadlistset(list);
    // The blocks give equal volumes, so if 2002 took the 出来高 of 2003 its line would look right;
    // only the missing line shows that the search stays inside the block.
    serve(list, [](quoteblock& b) {
        if (b.pagecode == "2002") {
            b.missing = {"出来高"};
        }
    });
    batchesrun();
    EXPECT_EQ(pricefile(), "20261217\r\n" + pricelineof("2001") + pricelineof("2003"));
}

TEST_F(QuoteBatches, ValuesAreCheckedAndTheIndicesCarryTheMarketVolume)
{
    struct valuecase {
        const char* name;
        std::string code;
        std::function<void(quoteblock&)> change;
        std::string line;  // empty: no line
        std::array<platform::Money, 3> totals{};
        int newlistings = 0;
    };
    // The stamp decides what missing values mean. With a time, dashes throughout give a line of
    // zeros; with a dash for the time, the stock is written if it has a volume and left out if
    // that is 0. For 1001 the total of 1.5e9 replaces the block's volume and is written in
    // thousands, as 1500000.
    const std::vector<valuecase> cases = {
        {"1001 has the market volume", "1001", [](quoteblock&) {},
         "1001,1,\"株1001\",5000,5100,4900,5050,1500000,50\r\n", {*platform::moneyFromDouble(1.5e9), 0, 0}},
        {"1002 without volume and stamp", "1002", [](quoteblock& b) { b.time = "-"; }, ""},
        {"no trade, stamped", "2001",
         [](quoteblock& b) { b.open = b.high = b.low = b.close = b.volume = "---"; },
         "2001,1,\"株2001\",0,0,0,0,0,50\r\n"},
        {"a date stamp", "2001", [](quoteblock& b) { b.time = "12/16"; }, pricelineof("2001")},
        {"no stamp, prices given", "2001", [](quoteblock& b) { b.time = "-"; }, pricelineof("2001")},
        {"no stamp, no volume", "2001", [](quoteblock& b) { b.time = "-", b.volume = "0"; }, ""},
        {"a text for a price", "2001", [](quoteblock& b) { b.open = "n/a"; }, ""},
        {"a volume of 500 shares", "2001", [](quoteblock& b) { b.volume = "500"; },
         pricelineof("2001", "5000,5100,4900,5050,0.5")},
        {"a new listing without a close", "2001", [](quoteblock& b) { b.missing = {"取引値"}; }, "", {}, 1},
    };
    for (const valuecase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
        download::resetwebdownloadstate();
        download::marketvolumetotals = c.totals;
        downloadlistset({c.code}, c.newlistings);
        // An index goes by three names: 1001 in the list and the price line, the page code in the
        // block, and page code plus suffix in the request path. For other codes all three are the
        // code itself.
        std::optional<download::indexquotesymbol> index = download::indexquotesymbolof(std::stoi(c.code));
        std::string symbol = index ? std::string(index->pagecode) + std::string(index->suffix) : c.code;
        quoteblock block{index ? std::string(index->pagecode) : c.code};
        c.change(block);
        server.page(batchpath({symbol}), quotebatchpage({block}));
        batchesrun();
        EXPECT_EQ(pricefile(), "20261217\r\n" + c.line);
    }
}

TEST_F(QuoteBatches, EachStockIsSearchedFromTheLineWhereTheBlockBeforeItEnded)
{
    struct ordercase {
        const char* name;
        std::string tail;  // after the blocks of 2001 and 2002, one line each
        std::vector<std::string> list;
        std::vector<std::string> written;
        int cursor;  // after the batch
    };
    const std::vector<ordercase> cases = {
        // 2001 stands above the line where 2002's block ended.
        {"above the cursor", "</html>\r\n", {"2002", "2001"}, {"2002"}, 1},
        // A stock not on the page, or a block ending on the last line, sends the next
        // search back to line 1.
        {"after a stock not found", "</html>\r\n", {"2002", "2003", "2001"}, {"2002", "2001"}, 2},
        {"after a block on the last line", "", {"2002", "2001"}, {"2002", "2001"}, 2},
    };
    for (const ordercase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
        download::resetwebdownloadstate();
        downloadlistset(c.list);
        const std::string page = "<html>\r\n" + quoteblockline({"2001"}) + quoteblockline({"2002"}) + c.tail;
        writeBytes(folder / "yahoo/yahoodata.txt", platform::cp932FromUtf8(page));
        // No step has run, so range and cursor are set by hand. batchlast counts from 0, so two
        // codes give 1; with batchstart at 1 the first code of the list is still parsed.
        download::batchstart = 1;
        download::batchlast = static_cast<int>(c.list.size()) - 1;
        download::linecursor = 1;
        download::quotebatchparse();
        EXPECT_EQ(pricefile(), "20261217\r\n" + lines(c.written));
        EXPECT_EQ(download::linecursor, c.cursor);
    }
}

TEST_F(QuoteBatches, AStoredStockWithoutACloseRollsTheBatchBack)
{
    downloadlistset({"2001"});
    // Only the close is dashed. Were all prices dashed, the zeros would agree with each other and
    // a line of zeros would be kept; here a close of 0 stands against a low of 4900.
    serve({"2001"}, [](quoteblock& b) { b.close = "---"; });
    batchesrun();
    EXPECT_EQ(requestsof(batchpath({"2001"})), 3);  // a close of 0 lies below the low
    EXPECT_EQ(pricefile(), "20261217\r\n");
}

TEST_F(QuoteBatches, SymbolsCarryTheMarketLetterAndTheColonParserFindsTheCodeInBrackets)
{
    download::marketlettertable = {{7203, "t"}, {6758, "o"}};
    EXPECT_EQ(download::quotesymbolbuild(7203), "7203.t");
    EXPECT_EQ(download::quotesymbolbuild(9999), "9999");
    EXPECT_EQ(download::firstsourcesymbol("1001"), "998407.o");
    EXPECT_EQ(download::secondsourcesymbol("1001"), "100000018");
    EXPECT_EQ(download::secondsourcesymbol("6758"), "6758.o");

    // A short line names the stock in brackets after a colon.
    downloadlistset({"7203"});
    std::string page = "<p>トヨタ( 東証 : 7203 )</a><th>取引値<td>15:00<td>5,050<th>出来高<td>123,400<th>始値<td>5,000"
                       "<th>高値<td>5,100<th>安値<td>4,900<th>単元株数<td>100株\r\n";
    writeBytes(folder / "yahoo/yahoodata.txt", platform::cp932FromUtf8(page));
    download::batchstart = 1;
    download::quotebatchparse();
    EXPECT_EQ(pricefile(), "20261217\r\n");  // the plain parser wants 100 pieces and the bare code
    // Runs on the same page and range after the plain parser wrote nothing, so the one line in the
    // file can only come from this call.
    download::quotebatchparsecolon();
    EXPECT_EQ(pricefile(), "20261217\r\n" + pricelineof("7203"));
}

}  // namespace
}  // namespace qarn::testing
