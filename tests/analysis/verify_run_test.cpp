// The verification of a result list and of a date list over a store-builder store, the
// reports compared line by line with the expected texts.

#include "verify_fixture.h"

#include "store/system_tables.h"
#include "support/joined_lines.h"

namespace qarn::analysis {
namespace {

using Lines = std::vector<std::string>;

const Lines heading = {std::string(77, '*'),
                       "**********************                                ***********************",
                       "**********************       株式検証結果リスト       ***********************",
                       "**********************                                ***********************",
                       std::string(77, '*')};
const std::string buybanner = "**********************  　　　買い（分析値）　　　　  ***********************";
const std::string buyheading = "   日付          株価    手数料        税金       精算額";
const std::string saleheading = "   日付          株価    手数料        税金       評価額       損益    損益率";
const std::string targetbanner = "**********************  　　　売り（目標値）　　　　  ***********************";
const std::string losscutbanner = "**********************  　　　ロスカット値　　　　　  ***********************";
const std::string noexitbanner = "**********************  　　　目標値未達成　　　　　  ***********************";
const std::string highbanner = "**********************  　　　売り（最高値）　　　　  ***********************";
const std::string lowbanner = "**********************  　　　売り（最安値）　　　　  ***********************";
const std::string newestbanner = "**********************  　　　売り（現在値）　　　　  ***********************";
const std::string dashes = "----------          -         -           -            -          -         -";
const std::string totalheading = "                                                  投資額       損益    損益率";

/// One stock's block: its line, the buy row, the exit section and the three sales.
Lines stockblock(const std::string& stockline, const std::string& buyrow, const std::string& exitbanner,
                 const std::string& exitrow, const std::string& highrow, const std::string& lowrow,
                 const std::string& newestrow)
{
    return {"",           "銘柄コード      銘柄名", stockline,   buybanner,    buyheading,   buyrow,
            exitbanner,   saleheading,            exitrow,     highbanner,   saleheading,  highrow,
            lowbanner,    saleheading,            lowrow,      newestbanner, saleheading,  newestrow,
            "",           std::string(77, '+')};
}

Lines total(const std::string& banner, const std::string& row) { return {"", banner, totalheading, row}; }

const std::string filetotal = "**********************  　　　　ＴＯＴＡＬ　　　　　  ***********************";
const std::string grandtotal = "**********************  　　ＡＬＬ　ＴＯＴＡＬ　　　  ***********************";
const std::string buy0131 = "2024/01/31       1000         0           0      1000000";
const std::string newest1000 = "2024/02/14       1000         0        1000       999000      -1000         0";

// 1302 reaches its target, 1303 its loss cut, 1304 closes exactly at 1140 and 930, 1305
// has no data after the result day.
const Lines stock1302 = stockblock("   1302         銘柄2", buy0131, targetbanner,
                                   "2024/02/06       1141         0        1141      1139859     139859        14",
                                   "2024/02/06       1150         0        1150      1148850     148850      14.9",
                                   newest1000, newest1000);
const Lines stock1303 = stockblock("   1303         銘柄3", buy0131, losscutbanner,
                                   "2024/02/05        929         0         929       928071     -71929      -7.1",
                                   newest1000,
                                   "2024/02/05        920         0         920       919080     -80920        -8",
                                   newest1000);
const Lines stock1304 = stockblock("   1304         銘柄4", buy0131, noexitbanner, dashes,
                                   "2024/02/02       1140         0        1140      1138860     138860      13.9",
                                   "2024/02/07        930         0         930       929070     -70930        -7",
                                   newest1000);
const Lines stock1305 = stockblock("   1305         銘柄5", buy0131, noexitbanner, dashes, dashes, dashes,
                                   "2024/02/14          0         0           0            0   -1000000     -99.9");

using testing::joined;

const Lines fourstocks =
    joined({heading, stock1302, stock1303, stock1304, stock1305,
            total(filetotal, "                                                 2000000      67930       3.4")});

class VerifyListTest : public VerifyTest {
protected:
    void SetUp() override
    {
        VerifyTest::SetUp();
        day(2, 24, 1150, 1000, 1141);
        day(3, 23, 1000, 920, 929);
        day(4, 22, 1140, 1000, 1140);
        day(4, 25, 1000, 930, 930);
        for (int d = 21; d <= 30; ++d) {
            store.emptyday(5, d);
        }
        open();
    }
    std::string plainlist(const std::string& name)
    {
        return resultlist(name, {"1302,銘柄2,1000,2024/01/31", "1303,銘柄3", "1304,銘柄4", "1305,銘柄5"});
    }
    Lines shown() const
    {
        Lines texts;
        for (const auto& message : notifier.shown()) {
            texts.push_back(message.text);
        }
        return texts;
    }
};

TEST_F(VerifyListTest, ResultListReportsEachStockAndTheTotal)
{
    EXPECT_TRUE(verifyrun(plainlist("k20240131.txt"), {}, view));
    EXPECT_EQ(report("k20240131.ver"), fourstocks);
    EXPECT_EQ(view.codes, (Lines{"1302", "1303", "1304", "1305"}));
    EXPECT_EQ(notifier.yields(), 4);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(store::currentstockcode, 1305) << "the last stock verified stays the chart stock";
}

// A stock whose financial-data record holds a unit of 100 shares is bought and sold 100 at a
// time; a stock without a record keeps 1000.
TEST_F(VerifyListTest, AStockIsTradedInTheUnitOfItsFinancialRecord)
{
    financeunit(2, 100);
    EXPECT_TRUE(verifyrun(resultlist("k20240131.txt", {"1302,銘柄2", "1303,銘柄3"}), {}, view));
    const Lines hundred = stockblock("   1302         銘柄2", "2024/01/31       1000         0           0       100000",
                                     targetbanner,
                                     "2024/02/06       1141         0         114       113986      13986        14",
                                     "2024/02/06       1150         0         115       114885      14885      14.9",
                                     "2024/02/14       1000         0         100        99900       -100         0",
                                     "2024/02/14       1000         0         100        99900       -100         0");
    EXPECT_EQ(report("k20240131.ver"),
              joined({heading, hundred, stock1303,
                      total(filetotal, "                                                 1100000     -57943      -5.2")}));
}

// Only the rates' sizes count; a numbered list's heading line is skipped and its stock lines
// of twelve fields are read by their code and name.
TEST_F(VerifyListTest, SwappedRatesAndANumberedListGiveTheSameReport)
{
    EXPECT_TRUE(verifyrun(plainlist("k20240131.txt"), {"-10", "10"}, view));
    EXPECT_EQ(report("k20240131.ver"), fourstocks);
    const std::string numbered = resultlist(
        "k20240131_0004.txt",
        {"銘柄コード,銘柄名,上場コード,上場種別コード,a,b,c,d,e,f,g,順位", "1302,銘柄2,1,0,1,2,3,4,5,6,7,1",
         "1303,銘柄3,1,0,1,2,3,4,5,6,7,2", "1304,銘柄4,1,0,1,2,3,4,5,6,7,3", "1305,銘柄5,1,0,1,2,3,4,5,6,7,4"});
    EXPECT_TRUE(verifyrun(numbered, {"10.0", "-10"}, view));
    EXPECT_EQ(report("k20240131_0004.ver"), fourstocks);
}

// A Saturday moves to the Friday before it; the newest day and a day after it give their
// messages and leave no report, an old one deleted.
TEST_F(VerifyListTest, ResultDatesOnAHolidayOnTheNewestDayAndAfterIt)
{
    EXPECT_TRUE(verifyrun(resultlist("k20240203.txt", {"1302,銘柄2"}), {}, view));
    const Lines saturday = report("k20240203.ver");
    ASSERT_GE(saturday.size(), 11U);
    EXPECT_EQ(saturday[10], "2024/02/02       1000         0           0      1000000");
    // Before the calendar's first bar: the first bar is the result day. No stock lines: the
    // heading and a total of dashes.
    EXPECT_TRUE(verifyrun(resultlist("k20231201.txt", {"1302,銘柄2"}), {}, view));
    EXPECT_EQ(report("k20231201.ver")[10], "2024/01/04       1000         0           0      1000000");
    EXPECT_TRUE(verifyrun(resultlist("k20240131.txt", {}), {}, view));
    EXPECT_EQ(report("k20240131.ver"),
              joined({heading, total(filetotal, std::string(55, ' ') + "-" + std::string(10, ' ') + "-" +
                                                    std::string(9, ' ') + "-")}));
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c : {Case{"k20240214.txt", "検証日付が当日のため株価検証ができません。"},
                          Case{"k20240215.txt", "株価検証用の日付が正しくありません。"}}) {
        const std::string path = resultlist(c.name, {"1302,銘柄2"});
        const std::filesystem::path old = std::filesystem::path(path).replace_extension(".ver");
        testing::writeBytes(old, "old");
        notifier = platform::ScriptedNotifier();
        EXPECT_TRUE(verifyrun(path, {}, view));
        EXPECT_EQ(shown(), (Lines{c.message}));
        EXPECT_FALSE(std::filesystem::exists(old)) << c.name;
    }
}

TEST_F(VerifyListTest, DateListAddsTheAllFilesReportAndPassesOverAMissingFile)
{
    plainlist("k20240131.txt");
    resultlist("k20240205.txt", {"1302,銘柄2"});
    // The first line names a missing file: the next file's report opens with the heading.
    testing::writeBytes(folder / "verifyday.txt", "2024/02/01\r\n2024/01/31\r\n2024/02/05\r\n");
    testing::writeBytes(folder / "allverify.ver", "old");
    EXPECT_TRUE(verifyrun((folder / "verifyday.txt").string(), {}, view));
    const Lines stock1302on0205 = stockblock(
        "   1302         銘柄2", "2024/02/05       1000         0           0      1000000", targetbanner,
        "2024/02/06       1141         0        1141      1139859     139859        14",
        "2024/02/06       1150         0        1150      1148850     148850      14.9", newest1000, newest1000);
    const Lines second = total(filetotal, "                                                 1000000     139859        14");
    EXPECT_EQ(report("k20240205.ver"), joined({heading, stock1302on0205, second}));
    EXPECT_EQ(report("allverify.ver"),
              joined({fourstocks, stock1302on0205, second,
                      total(grandtotal, "                                                 3000000     207789       6.9")}));
    EXPECT_TRUE(shown().empty());
}

// A code the master lacks ends the file after the lookup's message; the report keeps the
// stocks before it. An emptied rate box fails on the first stock, after its buy row.
TEST_F(VerifyListTest, FailuresEndTheFileAndKeepWhatWasWritten)
{
    EXPECT_TRUE(verifyrun(resultlist("k20240131.txt", {"1302,銘柄2", "9999,無し", "1303,銘柄3"}), {}, view));
    EXPECT_EQ(report("k20240131.ver"), joined({heading, stock1302}));
    EXPECT_EQ(shown(), (Lines{"銘柄コード：9999が見つかりません。", "株価検証用ファイルが見つかりません。"}));
    notifier = platform::ScriptedNotifier();
    EXPECT_TRUE(verifyrun(plainlist("k20240131.txt"), {"", "-10"}, view));
    EXPECT_EQ(report("k20240131.ver"),
              joined({heading, Lines(stock1302.begin(), stock1302.begin() + 6)}));
    EXPECT_EQ(shown(), (Lines{"株価検証用ファイルが見つかりません。"}));
}

TEST_F(VerifyListTest, UnreadableFilesAndNamesWithoutADate)
{
    EXPECT_FALSE(verifyrun((folder / "k20240131.txt").string(), {}, view));
    EXPECT_EQ(shown(), Lines{"株価検証用ファイルが見つかりません。"});
    notifier = platform::ScriptedNotifier();
    // The comparison keeps case: VerifyDay.txt is a result list whose name holds no date.
    EXPECT_TRUE(verifyrun(resultlist("VerifyDay.txt", {"1302,銘柄2"}), {}, view));
    EXPECT_EQ(shown(), (Lines{"株価検証用ファイルが見つかりません。"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "VerifyDay.ver"));
}

// Without the calendar stock the file ends after the lookup's message, no stock loaded.
TEST_F(VerifyListTest, MissingCalendarStockEndsTheFile)
{
    for (int row = 1; row <= store::stockcount; ++row) {
        if (store::stockmaster[row].code == verifycalendarcode) {
            store::stockmaster[row].code = 1306;
        }
    }
    EXPECT_TRUE(verifyrun(plainlist("k20240131.txt"), {}, view));
    EXPECT_EQ(shown(), (Lines{"銘柄コード：6501が見つかりません。", "株価検証用ファイルが見つかりません。"}));
    EXPECT_TRUE(view.codes.empty());
}

// A stock without a price on the result day is not bought: no exit is booked, however its
// later closes lie, and no sale is shown against a purchase of nothing.
TEST_F(VerifyTest, StockWithoutAPriceOnTheResultDayIsNotBought)
{
    store.emptyday(2, 20);
    open();
    EXPECT_TRUE(verifyrun(resultlist("k20240131.txt", {"1302,銘柄2"}), {}, view));
    EXPECT_EQ(report("k20240131.ver"),
              joined({heading,
                      stockblock("   1302         銘柄2", "2024/01/31          0         0           0            0",
                                 noexitbanner, dashes, dashes, dashes, dashes),
                      total(filetotal, std::string(55, ' ') + "-" + std::string(10, ' ') + "-" +
                                           std::string(9, ' ') + "-")}));
}

struct PriceCase {
    float buy;
    double target;
    double losscut;
    std::int32_t targetprice;
    std::int32_t losscutprice;
};

// 0.93 x 950 lies just under 883.5 with the single-precision 0.03.
TEST(VerifyPricesTest, TargetAndLossCutPrices)
{
    for (const PriceCase& c : {PriceCase{1000, 10, 10, 1140, 930}, PriceCase{950, 10, 10, 1083, 883},
                               PriceCase{1000, 12.5, 5, 1165, 980}}) {
        const std::optional<verifyprices> prices = verifypricescalc(c.buy, c.target, c.losscut);
        ASSERT_TRUE(prices);
        EXPECT_EQ(prices->target, c.targetprice) << c.buy;
        EXPECT_EQ(prices->losscut, c.losscutprice) << c.buy;
    }
}

TEST(VerifyDatesTest, ResultDatesFromFileNames)
{
    EXPECT_EQ(resultfiledate("k20050315"), platform::dateSerial(2005, 3, 15));
    EXPECT_EQ(resultfiledate("k20240105_0012"), platform::dateSerial(2024, 1, 5));
    EXPECT_EQ(resultfiledate("k050315"), platform::dateSerial(2005, 3, 15));
    EXPECT_EQ(resultfiledate("k300315"), platform::dateSerial(1930, 3, 15));
    EXPECT_FALSE(resultfiledate("k20050230"));
    EXPECT_FALSE(resultfiledate("VerifyDay"));
}

}  // namespace
}  // namespace qarn::analysis
