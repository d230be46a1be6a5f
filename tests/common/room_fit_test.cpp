#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "common/qt_room_fit.h"
#include "common/qt_window_helpers.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

class RoomFitTest : public ::testing::Test {
protected:
    void SetUp() override { common::roomfitkeep(application); }
    // The rule leaves with the test: the other tests of this program show their windows bare.
    void TearDown() override { delete application.findChild<QObject*>("qarnRoomFit", Qt::FindDirectChildrenOnly); }

    /// Shows the window as the program does and lets it settle.
    static void show(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    /// The window's size lies within the room its screen gives it.
    static void expectwithinroom(const QWidget& window)
    {
        const QSize room = common::windowroom(window).size();
        EXPECT_TRUE(window.width() <= room.width() && window.height() <= room.height())
            << window.width() << "x" << window.height() << " in a room of " << room.width() << "x" << room.height();
    }

    /// A dialog laid out by hand at a fixed size, a box at its top and its 終了 button at its
    /// bottom right corner.
    static std::unique_ptr<QDialog> handlaid(const QSize& size)
    {
        auto dialog = std::make_unique<QDialog>();
        auto* box = new QLineEdit(dialog.get());
        box->setGeometry(8, 8, 120, 24);
        auto* end = new QPushButton(QStringLiteral("終了"), dialog.get());
        end->setObjectName("end_cmd");
        end->setGeometry(size.width() - 88, size.height() - 34, 80, 26);
        dialog->setFixedSize(size);
        return dialog;
    }

    QApplication& application = testApplication();
};

TEST_F(RoomFitTest, AWindowThatFitsKeepsItsSizeAndAWindowLaidOutSmallerTakesTheRoom)
{
    QWidget fits;
    fits.resize(400, 300);
    show(fits);
    EXPECT_EQ(fits.size(), QSize(400, 300));
    EXPECT_EQ(fits.findChild<QScrollArea*>(), nullptr);

    QWidget large;
    auto* layout = new QVBoxLayout(&large);
    auto* end = new QPushButton(QStringLiteral("終了"));
    layout->addWidget(new QLineEdit);
    layout->addWidget(end);
    large.resize(common::windowroom(large).size() + QSize(300, 200));
    show(large);
    expectwithinroom(large);
    EXPECT_EQ(large.findChild<QScrollArea*>(), nullptr) << "a window that lays itself out smaller scrolls";
    EXPECT_TRUE(large.rect().contains(QRect(end->mapTo(&large, QPoint(0, 0)), end->size())));
}

TEST_F(RoomFitTest, AWindowOfOneSizePastTheRoomOpensAtTheRoomsSizeItsContentScrollingToEachControl)
{
    const std::unique_ptr<QDialog> dialog = handlaid(common::windowroom(QWidget()).size() + QSize(200, 200));
    show(*dialog);
    expectwithinroom(*dialog);
    auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    auto* end = dialog->findChild<QPushButton*>("end_cmd");
    ASSERT_TRUE(end != nullptr && end->isVisible());
    // Tab from the box goes to 終了 and scrolls it into view.
    dialog->findChild<QLineEdit*>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), end);
    const QRect seen(end->mapTo(scroll->viewport(), QPoint(0, 0)), end->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(seen));
    // Esc still ends it as a dialog.
    QTest::keyClick(end, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace qarn::testing
