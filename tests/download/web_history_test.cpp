/*
 * Writes small ranking and code-list files, runs the readers on them and checks the ranking date
 * and the stock master rows.
 */
#include <gtest/gtest.h>

#include "download/web_history.h"
#include "import_fixture.h"
#include "store/stock_lookup.h"

namespace qarn::testing {
namespace {

class WebHistory : public ImportTest {};

TEST_F(WebHistory, TheRankingDateIsTheFirstPieceThatBeginsWithADateElseToday)
{
    builder.stocks(2).days(20).marginweeks(2);
    open();
    // A lone CR, a lone LF and the pair all occur as line ends. The first dated piece follows the
    // LF inside the paragraph, and the later 2024/06/21 must not replace it.
    writeBytes(folder / "rank.htm", "<html>\r<p>x\n2024/06/20 15:00 ranking</p>\r2024/06/21\r\n");
    download::rankingdateread((folder / "rank.htm").string());
    EXPECT_EQ(download::rankingdate, "20240620");
    // The date from the first file must not linger when no piece has one.
    writeBytes(folder / "rank.htm", "<html>no date</html>\r\n");
    download::rankingdateread((folder / "rank.htm").string());
    EXPECT_EQ(download::rankingdate, compact(platform::today()));
}

TEST_F(WebHistory, TheCodeListUpdatesKnownStocksAndLeavesOthersAndTheDateLine)
{
    builder.stocks(3).days(20).marginweeks(2);
    open();
    writeBytes(folder / "list.txt", platform::cp932FromUtf8("20240620\r\n1302,2,\"新名\",\"会社\",\"ｶｲｼｬ\",50,3,7\r\n"
                                                            "1999,1,\"無い\",\"x\",\"x\",10,1,1\r\n"
                                                            "1303,1,\"悪い\",\"x\",\"x\",abc,1,1\r\n"));
    download::codelistmasterupdate((folder / "list.txt").string());
    const store::stockmasterrecord& row = store::stockmaster[store::stockmasterrow(1302)];
    EXPECT_EQ(row.listingcode, 2);
    // Names are padded with blanks to a fixed width.
    EXPECT_EQ(row.companyname, "新名            ");
    EXPECT_EQ(row.sectorcode, 50);
    EXPECT_EQ(row.listingtype, 3);
    EXPECT_EQ(row.stockrank, 7);
    // A sector that is no number refuses the line, so the old 10 stays. The unknown 1999 is not
    // counted as refused.
    EXPECT_EQ(store::stockmaster[store::stockmasterrow(1303)].sectorcode, 10);
    EXPECT_EQ(download::refusedlines.size(), 1U);
    EXPECT_EQ(store::stockcount, 4);
}

}  // namespace
}  // namespace qarn::testing
