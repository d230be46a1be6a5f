/*
 * Checks the stock search against a small stock master and kana index: first the functions that
 * turn a search into a start row and a start row into a page, then the window that drives them. A
 * page has nine slots, and a start too near the end is pulled back so that the last page is full.
 * Master rows count from 2, kana and industry rows from 1. Search kind and industry are set
 * outside the window, before it opens, and a pick is read back from outside it too.
 */
#include "picking/stock_search.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QComboBox>
#include <QTest>

#include "picking/stock_search_form.h"
#include "picking_fixture.h"
#include "platform/notifier.h"
#include "store/system_tables.h"
#include "support/input_method_typing.h"
#include "support/test_application.h"

namespace qarn::picking {
namespace {

// Empty slots are skipped, so an index into the result need not be the slot number: an industry
// with six stocks gives six codes from nine slots.
std::vector<std::int32_t> pagecodes(const SearchPage& page)
{
    std::vector<std::int32_t> codes;
    for (const auto& row : page) {
        if (row) {
            codes.push_back(row->code);
        }
    }
    return codes;
}

// Each test starts with 1001 in master row 2, 1301 to 1312 in rows 3 to 14 and 1400 in row 15, so
// code 1300 + n stands in row n + 2. The expected start rows follow from this.
class StockSearchTest : public testing::PickingTest {
protected:
    void SetUp() override
    {
        // Qt allows widgets only once an application object exists.
        testing::testApplication();
        PickingTest::SetUp();
        std::vector<testing::MasterRow> stocks{{1001, 0, 0, "日経平均株価指数"}};
        // Five of these stocks go to industry 10 and seven to industry 20; 1400 below makes it six
        // for industry 10.
        for (std::int32_t code = 1301; code <= 1312; ++code) {
            stocks.push_back({code, 1, static_cast<std::int16_t>(code <= 1305 ? 10 : 20), "銘柄" + std::to_string(code) + " 株式会社"});
        }
        stocks.push_back({1400, 2, 10, "長い名前の会社でございます", 4});
        testing::stockmasterset(stocks);
        // Eleven kana rows. The first reading carries trailing blanks that a page must drop, and
        // 1390 has no stock in the master.
        testing::kanaindexset({{"ｱｱ        ", 1301}, {"ｲｲ", 1302}, {"ｲｳ", 1303}, {"ｳｳ", 1400},
                               {"ｴｴ", 1304}, {"ｵｵ", 1305}, {"ｶｶ", 1306}, {"ｷｷ", 1307},
                               {"ｸｸ", 1308}, {"ｹｹ", 1309}, {"ｺｺ", 1390}});
        store::currentstockcode = 1001;
        store::currentstockindex = 2;
        // Records which entry a pick clears; true stands for the second stock.
        pickinghooks().listentryclear = [this](bool second) { entryclears.push_back(second); };
    }

    std::vector<bool> entryclears;

    // The scope takes the notifier, so the notifier is declared first: members are built in this
    // order and destroyed in reverse.
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

TEST_F(StockSearchTest, CodePagesRunFromTheFirstStockAndEndWithTheLast)
{
    SearchPage page = showcode(searchscrollposition(searchbycode, 1));
    EXPECT_EQ(pagecodes(page).front(), 1001);
    EXPECT_EQ(pagecodes(page).size(), 9U);
    ASSERT_TRUE(page[1]);
    // The stored name ends in 株式会社; that ending and the blank before it are dropped.
    EXPECT_EQ(page[1]->name, "銘柄1301");
    EXPECT_EQ(page[1]->reading, "ｱｱ");
    ASSERT_TRUE(page[0]);
    EXPECT_EQ(page[0]->name, "日経平均株価指数");
    // No kana row points to 1001, so a fixed text takes the place of the reading.
    EXPECT_EQ(page[0]->reading, "未登録");
    // 14 stocks in rows 2 to 15: the last page starts at row 7.
    EXPECT_EQ(searchscrollposition(searchbycode, 12), 7);
    EXPECT_EQ(searchscrollmaximum(searchbycode), 7);
    EXPECT_EQ(pagecodes(showcode(7)).back(), 1400);
    // Row 15 is slot 8 of the page from row 7. The long name is cut after eight full-width
    // characters.
    EXPECT_EQ(showcode(7)[8]->name, "長い名前の会社で");
}

TEST_F(StockSearchTest, PagesLeaveTheChartStockAlone)
{
    showcode(2);
    showgyousyu(1);
    showsyamei(1);
    EXPECT_EQ(store::currentstockcode, 1001);
    EXPECT_EQ(store::currentstockindex, 2);
}

// A number missing from the master still gives a page: 1 lands on 1001 in row 2, and 9999 on the
// last start, 15 - 9 + 1 = 7. Text that is no number, or a number too large for a 32-bit code,
// gives no start.
TEST_F(StockSearchTest, CodeSearchPutsTheCodeFirstOrShowsTheLastPage)
{
    EXPECT_EQ(searchbycodestart("1302"), 4);
    EXPECT_EQ(showcode(*searchbycodestart("1302"))[0]->code, 1302);
    EXPECT_EQ(searchbycodestart("9999"), 7);
    EXPECT_EQ(searchbycodestart("1"), 2);
    EXPECT_FALSE(searchbycodestart("abc"));
    EXPECT_FALSE(searchbycodestart(""));
    EXPECT_FALSE(searchbycodestart("99999999999"));
}

TEST_F(StockSearchTest, ReadingSearchStartsAtTheFirstMatchingRow)
{
    EXPECT_FALSE(searchbyreadingstart(""));
    EXPECT_EQ(searchbyreadingstart("ｲ"), 2);
    EXPECT_EQ(searchbyreadingstart("ｸ"), 3);  // the last page: 11 rows, start 3
    SearchPage page = showsyamei(2);
    EXPECT_EQ(page[0]->reading, "ｲｲ");
    // Slot 2 of the page from row 2 is kana row 4, stock 1400, stored with listing code 2.
    EXPECT_EQ(page[2]->listingcode, 2);
}

TEST_F(StockSearchTest, AKanaRowWithoutAStockIsShownAfterTheMessage)
{
    // Slot 8 of this page is kana row 11. Its code and reading are still shown although the master
    // lookup fails.
    SearchPage page = showsyamei(3);
    ASSERT_TRUE(page[8]);
    EXPECT_EQ(page[8]->code, 1390);
    EXPECT_EQ(page[8]->reading, "ｺｺ");
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "銘柄コード：1390が見つかりません。");
    EXPECT_EQ(store::currentstockcode, 1001);
}

TEST_F(StockSearchTest, IndustryListTakesEveryMarketAndOthersUnderUnlisted)
{
    // This call builds the list and returns its length; the scroll and page calls after it work on
    // that list, so it has to come first.
    EXPECT_EQ(makegyousyu(10), 6);
    EXPECT_EQ(searchscrollmaximum(searchbyindustry), 1);
    EXPECT_EQ(pagecodes(showgyousyu(searchscrollposition(searchbyindustry, 5))),
              (std::vector<std::int32_t>{1301, 1302, 1303, 1304, 1305, 1400}));
    // 1001 is stored with industry 0 and turns up under 500.
    EXPECT_EQ(makegyousyu(500), 1);
    EXPECT_EQ(pagecodes(showgyousyu(1)), (std::vector<std::int32_t>{1001}));
    EXPECT_EQ(makegyousyu(30), 0);
    EXPECT_TRUE(pagecodes(showgyousyu(1)).empty());
}

TEST_F(StockSearchTest, IndustryComboItems)
{
    EXPECT_EQ(searchindustryitems().size(), 34U);
    EXPECT_EQ(searchindustryitems()[0], "水産・農林");
    EXPECT_EQ(searchindustryitems()[30], "通信");
    // Codes rise in tens with the index, 2 giving 30, but the last item is 500 where the pattern
    // would give 340. A held 340 therefore opens as 500.
    EXPECT_EQ(searchindustrycode(33), 500);
    EXPECT_EQ(searchindustrycode(2), 30);
    EXPECT_EQ(searchindustryitem(500), 33);
    searchindustry = 340;
    EXPECT_EQ(searchindustryopening(), 500);
    searchindustry = 0;
    EXPECT_EQ(searchindustryopening(), 10);
    EXPECT_EQ(searchindustry, 10);
}

TEST_F(StockSearchTest, WindowOpensOnTheCodeKindAndPicksAClickedRow)
{
    meigaraselect2_Form window;
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "株ぽるてむ（銘柄検索）");
    EXPECT_EQ(pickedstockcode, 0);
    EXPECT_EQ(window.celltext(1, 0), "1001");  // rows 2 to 10 of the master
    EXPECT_EQ(window.celltext(9, 0), "1308");
    EXPECT_EQ(window.Label1()->text().toStdString(), "銘柄コード：");
    // Neither a right click nor a click on grid row 0 picks a stock. Stocks start in grid row 1,
    // so grid row 3 is master row 4, code 1302.
    window.MSFlexGrid1_MouseDown(Qt::RightButton, 3, 1);
    window.MSFlexGrid1_MouseDown(Qt::LeftButton, 0, 1);
    EXPECT_EQ(pickedstockcode, 0);
    window.MSFlexGrid1_MouseDown(Qt::LeftButton, 3, 2);
    EXPECT_EQ(pickedstockcode, 1302);
    EXPECT_EQ(entryclears, (std::vector<bool>{false}));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(StockSearchTest, WindowSearchesByCodeAndClearsABadText)
{
    meigaraselect2_Form window;
    window.show();
    // 1310 is in row 12, too near the end for a full page, so the start falls back to row 7, where
    // 1305 stands.
    window.Text1()->setText("1310");
    window.Command1_Click();
    EXPECT_EQ(window.celltext(1, 0), "1305");  // the last page
    window.Text1()->setText("x1");
    window.Command1_Click();
    EXPECT_TRUE(window.Text1()->text().isEmpty());
    EXPECT_EQ(window.celltext(1, 0), "1305");
}

TEST_F(StockSearchTest, ACodeTypedWithTheInputMethodOnFindsTheStockAndReadingsStillCompose)
{
    // Twelve stocks follow 2201. With fewer than eight, the start would be pulled back and 2201
    // would not be in the first grid row.
    std::vector<testing::MasterRow> stocks{{1001, 0, 0, "日経平均株価指数"}, {2101, 1, 10, "見本鉱業"},
                                           {2201, 1, 20, "見本建設"}};
    for (std::int32_t code = 2301; code <= 2312; ++code) {
        stocks.push_back({code, 1, 30, "見本" + std::to_string(code)});
    }
    testing::stockmasterset(stocks);
    meigaraselect2_Form window;
    window.show();
    // The focus check below needs the window to be the active one.
    QApplication::setActiveWindow(&window);
    QLineEdit* box = window.Text1();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_FALSE(testing::inputmethodenabled(*box)) << "the desktop's input method would compose the code";
    testing::inputmethodtype(*box, QStringLiteral("２２０１"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window.celltext(1, 0), "2201");
    EXPECT_EQ(window.celltext(1, 1), "見本建設");

    window.findChildren<QRadioButton*>().at(2)->click();  // 社名（５０音順）
    EXPECT_EQ(window.Label1()->text().toStdString(), "社名：");
    EXPECT_TRUE(testing::inputmethodenabled(*box)) << "readings are typed with the input method";
    testing::inputmethodtype(*box, QStringLiteral("いう"));
    EXPECT_EQ(box->text(), QStringLiteral("いう"));
    window.findChildren<QRadioButton*>().at(0)->click();  // 証券コード again
    EXPECT_FALSE(testing::inputmethodenabled(*box));
}

TEST_F(StockSearchTest, IndustryKindOfASecondStockPickClearsTheSecondMark)
{
    searchkind = 1;
    searchindustry = 20;
    secondstockpicking = -1;
    meigaraselect2_Form window;
    window.show();
    EXPECT_EQ(nextstockmode, 4);
    EXPECT_EQ(window.gyousyucombo()->currentIndex(), 1);
    EXPECT_EQ(window.celltext(1, 0), "1306");
    // Industry 20 has seven stocks, 1306 to 1312, so grid row 8 stays empty.
    EXPECT_EQ(window.celltext(8, 0), "");
    window.gyousyucombo_Click(32);  // サービス: no stocks
    window.Command4_Click();        // an empty first row picks nothing
    EXPECT_EQ(pickedstockcode, 0);
    EXPECT_TRUE(window.isVisible());
    window.gyousyucombo_Click(0);
    EXPECT_EQ(searchindustry, 10);
    window.Command4_Click();
    EXPECT_EQ(pickedstockcode, 1301);
    EXPECT_EQ(entryclears, (std::vector<bool>{true}));
}

TEST_F(StockSearchTest, ReadingKindSearchesTheKanaIndex)
{
    searchkind = 2;
    meigaraselect2_Form window;
    window.show();
    EXPECT_EQ(nextstockmode, 2);
    EXPECT_EQ(window.Label1()->text().toStdString(), "社名：");
    window.Text1()->setText("ｲｳ");
    window.Command1_Click();
    EXPECT_EQ(window.celltext(1, 2).toStdString(), "ｲｳ");
    EXPECT_EQ(window.VScroll1()->value(), 3);

    // What an input method gives in its usual modes is searched as half-width katakana.
    window.Text1()->setText("うう");
    window.Command1_Click();
    EXPECT_EQ(window.Text1()->text().toStdString(), "ｳｳ");
    // ｳｳ is kana row 4, but the last start is 11 - 9 + 1 = 3, which puts it in the second grid
    // row.
    EXPECT_EQ(window.celltext(2, 2).toStdString(), "ｳｳ");  // on the last page
    // A voiced kana becomes two half-width characters, the base and its mark; the wide blank,
    // letter and digit become ASCII.
    window.Text1()->setText("ガヴァー　Ａ１");
    window.Command1_Click();
    EXPECT_EQ(window.Text1()->text().toStdString(), "ｶﾞｳﾞｧｰ A1");
}

}  // namespace
}  // namespace qarn::picking
