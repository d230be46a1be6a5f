#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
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

// A dialog opens where Qt centres it over its parent. One that Qt's centring leaves partly past
// its room, over a parent at the screen's edge, is moved into it; shown again over its parent
// moved, it is centred over it anew, as Qt centres a dialog it placed itself.
TEST_F(RoomFitTest, ADialogOpensCentredOverItsParentMovedIntoItsRoomOnlyWhereItStandsPast)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent;
    parent.resize(200, 150);
    parent.move(area.right() - parent.frameGeometry().width() + 1, area.center().y());
    show(parent);
    QDialog dialog(&parent);
    dialog.resize(400, 300);
    show(dialog);
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << "opens at " << dialog.frameGeometry().x() << ","
                                                      << dialog.frameGeometry().y();
    EXPECT_EQ(dialog.frameGeometry().right(), area.right()) << "at the edge it stood past";
    EXPECT_LE(std::abs(dialog.geometry().center().y() - parent.geometry().center().y()), 2);
    dialog.hide();
    parent.move(area.center() - QPoint(parent.width() / 2, parent.height() / 2));
    QCoreApplication::processEvents();
    show(dialog);
    EXPECT_LE((dialog.geometry().center() - parent.geometry().center()).manhattanLength(), 4)
        << "centred over its parent at " << dialog.geometry().x() << "," << dialog.geometry().y();
}

TEST_F(RoomFitTest, AWindowPastItsRoomGivesRoomFromItsNoteBeforeItScrollsItsButtonsInView)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* note = new QPlainTextEdit;
    note->setMinimumSize(300, common::windowroom(dialog).height());
    layout->addWidget(note, 1);
    auto* buttons = new QHBoxLayout;
    auto* end = new QPushButton(QStringLiteral("終了"));
    buttons->addWidget(new QPushButton(QStringLiteral("更新")));
    buttons->addWidget(end);
    layout->addLayout(buttons);
    show(dialog);
    expectwithinroom(dialog);
    EXPECT_EQ(dialog.findChild<QScrollArea*>(), nullptr) << "scrolls where its note could give room";
    EXPECT_TRUE(dialog.rect().contains(QRect(end->mapTo(&dialog, QPoint(0, 0)), end->size())));
    EXPECT_GE(note->height(), 5 * note->fontMetrics().lineSpacing()) << "the note shows fewer than five lines";
}

/// A dialog whose content cannot go as small as its room, and the button it is ended by.
struct ScrollingDialog {
    const char* name;
    std::unique_ptr<QDialog> (*make)(const QSize& room);
};

std::unique_ptr<QDialog> boxesabovebuttons(const QSize& room)
{
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    auto* boxes = new QWidget;
    boxes->setMinimumSize(room.width() / 2, room.height() + 200);
    new QLineEdit(boxes);
    layout->addWidget(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("処理中")));
    buttons->addStretch(1);
    buttons->addWidget(new QPushButton(QStringLiteral("実行")));
    auto* end = new QPushButton(QStringLiteral("終了"));
    end->setObjectName("end_cmd");
    buttons->addWidget(end);
    layout->addLayout(buttons);
    return dialog;
}

std::unique_ptr<QDialog> boxesbesidebuttons(const QSize& room)
{
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QHBoxLayout(dialog.get());
    auto* boxes = new QWidget;
    boxes->setMinimumSize(room.width() + 200, room.height() / 2);
    new QLineEdit(boxes);
    layout->addWidget(boxes);
    auto* buttons = new QVBoxLayout;
    auto* end = new QPushButton(QStringLiteral("終了"));
    end->setObjectName("end_cmd");
    buttons->addWidget(end);
    buttons->addWidget(new QPushButton(QStringLiteral("ヘルプ")));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return dialog;
}

class RoomFitScrollTest : public RoomFitTest, public ::testing::WithParamInterface<ScrollingDialog> {};

TEST_P(RoomFitScrollTest, WhereAWindowMustScrollItsButtonsStayInViewBelowWhatScrolls)
{
    const std::unique_ptr<QDialog> dialog = GetParam().make(common::windowroom(QWidget()).size());
    show(*dialog);
    expectwithinroom(*dialog);
    const auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const auto* end = dialog->findChild<QPushButton*>("end_cmd");
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(scroll->isAncestorOf(end)) << "its button scrolls with the content";
    EXPECT_TRUE(dialog->rect().contains(QRect(end->mapTo(dialog.get(), QPoint(0, 0)), end->size())))
        << "its button stands past the window's edge";
}

INSTANTIATE_TEST_SUITE_P(RoomFit, RoomFitScrollTest,
                         ::testing::Values(ScrollingDialog{"BoxesAboveARowOfButtons", boxesabovebuttons},
                                           ScrollingDialog{"BoxesBesideAColumnOfButtons", boxesbesidebuttons}),
                         [](const ::testing::TestParamInfo<ScrollingDialog>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qarn::testing
