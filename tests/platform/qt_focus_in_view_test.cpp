// The control the keyboard moves to stands whole in view in the workspace as in a scroll area,
// and a window given the keyboard back leaves its content where the user scrolled it.

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/qt_focus_in_view.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

class FocusInViewTest : public ::testing::Test {
protected:
    void SetUp() override { focusinviewkeep(application); }
    // The rule leaves with the test: the other tests of this program show their windows bare.
    void TearDown() override { delete application.findChild<QObject*>("qarnFocusInView", Qt::FindDirectChildrenOnly); }

    static void activate(QWidget& window)
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    /// A form taller than a view of 200 pixels: a box at its top, another at its foot.
    static QWidget* tallform(QLineEdit*& foot)
    {
        auto* form = new QWidget;
        form->setFixedSize(320, 600);
        new QLineEdit(form);
        foot = new QLineEdit(form);
        foot->setGeometry(8, 560, 200, 24);
        return form;
    }

    static bool wholein(const QWidget& control, const QWidget& viewport)
    {
        return viewport.rect().contains(QRect(control.mapTo(&viewport, QPoint(0, 0)), control.size()));
    }

    QApplication& application = ::qarn::testing::testApplication();
};

TEST_F(FocusInViewTest, TheWorkspaceScrollsToTheControlTheKeyboardMovesTo)
{
    QWidget window;
    window.resize(360, 200);
    auto* workspace = new QMdiArea(&window);
    workspace->setGeometry(window.rect());
    workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QLineEdit* foot = nullptr;
    QMdiSubWindow* child = workspace->addSubWindow(tallform(foot));
    activate(window);
    child->show();
    child->move(0, 0);
    child->widget()->findChild<QLineEdit*>()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_FALSE(wholein(*foot, *workspace->viewport()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), foot);
    EXPECT_TRUE(wholein(*foot, *workspace->viewport())) << "the box the keyboard went to is out of sight";
}

TEST_F(FocusInViewTest, AWindowGivenTheKeyboardBackLeavesItsContentWhereTheUserScrolledIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea;
    scroll->setFixedHeight(200);
    QLineEdit* foot = nullptr;
    scroll->setWidget(tallform(foot));
    layout->addWidget(scroll);
    auto* end = new QPushButton(QStringLiteral("終了"));
    layout->addWidget(end);
    activate(window);
    end->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(end, Qt::Key_Backtab, Qt::ShiftModifier);  // from below into the area
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), foot);
    ASSERT_TRUE(wholein(*foot, *scroll->viewport())) << "Shift+Tab from below leaves the box out of sight";
    // The user scrolls back to the top with the mouse, works in another window, comes back.
    scroll->verticalScrollBar()->setValue(0);
    QWidget other;
    activate(other);
    activate(window);
    ASSERT_EQ(QApplication::focusWidget(), foot);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "coming back scrolled the content away from where the user left it";
}

}  // namespace
}  // namespace qarn::platform
