// The mouse over the daily chart as a user uses it: the main window started on the store
// builder's store with a stock shown, presses, moves and releases with Alt, Ctrl and Shift
// sent to the upper pane.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "platform/dates.h"
#include "store/price_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

// Plays mouse gestures on the chart's upper pane and checks what they leave in the readout, the
// store and the chart state. press, move and release all go through send, which settles after each
// event, so a test can read the result on its next line.
class UpperPaneRoad : public MainWindowRoad {
protected:
    // Looked up by object name through chart(), so the tests assert that the chart exists before
    // they use it.
    QWidget* pane() const { return chart()->findChild<QWidget*>("Picture1"); }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys)
    {
        // Follows Qt's convention that buttons() is the state after the event. A left press
        // carries Left and Left, a move carries NoButton with Left held, and a release carries
        // Left with nothing held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, pane()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, keys);
        QApplication::sendEvent(pane(), &event);
        settle();
    }
    void press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, button, keys);
    }
    // Moves and releases carry no modifier keys, so a drag begun with Alt or Ctrl has to continue
    // from what its press set up.
    void move(QPoint at, Qt::MouseButton button) { send(QEvent::MouseMove, at, button, Qt::NoModifier); }
    void release(QPoint at, Qt::MouseButton button) { send(QEvent::MouseButtonRelease, at, button, Qt::NoModifier); }

    QString shownday(int row) const
    {
        return QString::fromStdString("日付 " + platform::formatDate(store::dailybars[row].date));
    }
};

TEST_F(UpperPaneRoad, AltReadsOutTheBarUnderTheCursorAndTheReleaseTheLastBar)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    const int end = store::displayendindex;
    EXPECT_EQ(readoutpanels().at(0), shownday(end));
    press({5, 100}, Qt::LeftButton, Qt::AltModifier);
    const QString first = readoutpanels().at(0);
    EXPECT_NE(first, shownday(end)) << "the bar at the left edge";
    move({pane()->width() / 2, 100}, Qt::LeftButton);
    EXPECT_NE(readoutpanels().at(0), first) << "the readout follows the cursor";
    release({pane()->width() / 2, 100}, Qt::LeftButton);
    EXPECT_EQ(readoutpanels().at(0), shownday(end));

    press({5, 100}, Qt::LeftButton);
    // Read before any release is sent, so the paging must come from the press itself.
    const int paged = store::displayendindex;
    EXPECT_LT(paged, end) << "a plain press pages back";
    press({5, 100}, Qt::RightButton, Qt::ControlModifier);
    release({5, 100}, Qt::RightButton);
    EXPECT_EQ(store::displayendindex, paged + 1) << "Ctrl steps one bar forward";
}

TEST_F(UpperPaneRoad, ATrendLineDrawnWithCtrlAltIsKeptAndTimeZonesFollowTheCursor)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    const int width = pane()->width();
    const int height = pane()->height();
    // Points are fractions of the pane, so the gesture fits any size. At 1000 by 400 it runs from
    // (200, 300) through (500, 200) to (800, 133).
    press({width / 5, height * 3 / 4}, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    move({width / 2, height / 2}, Qt::LeftButton);
    move({width * 4 / 5, height / 3}, Qt::LeftButton);
    look("upper_trendline_drag");
    release({width * 4 / 5, height / 3}, Qt::LeftButton);
    EXPECT_EQ(store::dailytrendlinecount, 1);

    press({width / 10, height / 2}, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    move({width / 8, height / 2}, Qt::LeftButton);
    EXPECT_TRUE(chart::chartstate.drag.timezonemode);
    // Reading the text as a property avoids needing the label's class. The label must be filled
    // during the drag and empty again after the release.
    EXPECT_FALSE(chart()->findChild<QWidget*>("Label4")->property("text").toString().isEmpty());
    look("upper_timezones_drag");
    release({width / 8, height / 2}, Qt::LeftButton);
    EXPECT_TRUE(chart()->findChild<QWidget*>("Label4")->property("text").toString().isEmpty());

    press({width / 2, height / 2}, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    release({width / 2, height / 2}, Qt::RightButton);
    // Zero also shows that the time zone drag added no trend line, as removing one of two would
    // leave 1.
    EXPECT_EQ(store::dailytrendlinecount, 0) << "Ctrl+Alt and the right button remove the newest line";
}

}  // namespace
}  // namespace qarn::testing
