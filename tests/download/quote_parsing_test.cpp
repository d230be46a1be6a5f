/*
 * Checks the parsers that turn a saved quote page, dailydata.txt, into two work files:
 * dailyupdate.txt, headed by the minute slot, and dailyupdate2.txt, headed by the date, with the
 * same quote line in both. The plain parsers take the stock from pollindex. The batch parsers get
 * its number as an argument and share resumeline, the page line where the next search starts, so
 * the order of the calls decides which stocks are found.
 */
#include <gtest/gtest.h>

#include <functional>

#include "download/polling_tables.h"
#include "download/quote_pages.h"
#include "download/quote_parsing.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/quote_page_fixture.h"
#include "support/temp_folder.h"

namespace qarn::testing {
namespace {

/// The parsers over a page written to dailydata.txt of a temporary system folder, on
/// 2026-12-18 at 15:10.
class QuoteParsing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The polling list is global and entry appends to it, so it is reset first. The tests rely
        // on the resulting numbers, counted from 1: 1301 is 1, 1001 is 2, 1005 is 3 and 1332 is 4.
        download::resetpollingtables();
        settings::systemfolder = folder.path().string() + "/";
        entry({"1301", "1", "\"極洋\""});
        entry({"1001", "1", "\"日経平均\""});
        entry({"1005", "1", "\"日経先物\""});
        entry({"1332", "1", "\"日水\""});
        download::pollindex = 1;
    }

    void entry(const download::pollingentry& e)
    {
        download::pollinglist.push_back(e);
        download::pollcount = static_cast<int>(download::pollinglist.size());
    }

    void page(const std::string& text) { writeBytes(folder / "dailydata.txt", platform::cp932FromUtf8(text)); }
    std::string minutefile() const { return platform::utf8FromCp932(readBytes(folder / "dailyupdate.txt")); }
    std::string dayfile() const { return platform::utf8FromCp932(readBytes(folder / "dailyupdate2.txt")); }

    TempFolder folder;
    platform::FixedClock clock{platform::dateSerial(2026, 12, 18) + platform::timeSerial(15, 10, 0)};
};

TEST(QuoteTimeSlot, CountsMinutesFromNineWithoutAMiddayGap)
{
    struct timecase {
        const char* name;
        const char* time;
        std::optional<int> slot;
    };
    // The slot is (hour - 9) * 60 + minute + 1: 10:30 gives 60 + 30 + 1 = 91. In 12:3 the
    // one-digit minute counts as 0, which gives 181. 08:59 gives -60 + 59 + 1 = 0, a number and
    // not an empty result, so a caller has to check the range as well.
    const timecase cases[] = {
        {"opening", "09:00", 1},       {"nine five", "9:05", 6},   {"half past ten", "10:30", 91},
        {"morning close", "11:30", 151}, {"afternoon", "12:30", 211}, {"close", "15:00", 361},
        {"one-digit minute keeps 0", "12:3", 181}, {"a date", "2026/12/18", std::nullopt},
        {"hour no number", "ab:05", std::nullopt}, {"minute no number", "10:x5", std::nullopt},
        {"before nine", "08:59", 0},
    };
    for (const timecase& c : cases) {
        EXPECT_EQ(download::quotetimeslot(c.time), c.slot) << c.name;
    }
}

TEST(QuoteSymbols, IndicesAreRequestedByTheirSymbolAndOtherCodesByThemselves)
{
    // 1005 and 1006 share a symbol, as do 1007 and 1008, so the code cannot be worked back from
    // the symbol.
    const std::pair<const char*, const char*> cases[] = {
        {"1001", "998407.o"}, {"1002", "998405.t"}, {"1003", "1003"},      {"1004", "23337.q"},
        {"1005", "5040469.o"}, {"1006", "5040469.o"}, {"1007", "5040468.t"}, {"1008", "5040468.t"},
        {"1009", "5041009.o"}, {"7203", "7203"},
    };
    for (const auto& [code, symbol] : cases) {
        EXPECT_EQ(download::requestsymbol(code), symbol) << code;
    }
    EXPECT_EQ(download::quotepagecode("1004"), "23337");
    EXPECT_EQ(download::quotepagecode("1301"), "1301");
}

TEST_F(QuoteParsing, TheLabelLayoutWritesTheSlotAndTheQuoteLineForTheStores)
{
    // 1332 stands first, so its labels have to be passed over to reach 1301. The volume is written
    // in thousands: 12,345,600 becomes 12345.6.
    page(labelpage({{.code = "1332"}, {.code = "1301", .time = "10:30", .volume = "12,345,600"}}, "\r\n"));
    download::quotelabelparse();
    EXPECT_TRUE(download::quotewritten);
    EXPECT_EQ(minutefile(), "91\r\n1301,1,\"極洋\",1200,1250,1190,1234,12345.6\r\n");
    EXPECT_EQ(dayfile(), "20261218\r\n1301,1,\"極洋\",1200,1250,1190,1234,12345.6\r\n");
}

TEST_F(QuoteParsing, AQuoteThatCannotBeStoredLeavesBothFilesEmpty)
{
    struct pagecase {
        const char* name;
        std::string page;
    };
    const std::string shortline = "<td>1301</td>\n" + labellines({.code = "1301"});
    const pagecase cases[] = {
        {"the time is a date", labelpage({{.code = "1301", .time = "2026/12/17"}})},
        {"no low", labelpage({{.code = "1301", .low = ""}})},
        {"a price that is no number", labelpage({{.code = "1301", .high = "---"}})},
        {"the code only on a line of fewer than 100 pieces", shortline},
        {"another stock's page", labelpage({{.code = "1332"}})},
    };
    for (const pagecase& c : cases) {
        // The old text shows that a failed parse empties the file; an earlier quote left in it
        // could be taken for the new one.
        writeBytes(folder / "dailyupdate.txt", "old");
        download::quotewritten = false;
        page(c.page);
        download::quotelabelparse();
        EXPECT_FALSE(download::quotewritten) << c.name;
        EXPECT_EQ(readBytes(folder / "dailyupdate.txt"), "") << c.name;
        EXPECT_TRUE(std::filesystem::exists(folder / "dailyupdate2.txt")) << c.name;
        EXPECT_EQ(readBytes(folder / "dailyupdate2.txt"), "") << c.name;
    }
}

TEST_F(QuoteParsing, IndicesWithoutVolumeAreWrittenWithZeroAndFuturesKeepTheirs)
{
    // The page carries 998407, the written line the list's 1001. A volume missing from the page
    // becomes 0 for the index instead of dropping the quote.
    page(labelpage({{.code = "998407", .volume = ""}}));
    download::pollindex = 2;
    download::quotelabelparse();
    EXPECT_EQ(minutefile(), "361\r\n1001,1,\"日経平均\",1200,1250,1190,1234,0\r\n");

    page(labelpage({{.code = "5040469", .volume = "1,500"}}));
    download::pollindex = 3;
    download::quotelabelparse();
    EXPECT_EQ(minutefile(), "361\r\n1005,1,\"日経先物\",1200,1250,1190,1234,1.5\r\n");
}

TEST_F(QuoteParsing, ALabelBeforeTheCodeOnItsLineIsRead)
{
    // 始値 stands among the cells before the code; the line of labels has no 始値.
    page(labelcodeline("1301", "始値>1,111<") + labellines({.code = "1301", .open = ""}));
    // Labels are looked for from the start of the line that holds the code, not from the code
    // onwards: the open of 1111 stands before it, the other values come after it.
    download::quotelabelparse();
    EXPECT_EQ(minutefile(), "361\r\n1301,1,\"極洋\",1111,1250,1190,1234,1.5\r\n");
}

TEST_F(QuoteParsing, ABatchSearchGoesOnFromTheLineOfThePreviousStocksLow)
{
    // Stock 1332 stands before 1301 on the page: searched for after 1301, from the line of
    // 1301's low, it is not found.
    page(labelpage({{.code = "1332", .last = "500"}, {.code = "1301"}}));
    download::resumeline = 1;
    download::quotelabelparsebatch(1);
    EXPECT_EQ(download::resumeline, 14);  // <html>, <body>, 6 lines of 1332, 6 of 1301: the low on 14
    EXPECT_NE(minutefile(), "");
    download::quotelabelparsebatch(4);
    EXPECT_EQ(download::resumeline, 1);
    EXPECT_EQ(minutefile(), "");

    // In list order they are both found, each from where the one before it ended.
    download::resumeline = 1;
    download::quotelabelparsebatch(4);
    EXPECT_EQ(download::resumeline, 8);
    EXPECT_EQ(minutefile(), "361\r\n1332,1,\"日水\",1200,1250,1190,500,1.5\r\n");
    download::quotelabelparsebatch(1);
    EXPECT_EQ(minutefile(), "361\r\n1301,1,\"極洋\",1200,1250,1190,1234,1.5\r\n");
}

TEST_F(QuoteParsing, ALowOnTheLastLineSendsTheNextSearchBackToLineOne)
{
    std::string page_ = labelblock({.code = "1332"}) + labelblock({.code = "1301"});
    page_.pop_back();  // the low of 1301 is the last line
    page(page_);
    download::resumeline = 7;
    download::quotelabelparsebatch(1);
    EXPECT_EQ(download::resumeline, 1);
    download::quotelabelparsebatch(4);
    EXPECT_EQ(minutefile(), "361\r\n1332,1,\"日水\",1200,1250,1190,1234,1.5\r\n");
}

TEST_F(QuoteParsing, TheTableLayoutReadsAQuoteRowInEitherWidthOrTheRowsOfCells)
{
    const QuoteFixture quote{.code = "1301", .time = "13:05", .volume = "2,000"};
    const std::string expected = "246\r\n1301,1,\"極洋\",1200,1250,1190,1234,2\r\n";
    for (bool wide : {false, true}) {
        for (bool font : {false, true}) {
            page("<table>\n" + tablequoterow("1301.t", quote, wide, font) + "</table>\n");
            download::quotetableparse();
            EXPECT_EQ(minutefile(), expected) << wide << font;
        }
    }
    // No heading comes before the cells here. The plain parser accepts that and takes them as the
    // quote of the stock at pollindex; the batch parser needs the stock named first.
    page("<table>\n" + tablecellrows(quote) + "</table>\n");
    download::quotetableparse();
    EXPECT_EQ(minutefile(), expected);
    EXPECT_FALSE(download::quotewritten);  // the table parsers leave the flag to the caller
}

TEST_F(QuoteParsing, ATableBatchCountsAQuoteOnlyOnceItsStockIsNamed)
{
    const QuoteFixture other{.code = "1332", .last = "500"};
    const QuoteFixture mine{.code = "1301"};
    const std::string page_ = "<table>\n" + tableheading("1332") + tablecellrows(other) + tableheading("1301") +
                              tablecellrows(mine) + tablequoterow("998407.o", mine) + tablequoterow("1332.t", other) +
                              "</table>";
    page(page_);
    download::resumeline = 1;
    // The cells of 1332 come first, with a last price of 500; taking them before the heading of
    // 1301 is reached would put 500 in the line instead of 1234.
    download::quotetableparsebatch(1);  // 1301: its rows follow the second heading
    EXPECT_EQ(minutefile(), "361\r\n1301,1,\"極洋\",1200,1250,1190,1234,1.5\r\n");
    EXPECT_EQ(download::resumeline, 45);  // the line of its low
    download::quotetableparsebatch(2);    // 1001: the quote row whose symbol ends in ".o"
    EXPECT_EQ(minutefile(), "361\r\n1001,1,\"日経平均\",1200,1250,1190,1234,0\r\n");
    EXPECT_EQ(download::resumeline, 47);
    // The next quote row is that of 1332, so 1301 gets nothing and resumeline falls back to 1.
    // That lets the following call reach the heading of 1332 at the top.
    download::quotetableparsebatch(1);  // 1301 is not the stock of the next quote row
    EXPECT_EQ(minutefile(), "");
    EXPECT_EQ(download::resumeline, 1);  // after that row only the last line is left
    download::quotetableparsebatch(4);  // 1332 from line 1: its heading and rows come first
    EXPECT_EQ(minutefile(), "361\r\n1332,1,\"日水\",1200,1250,1190,500,1.5\r\n");
}

TEST_F(QuoteParsing, NoParserTakesAQuoteFromAHostilePage)
{
    std::string oneline;
    for (int i = 0; i < (1 << 18); ++i) {
        oneline += i % 7 == 0 ? "<td>取引値" : "<td>";
    }
    std::string notjapanese;
    // Each byte from 0x80 up is followed by an angle bracket, which is no valid second byte in
    // code page 932, so a byte that opens a two-byte character does not get its other half. The
    // bytes are added after the conversion because they are not UTF-8.
    for (int b = 0x80; b <= 0xFF; ++b) {
        notjapanese += static_cast<char>(b);
        notjapanese += b % 3 == 0 ? ">" : "<";
    }
    const auto cp932 = [](const std::string& text) { return platform::cp932FromUtf8(text); };
    const std::pair<const char*, std::string> pages[] = {
        {"a 1 MB page on one line", cp932(oneline)},
        {"cells of 100,000 blanks", cp932(labelcodeline("1301") + "<td>安値</td>" + std::string(100000, ' ') + "</td>\n")},
        {"bytes that are not code page 932", cp932(labelcodeline("1301")) + notjapanese + "\n"},
        {"a page cut mid-tag", cp932(labelcodeline("1301") + "<td>取引値</td>15:00</td>1,2")},
        {"a table row of 100 cells and nothing in them", "<tr align=center" + std::string(120, '>') + "\n"},
    };
    for (const auto& [name, text] : pages) {
        writeBytes(folder / "dailydata.txt", text);
        const std::function<void()> parsers[] = {download::quotelabelparse, download::quotetableparse,
                                                 [] { download::quotelabelparsebatch(1); },
                                                 [] { download::quotetableparsebatch(1); }};
        for (const auto& parse : parsers) {
            // The batch parsers move this line, so it is set back to let each run start at the top
            // of the page.
            download::resumeline = 1;
            parse();
            EXPECT_EQ(readBytes(folder / "dailyupdate.txt"), "") << name;
        }
    }
}

TEST_F(QuoteParsing, AMissingPageIsAnError)
{
    // SetUp writes no dailydata.txt. A page that cannot be read throws, while one without a usable
    // quote only empties the work files, so a caller can tell the two apart.
    EXPECT_THROW(download::quotelabelparse(), std::exception);
}

}  // namespace
}  // namespace qarn::testing
