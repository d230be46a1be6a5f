/*
 * Converts price files of other layouts into Raravido.txt, the import file of one day, and
 * compares that file byte for byte. The fixture fills a conversionchoice that fits the comma
 * source; each test changes the fields it is about, writes a source and calls pricefileconvert.
 * The result is reported through the notifier as well as by the returned bool, so the tests check
 * both.
 */
#include <gtest/gtest.h>

#include "download/price_convert.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

class PriceConvert : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(5).days(10);
        open();
        // Changed in memory after open(), so that the conversion meets a stock it has to leave
        // out.
        store::stockmaster[6].listingcode = 4;  // 1305: another market
        choice.sourcepath = (folder / "files" / "source.txt").string();
        choice.datadate = "2024/01/05";
        choice.firstline = 2;
        // Column numbers count from 1: code, open, high, low, close, volume. Column 2, the name,
        // is not used, and 0 means that no column is chosen.
        choice.columns = {1, 3, 4, 5, 6, 7};
        choice.volumeunit = "1";
        choice.nikkeicode = "0000";
    }

    static std::string sjis(const std::string& text) { return platform::cp932FromUtf8(text); }
    void source(const std::string& text) { writeBytes(choice.sourcepath, sjis(text)); }
    std::string raravido() const { return readBytes(folder / "app" / "Raravido.txt"); }

    download::conversionchoice choice;
};

// Each line is a case of its own: cells that are no number, a close above the high, an unknown
// code, a stock of another market and a code of five digits.
const std::string commasource = "コード,名前,始,高,安,終,出来高\r\n"
                                "1302,二番,100,110,90,105,1500\r\n"
                                "1303,三番,abc,110,90,250,0\r\n"
                                "0000,日経,30000,31000,29000,30500,0\r\n"
                                "0999,小,1,1,1,1,1\r\n"
                                "9999,無い,5,5,5,5,2000\r\n"
                                "1304,四番,1,1,1,x,-\r\n"
                                "1305,五番,1,1,1,1,1\r\n"
                                "13021,長い,7,7,7,7,12345.67\r\n";

// Cells that are no number become 0, as does the close of 250 above its high of 110. 13021 is
// taken as 1302. 0999 and 1305 are left out, while the unknown 9999 is written with 3 in the
// second field. Volumes are divided by 1000, and 12.34567 is written as 12.3457.
TEST_F(PriceConvert, EachStockLineBecomesAnImportLineOfTheDay)
{
    source(commasource);
    ASSERT_TRUE(download::pricefileconvert(choice));
    EXPECT_EQ(raravido(), sjis("20240105\r\n"
                               "1302,1,\"銘柄2\",100,110,90,105,1.5\r\n"
                               "1303,1,\"銘柄3\",0,110,90,0,0\r\n"
                               "1001,1,\"日経平均株価\",30000,31000,29000,30500,0\r\n"
                               "9999,3,\"未登録銘柄\",5,5,5,5,2\r\n"
                               "1304,1,\"銘柄4\",1,1,1,0,0\r\n"
                               "1302,1,\"銘柄2\",7,7,7,7,12.3457\r\n"));
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "株価変換が終了しました。");
    EXPECT_EQ(store::secondstockcode, 1302);  // the last code looked up

    // A file made on Linux (LF) or with CR alone converts the same.
    const std::string converted = raravido();
    for (const char* lineend : {"\n", "\r"}) {
        std::string text = commasource;
        // The search goes on behind the single character just put in.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1)) {
            text.replace(at, 2, lineend);
        }
        source(text);
        ASSERT_TRUE(download::pricefileconvert(choice));
        EXPECT_EQ(raravido(), converted);
    }

    // With otheronly set, every line is written, 0999 and 1305 too, and each has 3 in the second
    // field. The unit 1000 leaves the volumes as they are.
    choice.otheronly = true;
    choice.volumeunit = "1000";
    ASSERT_TRUE(download::pricefileconvert(choice));
    EXPECT_EQ(raravido(), sjis("20240105\r\n"
                               "1302,3,\"銘柄2\",100,110,90,105,1500\r\n"
                               "1303,3,\"銘柄3\",0,110,90,0,0\r\n"
                               "1001,3,\"日経平均株価\",30000,31000,29000,30500,0\r\n"
                               "0999,3,\"未登録銘柄\",1,1,1,1,1\r\n"
                               "9999,3,\"未登録銘柄\",5,5,5,5,2000\r\n"
                               "1304,3,\"銘柄4\",1,1,1,0,0\r\n"
                               "1305,3,\"銘柄5\",1,1,1,1,1\r\n"
                               "1302,3,\"銘柄2\",7,7,7,7,12345.67\r\n"));
}

TEST_F(PriceConvert, TabsAndBlanksSeparateAndGroupingCommasAreDropped)
{
    // 1 separates at tabs and 2 at blanks. With tabs the commas inside a number are mere grouping,
    // so 1,234 is read as 1234.
    choice.separator = 1;
    choice.firstline = 1;
    source("1302\t二番\t1,234\t1,300\t1,200\t1,250\t2,500\r\n");
    ASSERT_TRUE(download::pricefileconvert(choice));
    EXPECT_EQ(raravido(), sjis("20240105\r\n1302,1,\"銘柄2\",1234,1300,1200,1250,2.5\r\n"));

    choice.separator = 2;
    // The x fills the unused name column, so the prices still begin at column 3. A volume of 5
    // becomes 0.005.
    source("1302 x 1 2 3 4 5\r\n");
    ASSERT_TRUE(download::pricefileconvert(choice));
    EXPECT_EQ(raravido(), sjis("20240105\r\n1302,1,\"銘柄2\",1,2,3,4,0.005\r\n"));
}

TEST_F(PriceConvert, AConversionThatStopsKeepsTheEarlierFileAndNamesTheLine)
{
    source(commasource);
    ASSERT_TRUE(download::pricefileconvert(choice));
    const std::string earlier = raravido();
    struct failing {
        const char* name;
        // Spoils one thing in the choice or the source just before the conversion runs.
        std::function<void()> prepare;
        std::string message;
    };
    // The messages are put together here, before any prepare runs. That is why the case of the
    // missing source adds .none to the path itself.
    const std::vector<failing> cases = {
        {"no code column", [&] { choice.columns[0] = 0; }, "株価フォーマットが違います。（2行目：1302,二番,100,110,90,105,1500）"},
        {"a blank line", [&] { source("h\r\n1302,a,1,1,1,1,1\r\n\r\n"); }, "株価フォーマットが違います。（3行目：）"},
        {"a code that is no number", [&] { source("h\r\n13a2,a,1,1,1,1,1\r\n"); },
         "銘柄コードが数字ではありません。（2行目：13a2,a,1,1,1,1,1）"},
        {"a missing source", [&] { choice.sourcepath += ".none"; }, "元のファイルが開けません。（" + choice.sourcepath + ".none）"},
        {"no source named", [&] { choice.sourcepath.clear(); }, "元のファイルが開けません。（元のファイルが指定されていません）"},
        {"a date that is no date", [&] { choice.datadate = "2024/13/40"; }, "データ日付が正しくありません。（2024/13/40）"},
        {"no line after the heading", [&] { source("コード,名前,始,高,安,終,出来高\r\n"); },
         "元のファイルに株価の行がありません。（" + choice.sourcepath + "）"},
        {"an empty source", [&] { source(""); }, "元のファイルに株価の行がありません。（" + choice.sourcepath + "）"},
    };
    const download::conversionchoice kept = choice;
    for (const failing& c : cases) {
        // The choice is restored before the source is written, because source() writes to
        // choice.sourcepath, which two of the cases change.
        choice = kept;
        source(commasource);
        c.prepare();
        EXPECT_FALSE(download::pricefileconvert(choice)) << c.name;
        // The file of the successful conversion has to survive each failure unchanged.
        EXPECT_EQ(raravido(), earlier) << c.name;
        EXPECT_EQ(notes.shown().back().text, c.message) << c.name;
        EXPECT_EQ(notes.shown().back().icon, platform::MessageIcon::Error) << c.name;
    }
}

}  // namespace
}  // namespace qarn::testing
