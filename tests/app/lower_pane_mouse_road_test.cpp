// The mouse and the arrow keys over the lower pane as a user uses them: the main window
// started on the store builder's store with a stock shown, the weekly, volume,
// volume-price and point-and-figure charts chosen from チャート２(&C), presses with Alt
// and with Ctrl and Alt, moves and releases sent to Picture2, and the arrow keys typed
// once the pane has the keyboard.

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>
#include <cmath>

#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "platform/dates.h"
#include "platform/qt_picture_pane.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

// Tests send mouse events straight to the pane and read the result from the main window's status
// panels. The usual pattern is press, move and release: the readout lasts from press to release,
// and afterwards the panels must show the last displayed day again.
class LowerPaneMouseRoad : public MainWindowRoad {
protected:
    QWidget* pane() const { return chart()->findChild<QWidget*>("Picture2"); }

    /// Triggers the item at the end of the captions' path from the menu bar.
    void menu(std::initializer_list<const char*> path)
    {
        QAction* found = menupath(path);
        // This ASSERT returns from the helper alone and the test would carry on. That is why the
        // tests assert settings::charttype after choosing a chart.
        ASSERT_NE(found, nullptr) << *(path.end() - 1);
        found->trigger();
        settle();
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // Qt reports in the held buttons the state after the event, so a release has none. A move
        // names no button as its cause but still carries the held one, which makes it a drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, pane()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          keys);
        QApplication::sendEvent(pane(), &event);
        settle();
    }
    QString date(const store::BarTable& rows, int row) const
    {
        return QString::fromStdString("日付 " + platform::formatDate(rows[row].date));
    }
    /// The item of the caption in the submenu of the title, wherever that submenu lies.
    QAction* submenuitem(const QList<QAction*>& actions, const char* title, const char* caption)
    {
        // Searches depth first. A submenu with the right title but without the caption does not
        // end the search: its own submenus and the following ones are still looked through, and
        // nullptr means that none matched.
        for (QAction* action : actions) {
            if (action->menu() == nullptr) {
                continue;
            }
            if (action->text() == QString::fromUtf8(title)) {
                for (QAction* item : action->menu()->actions()) {
                    if (item->text() == QString::fromUtf8(caption)) {
                        return item;
                    }
                }
            }
            if (QAction* found = submenuitem(action->menu()->actions(), title, caption)) {
                return found;
            }
        }
        return nullptr;
    }
    QLabel* panel10() { return window().statuspanel(10); }
    /// Chooses the chart kind by its item of チャート２(&C), whose caption the settings name.
    void chartkind(int code)
    {
        // The item is found by chart code because its caption comes from the settings and could
        // differ from one run to another.
        chart()->chartmenuaction(chart::chartmenu::chart, code)->trigger();
        settle();
    }
};

TEST_F(LowerPaneMouseRoad, AltReadsOutTheWeeklyBarAndCtrlAltDrawsATrendLine)
{
    // The store has to be filled before start, since the window opens on the stock it finds there.
    store.days(500);
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    menu({"チャート２(&C)", "週足チャート(&W)", "出来高補助チャート(&N)"});
    ASSERT_EQ(settings::charttype, 20);
    const int width = pane()->width();
    const int height = pane()->height();
    const int last = store::weeklydisplayendindex;

    // Two pixels inside the right edge is where the last bar lies, so the expected date can be
    // taken from weeklydisplayendindex.
    send(QEvent::MouseButtonPress, {width - 2, height / 2}, Qt::LeftButton, Qt::AltModifier);
    // The list of readout panels starts at status panel 3, so index 0 is panel 3 with the date,
    // index 5 is panel 8 and index 6 is panel 9.
    EXPECT_EQ(readoutpanels().at(0), date(store::weeklybars, last)) << "the last weekly bar";
    EXPECT_TRUE(readoutpanels().at(5).startsWith(QString::fromUtf8("前週比 ")));
    // The move carries no Alt key. The readout was started by the press and goes on until the
    // release, whatever keys the moves report.
    send(QEvent::MouseMove, {width / 2, height / 2}, Qt::LeftButton);
    EXPECT_NE(readoutpanels().at(0), date(store::weeklybars, last)) << "the readout follows the cursor";
    send(QEvent::MouseButtonRelease, {width / 2, height / 2}, Qt::LeftButton);
    EXPECT_EQ(readoutpanels().at(0), date(store::dailybars, store::displayendindex)) << "the last shown day again";

    settings::ShowTrendline = -1;
    // The pixel row at a share of the price area's height above the volume sub-chart.
    const auto& canvas = static_cast<platform::QtPicturePane*>(pane())->canvas();
    const auto y = [&](double share) {
        // The price area lies above the sub-chart, so the sub-chart's height is added first. With
        // heights of 30 and 70, a share of 0.5 gives 30 + 35 = 65 in canvas units, which pixelY
        // turns into a pixel row.
        const double price = chart::chartstate.subpaneheight + chart::chartstate.pricepaneheight * share;
        return static_cast<int>(canvas.pixelY(price));
    };
    // Ctrl and Alt together start a trend line where Alt alone would start the readout. The line
    // follows the moves and is stored at the release, so one drag must give a count of one.
    send(QEvent::MouseButtonPress, {width / 4, y(0.3)}, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    send(QEvent::MouseMove, {width / 2, y(0.5)}, Qt::LeftButton);
    send(QEvent::MouseMove, {width * 4 / 5, y(0.7)}, Qt::LeftButton);
    look("lower_weekly_trendline_drag");
    send(QEvent::MouseButtonRelease, {width * 4 / 5, y(0.7)}, Qt::LeftButton);
    // The line was drawn on the weekly chart, but it is counted in the daily list.
    EXPECT_EQ(store::dailytrendlinecount, 1);
    look("lower_weekly_trendline");
}

TEST_F(LowerPaneMouseRoad, TheVolumeChartsCursorLineAndTheArrowKeys)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    menu({"チャート２(&C)", "出来高チャート(&N)"});
    ASSERT_EQ(settings::charttype, 40);
    const int width = pane()->width();
    const int height = pane()->height();
    send(QEvent::MouseButtonPress, {width / 3, height / 2}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_TRUE(readoutpanels().at(5).startsWith("V25 ")) << "the first average";
    // Label4 carries text only while the cursor line is shown, so it must be empty again after the
    // release. It is looked up as a plain QWidget, hence the read through the text property.
    EXPECT_FALSE(chart()->findChild<QWidget*>("Label4")->property("text").toString().isEmpty());
    send(QEvent::MouseMove, {width / 2, height / 2}, Qt::LeftButton);
    look("lower_volume_readout");
    send(QEvent::MouseButtonRelease, {width / 2, height / 2}, Qt::LeftButton);
    EXPECT_TRUE(chart()->findChild<QWidget*>("Label4")->property("text").toString().isEmpty());

    const int end = store::displayendindex;
    // The arrow keys below depend on this focus, which the earlier mouse press gave to the pane.
    EXPECT_TRUE(pane()->hasFocus()) << "the press gave the pane the keyboard";
    type(Qt::Key_Left, Qt::ControlModifier);
    // Paging back must lower the last shown index, and paging forward once must bring back exactly
    // the index saved in end.
    EXPECT_LT(store::displayendindex, end) << "Ctrl and the left arrow page back";
    type(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(store::displayendindex, end);
}

TEST_F(LowerPaneMouseRoad, TheVolumePriceAndPointAndFigureReadoutsMarkBothPanes)
{
    // Prices that swing widely with a rising trend, so that the columns turn.
    store.prices([](int, int day) {
        // The sine repeats about every 75 days (2π * 12) and swings 150 either way, while the
        // trend adds 1 a day. Day 0 closes at 1000, opens at 1008 and ranges from 985 to 1015, so
        // the open stays inside the day's range.
        const auto close = static_cast<float>(std::round(1000 + day + 150 * std::sin(day / 12.0)));
        return StoredDay{day % 3 == 0 ? close + 8 : close - 8, close + 15, close - 15, close, 2000.0f + 30 * (day % 17)};
    });
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    menu({"チャート２(&C)", "出来高対応チャート(&A)"});
    ASSERT_EQ(settings::charttype, 130);
    const int width = pane()->width();
    const int height = pane()->height();
    send(QEvent::MouseButtonPress, {width / 3, height / 2}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_TRUE(readoutpanels().at(5).startsWith(QString::fromUtf8("出来高比率 "))) << "the bar's volume share";
    // This chart's readout has no use for panel 9 and hides it. The check after the release makes
    // sure that the panel comes back with the volume.
    EXPECT_TRUE(readoutpanels().at(6).isEmpty()) << "panel 9 hidden";
    send(QEvent::MouseMove, {width / 2, height / 2}, Qt::LeftButton);
    look("lower_volumeprice_readout");
    send(QEvent::MouseButtonRelease, {width / 2, height / 2}, Qt::LeftButton);
    EXPECT_EQ(readoutpanels().at(0), date(store::dailybars, store::displayendindex));
    EXPECT_TRUE(readoutpanels().at(6).startsWith(QString::fromUtf8("出来高 ")));

    menu({"チャート２(&C)", "ポイント＆フィギュア(&F)"});
    ASSERT_EQ(settings::charttype, 170);
    send(QEvent::MouseButtonPress, {width / 2, height / 2}, Qt::LeftButton, Qt::AltModifier);
    // A point-and-figure column is not a single day, so panels 4 and 6 change their labels during
    // the readout. The release must put the opening price back in panel 4.
    EXPECT_TRUE(readoutpanels().at(1).startsWith(QString::fromUtf8("値幅率 ")));
    EXPECT_TRUE(readoutpanels().at(3).startsWith(QString::fromUtf8("ポイント数 ")));
    EXPECT_TRUE(readoutpanels().at(5).isEmpty() && readoutpanels().at(6).isEmpty()) << "panels 8 and 9 hidden";
    send(QEvent::MouseMove, {width / 4, height / 2}, Qt::LeftButton);
    look("lower_pointfigure_readout");
    send(QEvent::MouseButtonRelease, {width / 4, height / 2}, Qt::LeftButton);
    EXPECT_TRUE(readoutpanels().at(1).startsWith(QString::fromUtf8("始値 ")));
    EXPECT_FALSE(readoutpanels().at(6).isEmpty());
}

TEST_F(LowerPaneMouseRoad, TheSecondStockAndTheSpreadReadOutUnderTheCursor)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    // The hook stands in for the user's choice of a second stock and must be set before the menu
    // item is triggered, because the item asks for the stock.
    chart()->onpicksecondstock = [this] { return store.code(3); };
    menu({"第二銘柄チャート選択(&S)", "日足チャート２(&1)"});
    ASSERT_EQ(settings::charttype, 910);
    const int width = pane()->width();
    const int height = pane()->height();
    // On this chart the test uses the right button with Alt to read the second stock's bar, so the
    // date and close are compared with secondbars and not dailybars.
    send(QEvent::MouseButtonPress, {width - 2, height / 2}, Qt::RightButton, Qt::AltModifier);
    EXPECT_EQ(readoutpanels().at(0), date(store::secondbars, store::displayendindex)) << "the second stock's bar";
    // simplified() folds runs of spaces into one, so the comparison does not depend on how the
    // panel pads the number.
    EXPECT_EQ(readoutpanels().at(4).simplified(), QString::fromUtf8("終値 ") +
                                                      QString::number(store::secondbars[store::displayendindex].close));
    send(QEvent::MouseButtonRelease, {width - 2, height / 2}, Qt::RightButton);

    menu({"第二銘柄チャート選択(&S)", "さやチャート(&2)"});
    ASSERT_EQ(settings::charttype, 920);
    send(QEvent::MouseButtonPress, {width / 3, height / 2}, Qt::LeftButton, Qt::AltModifier);
    // The spread's label joins both names and codes with a full-width minus, first stock first,
    // and needs the room of panel 5, which is hidden until the release.
    EXPECT_TRUE(readoutpanels().at(1).startsWith(QString::fromStdString(
        store::currentcompanyname + "(1305)－" + store::secondcompanyname + "(" + std::to_string(store::secondstockcode) + ") ")))
        << readoutpanels().at(1).toStdString();
    EXPECT_TRUE(readoutpanels().at(2).isEmpty()) << "panel 5 hidden";
    send(QEvent::MouseMove, {width / 2, height / 2}, Qt::LeftButton);
    look("lower_spread_readout");
    send(QEvent::MouseButtonRelease, {width / 2, height / 2}, Qt::LeftButton);
    EXPECT_TRUE(readoutpanels().at(2).startsWith(QString::fromUtf8("高値 "))) << "panel 5 shown again";
}

TEST_F(LowerPaneMouseRoad, TheOriginalAndCompositeChartsReadTheirLinesOut)
{
    store.days(500);
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    chartkind(830);
    ASSERT_EQ(settings::charttype, 830);
    const int width = pane()->width();
    const int height = pane()->height();
    send(QEvent::MouseButtonPress, {width / 2, height / 2}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_TRUE(readoutpanels().at(5).startsWith(QString::fromUtf8("＋ＤＩ "))) << readoutpanels().at(5).toStdString();
    EXPECT_TRUE(readoutpanels().at(6).startsWith(QString::fromUtf8("－ＤＩ ")));
    // Three lines do not fit in panels 8 and 9, so the third goes to panel 10, which is otherwise
    // hidden, and panel 1 gives way. The release must undo both changes, or the normal panels
    // would stay displaced.
    EXPECT_TRUE(panel10()->isVisible() && panel10()->text().startsWith(QString::fromUtf8("ＡＤＸ ")))
        << "the third line in panel 10";
    EXPECT_FALSE(window().statuspanel(1)->isVisible());
    send(QEvent::MouseMove, {width / 3, height / 2}, Qt::LeftButton);
    look("lower_original3_readout");
    send(QEvent::MouseButtonRelease, {width / 3, height / 2}, Qt::LeftButton);
    EXPECT_FALSE(panel10()->isVisible());
    EXPECT_TRUE(window().statuspanel(1)->isVisible());
    EXPECT_TRUE(readoutpanels().at(5).startsWith(QString::fromUtf8("前日比 ")));

    chartkind(840);
    ASSERT_EQ(settings::charttype, 840);
    send(QEvent::MouseButtonPress, {width / 2, height / 2}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_TRUE(readoutpanels().at(1).startsWith(QString::fromUtf8("２５日移動平均 ")))
        << readoutpanels().at(1).toStdString();
    EXPECT_TRUE(readoutpanels().at(6).startsWith(QString::fromUtf8("１２日サイコロジカル ")));
    EXPECT_FALSE(window().statuspanel(1)->isVisible()) << "six lines take panel 1's place";
    // At 1280 pixels the date keeps its whole text and the six lines share what is left.
    const QLabel* date = window().statuspanel(3);
    EXPECT_TRUE(date->text().startsWith(QString::fromUtf8("日付 ")));
    // The text is whole when its drawn width fits the panel's inner width. Checking the text alone
    // would not notice one that is cut on the screen.
    EXPECT_LE(date->fontMetrics().horizontalAdvance(date->text()), date->contentsRect().width()) << "日付 cut short";
    EXPECT_LE(window().statuspanel(9)->geometry().right(), window().statusBar()->width());
    send(QEvent::MouseMove, {width * 2 / 3, height / 2}, Qt::LeftButton);
    look("lower_composite_readout");
    send(QEvent::MouseButtonRelease, {width * 2 / 3, height / 2}, Qt::LeftButton);
    EXPECT_TRUE(readoutpanels().at(1).startsWith(QString::fromUtf8("始値 ")));
    EXPECT_TRUE(window().statuspanel(1)->isVisible());
}

// The composite chart's readout, its six lines named as the settings name them (one renamed
// wider while the program runs), reads whole at the main window's smallest width: the bar
// goes no narrower than these figures need at the readable floor where the screen leaves room
// for that, and on a screen narrower than they need (800 pixels) they take a second row, which
// the bar kept room for before the press, so that the workspace keeps its height.
TEST_F(LowerPaneMouseRoad, TheCompositeReadoutReadsWholeAtTheMainWindowsSmallestWidth)
{
    start("/1305/");
    // Set after start so that the name changes while the program runs. The longer name makes the
    // readout wider, which is the hard case for fitting it.
    settings::complex1_koumoku = "２５日指数平滑移動平均";
    window().showNormal();
    // 300 is far below what the window accepts, so it stops at its own minimum width. The check
    // against 1280 below confirms that it really shrank.
    window().resize(300, 700);
    settle();
    chartkind(840);
    ASSERT_EQ(settings::charttype, 840);
    // Taken before the press and compared after the events have settled: a bar that grew with the
    // readout would take height from the chart under the cursor.
    const int barheight = window().statusBar()->height();
    send(QEvent::MouseButtonPress, {pane()->width() / 2, pane()->height() / 2}, Qt::LeftButton, Qt::AltModifier);
    ASSERT_TRUE(readoutpanels().at(1).startsWith(QString::fromUtf8("２５日指数平滑移動平均 ")));
    ASSERT_TRUE(readoutpanels().at(6).startsWith(QString::fromUtf8("１２日サイコロジカル ")));
    EXPECT_LT(window().width(), 1280) << "not at its smallest";
    settle();
    EXPECT_EQ(window().statusBar()->height(), barheight) << "the readout changed the bar's height";
    look("composite_readout_smallest_width");
    for (int number = 1; number <= 10; ++number) {
        const QLabel& panel = *window().statuspanel(number);
        // Hidden and blank panels are skipped, since they have no text to be cut. The rest must
        // keep a font of at least 7 points, so that shrinking the text is not a way to pass.
        if (!panel.isVisible() || panel.text().trimmed().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(panel.text().toStdString());
        EXPECT_GE(panel.font().pointSizeF(), 7);
        EXPECT_LE(panel.fontMetrics().horizontalAdvance(panel.text()), panel.contentsRect().width()) << "cut";
        // The panel's corner is mapped into window coordinates first, because its own geometry is
        // relative to its parent and could not be compared with the window's rectangle.
        EXPECT_TRUE(window().rect().contains(QRect(panel.mapTo(&window(), QPoint(0, 0)), panel.size())))
            << "past the window's edge";
    }
    send(QEvent::MouseButtonRelease, {pane()->width() / 2, pane()->height() / 2}, Qt::LeftButton);
}

TEST_F(LowerPaneMouseRoad, CtrlAltDrawsATrendLineOnTheSecondStocksChart)
{
    store.days(500);
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    chart()->onpicksecondstock = [this] { return store.code(3); };
    menu({"第二銘柄チャート選択(&S)", "日足チャート２(&1)"});
    ASSERT_EQ(settings::charttype, 910);
    // The lines start out hidden so that the check for -1 below shows that drawing one switches
    // them on.
    settings::ShowTrendline = 0;
    settings::ShowTrendlineExtension = 0;
    const int width = pane()->width();
    const auto& canvas = static_cast<platform::QtPicturePane*>(pane())->canvas();
    // Here the share is taken of the whole canvas height. The weekly test counts from the top of
    // the sub-chart instead.
    const auto y = [&](double share) { return static_cast<int>(canvas.pixelY(canvas.height() * share)); };
    send(QEvent::MouseButtonPress, {width / 4, y(0.45)}, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    send(QEvent::MouseMove, {width / 2, y(0.5)}, Qt::LeftButton);
    send(QEvent::MouseMove, {width * 4 / 5, y(0.55)}, Qt::LeftButton);
    look("lower_second_trendline_drag");
    send(QEvent::MouseButtonRelease, {width * 4 / 5, y(0.55)}, Qt::LeftButton);
    // The line goes to the second stock's own list, and an ASSERT is used because the menu checks
    // mean little if nothing was drawn.
    ASSERT_EQ(store::secondtrendlinecount, 1);
    EXPECT_EQ(settings::ShowTrendline, -1);
    // The caption 表示(&V) is too general to search for alone, so the item is looked up inside the
    // submenu with the trend line title, at whatever depth it lies.
    QAction* shown = submenuitem(window().menuBar()->actions(), "トレンドライン(&T)", "表示(&V)");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isChecked()) << "the lines are shown and the menu says so";
    look("lower_second_trendline");
}

}  // namespace
}  // namespace qarn::testing
