// The program's windows on the screen of a real window system, as it answers them: under Qt's
// Wayland platform on a compositor (run by screens/on_weston.sh, at a small output and a
// usual one), where a request the compositor's rules forbid ends the program at once; and on
// an offscreen screen of a usual size that draws a frame around each window. The chart, the
// three stock lists and a market graph maximised and restored, the main window too; every
// window of its own opened and closed; the placement items of ウインドウ from the maximised
// main window and from a normal one, each leaving the frame on the screen. The program must
// live through every step: each step is named in the output, so that a run the compositor
// ended tells where.

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <iostream>
#include <string>

#include "app/mdiform1_form.h"
#include "chart/chart_view.h"
#include "chart/window/chart_form.h"
#include "platform/qt_frame_place.h"
#include "support/window_road.h"

namespace qarn::testing {
namespace {

std::string rectext(const QRect& rect)
{
    return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

/// Tells when the window system reports the window in the state asked (maximised or not):
/// its own report, which comes once it has taken the state, not the program's request.
class StateAnswer : public QObject {
public:
    StateAnswer(QWindow& window, bool maximised) : window_(window), maximised_(maximised)
    {
        window.installEventFilter(this);
    }
    bool came() const { return came_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
            window_.windowStates().testFlag(Qt::WindowMaximized) == maximised_) {
            came_ = true;
        }
        return false;
    }

private:
    QWindow& window_;
    bool maximised_;
    bool came_ = false;
};

class ScreenRoad : public WindowRoad {
protected:
    /// Names the step in the output before it is taken.
    static void step(const std::string& what) { std::cerr << "step: " << what << std::endl; }

    /// Lets the program draw what the step changed, then waits until the window system has
    /// answered every request made so far: a pop-up shown over the window on top is shown once
    /// the window system has configured it, which a compositor does only after it has taken
    /// each earlier request (and a compositor ends the connection at one its rules forbid).
    void answered()
    {
        settle();
        QWidget* over = QApplication::activeModalWidget();
        QWidget probe(over != nullptr ? over : &window(), Qt::ToolTip);
        probe.resize(1, 1);
        probe.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&probe)) << "the window system did not answer";
        probe.hide();
        settle();
    }

    /// Runs the change of state, then waits until the window system has the window in the
    /// state asked and has answered what followed.
    void changestate(QWidget& window, bool maximised, const std::function<void()>& change)
    {
        ASSERT_NE(window.windowHandle(), nullptr);
        const StateAnswer answer(*window.windowHandle(), maximised);
        change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.came(); }, 5000))
            << "the window system never reported the window " << (maximised ? "maximised" : "normal");
        answered();
    }

    /// Maximises the main window, unless the window system has it so already (as the start
    /// leaves it by default).
    void mainwindowmaximise()
    {
        step("the main window maximised");
        answered();
        if (!window().isMaximized()) {
            changestate(window(), true, [this] { window().showMaximized(); });
        }
    }

    /// Maximises the child of the workspace and restores it, then closes it.
    void maximiseandrestore(QWidget& child)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(child.parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->showMaximized();
        answered();
        sub->showNormal();
        answered();
        sub->close();
        closesettle();
        answered();
    }

    /// The frame the window system draws around the main window: what it shows of its
    /// title bar and borders, around the window's own geometry.
    QRect mainframe()
    {
        const QMargins margins = window().windowHandle()->frameMargins();
        return window().geometry().marginsAdded(margins);
    }

    /// The main window's frame after the placement item: on the screen, at each edge of the
    /// screen the item's place lies at. A Wayland compositor places the windows itself: there
    /// the item only sizes the window, and the frame's place is not the program's to know.
    void checkplaced(int item, const QRect& area)
    {
        const chart::windowrect table = chart::windowplacement(item, {area.left(), area.top(), area.width(), area.height()});
        const QRect asked(table.left, table.top, table.width, table.height);
        const QRect frame = mainframe();
        SCOPED_TRACE("the frame at " + rectext(frame) + " for " + rectext(asked) + " on " + rectext(area));
        EXPECT_FALSE(window().isMaximized());
        if (!platform::windowsplaceable()) {
            return;
        }
        EXPECT_TRUE(area.contains(frame)) << "the frame runs off the screen";
        if (asked.left() == area.left()) {
            EXPECT_EQ(frame.left(), area.left());
        }
        if (asked.top() == area.top()) {
            EXPECT_EQ(frame.top(), area.top());
        }
        if (asked.right() == area.right()) {
            EXPECT_EQ(frame.right(), area.right());
        }
        if (asked.bottom() == area.bottom()) {
            EXPECT_EQ(frame.bottom(), area.bottom());
        }
    }
};

TEST_F(ScreenRoad, EveryWindowOpensMaximisesRestoresAndClosesWithTheProgramAlive)
{
    step("the program started on a chart");
    begin();
    mainwindowmaximise();
    for (const char* name :
         {"ChartWindow", "StockListByCode", "StockListByIndustry", "StockListByName", "RiseAndFallBySection"}) {
        step(std::string(name) + " maximised, restored and closed");
        visit(windowrow(name), [&](QWidget& child) { maximiseandrestore(child); });
    }
    for (const WindowRow& row : windowrows) {
        if (row.kind == WindowKind::workspace) {
            continue;
        }
        step(std::string(row.name) + " opened and closed");
        visit(row, [&](QWidget& shown) {
            answered();
            shown.close();
        });
        closesettle();
        answered();
    }
    step("the chart opened in the maximised main window");
    visit(windowrow("ChartWindow"), [&](QWidget&) { answered(); });
    step("the main window restored");
    changestate(window(), false, [this] { window().showNormal(); });
    mainwindowmaximise();
}

TEST_F(ScreenRoad, EachPlacementItemLeavesTheFrameOnTheScreen)
{
    step("the program started on a chart");
    begin();
    ASSERT_NE(chart(), nullptr);
    const QRect area = window().screen()->availableGeometry();
    for (const bool maximised : {true, false}) {
        // From narrow to wide and back: the main window's smallest height changes with its
        // width, and the window grows to it only once it has been placed.
        for (int item : {5, 8, 1, 7, 2, 6, 3, 4}) {
            const std::string from = maximised ? "the maximised main window" : "a normal main window";
            if (maximised) {
                mainwindowmaximise();
            }
            step("placement item " + std::to_string(item) + " from " + from);
            SCOPED_TRACE("item " + std::to_string(item) + " from " + from);
            QAction* placement = chart()->findChild<QAction*>(QStringLiteral("mnu_windowselect(%1)").arg(item));
            ASSERT_NE(placement, nullptr);
            if (maximised) {
                changestate(window(), false, [placement] { placement->trigger(); });
            } else {
                placement->trigger();
            }
            answered();
            checkplaced(item, area);
        }
    }
}

}  // namespace
}  // namespace qarn::testing
