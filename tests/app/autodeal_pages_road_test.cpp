// The automatic-order pages of the real-time screening window as a user meets them: opened
// from the chart window's menu with the order program answering, the options bound to the
// controls, a right click with Shift and Ctrl on a frame, and the blink of the first page's
// tab while automatic orders are active.

// First, before the Qt headers (see there).
#include "screening_window_road.h"

#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/hit_signals.h"
#include "realtime/screening/window/qt_autodeal_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "settings/settings.h"

namespace qarn::testing {
namespace {

class AutodealPagesRoad : public ScreeningWindowRoad {
protected:
    void SetUp() override
    {
        ScreeningWindowRoad::SetUp();
        orderprogramanswers();
    }
};

TEST_F(AutodealPagesRoad, ThePagesShowTheOptionsAndTheRightClicksSetTheHiddenOnes)
{
    settings::realtimesettings.AutoDealSimulation_Check = 0;
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    realtime::autodealpages& pages = window->autodeal();
    QTabWidget* tabs = window->SSTab1();
    EXPECT_EQ(tabs->tabText(pages.neworderpage()), "自動売買設定１");
    EXPECT_EQ(tabs->tabText(pages.optionpage()), "自動売買設定");
    EXPECT_EQ(realtime::orderprogramready, -1);
    EXPECT_TRUE(find<QCheckBox>(*window, "autodealSimulation_Check")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(*window, "autodealmarketOrderKbn_Option(1)")->isChecked());  // 成行
    EXPECT_EQ(find<QComboBox>(*window, "autodealmarketOrderPrice_Combo")->currentText(), "現在値");
    EXPECT_FALSE(find<QComboBox>(*window, "autodealmarketOrderPrice_Combo")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(*window, "ManualDealCancelCommand")->isEnabled());
    tabs->setCurrentIndex(pages.neworderpage());
    look("autodeal_orders", window);

    // Choosing 信用売り enables the margin term and sets the limit price to 0.
    auto* sell = find<QRadioButton>(*window, "autodealtradeType_Option(2)");
    QTest::mouseClick(sell, Qt::LeftButton);
    settle();
    EXPECT_EQ(settings::realtimesettings.AutoDealTradeType_Option, 2);
    EXPECT_TRUE(find<QRadioButton>(*window, "autodealmgnMaturityCd_Option")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(*window, "AnalysisLimitPriceText")->text(), "0");

    // Shift and Ctrl with the right button on the quantity frame asks for the multiplier.
    notifier.queueInput("3");
    auto* quantity = find<QGroupBox>(*window, "Frame4");
    QTest::mousePress(quantity, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(4, 4));
    settle();
    EXPECT_EQ(realtime::screeningwindow.quantitymultiplier, 3);
    EXPECT_EQ(quantity->title(), "新規数量 * 3 倍");

    // The same on the new-order frame asks for the cancel analysis; only the frame's title turns blue.
    notifier.queueInput("3");
    auto* neworders = find<QGroupBox>(*window, "deal_Frame");
    QTest::mousePress(neworders, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(2, 2));
    settle();
    EXPECT_EQ(settings::realtimesettings.AutoDealCancelAnalysis, 3);
    EXPECT_EQ(neworders->title(), "新規注文分析＋キャンセル分析3");
    look("autodeal_orders_changed", window);

    // A new quantity typed and left is checked.
    auto* units = find<QLineEdit>(*window, "autodealorderValue_Text");
    units->setText("abc");
    Q_EMIT units->editingFinished();
    settle();
    EXPECT_EQ(units->text(), "1");

    tabs->setCurrentIndex(pages.optionpage());
    look("autodeal_options", window);
    EXPECT_TRUE(find<QComboBox>(*window, "AutodealCompanyId_Combo")->isEnabled());
}

TEST_F(AutodealPagesRoad, TheFirstPageBlinksWhileAutomaticOrdersAreActive)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    const int page = window->autodeal().neworderpage();
    realtime::screeningwindow.activitycountdown = 3;
    QTabBar* bar = window->SSTab1()->tabBar();
    window->Timer1_Timer();
    // The dark phase draws the caption invisibly, in its place.
    EXPECT_EQ(bar->tabText(page), "自動売買設定１");
    EXPECT_EQ(bar->tabTextColor(page).alpha(), 0);
    EXPECT_FALSE(find<QCheckBox>(*window, "autodealSimulation_Check")->isEnabled());
    window->Timer1_Timer();
    EXPECT_EQ(bar->tabText(page), "自動売買設定１");
    EXPECT_FALSE(bar->tabTextColor(page).isValid()) << "drawn in the strip's own colour";
    realtime::screeningwindow.activitycountdown = 0;
    window->Timer1_Timer();
    EXPECT_TRUE(find<QCheckBox>(*window, "autodealSimulation_Check")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(*window, "ManualDealCancelCommand")->isEnabled());
}

TEST_F(AutodealPagesRoad, ThePauseOfTheExitsAndTheFramesDoubleClicked)
{
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    realtime::autodealpages& pages = window->autodeal();
    QTabWidget* tabs = window->SSTab1();
    tabs->setCurrentIndex(pages.neworderpage());
    settle();
    notifier.queueAnswer(platform::Answer::Yes);
    QTest::mousePress(find<QPushButton>(*window, "ManualDealEntryCommand"), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    settle();
    EXPECT_EQ(realtime::screeningwindow.exitpauseflag, -1);
    auto* exits = find<QGroupBox>(*window, "deal_Frame(1)");
    EXPECT_EQ(exits->title(), "返済注文（自動売買の返済処理を一時停止中）");

    tabs->setCurrentIndex(0);
    QTest::mouseDClick(exits, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(tabs->currentIndex(), pages.neworderpage());
    QTest::mouseDClick(find<QGroupBox>(*window, "auto_option_Frame"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(tabs->currentIndex(), pages.optionpage());
}

TEST_F(AutodealPagesRoad, WithoutTheOrderLibraryTheOrderControlsAreDisabled)
{
    settings::orderlibrary_file.clear();
    realtime::rssanalysis_Form* window = openwindow();
    ASSERT_NE(window, nullptr);
    for (const char* name : {"autodealanalysistitle_Combo", "autodealtradeType_Option(4)", "ManualDealEntryCommand",
                             "autodealPositionList2_Combo", "autodealMultisystemId", "evening_stop_check"}) {
        EXPECT_FALSE(find<QWidget>(*window, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(find<QComboBox>(*window, "AutodealCompanyId_Combo")->isEnabled());
    EXPECT_TRUE(library.calls().empty());
}

}  // namespace
}  // namespace qarn::testing
