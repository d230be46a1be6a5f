// The program's windows on the screen of a real window system, as it answers them: under Qt's
// Wayland platform on a compositor (run by screens/on_weston.sh, at small outputs, usual ones
// and one at scale 2), where a request the compositor's rules forbid ends the program at once;
// and on an offscreen screen of a usual size that draws a frame around each window. The chart,
// the three stock lists and a market graph maximised and restored, the main window too (its
// frame restored no larger than the screen, and again and again from its maximised start); every
// window of its own opened and closed; the placement items of ウインドウ from the maximised
// main window and from a normal one, each leaving the frame on the screen. The program must
// live through every step: each step is named in the output, so that a run the compositor
// ended tells where.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/mdiform1_form.h"
#include "app/qt_program_start.h"
#include "chart/chart_state.h"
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

/// One line of the compositor's protocol log: a request the client made or an event the
/// compositor sent it, as weston writes it:
///     [...][proto] client 0x55d1 ev xdg_popup@27.configure(306, 114, 280, 54)
struct ProtocolLine {
    std::string client;
    bool event = false;
    std::string object;  ///< "xdg_popup@27"
    std::string message;
    std::string written;                 ///< the arguments as written
    std::vector<std::string> arguments;  ///< each, a new object without its "new id "
};

/// The protocol lines weston has written so far, when the wrapper has it write them and names
/// the log in QARN_WESTON_LOG; none otherwise.
std::vector<ProtocolLine> protocollog()
{
    std::vector<ProtocolLine> lines;
    const char* path = std::getenv("QARN_WESTON_LOG");
    if (path == nullptr) {
        return lines;
    }
    static const std::regex shape(R"(\[proto\] (client \S+) (rq|ev) (\S+@\d+)\.(\w+)\((.*)\)$)");
    std::ifstream log(path);
    std::smatch parts;
    for (std::string text; std::getline(log, text);) {
        if (!std::regex_search(text, parts, shape)) {
            continue;
        }
        ProtocolLine& line = lines.emplace_back(ProtocolLine{parts[1], parts[2] == "ev", parts[3], parts[4], parts[5], {}});
        std::stringstream arguments(parts[5]);
        for (std::string argument; std::getline(arguments >> std::ws, argument, ',');) {
            line.arguments.push_back(argument.starts_with("new id ") ? argument.substr(7) : argument);
        }
    }
    return lines;
}

/// A pop-up as the compositor has it: the surface it belongs to, the place the compositor
/// configured it at (relative to that surface's window geometry) and whether the client asked
/// it to take the keyboard.
struct PlacedPopup {
    std::string parent;
    QRect place;
    bool grabs = false;
};

/// The pop-ups the client made from line `from` of the log on, each with the place the
/// compositor confirmed; and whether it made a window of its own there.
struct ClientWindows {
    std::vector<PlacedPopup> popups;
    bool toplevels = false;
};

ClientWindows madewindows(const std::vector<ProtocolLine>& log, std::size_t from, const std::string& client)
{
    ClientWindows made;
    std::map<std::string, std::size_t> open;  // xdg_popup object -> its row in made.popups
    for (std::size_t k = from; k < log.size(); ++k) {
        const ProtocolLine& line = log[k];
        if (line.client != client) {
            continue;
        }
        if (!line.event && line.message == "get_toplevel") {
            made.toplevels = true;
        } else if (!line.event && line.message == "get_popup" && line.arguments.size() == 3) {
            open[line.arguments[0]] = made.popups.size();
            made.popups.push_back({line.arguments[1], QRect(), false});
        } else if (open.contains(line.object) && line.message == "grab") {
            made.popups[open[line.object]].grabs = true;
        } else if (open.contains(line.object) && line.event && line.message == "configure" && line.arguments.size() == 4) {
            const auto number = [&line](std::size_t n) { return std::stoi(line.arguments[n]); };
            made.popups[open[line.object]].place = QRect(number(0), number(1), number(2), number(3));
        }
    }
    return made;
}

/// The client and the surface of the top-level window last given the title.
std::pair<std::string, std::string> titledwindow(const std::vector<ProtocolLine>& log, const QString& title)
{
    const std::string quoted = "\"" + title.toStdString() + "\"";
    const auto titled = std::find_if(log.rbegin(), log.rend(), [&quoted](const ProtocolLine& line) {
        return !line.event && line.message == "set_title" && line.written == quoted;
    });
    if (titled == log.rend()) {
        return {};
    }
    // The role the surface took before the title, its toplevel's last making.
    const std::vector<std::string> toplevel{titled->object};
    const auto role = std::find_if(titled, log.rend(), [&](const ProtocolLine& line) {
        return line.client == titled->client && !line.event && line.message == "get_toplevel" && line.arguments == toplevel;
    });
    return {titled->client, role != log.rend() ? role->object : std::string()};
}

class ScreenRoad : public WindowRoad {
protected:
    /// Names the step in the output before it is taken.
    static void step(const std::string& what) { std::cerr << "step: " << what << std::endl; }

    /// Lets the program draw what the step changed, then waits until the window system has
    /// answered every request made so far: a pop-up shown over the window on top is shown once
    /// the window system has configured it, which a compositor does only after it has taken
    /// each earlier request (and a compositor ends the connection at one its rules forbid).
    void answered() { answered(window()); }
    static void answered(QWidget& main)
    {
        settle();
        QWidget* over = QApplication::activeModalWidget();
        QWidget probe(over != nullptr ? over : &main, Qt::ToolTip);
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
        answered(window);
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
    app::programbehaviourskeep(application);  // as the program's start does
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
        step(std::string(row.name) + " opened within the screen and closed");
        visit(row, [&](QWidget& shown) {
            answered();
            // A Wayland client cannot read where its frame stands, only its size.
            const QSize room = shown.screen()->availableGeometry().size();
            const QSize frame = shown.frameGeometry().size();
            EXPECT_TRUE(frame.width() <= room.width() && frame.height() <= room.height())
                << row.name << " opens " << frame.width() << "x" << frame.height() << " on a screen of "
                << room.width() << "x" << room.height();
            shown.close();
        });
        closesettle();
        answered();
    }
    step("the chart opened in the maximised main window");
    visit(windowrow("ChartWindow"), [&](QWidget&) { answered(); });
    step("the main window restored");
    changestate(window(), false, [this] { window().showNormal(); });
    const QSize room = window().screen()->availableGeometry().size();
    EXPECT_LE(mainframe().width(), room.width()) << "restored, the frame " << rectext(mainframe());
    EXPECT_LE(mainframe().height(), room.height()) << "restored, the frame " << rectext(mainframe());
    mainwindowmaximise();
}

// Restored from its maximised start and maximised again, time after time, the main window
// stands within the screen restored, at its designed size as far as the screen holds it (a
// window smaller than a screen larger than that), and takes the window system's size
// maximised: a size of the program's own there is one a compositor refuses, and ends the
// program for.
TEST_F(ScreenRoad, TheMainWindowRestoresAndMaximisesAgainAndAgainWithTheProgramAlive)
{
    step("the program started maximised");
    app::programbehaviourskeep(application);  // as the program's start does
    store.build();
    clock.emplace(store.date(store.daycount()) + 1);
    app::MDIForm1 fresh;
    ASSERT_EQ(fresh.MDIForm_Load("", home.path().string() + "/"), app::StartupResult::completed);
    answered(fresh);
    ASSERT_TRUE(fresh.isMaximized()) << "the stored default";
    const QSize room = fresh.screen()->availableGeometry().size();
    for (int round = 1; round <= 3; ++round) {
        step("the main window restored, round " + std::to_string(round));
        changestate(fresh, false, [&fresh] { fresh.showNormal(); });
        const QSize frame = fresh.frameGeometry().size();
        EXPECT_TRUE(frame.width() <= room.width() && frame.height() <= room.height())
            << "restored, the frame " << rectext(fresh.frameGeometry());
        EXPECT_TRUE(fresh.width() <= 1024 && fresh.height() <= 768) << "restored at " << rectext(fresh.geometry());
        if (room.width() > 1100 && room.height() > 850) {
            EXPECT_EQ(fresh.size(), QSize(1024, 768)) << "restored at " << rectext(fresh.geometry());
        }
        step("the main window maximised, round " + std::to_string(round));
        changestate(fresh, true, [&fresh] { fresh.showMaximized(); });
        EXPECT_TRUE(fresh.isMaximized());
    }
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

// The legend pop-up held open on the chart's captions: under Wayland its place as the
// compositor configured it and the role it gave its surface (a pop-up of the main window,
// which the compositor never activates), read from the compositor's protocol log; offscreen,
// its place and the activation as that platform keeps them.
TEST_F(ScreenRoad, TheLegendShowsBesideItsPressAndTheMainWindowKeepsTheActivation)
{
    step("the program started on a chart");
    begin();
    mainwindowmaximise();
    chart::chart_Form* form = chart();
    ASSERT_NE(form, nullptr);
    chart::chartstate.grouplists.serialtitle = "注目銘柄";  // the list caption's pop-up has a line
    const bool wayland = QGuiApplication::platformName() == QStringLiteral("wayland");
    for (const int caption : {0, 2, 7}) {
        QLabel* label = form->findChild<QLabel*>(QStringLiteral("Label%1").arg(caption));
        ASSERT_NE(label, nullptr);
        const QPoint press(label->width() / 3, label->height() / 2);
        const QPoint pressed = label->mapTo(form, press);
        step("the pop-up of " + label->text().toStdString() + " held at " + std::to_string(pressed.x()) + "," +
             std::to_string(pressed.y()) + " in the chart");
        const std::size_t before = protocollog().size();
        QTest::mousePress(label, Qt::LeftButton, {}, press);
        answered();
        const auto* popup = form->findChild<QWidget*>(QStringLiteral("Tooltip_Form"));
        ASSERT_TRUE(popup != nullptr && popup->isVisible());
        // Where the window system shows the pop-up, as a point of the main window.
        QPoint shown = window().mapFromGlobal(popup->pos());
        if (wayland) {
            // A compositor places a window of its own by itself; only a pop-up of the main
            // window shows where the program asks, at the place the compositor confirms.
            const std::vector<ProtocolLine> log = protocollog();
            ASSERT_FALSE(log.empty()) << "the wrapper names weston's protocol log in QARN_WESTON_LOG";
            const auto [client, mainsurface] = titledwindow(log, window().windowHandle()->title());
            ASSERT_FALSE(mainsurface.empty()) << "the main window is in the log";
            const ClientWindows made = madewindows(log, before, client);
            EXPECT_FALSE(made.toplevels) << "a window of its own, which the compositor places and activates";
            const auto ours = std::find_if(made.popups.begin(), made.popups.end(), [popup](const PlacedPopup& made) {
                return made.place.size() == popup->size();
            });
            ASSERT_TRUE(ours != made.popups.end()) << "the compositor configured no pop-up of the pop-up's size";
            EXPECT_EQ(ours->parent, mainsurface) << "a pop-up of the main window";
            EXPECT_FALSE(ours->grabs) << "a pop-up that takes the keyboard";
            // The configured place is relative to the main window's surface, whose decorations
            // the program draws around its client area.
            const QMargins frame = window().windowHandle()->frameMargins();
            shown = ours->place.topLeft() - QPoint(frame.left(), frame.top());
        } else {
            EXPECT_EQ(QGuiApplication::focusWindow(), window().windowHandle()) << "the main window lost the activation";
        }
        const QPoint beside = shown - form->mapTo(&window(), QPoint(0, 0)) - pressed;
        SCOPED_TRACE("the pop-up's corner " + std::to_string(beside.x()) + "," + std::to_string(beside.y()) +
                     " from the press");
        EXPECT_TRUE(beside.x() > 0 && beside.x() <= 40) << "beside the press, right by half a line";
        EXPECT_TRUE(beside.y() > 0 && beside.y() <= 60) << "and below by a line";
        QTest::mouseRelease(label, Qt::LeftButton, {}, press);
        answered();
        EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("Tooltip_Form")), nullptr) << "the release hides it";
    }
}

}  // namespace
}  // namespace qarn::testing
