// The chart window's two data-acquisition windows as a user opens them: the manual entry
// of today's prices and the intraday polling window, from their menu items and their keys,
// on a store of fifty stocks.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/daily_blocks.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "download/dailyget_form.h"
#include "download/realset_form.h"
#include "platform/dates.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

class AcquisitionRoad : public MainWindowRoad {
protected:
    /// Starts on 1305 with the clock at 10:00 of the trading day after the store's newest.
    void startnewday()
    {
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
        clockonnextweekday();
    }
    QAction* item(const char* name) const { return chart()->findChild<QAction*>(name); }
    /// The open polling window, nullptr when none is.
    download::dailyget_Form* polling() const
    {
        return dynamic_cast<download::dailyget_Form*>(chart()->findChild<QWidget*>("dailyget_Form"));
    }
    static std::array<QLineEdit*, 5> boxes(QWidget& modal)
    {
        return dynamic_cast<download::realset_Form&>(modal).kabudata;
    }
    store::dailyslot newestday() const
    {
        return store::readdailyblock(store::masterheader.lastblockfile, store.slot(5))
            .days[static_cast<std::size_t>(store::masterheader.daysinlastblock - 1)];
    }
};

TEST_F(AcquisitionRoad, TodaysPricesAreTypedOnANewDayCorrectedAndShownAgain)
{
    startnewday();
    ASSERT_TRUE(item("mnu_real_select")->isEnabled());
    const StoredDay before = store.price(5, store.daycount());
    onnextmodal([&](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("株ぽるてむ（手入力株価セット）"));
        EXPECT_EQ(modal.findChild<QLabel*>("meigaracode_Label")->text(), QStringLiteral("銘柄コード： 1305"));
        std::array<QLineEdit*, 5> box = boxes(modal);
        EXPECT_EQ(box[0]->text().toStdString(), platform::formatSingle(before.open));
        EXPECT_EQ(box[3]->text().toStdString(), platform::formatSingle(before.close));
        EXPECT_EQ(box[4]->text(), QStringLiteral("0"));
        EXPECT_FALSE(item("mnu_daily_select")->isEnabled());  // every acquisition item while it is open
        look("realset", &modal);
        const std::pair<std::array<const char*, 5>, const char*> corrections[] = {
            {{"1", "", "x", "1", "1"}, "株価データがセットされていません。"},
            {{"1", "2", "x", "1", "1"}, "株価データ欄に数字以外がセットされています。"},
            {{"1", "2", "1e39", "1", "1"}, "株価データ欄に数字以外がセットされています。"},
        };
        for (const auto& [texts, message] : corrections) {
            for (std::size_t i = 0; i < 5; ++i) {
                box[i]->setText(texts[i]);
            }
            QTest::mouseClick(modal.findChild<QPushButton*>("run_cmd"), Qt::LeftButton);
            EXPECT_EQ(notifier.shown().back().text, message);
            EXPECT_TRUE(modal.isVisible());
        }
        for (std::size_t i = 0; i < 5; ++i) {
            box[i]->setText(QString::number(1000 + 10 * static_cast<int>(i)));
        }
        box[4]->setText("0");
        QTest::mouseClick(modal.findChild<QPushButton*>("run_cmd"), Qt::LeftButton);
    });
    item("mnu_real_select")->trigger();
    settle();
    const store::dailyslot stored = newestday();
    EXPECT_EQ(stored.open, 1000);
    EXPECT_EQ(stored.close, 1030);
    EXPECT_EQ(stored.volume, 0);  // a day with data, not an empty one
    EXPECT_EQ(store::dailybars[store::newestdayindex].close, 1030);  // the chart stock reloaded
    EXPECT_TRUE(item("mnu_daily_select")->isEnabled());

    // The key opens it again, showing what was written.
    bindkey(10, 9060);
    bool shown = false;
    onnextmodal([&](QWidget& modal) {
        shown = boxes(modal)[3]->text() == QStringLiteral("1030") && boxes(modal)[4]->text() == QStringLiteral("0");
    });
    QTest::keyClick(chart(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(shown);
}

TEST_F(AcquisitionRoad, EnterInTheManualEntryGoesBoxByBoxAndOnly実行Writes)
{
    startnewday();
    std::vector<QString> focused;
    std::vector<bool> open;
    store::dailyslot typed{};
    onnextmodal([&](QWidget& modal) {
        // Keys go where the keyboard is once the window is active, as a user's do; a loaded
        // machine may show it before its activation has come.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
        typed = newestday();  // the day the opening appended, before any key
        for (int enter = 0; enter < 5; ++enter) {
            focused.push_back(QApplication::focusWidget()->objectName());
            type(Qt::Key_Return);
            open.push_back(modal.isVisible());
        }
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("run_cmd"));
        EXPECT_EQ(newestday().close, typed.close);
        EXPECT_EQ(newestday().volume, typed.volume);
        boxes(modal)[3]->setText("1234");
        type(Qt::Key_Return);  // on 実行
    });
    item("mnu_real_select")->trigger();
    settle();
    EXPECT_EQ(focused, (std::vector<QString>{"kabudata_0", "kabudata_1", "kabudata_2", "kabudata_3", "kabudata_4"}));
    EXPECT_EQ(open, std::vector<bool>(5, true));
    EXPECT_EQ(newestday().close, 1234);
}

TEST_F(AcquisitionRoad, TheManualEntryRefusesOnceTodaysConfirmedPricesAreStored)
{
    start("/1305/");  // the clock at midnight: the trading day is still the store's newest
    ASSERT_NE(chart(), nullptr);
    const store::dailyslot before = newestday();
    item("mnu_real_select")->trigger();
    settle();
    EXPECT_EQ(notifier.shown().back().text,
              "確定株価で本日（" + platform::formatDate(platform::today()) +
                  "）の株価が更新されているため、\r\n手入力で株価をセットすることはできません。");
    EXPECT_EQ(newestday().close, before.close);
    EXPECT_TRUE(item("mnu_real_select")->isEnabled());
}

TEST_F(AcquisitionRoad, ThePollingWindowOpensFromItsItemAndKeyAndGivesTheItemsBackWhenClosed)
{
    startnewday();
    notifier.queueAnswer(platform::Answer::No);  // one stock per request
    item("mnu_daily_select")->trigger();
    settle();
    download::dailyget_Form* window = polling();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("株ぽるてむ（日中足データ取得）"));
    EXPECT_EQ(window->getcmb->currentText(), QStringLiteral("ファイルに指定された銘柄"));
    EXPECT_FALSE(item("mnu_daily_select")->isEnabled());
    EXPECT_FALSE(item("mnu_real_select")->isEnabled());
    EXPECT_FALSE(item("mnu_rss_select")->isEnabled());
    look("dailyget", window);
    QTest::mouseClick(window->end_cmd, Qt::LeftButton);
    settle();
    EXPECT_EQ(polling(), nullptr);
    EXPECT_TRUE(item("mnu_daily_select")->isEnabled());
    EXPECT_TRUE(item("mnu_real_select")->isEnabled());
    EXPECT_TRUE(item("mnu_rss_select")->isEnabled());

    bindkey(9, 9050);
    notifier.queueAnswer(platform::Answer::Yes);  // fifty stocks per request
    QTest::keyClick(chart(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_NE(polling(), nullptr);
    QTest::keyClick(chart(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);  // already open
    settle();
    EXPECT_EQ(chart()->findChildren<QWidget*>("dailyget_Form").size(), 1);
    EXPECT_EQ(notifier.unusedAnswers(), 0U);
}

}  // namespace
}  // namespace qarn::testing
