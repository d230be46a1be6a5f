/*
 * Drives the stock list window as a user would, by menu, mouse and key, and checks the grid, the
 * title and the calls that leave the window. Opening a list sets the shared list state and fills
 * the one window, whose grid shows four pairs of code and name in a row. A click on a pair looks
 * its code up in the stock master and opens the chart through the picking hooks. The hooks here
 * only record their calls, so a test can tell both that something was opened and that nothing was.
 * The window is shared, so it is deleted after each test.
 */
#include "picking/stock_list_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>

#include "picking_fixture.h"
#include "platform/notifier.h"
#include "store/system_tables.h"
#include "support/test_application.h"

namespace qarn::picking {
namespace {

// The hooks capture this fixture; the base TearDown replaces them with empty ones before the
// fixture is destroyed.
class StockListWindowTest : public testing::PickingTest {
protected:
    void SetUp() override
    {
        // Comes first because a test may build the window, and Qt needs its application object by
        // then.
        testing::testApplication();
        PickingTest::SetUp();
        testing::stockmasterset({{1301, 1, 10, "極洋 水産"},
                            {1332, 2, 10, "日本水産", 5},
                            {1377, 3, 10, "サカタ", 4},
                            {1379, 1, 10, "ホクト"},
                            {1381, 1, 10, "アクシーズ"},
                            {2001, 1, 40, "ニップン"}});
        testing::kanaindexset({{"ｱｸｼｰｽﾞ", 1381}, {"ｻｶﾀ", 1377}, {"ﾎｸﾄ", 1379}});
        hooks().chartopen = [this](std::int32_t code) { opened.push_back(code); };
        hooks().chartdailyload = [this](int slot) { loadedslots.push_back(slot); };
        hooks().charthide = [this] { ++charthides; };
        hooks().listentryclear = [this](bool second) { entryclears.push_back(second); };
    }
    void TearDown() override
    {
        // Asking for the window also creates it when there is none, so its existence is checked
        // first. It goes before the base clears the tables and hooks it works with.
        if (stocklistwindowexists()) {
            delete &stocklistwindow();
        }
        PickingTest::TearDown();
    }

    static PickingHooks& hooks() { return pickinghooks(); }
    mnu_Form& window() { return stocklistwindow(); }

    std::vector<std::int32_t> opened;
    std::vector<int> loadedslots;
    int charthides = 0;
    std::vector<bool> entryclears;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

TEST_F(StockListWindowTest, CodeBlockListFillsPairsUnderItsCaption)
{
    stocklistbycode(91);
    mnu_Form& w = window();
    EXPECT_EQ(w.windowTitle().toStdString(), "証券コードメニュー（全市場：１０００～１９９９）");
    // Five stocks take two data rows; the grid holds 31 rows more, the header included.
    EXPECT_EQ(w.gridrowcount(), 2 + 31);
    // The maximum is one more than the two data rows, and an empty list gives 1.
    EXPECT_EQ(w.VScroll1()->maximum(), 3);
    EXPECT_EQ(w.VScroll1()->value(), 1);
    EXPECT_EQ(w.celltext(0, 0).toStdString(), "ｺｰﾄﾞ");
    EXPECT_EQ(w.celltext(0, 1).toStdString(), "銘　柄　名");
    EXPECT_EQ(w.celltext(1, 0), "1301");
    EXPECT_EQ(w.celltext(1, 1).toStdString(), "極洋");
    // Column 6 is the code of the fourth pair; the fifth stock starts the next row.
    EXPECT_EQ(w.celltext(1, 6), "1379");
    EXPECT_EQ(w.celltext(2, 0), "1381");
    EXPECT_EQ(w.celltext(2, 2), "");
    // The last cell of the 33 rows, counted from 0 with the header as row 0.
    EXPECT_EQ(w.celltext(32, 7), "");
    EXPECT_EQ(stocklistkind, 10);
    EXPECT_EQ(stocklistindex, 91);
    EXPECT_EQ(nextstockmode, 0);
    // Codes coloured by listing code, names by listing type.
    QTableWidget* grid = w.MSFlexGrid1();
    // The table's own item rows leave out the header, so item row 0 is celltext row 1. The
    // settings hold a colour with red in the lowest byte: 0x0000FF for listing code 1 reads back
    // as pure red, and 0xFFFF00 for code 2 as green and blue.
    EXPECT_EQ(grid->item(0, 0)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid->item(0, 2)->foreground().color(), QColor(0, 255, 255));
    EXPECT_EQ(grid->item(0, 4)->foreground().color(), QColor(254, 255, 255));
    EXPECT_EQ(grid->item(0, 3)->foreground().color(), QColor(255, 255, 0));
    EXPECT_EQ(grid->item(0, 5)->foreground().color(), QColor(0, 255, 0));
    EXPECT_EQ(grid->item(0, 1)->foreground().color(), QColor(255, 255, 255));
}

TEST_F(StockListWindowTest, EachKindOfListShowsItsMenusAndCaption)
{
    stocklistbyindustry(1010);
    mnu_Form& w = window();
    EXPECT_EQ(w.windowTitle().toStdString(), "業種メニュー（プライム：水産･農林）");
    EXPECT_EQ(w.gridrowcount(), 1 + 31);
    // The first argument is the kind of list, the second the market; only the menus of the kind on
    // show are visible.
    EXPECT_TRUE(w.listmenu(2, 9)->menuAction()->isVisible());
    EXPECT_FALSE(w.listmenu(1, 1)->menuAction()->isVisible());
    EXPECT_FALSE(w.listmenu(3, 1)->menuAction()->isVisible());

    stocklistbykana(901);
    EXPECT_EQ(w.windowTitle().toStdString(), "社名メニュー（全市場：ア）");
    EXPECT_EQ(w.celltext(1, 0), "1381");
    EXPECT_EQ(w.gridrowcount(), 1 + 31);
    EXPECT_TRUE(w.listmenu(3, 1)->menuAction()->isVisible());
    EXPECT_FALSE(w.listmenu(2, 9)->menuAction()->isVisible());

    // An empty list: 31 rows, scroll bar maximum 1; an index without a list keeps the caption.
    stocklistbykana(196);
    // 196 names no list, so the rows are emptied while the title of the list before it stays.
    EXPECT_EQ(w.windowTitle().toStdString(), "社名メニュー（全市場：ア）");
    EXPECT_EQ(w.gridrowcount(), 31);
    EXPECT_EQ(w.VScroll1()->maximum(), 1);
    EXPECT_EQ(w.celltext(1, 0), "");
}

TEST_F(StockListWindowTest, ClickOnANameOpensTheCodeToItsLeft)
{
    stocklistbycode(11);
    // Market 1 has 1301, 1379 and 1381 in this block, so column 3 is the name of the second pair
    // and its code stands in column 2.
    window().MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 3);
    EXPECT_EQ(opened, (std::vector<std::int32_t>{1379}));
    EXPECT_EQ(store::currentstockcode, 1379);
    EXPECT_EQ(loadedslots.size(), 1U);
    EXPECT_EQ(entryclears, (std::vector<bool>{false}));
    // Every busy mark set while the chart was loading has been taken back.
    EXPECT_EQ(notifier.busyDepth(), 0);
}

TEST_F(StockListWindowTest, ClicksThatOpenNothing)
{
    stocklistbycode(11);
    mnu_Form& w = window();
    w.MSFlexGrid1_MouseDown(Qt::RightButton, 1, 0);
    w.MSFlexGrid1_MouseDown(Qt::LeftButton, 0, 0);  // header
    // Three stocks fill columns 0 to 5, which leaves the fourth pair blank.
    w.MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 6);  // an empty pair
    w.MSFlexGrid1_MouseDown(Qt::LeftButton, 2, 1);
    EXPECT_TRUE(opened.empty());

    // A code that has left the master since the list was filled: the message, nothing opened.
    store::stockmaster[2].code = 1300;
    // The first stock stands at position 2 of the master. The grid still shows 1301, but the
    // lookup no longer finds it.
    w.MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 0);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "銘柄コード：1301が見つかりません。");
}

TEST_F(StockListWindowTest, TheListKindMenuRefillsTheListShownOrStartsTheKind)
{
    stocklistbyindustry(2010);
    mnu_Form& w = window();
    // Kind 20 is already on show, so its own index 2010 is filled again instead of the kind's
    // first list.
    w.meigara_mnuselect_Click(20);
    EXPECT_EQ(w.windowTitle().toStdString(), "業種メニュー（スタンダード：水産･農林）");
    EXPECT_EQ(charthides, 1);
    w.meigara_mnuselect_Click(10);
    EXPECT_EQ(w.windowTitle().toStdString(), "証券コードメニュー（プライム：１０００～１９９９）");
    w.meigara_mnuselect_Click(20);
    // Coming back from another kind starts at 1010; the earlier 2010 is not remembered.
    EXPECT_EQ(stocklistindex, 1010);

    // The master reload sets the index back to 11 while a reading list is shown.
    stocklistbykana(111);
    // 11 is an index of the code-block kind and names no reading list, so the click below has to
    // start over at 101.
    stocklistindex = 11;
    w.meigara_mnuselect_Click(30);
    EXPECT_EQ(stocklistindex, 101);
    EXPECT_EQ(w.windowTitle().toStdString(), "社名メニュー（プライム：ア）");
}

TEST_F(StockListWindowTest, KeysRunTheirCommandsThroughTheKeyTable)
{
    // Entries count from 1. Of the values in a row, the first is the state of the modifier keys,
    // the second the key code and the last the command.
    store::keytable.reset(200);
    store::keytable[1] = {0, 113, 0, 0};     // F2: command 0, the key goes on
    store::keytable[2] = {2, 67, 0, 1000};   // Ctrl+C: code-block list
    store::keycount = 2;
    mnu_Form& w = window();
    EXPECT_FALSE(w.Picture1_KeyDown(113, 0));
    // The same key without Ctrl matches no entry, and neither does Ctrl pressed alone on the next
    // line.
    EXPECT_FALSE(w.Picture1_KeyDown(67, 0));
    EXPECT_FALSE(w.Picture1_KeyDown(17, 2));
    // True means that the key was used up: command 1000 has opened the first code block.
    EXPECT_TRUE(w.Picture1_KeyDown(67, 2));
    EXPECT_EQ(stocklistindex, 11);
    // The count bounds the search, so the entry is no longer found although it still stands in the
    // table.
    store::keycount = 0;
    EXPECT_FALSE(w.Picture1_KeyDown(67, 2));
}

TEST_F(StockListWindowTest, RankingAndSearchThatPickNothingOpenNothing)
{
    int rankings = 0;
    // A code of 0 means that nothing was picked. The later pick of 1332 is the only code in
    // opened, which shows that this one opened no chart.
    hooks().rankingpick = [&] { ++rankings; return std::int32_t{0}; };
    window().meigara_mnuselect_Click(70);
    EXPECT_EQ(rankings, 1);
    hooks().rankingpick = [] { return std::int32_t{1332}; };
    window().meigara_mnuselect_Click(70);
    EXPECT_EQ(opened, (std::vector<std::int32_t>{1332}));
}

TEST_F(StockListWindowTest, HelpByListKind)
{
    std::vector<int> contexts;
    hooks().help = [&](int context) { contexts.push_back(context); };
    // No list has been opened yet, so this click asks for no help; the single context recorded
    // comes from the reading list.
    window().meigara_mnuhelp_select_Click();
    stocklistbykana(101);
    window().meigara_mnuhelp_select_Click();
    EXPECT_EQ(contexts, (std::vector<int>{700030}));
}

TEST_F(StockListWindowTest, LayoutSplitsTheWidthIntoPairs)
{
    mnu_Form& w = window();
    w.centralWidget()->resize(900, 700);
    w.stocklistgridlayout();
    QTableWidget* grid = w.MSFlexGrid1();
    int code = grid->columnWidth(0);
    EXPECT_GT(code, 0);
    // A name column is three code columns wide, up to rounding. Four pairs of 1 + 3 make the 16
    // code widths of the grid, and the scroll bar starts where they end.
    EXPECT_NEAR(grid->columnWidth(1), 3 * code, 3);
    EXPECT_EQ(grid->width(), 16 * code);
    EXPECT_EQ(w.VScroll1()->x(), grid->width());
}

}  // namespace
}  // namespace qarn::picking
