// The main window's room for its workspace and the children in it, on a main window of its
// own: a menu bar, a workspace and a status bar, with children of a smallest size each.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "app/qt_workspace_room.h"
#include "common/qt_window_helpers.h"
#include "support/device_frame.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

/// Every warning Qt gives while it stands, but the offscreen platform's notes of what it does
/// not do.
class QtWarnings {
public:
    QtWarnings() : before_(qInstallMessageHandler(&QtWarnings::keep)) { kept().clear(); }
    ~QtWarnings() { qInstallMessageHandler(before_); }
    const std::vector<std::string>& said() const { return kept(); }

private:
    static std::vector<std::string>& kept()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(QLatin1String("This plugin does not support"))) {
            kept().push_back(message.toStdString());
        }
    }
    QtMessageHandler before_;
};

/// A child whose contents go no smaller than the size given.
QWidget* child(const QSize& smallest)
{
    auto* contents = new QWidget;
    auto* layout = new QVBoxLayout(contents);
    auto* label = new QLabel(QStringLiteral("内容"));
    label->setMinimumSize(smallest);
    layout->addWidget(label);
    return contents;
}

class WorkspaceRoomTest : public ::testing::Test {
protected:
    WorkspaceRoomTest()
    {
        window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        window.setCentralWidget(workspace);
        window.setStatusBar(new QStatusBar);
        window.statusBar()->addWidget(status);
        room = std::make_unique<app::WorkspaceRoom>(window, *workspace);
        window.resize(1000, 700);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QMdiSubWindow& add(const QSize& smallest)
    {
        QMdiSubWindow* sub = workspace->addSubWindow(child(smallest));
        room->childadd(*sub);
        sub->show();
        settle();
        return *sub;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    }

    QSize viewport() const { return workspace->viewport()->size(); }

    QApplication& application = testApplication();
    QMainWindow window;
    QMdiArea* workspace = new QMdiArea;
    QLabel* status = new QLabel(QStringLiteral("状態"));
    std::unique_ptr<app::WorkspaceRoom> room;
};

// The main window keeps room for the smallest size of each child shown in it, restored or
// maximised; a child hidden or minimised holds none.
TEST_F(WorkspaceRoomTest, TheMainWindowGoesNoSmallerThanItsShownChildrenNeed)
{
    QMdiSubWindow& sub = add({500, 400});
    const QSize needed = sub.minimumSize();
    ASSERT_GE(needed.height(), 400);
    const QWidget& contents = *sub.widget()->findChild<QLabel*>();
    for (const char* state : {"restored", "maximised"}) {
        SCOPED_TRACE(state);
        window.resize(1, 1);
        settle();
        EXPECT_GE(contents.width(), 500);
        EXPECT_GE(contents.height(), 400);
        EXPECT_TRUE(QRect(QPoint(0, 0), viewport()).contains(sub.geometry())) << "the child stands whole in view";
        window.resize(1000, 700);
        sub.showMaximized();
        settle();
    }
    sub.showMinimized();
    settle();
    window.resize(1, 1);
    settle();
    EXPECT_LT(viewport().height(), needed.height()) << "a minimised child holds no room";
}

// A maximised frame takes its child's smallest size as the child's grows, in a maximised main
// window too: a child taller than the screen stands whole in a workspace that scrolls to it.
TEST_F(WorkspaceRoomTest, AMaximisedFrameTakesItsChildsSmallestSizeAsItGrows)
{
    QMdiSubWindow& sub = add({300, 200});
    window.showMaximized();
    sub.showMaximized();
    settle();
    const int taller = common::windowroom(window).height() + 200;
    sub.widget()->findChild<QLabel*>()->setMinimumSize(600, taller);
    settle();
    EXPECT_GE(sub.height(), taller) << "the child stands whole";
    EXPECT_TRUE(workspace->verticalScrollBar()->isVisible()) << "the workspace scrolls to it";
    EXPECT_TRUE(common::screenroom(window).contains(window.geometry())) << "the main window stays within the screen";
}

// A main window resized while it is hidden (as a window system may restore it before it maps it
// again), to less than its bars take: the workspace's smallest size is never reckoned from the
// sizes its frame had before, and Qt has nothing to say.
TEST_F(WorkspaceRoomTest, AMainWindowResizedWhileHiddenLeavesNoNegativeSmallestSize)
{
    add({500, 400});
    const QtWarnings warnings;
    for (const bool maximised : {true, false}) {
        window.setWindowState(maximised ? Qt::WindowMaximized : Qt::WindowNoState);
        settle();
        window.hide();
        settle();
        window.resize(200, 30);
        window.show();
        settle();
    }
    EXPECT_EQ(warnings.said(), std::vector<std::string>());
}

// A main window resized while it is hidden to more than its screen leaves (as a window system
// may size it before it maps it again), so that the room around its workspace's old size is
// more than the screen: the workspace's room is then at its smallest, still a size, and the
// workspace's own smallest size neither negative nor empty; Qt has nothing to say.
TEST_F(WorkspaceRoomTest, TheWorkspacesRoomAtItsSmallestIsNeverNegativeOrEmpty)
{
    add({500, 400});
    const QtWarnings warnings;
    window.hide();
    settle();
    window.resize(common::windowroom(window).size() * 3);
    EXPECT_GE(room->room().width(), 1);
    EXPECT_GE(room->room().height(), 1);
    window.show();
    settle();
    EXPECT_FALSE(workspace->minimumSize().isEmpty()) << "no smallest size of its own";
    EXPECT_EQ(warnings.said(), std::vector<std::string>());
}

// Restored from maximised, the main window stands within its screen with its frame, in the
// screen's device pixels too, however large it was made before. CTest runs this on screens
// whose windows have frames, at scale 1 and at 1.5.
TEST_F(WorkspaceRoomTest, ARestoredMainWindowsFrameStandsWithinItsScreen)
{
    window.resize(3000, 3000);
    settle();
    window.showMaximized();
    settle();
    window.showNormal();
    settle();
    const QRect frame = deviceframe(window);
    const QRect area = devicearea(*window.screen());
    EXPECT_FALSE(window.isMaximized());
    EXPECT_TRUE(area.contains(frame)) << "the frame in device pixels at " << recttext(frame) << " on " << recttext(area);
}

}  // namespace
}  // namespace qarn::testing
