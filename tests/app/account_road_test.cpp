// The financial results window as a user opens it: the main window started on a store of
// fifty stocks, the financial files imported from their text files, and the window opened
// from the chart window's menu item and from its key.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "download/financial_imports.h"
#include "picking/qt_list_grid.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"
#include "support/temp_folder.h"
#include "views/account_form.h"

namespace qarn::testing {
namespace {

// Supplies the financial text files and reads the opened window's texts. The imported figures are
// mostly built from their field numbers, so a value on screen tells which field it came from.
class AccountRoad : public MainWindowRoad {
protected:
    // Each line is converted to code page 932 and ended by CR LF. The folder is taken from
    // settings::appfolder at the time of the call, so the tests call start() first.
    void input(const std::string& name, const std::vector<std::string>& lines)
    {
        std::filesystem::create_directories(settings::appfolder + "yahoo");
        std::string text;
        for (const std::string& line : lines) {
            text += platform::cp932FromUtf8(line) + "\r\n";
        }
        writeBytes(settings::appfolder + "yahoo/" + name, text);
    }
    /// Settlement, forecast, financial and handbook figures for 1305 (and 1302 before it).
    void importfinancials()
    {
        // Fields 1 to 5 are the code, the name and three periods; the loop then gives each field
        // up to 50 its number times 100, so field 6 holds 600.
        std::string account = "1305,銘柄5,2008/03,2007/03,2006/03";
        for (int f = 6; f <= 50; ++f) {
            account += "," + std::to_string(f * 100);
        }
        account += ",2008/03,2007/03,2006/03";
        // The second block uses a factor of 1000, so field 54 holds 54000 and cannot be mistaken
        // for a figure of the first block.
        for (int f = 54; f <= 92; ++f) {
            account += "," + std::to_string(f * 1000);
        }
        account += ",2008/09,2008/09";
        for (int f = 95; f <= 118; ++f) {
            account += "," + std::to_string(f);
        }
        input("AccountHtm.txt", {account});
        input("予想決算情報.txt", {"1305,2009/03/31,400,40,41,42,4.5,2009/03/31,200,20,21,22,2.5,2010/03/31,300,30,31,"
                                   "32,3.5,2008/09/30,100,10,11,12,1.25"});
        // The line of ones for 1302 comes first, so an import that took the first line instead of
        // matching the code would show ones for 1305.
        input("ZaimuHtm.txt", {"1302,1,1,1,1,1,1,1,1,1", "1305,2000000,30,50,400,45.5,10.5,4.25,9,100"});
        // Fields hold ten times their number: 8 and 9 give the 80 and 90, and 19 the 190, that the
        // third tab is checked for.
        std::string handbook = "1305";
        for (int f = 2; f <= 19; ++f) {
            handbook += "," + std::to_string(f * 10);
        }
        input("四季報財務情報.txt", {handbook});
        // The braced list runs all four imports in order before the first result is looked at. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        for (const auto& result : {download::accountdataimport(1), download::forecastdataimport(1),
                                   download::financedataimport(2), download::handbookfinanceimport(1)}) {
            ASSERT_TRUE(result.ok()) << result.message;
        }
    }
    // The form must have a table of this name, since the pointer found is used directly.
    static QString cell(QWidget& form, const char* grid, int row, int column)
    {
        return picking::listgridtext(*form.findChild<QTableWidget*>(grid), row, column);
    }
    static QString text(QWidget& form, const QString& name) { return form.findChild<QLabel*>(name)->text(); }
    /// Every text of the second grid and the labels of the second and third tabs.
    static std::vector<QString> othertabs(QWidget& form)
    {
        std::vector<QString> texts;
        for (int r = 0; r <= 10; ++r) {
            for (int c = 0; c < 5; ++c) {
                texts.push_back(cell(form, "MSFlexGrid2", r, c));
            }
        }
        for (QLabel* label : form.findChildren<QLabel*>()) {
            // The object name goes in front so that a failed comparison shows which label changed.
            texts.push_back(label->objectName() + "=" + label->text());
        }
        return texts;
    }
};

TEST_F(AccountRoad, OpensFromTheMenuAndTheKeyAndTheKindRefillsOnlyTheResults)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    importfinancials();
    chart()->openstock(1305);  // the selection copies the new financial values
    settle();
    // Read after openstock, because dailybars holds the bars of the chart stock. It is the base
    // for the amount expected on the second tab.
    const float price = store::dailybars[store::newestdayindex].close;

    auto* item = chart()->findChild<QAction*>("mnu_account_select");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // Cleared so that the 1 expected after the window closes can only come from the menu item.
    chart::chartstate.pagingfocus = 0;
    bool opened = false;
    // The handler is registered before the trigger because it has to run while the modal window is
    // open. A failed ASSERT inside leaves only the lambda, so opened is set after the type check
    // and tested again outside.
    onnextmodal([&](QWidget& modal) {
        ASSERT_NE(qobject_cast<views::account_Form*>(&modal), nullptr);
        opened = true;
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("株ぽるてむ（決算・財務情報：銘柄5[1305]）"));
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 0, 1), QStringLiteral("中間期決算"));
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 1, 2), QStringLiteral("2008年03月期　"));
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 2, 2), QStringLiteral("600百万円　")) << "単独 from field 6";
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 18, 0), QStringLiteral("　総資産経常利益率"));
        look("account_results", &modal);

        // Taken before the kind changes, to be compared once it has gone to 1 and back to 0.
        const std::vector<QString> before = othertabs(modal);
        auto* kind = modal.findChild<QComboBox*>("Combo1");
        kind->setCurrentIndex(1);
        // The same cell now reads field 54 instead of field 6. The text is checked without
        // settle(), so the refill must happen within setCurrentIndex.
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 2, 2), QStringLiteral("54,000百万円　")) << "連結 from field 54";
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 16, 0), QStringLiteral("　総資産経常利益率"));
        // This kind has two rows fewer above 総資産経常利益率, which moves from row 18 to 16. Rows that
        // the other kind filled must be emptied, or its old texts would remain below.
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(cell(modal, "MSFlexGrid1", 17, c), QString()) << "rows 17 to 21 blank";
        }
        look("account_results_consolidated", &modal);
        kind->setCurrentIndex(0);
        // Row 17 was blank a moment ago, so its text shows that switching back fills the longer
        // layout again.
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 17, 0), QStringLiteral("　ROE(自己資本利益率)"));
        EXPECT_EQ(othertabs(modal), before) << "the kind refills the results grid alone";

        auto* tabs = modal.findChild<QTabWidget*>("SSTab1");
        tabs->setCurrentIndex(1);
        settle();
        EXPECT_EQ(text(modal, "Zaimu_Text(12)"), QStringLiteral("100株　"));
        // The newest close times the 100 shares from the last field of ZaimuHtm.txt, with digit
        // grouping and no decimals.
        EXPECT_EQ(text(modal, "Zaimu_Text(13)"),
                  QString::fromStdString(platform::formatPattern(price * 100.0F, "#,0") + "円　"));
        EXPECT_EQ(text(modal, "Zaimu_Text(11)"), QStringLiteral("9月　"));
        look("account_indicators", &modal);
        tabs->setCurrentIndex(2);
        settle();
        // 400 is the first figure after the first date in the forecast line; the second group
        // would have given 200.
        EXPECT_EQ(cell(modal, "MSFlexGrid2", 2, 2), QStringLiteral("400百万円　")) << "the company's forecast second";
        EXPECT_EQ(text(modal, "sikihou_Zaimu_Text2"), QStringLiteral("80（90）　"));
        EXPECT_EQ(text(modal, "sikihou_Zaimu_Text3(3)"), QStringLiteral("190.0％　"));
        look("account_forecasts", &modal);
    });
    item->trigger();
    settle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(chart::chartstate.pagingfocus, 1) << "the menu shows the chart stock";

    // The key assigned to command 9080 opens it too.
    if (!store::keytable.contains(store::keycount + 1)) {
        // The table is indexed from 1, so a size of keycount + 1 is just enough for the new entry.
        store::keytable.resize(static_cast<std::size_t>(store::keycount) + 1);
    }
    store::keytable[store::keycount + 1] = {3, 122, 0, 9080};  // Ctrl+Shift+F11
    // Raised only once the entry is filled in; the count has to include it for the key to be
    // found.
    ++store::keycount;
    // Both are cleared again, or the results left by the menu item would hide a key that does
    // nothing.
    chart::chartstate.pagingfocus = 0;
    opened = false;
    onnextmodal([&](QWidget& modal) {
        opened = qobject_cast<views::account_Form*>(&modal) != nullptr;
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("株ぽるてむ（決算・財務情報：銘柄5[1305]）"));
    });
    QTest::keyClick(chart(), Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(opened);
}

// Nothing is imported in this test, so the window must also open for a stock without financial
// records and show dashes in place of the period.
TEST_F(AccountRoad, ACtrlClickOnTheChartStocksMarketLabelOpensIt)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    auto* market = chart()->findChild<QLabel*>("Label1");
    ASSERT_NE(market, nullptr);
    chart::chartstate.pagingfocus = 0;
    bool opened = false;
    onnextmodal([&](QWidget& modal) {
        opened = qobject_cast<views::account_Form*>(&modal) != nullptr;
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("株ぽるてむ（決算・財務情報：銘柄5[1305]）"));
        EXPECT_EQ(cell(modal, "MSFlexGrid1", 1, 1), QStringLiteral("----年--月期　")) << "no records imported";
    });
    // Press and release are sent apart, with settle() between them, so that the window can open
    // and be handled before the button comes up.
    QTest::mousePress(market, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 5));
    settle();
    QTest::mouseRelease(market, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    settle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(chart::chartstate.pagingfocus, 1);

    // The second stock's label opens nothing while the lower pane shows another kind.
    opened = false;
    // This handler is expected never to run: if any window came up, it would set opened and fail
    // the check below.
    onnextmodal([&](QWidget&) { opened = true; });
    QTest::mousePress(chart()->findChild<QLabel*>("Label6"), Qt::LeftButton, Qt::ControlModifier, QPoint(20, 5));
    settle();
    EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace qarn::testing
