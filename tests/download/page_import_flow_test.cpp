/*
 * Takes two made-up pages from a loopback server all the way into the block file. The downloads
 * write text files, the imports read those files into the store, and the commit of the import
 * journal comes last, before the stored bytes are read back. Both the text files and the block
 * file are compared whole, so a stray change anywhere in them fails the test.
 */
#include <gtest/gtest.h>

#include "download/foreign_orders.h"
#include "download/index_files.h"
#include "download/index_pages.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "import_fixture.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// From the pages to the stored days: the files the page imports write are what the price
/// import brings into the block files.
class PageImportFlow : public ImportTest {
protected:
    // Code 1051 is given a stock in the store, because the index downloaded below is imported
    // under that code.
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).stockcode(2, 1051).days(120).marginweeks(10);
        open();
        settings::ushistorypage_host = server.host();
        settings::foreignorderpage_host = server.host();
    }

    LoopbackServer server;
};

TEST_F(PageImportFlow, UsIndexAndForeignOrderPagesReachTheBlockFiles)
{
    // The last two stored days. They are days 19 and 20 of the second block file, which is where
    // the patches at the end go.
    platform::DateTime d119 = builder.date(119);
    platform::DateTime d120 = builder.date(120);
    // Builds a row of seven cells: the date, four prices, 105 once more, and the volume. The file
    // written from it has just four prices, so one of the two 105 cells is left out.
    auto historyrow = [](platform::DateTime date, const char* open, const char* volume) {
        std::string row = "<tr class=\"BdT\"><td class=\"Py(10px) Ta(start) Pend(10px)\"><span>" +
                          platform::formatDate(date) + "</span></td>";
        for (const char* value : {open, "110", "90", "105", "105", volume}) {
            row += "<td class=\"Py(10px)\"><span>" + std::string(value) + "</span></td>";
        }
        return row + "</tr>";
    };
    std::string markers;  // a page of more than ten marked pieces is cut into rows at the marker
    for (int i = 0; i < 10; ++i) {
        markers += "<i class=\"Ta(start)\"></i>";
    }
    // The page lists the newer day first, while the file has to come out with the older day first.
    server.page("/quote/^DJI/history?p=^DJI", "<html>" + markers + "<table>\n<tbody>" +
                                                  historyrow(d120, "100.5", "2,000,000") + historyrow(d119, "99", "1,500") +
                                                  "</tbody></table>\n</html>\n");
    // The row gives only the day of the month, so the download has to find the year and month of
    // the full date itself.
    int day = platform::calendarDate(d120).day;
    std::string orders = "<html>\r\n<tr><th class=\"h\"><span>日付</span></th>\r\n";
    for (int filler = 0; filler < 7; ++filler) {
        orders += "<th>注文</th>\r\n";
    }
    orders += "<tr><td>" + std::to_string(day) + "</td>\r\n<td><b>1,000</b></td>\r\n<td><b>2,000.5</b></td>\r\n"
              "<td><b>3,000</b></td>\r\n</html>\r\n";
    server.page("/domestic_stocks/domestic_market/foreign_funding/foreign_funding.asp", platform::cp932FromUtf8(orders));
    // Read before anything runs, as the base of the expected bytes.
    std::string before = readBytes(folder / "qarn002.dat");

    download::usindexupdate(2);
    download::foreignorderdownload(2);
    download::indexcodesimport();
    download::foreignorderimport();
    download::importjournal().commit();

    // Volumes are written in thousands: 2,000,000 becomes 2000 and 1,500 becomes 1.5.
    EXPECT_EQ(readBytes(folder / "1051Data.txt"),
              platform::cp932FromUtf8("1051,\"ダウ指数\"\r\n年月日 , 始値, 高値, 安値, 終値, 出来高\r\n" +
                                      platform::formatDate(d119) + ",99,110,90,105,1.5\r\n" + platform::formatDate(d120) +
                                      ",100.5,110,90,105,2000\r\n"));
    // The first amount of the row, 1,000, does not reach the file.
    EXPECT_EQ(readBytes(folder / "ForeignCapitalOrder.txt"), platform::formatDate(d120) + ",2000.5,3000\r\n");
    std::string expected = before;
    patch(expected, dayoffset(3, 19), daybytes({99, 110, 90, 105, 1.5F}));
    patch(expected, dayoffset(3, 20), daybytes({100.5F, 110, 90, 105, 2000}));
    // 19 * 20 + 12 passes nineteen records of 20 bytes and the first 12 bytes of the twentieth,
    // day 120; the two amounts fill its last 8 bytes.
    patch(expected, 19 * 20 + 12, RecordBytes().f32(2000.5F).f32(3000).str());
    EXPECT_EQ(readBytes(folder / "qarn002.dat"), expected);
}

}  // namespace
}  // namespace qarn::testing
