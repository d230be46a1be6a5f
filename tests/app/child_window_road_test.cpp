// The main window's children as a user handles them: the merged menu bar while the focus
// goes to another window and comes back, its access keys, a maximised child restored, and
// the status bar beside a restored chart window.

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/market/graph_form.h"
#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "platform/qt_picture_pane.h"
#include "picking/picking_state.h"
#include "picking/stock_list_form.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

using ChildWindowRoad = MainWindowRoad;

/// The access key of a caption ("次頁(&R)" gives R), 0 for none.
QChar accesskey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&')) {
                return caption[i + 1].toUpper();
            }
            ++i;
        }
    }
    return QChar();
}

void expectkeysunique(const std::vector<QString>& titles)
{
    std::map<QChar, QString> owners;
    for (const QString& title : titles) {
        const QChar key = accesskey(title);
        if (key.isNull()) {
            continue;
        }
        const auto [place, added] = owners.emplace(key, title);
        EXPECT_TRUE(added) << title.toStdString() << " and " << place->second.toStdString() << " share &"
                           << QString(key).toStdString();
    }
}

/// Opens a stock, takes the focus away as `away` does and gives it back: the merged bar and
/// the chart's room stay throughout.
void expectbarkept(MainWindowRoad& road, const std::function<void()>& away, const char* look)
{
    road.start("/1305/");
    const std::vector<QString> merged = road.menutitles();
    const QSize chartsize = road.chart()->size();
    ASSERT_TRUE(road.fillsworkspace(road.chart()));

    away();
    MainWindowRoad::settle();
    ASSERT_FALSE(road.window().isActiveWindow());
    ASSERT_EQ(road.window().mdiArea()->activeSubWindow(), nullptr);
    road.look(look);
    EXPECT_EQ(road.menutitles(), merged);
    EXPECT_EQ(road.chart()->size(), chartsize) << "the chart keeps its room";
    EXPECT_TRUE(road.fillsworkspace(road.chart()));

    QApplication::setActiveWindow(&road.window());
    QEvent back(QEvent::ApplicationActivate);
    QApplication::sendEvent(qApp, &back);
    MainWindowRoad::settle();
    EXPECT_EQ(road.menutitles(), merged);
    EXPECT_EQ(road.chart()->size(), chartsize);
}

TEST_F(ChildWindowRoad, TheMenuBarStaysAsItIsWhileAnotherWindowHasTheFocus)
{
    QLabel other(QStringLiteral("another program has the focus"));
    other.setAlignment(Qt::AlignCenter);
    other.setWindowTitle(QStringLiteral("another program"));
    other.setGeometry(100, 100, 300, 200);
    expectbarkept(*this, [&other] {
        other.show();
        other.raise();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QEvent away(QEvent::ApplicationDeactivate);  // as when another program takes the focus
        QApplication::sendEvent(qApp, &away);
    }, "menu_bar_other_window_focused");
}

// Another X client takes the focus: the window system leaves the program without an active
// window at all. It tells each widget of the window in no set order; under a window manager
// the child heard it before the workspace did, which then had no current child for a moment.
TEST_F(ChildWindowRoad, TheMenuBarStaysOneRowWhileTheProgramIsInactive)
{
    expectbarkept(*this, [this] {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(childwindow(chart()), &deactivate);
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }, "menu_bar_program_inactive");
}

TEST_F(ChildWindowRoad, EveryTitleOfTheMenuBarHasItsOwnAccessKey)
{
    start();
    expectkeysunique(menutitles());  // the main window's own bar
    window().stockopen(1305);
    settle();
    ASSERT_TRUE(fillsworkspace(chart()));
    expectkeysunique(menutitles());  // the chart window's, merged
}

/// The menu that an access key opens from the focused widget, by its title; empty for none.
QString menuofkey(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : QApplication::activeWindow(), key, Qt::AltModifier);
    MainWindowRoad::settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return {};
    }
    const QString title = menu->title();
    menu->close();
    MainWindowRoad::settle();
    return title;
}

// The main window's own titles stood hidden beside the merged ones, 株価チェック(&C) beside
// チャート２(&C): the first Alt+C went to the hidden one and opened nothing.
TEST_F(ChildWindowRoad, AnAccessKeyOfTheMergedBarOpensItsMenuAtTheFirstPress)
{
    start("/1305/");
    ASSERT_TRUE(fillsworkspace(chart()));
    EXPECT_EQ(menuofkey(Qt::Key_C), QStringLiteral("チャート２(&C)"));
    QMdiSubWindow* sub = childwindow(chart());
    sub->showNormal();
    settle();
    // Alt alone gives the keys to the restored child's own bar, which the maximised child's
    // merge then hides: it must not keep the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
    settle();
    sub->showMaximized();  // as a double click on its title does
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible()) << QApplication::focusWidget()->metaObject()->className();
    EXPECT_EQ(menuofkey(Qt::Key_C), QStringLiteral("チャート２(&C)"));
    sub->showNormal();
    settle();
    EXPECT_EQ(menutitles().front(), QStringLiteral("銘柄選択(&F)")) << "the main window's own titles come back";
    EXPECT_EQ(menutitles().size(), 8U);
}

/// Restores the maximised child as its menu-bar button does, and expects three quarters of
/// the workspace it filled at first; a place the user gave it comes back after the next
/// maximise.
void expectrestoredusable(MainWindowRoad& road, QMdiSubWindow& sub, QWidget& workspace, const char* look)
{
    ASSERT_TRUE(sub.isMaximized());
    const QSize filled = workspace.size();
    sub.showNormal();
    MainWindowRoad::settle();
    // The child is placed from the workspace it leaves; the menu bar, which takes back the
    // main window's own titles afterwards, may then grow by a few pixels.
    EXPECT_EQ(sub.pos(), QPoint(0, 0));
    EXPECT_NEAR(sub.width(), filled.width() * 3 / 4, 2) << sub.windowTitle().toStdString();
    EXPECT_NEAR(sub.height(), filled.height() * 3 / 4, 2);
    EXPECT_GE(sub.width(), 320);
    EXPECT_GE(sub.height(), 240);
    road.look(look);

    // A place of the user's, as small as the frame allows it to be.
    const QRect own(QPoint(40, 30), QSize(500, 400).expandedTo(sub.minimumSize()));
    sub.setGeometry(own);
    sub.showMaximized();
    MainWindowRoad::settle();
    sub.showNormal();
    MainWindowRoad::settle();
    EXPECT_EQ(sub.geometry(), own) << sub.windowTitle().toStdString();

    sub.setGeometry(10, 10, 60, 30);  // dragged down to its title
    sub.showMaximized();
    MainWindowRoad::settle();
    sub.showNormal();
    MainWindowRoad::settle();
    EXPECT_GE(sub.width(), 320) << "never below its smallest size";
    EXPECT_GE(sub.height(), 240);
}

TEST_F(ChildWindowRoad, AMaximisedChildRestoresToAUsableWindow)
{
    start("/1305/");
    QWidget& workspace = *window().mdiArea()->viewport();
    expectrestoredusable(*this, *childwindow(chart()), workspace, "chart_window_restored");
    childwindow(chart())->showMaximized();

    choose("meigara_mnuselect(10)");
    expectrestoredusable(*this, *childwindow(&picking::stocklistwindow()), workspace, "list_window_restored");

    store::analysisstate.analysisdate = store.date(store.daycount());
    choose("qarn_marketriseandfall(1)");
    ASSERT_NE(window().graph(), nullptr);
    expectrestoredusable(*this, *childwindow(window().graph()), workspace, "graph_window_restored");
}

// The status bar spans the main window: its font is a fifteenth of the workspace's width in
// hundreds of twips whatever the chart window's width, so that beside a chart window dragged
// narrow its texts keep their size instead of shrinking to a few points.
TEST_F(ChildWindowRoad, TheStatusBarKeepsItsFontBesideANarrowedChartWindow)
{
    start("/1305/");
    QMdiSubWindow& sub = *childwindow(chart());
    const QWidget& workspace = *window().mdiArea()->viewport();
    const QLabel& date = *window().statuspanel(3);
    const double twips = common::twipsperpixel(window());
    const QSize screens[] = {{1366, 768}, {1600, 1000}};
    for (const QSize& screen : screens) {
        SCOPED_TRACE(screen.width());
        sub.showMaximized();
        window().resize(screen.width(), screen.height() - 19);  // below the title bar
        settle();
        ASSERT_TRUE(fillsworkspace(chart()));
        ASSERT_TRUE(date.text().startsWith(QStringLiteral("日付")));
        const double maximised = date.font().pointSizeF();
        const int maximisedheight = date.fontMetrics().height();
        EXPECT_DOUBLE_EQ(maximised, workspace.width() * twips / 1500);

        sub.showNormal();
        sub.setGeometry(0, 0, 400, sub.height());  // as narrow as the frame allows
        settle();
        ASSERT_LT(sub.width(), workspace.width() * 3 / 4);
        look(screen.width() == 1366 ? "status_bar_narrow_chart_1366" : "status_bar_narrow_chart_1600");
        EXPECT_GE(date.font().pointSizeF(), 0.6 * maximised);
        EXPECT_GE(date.fontMetrics().height(), 0.6 * maximisedheight);
        EXPECT_DOUBLE_EQ(date.font().pointSizeF(), maximised) << "the chart window's width plays no part";
    }
    // The main window narrowed beside the restored chart window: the bar follows it.
    window().resize(1366, 768 - 19);
    settle();
    EXPECT_DOUBLE_EQ(date.font().pointSizeF(), workspace.width() * twips / 1500);
}

/// Each shown panel of the status bar shows its whole text within the main window; a blank
/// one has nothing to show.
void expectpanelswhole(MainWindowRoad& road, const std::string& where)
{
    const QWidget& window = road.window();
    for (int number = 1; number <= 10; ++number) {
        const QLabel& panel = *road.window().statuspanel(number);
        if (!panel.isVisible() || panel.text().trimmed().isEmpty()) {
            continue;
        }
        const QRect place(panel.mapTo(&window, QPoint(0, 0)), panel.size());
        EXPECT_LE(panel.fontMetrics().horizontalAdvance(panel.text()), panel.contentsRect().width())
            << where << ": panel " << number << " \"" << panel.text().toStdString() << "\" is cut";
        EXPECT_TRUE(window.rect().contains(place)) << where << ": panel " << number << " runs past the window";
    }
}

/// Shows a readout in the status bar as the chart writes one: the date, then panels 4 to 9
/// each a name and the widest figure its field holds.
void readoutshow(const std::vector<std::string>& names)
{
    chart::chartstate.statusbar.panels[3].text = "日付 2024/12/30";
    for (std::size_t panel = 4; panel <= 9; ++panel) {
        chart::chartstate.statusbar.panels[panel].text = names[panel - 4] + " -123456.78";
    }
    picking::pickinghooks().readoutpanelsshow(true);
    MainWindowRoad::settle();
}

const std::vector<std::string> dailynames{"始値", "高値", "安値", "終値", "前日比", "出来高"};
/// A composite chart's lines, named by the user: wider than the bar holds at the font a main
/// window of any common width gives it.
const std::vector<std::string> linenames{"移動平均", "移動平均", "移動平均", "移動平均", "移動平均", "移動平均"};

// The status bar's figures read whole at every width the main window takes: each panel as
// wide as its text at the font the width gives, the font stepping down where the bar cannot
// hold them at that font, the bar as tall as at that font all the same, and the window taking
// each width asked for down to its smallest.
TEST_F(ChildWindowRoad, TheStatusBarShowsEveryFigureWholeAtEveryMainWindowWidth)
{
    start("/1305/");
    window().showNormal();
    const QLabel& date = *window().statuspanel(3);
    const QWidget& workspace = *window().mdiArea()->viewport();
    const double twips = common::twipsperpixel(window());
    for (const int width : {1366, 1250, 1150, 1024, 873, 300}) {
        const std::string where = std::to_string(width) + " wide";
        window().resize(width, 700);
        settle();
        ASSERT_TRUE(date.text().startsWith(QStringLiteral("日付"))) << where;
        EXPECT_EQ(window().width(), std::max(width, window().minimumWidth())) << where;
        const double given = std::max(workspace.width() * twips / 1500, 7.0);
        // The daily readout's widest figures fit at the font given.
        readoutshow(dailynames);
        look(("status_bar_" + std::to_string(width)).c_str());
        expectpanelswhole(*this, where);
        EXPECT_DOUBLE_EQ(date.font().pointSizeF(), given) << where;
        const int height = window().statusBar()->height();
        if (width < 873) {
            continue;  // the main window's smallest width holds the daily readout only
        }
        // Six lines with names of their own take a smaller font; the bar keeps its height.
        readoutshow(linenames);
        look(("status_bar_lines_" + std::to_string(width)).c_str());
        expectpanelswhole(*this, where + ", a composite chart's lines");
        EXPECT_LT(date.font().pointSizeF(), given) << where;
        EXPECT_GE(date.font().pointSizeF(), 7) << where;
        EXPECT_EQ(window().statusBar()->height(), height) << where;
        EXPECT_EQ(window().width(), width) << where;
    }
}

// With no child shown, what holds the main window's width is the status bar: asked for less,
// it stops at the bar's smallest width, where the widest figures of a readout stand whole at
// 7 points or more, not at what they need at the font given.
TEST_F(ChildWindowRoad, TheMainWindowGoesNoNarrowerThanTheStatusBarsWidestFiguresNeed)
{
    start();
    window().showNormal();
    constexpr double given = 14;  // as a main window of 1400 px would give
    chart::chartstate.statusbar.fontsize = given;
    readoutshow(dailynames);
    for (const int width : {873, 300}) {
        const std::string where = std::to_string(width) + " asked";
        window().resize(width, 700);
        settle();
        look(("status_bar_no_child_" + std::to_string(width)).c_str());
        expectpanelswhole(*this, where);
        EXPECT_EQ(window().width(), std::max(width, window().minimumWidth())) << where;
    }
    // At its narrowest the window is as wide as the bar's smallest width, which holds them.
    EXPECT_EQ(window().statusBar()->width(), window().statusBar()->minimumWidth());
    EXPECT_LT(window().statuspanel(3)->font().pointSizeF(), given);
    EXPECT_GE(window().statuspanel(3)->font().pointSizeF(), 7);
}

// The chart's side list title stands whole above the list at every size of the main window:
// its label, as painted, keeps its first and last rows clear of the text.
TEST_F(ChildWindowRoad, TheSideListTitleStandsWholeAboveTheList)
{
    start("/1305/");
    window().showNormal();
    auto& title = *chart()->findChild<QLabel*>("Label0");
    for (const QSize size : {QSize(1366, 749), QSize(1600, 981), QSize(1024, 700), QSize(873, 700), QSize(1, 1)}) {
        window().resize(size);
        settle();
        const std::string where = std::to_string(window().width()) + "x" + std::to_string(window().height());
        ASSERT_EQ(title.text(), QStringLiteral("連続表示リスト")) << where;
        const QImage painted = title.grab().toImage();
        const QRgb background = painted.pixel(0, 0);
        for (const int row : {0, painted.height() - 1}) {
            for (int x = 0; x < painted.width(); ++x) {
                ASSERT_EQ(painted.pixel(x, row), background) << where << ": the text reaches row " << row;
            }
        }
    }
}

/// The frame stands whole in the workspace or, where it needs more than the screen leaves the
/// workspace, the workspace scrolls to every part of it; the main window can stand within the
/// screen's available area, its status bar in view, whatever the child needs.
void expectroomfor(MainWindowRoad& road, const QMdiSubWindow& frame, const std::string& where)
{
    app::MDIForm1& window = road.window();
    const QMdiArea& area = *window.mdiArea();
    const QSize workspace = area.viewport()->size();
    const QSize available = window.screen()->availableGeometry().size();
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize()) +
                           (window.frameGeometry().size() - window.size());
    EXPECT_LE(smallest.width(), available.width()) << where << ": the main window's smallest width";
    EXPECT_LE(smallest.height(), available.height()) << where << ": the main window's smallest height";
    EXPECT_TRUE(window.rect().contains(window.statusBar()->geometry())) << where << ": the status bar lies outside";
    EXPECT_GE(frame.width(), frame.minimumSizeHint().width()) << where;
    EXPECT_GE(frame.height(), frame.minimumSizeHint().height()) << where;
    const std::string place = ": the frame at " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
                              std::to_string(frame.width()) + "x" + std::to_string(frame.height()) +
                              " in a workspace of " + std::to_string(workspace.width()) + "x" +
                              std::to_string(workspace.height());
    if (QRect(QPoint(0, 0), workspace).contains(frame.geometry())) {
        return;
    }
    const QScrollBar& across = *area.horizontalScrollBar();
    const QScrollBar& down = *area.verticalScrollBar();
    EXPECT_LE(frame.width(), workspace.width() + (across.isVisible() ? across.maximum() : 0)) << where << place;
    EXPECT_LE(frame.height(), workspace.height() + (down.isVisible() ? down.maximum() : 0)) << where << place;
    EXPECT_TRUE(frame.width() > workspace.width() || frame.height() > workspace.height())
        << where << place << ": it would fit";
}

// The main window keeps room for the smallest size of each child shown in it, whatever the
// order of the steps, as far as the screen has room: a maximised chart, and a market graph
// restored in a wide main window or opened and restored in a narrower one, stand whole above
// the status bar when the main window is asked for less, or the workspace scrolls to them.
TEST_F(ChildWindowRoad, TheMainWindowKeepsRoomForEachChildShownInIt)
{
    start("/1305/");
    window().showNormal();
    window().resize(400, 300);
    settle();
    look("room_chart_maximised");
    expectroomfor(*this, *childwindow(chart()), "the chart maximised");

    store::analysisstate.analysisdate = store.date(store.daycount());
    const auto graphrestored = [&] {
        choose("qarn_marketriseandfall(1)");
        QMdiSubWindow& frame = *childwindow(window().graph());
        frame.showNormal();
        settle();
        return &frame;
    };
    window().resize(1366, 749);
    settle();
    QMdiSubWindow* graph = graphrestored();
    window().resize(800, 550);
    settle();
    look("room_graph_restored_wide");
    expectroomfor(*this, *graph, "the graph restored in a wide main window");

    graph->close();
    settle();
    window().resize(1024, 700);
    settle();
    graph = graphrestored();
    window().resize(800, 550);
    settle();
    look("room_graph_restored_narrower");
    expectroomfor(*this, *graph, "the graph opened and restored in a narrower main window");
    graph->showMaximized();
    settle();
    look("room_graph_maximised_narrower");
    expectroomfor(*this, *graph, "the graph maximised in a main window narrower than it needs");
}

// A child the user placed low and right moves up and left, whole, when the main window
// shrinks, at the size it has of its own as far as the workspace holds it; it gets its own
// place and size back when the workspace grows again, however small the main window was asked
// to be, and whether it was restored or maximised meanwhile.
TEST_F(ChildWindowRoad, ARestoredChildMovedInGetsItsOwnPlaceBack)
{
    start();
    window().resize(1366, 749);
    choose("meigara_mnuselect(10)");
    QMdiSubWindow& list = *childwindow(&picking::stocklistwindow());
    list.showNormal();
    settle();
    const QWidget& workspace = *window().mdiArea()->viewport();
    const QRect own(QPoint(700, 380), QSize(560, 300).expandedTo(list.minimumSize()));
    ASSERT_TRUE(QRect(QPoint(0, 0), workspace.size()).contains(own));
    list.setGeometry(own);
    settle();

    window().resize(900, 560);
    settle();
    look("room_list_moved_in");
    const QRect inside(QPoint(0, 0), workspace.size());
    EXPECT_TRUE(inside.contains(list.geometry())) << list.x() << "," << list.y() << " in " << workspace.width() << "x"
                                                  << workspace.height();
    EXPECT_LT(list.x(), own.x()) << "moved left";
    EXPECT_LT(list.y(), own.y()) << "moved up";
    EXPECT_EQ(list.size(), own.size()) << "the workspace holds its own size";

    window().resize(1, 1);
    settle();
    window().resize(1366, 749);
    settle();
    EXPECT_EQ(list.geometry(), own) << "back from a main window as small as it goes";

    window().resize(900, 560);
    settle();
    list.showMaximized();
    settle();
    window().resize(1366, 749);
    settle();
    list.showNormal();
    settle();
    EXPECT_EQ(list.geometry(), own) << "maximised while the workspace was small, restored in a large one";
}

// A child closed holds no room: the main window goes smaller than the chart needs once the
// chart is closed, and no smaller than it needs while it is shown.
TEST_F(ChildWindowRoad, TheMainWindowShrinksAfterAChildCloses)
{
    start("/1305/");
    window().showNormal();
    QMdiSubWindow& frame = *childwindow(chart());
    const QSize needed = frame.minimumSizeHint();
    window().resize(1, 1);
    settle();
    EXPECT_GE(window().mdiArea()->viewport()->height(), needed.height()) << "the chart shown";
    window().resize(1024, 700);
    settle();
    frame.close();
    settle();
    ASSERT_FALSE(frame.isVisible());
    window().resize(1, 1);
    settle();
    EXPECT_LT(window().mdiArea()->viewport()->height(), needed.height() / 2) << "the chart closed";
}

/// Makes the main window as low as it goes at its width: the status bar's font steps down so
/// that the bar stands below the workspace, not over its bottom.
void lowestbarexpect(MainWindowRoad& road)
{
    MainWindowRoad::settle();
    app::MDIForm1& window = road.window();
    window.resize(window.width(), 1);
    MainWindowRoad::settle();
    EXPECT_GT(window.statusBar()->y(), window.mdiArea()->geometry().bottom()) << window.width() << " wide";
    EXPECT_EQ(window.statusBar()->geometry().bottom(), window.rect().bottom());
}

// Every size asked for is taken at once: the chart's smallest size is one, whatever the height
// it had, maximised or restored.
TEST_F(ChildWindowRoad, EverySizeAskedIsTakenAtOnce)
{
    start("/1305/");
    window().showNormal();
    // The status bar's font follows the workspace's width: after a very wide window a small
    // one is asked while the bar still stands at the large font.
    for (const QSize asked : {QSize(3000, 3000), QSize(1024, 749), QSize(3000, 3000), QSize(1100, 700), QSize(6000, 6000),
                              QSize(1024, 576), QSize(6000, 6000), QSize(1280, 600)}) {
        window().resize(asked);
        settle();
        EXPECT_EQ(window().size(), asked) << "the main window asked for " << asked.width() << "x" << asked.height();
    }
    lowestbarexpect(*this);
    QMdiSubWindow& frame = *childwindow(chart());
    frame.showNormal();
    settle();
    window().resize(3000, 3000);
    settle();
    frame.resize(1, 600);  // as narrow as it goes
    settle();
    const QSize narrow = frame.size();
    for (const QSize asked : {QSize(1400, 2800), narrow, QSize(1400, 2800), narrow}) {
        frame.resize(asked);
        settle();
        EXPECT_EQ(frame.size(), asked) << "the chart window asked for " << asked.width() << "x" << asked.height();
    }
    frame.close();  // no chart to give the bar its font anew
    window().resize(1280, 900);
    settle();
    lowestbarexpect(*this);
}

// The market graph resized while the main window was minimised is laid out for its new size
// once the main window is shown again.
TEST_F(ChildWindowRoad, AMarketGraphIsLaidOutForItsSizeAfterAMinimise)
{
    start();
    store::analysisstate.analysisdate = store.date(store.daycount());
    choose("qarn_marketriseandfall(1)");
    analysis::graph_Form& graph = *window().graph();
    ASSERT_TRUE(fillsworkspace(&graph));
    window().showMinimized();
    settle();
    window().resize(1000, 700);
    settle();
    window().showNormal();
    settle();
    look("graph_after_minimise");
    EXPECT_EQ(graph.Picture1->size(), graph.centralWidget()->size());
}

using ScreenRoom = MainWindowRoad;

// The main window opens at its designed size where its screen holds it, and no larger than the
// room the screen leaves it where it does not.
TEST_F(ScreenRoom, TheMainWindowOpensAtItsDesignedSizeAsFarAsTheScreenHoldsIt)
{
    const app::MDIForm1 fresh;
    const QRect room = common::windowroom(fresh);
    EXPECT_EQ(fresh.size(), QSize(1024, 768).boundedTo(room.size()))
        << "in a room of " << room.width() << "x" << room.height();
}

// The main window with the chart open stands within the screen it is on, maximised and
// restored, its status bar in view, the chart maximised or restored in it; maximised on a
// screen of 800 x 600 or more, the chart stands whole in it, and on a smaller one the
// workspace scrolls to it; restored, it stands within the screen at the size it had as far as
// the screen holds it. CTest runs this on screens of 800 x 600, 1024 x 600, 1280 x 720 and
// 1366 x 768 too, and on 1366 x 768 at scale 2 and 1280 x 800 at scale 1.5.
TEST_F(ScreenRoom, TheMainWindowWithTheChartStandsWithinTheScreen)
{
    start("/1305/");
    const QRect available = window().screen()->availableGeometry();
    const std::string screen = std::to_string(available.width()) + "x" + std::to_string(available.height());
    QMdiSubWindow& frame = *childwindow(chart());
    window().showMaximized();
    settle();
    look(("screen_maximised_" + screen).c_str());
    expectroomfor(*this, frame, screen + ", maximised");
    EXPECT_TRUE(available.contains(window().frameGeometry())) << screen;
    if (available.height() >= 600) {
        EXPECT_TRUE(fillsworkspace(chart())) << screen << ": the chart stands whole, unscrolled";
        EXPECT_FALSE(window().mdiArea()->verticalScrollBar()->isVisible()) << screen;
    }
    // A window system may give a maximised window less than the screen, keeping room for a
    // panel of its own (a Wayland compositor gives it as the one size the window may take):
    // the smallest size the window tells it asks no room for the chart.
    EXPECT_LT(window().windowHandle()->minimumSize().height(), frame.minimumSizeHint().height()) << screen;

    window().showNormal();
    settle();
    look(("screen_restored_" + screen).c_str());
    const QRect restored = window().geometry().marginsAdded(window().windowHandle()->frameMargins());
    EXPECT_TRUE(available.contains(restored)) << screen << ": restored, the frame at " << restored.x() << ","
                                              << restored.y() << " " << restored.width() << "x" << restored.height();
    EXPECT_EQ(window().size(), QSize(1280, 1024).boundedTo(common::windowroom(window()).size()))
        << screen << ": the size it had, as far as the screen holds it";
    window().resize(1, 1);
    settle();
    expectroomfor(*this, frame, screen + ", as small as it goes");
    window().setGeometry(available);
    settle();
    frame.showNormal();
    settle();
    look(("screen_chart_restored_" + screen).c_str());
    expectroomfor(*this, frame, screen + ", the chart restored");
    window().resize(1, 1);
    settle();
    expectroomfor(*this, frame, screen + ", the chart restored, as small as it goes");
}

}  // namespace
}  // namespace qarn::testing
