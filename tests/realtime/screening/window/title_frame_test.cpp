#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>

#include "realtime/screening/window/qt_title_frame.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

/// A titled box with a push button inside, as the window's pass button stands in its frame,
/// drawn by a plain group box or by titleframe: whole, or only where the button stands (as
/// the button repaints).
QImage boxpicture(bool titled, bool buttonalone)
{
    testing::testApplication();
    QWidget window;
    QGroupBox* box = titled ? new titleframe(&window) : new QGroupBox(&window);
    box->setTitle("スクリーニング間隔");
    auto* row = new QHBoxLayout(box);
    auto* button = new QPushButton("分析実行", box);
    row->addWidget(button);
    box->resize(240, 70);
    window.resize(box->size());
    box->ensurePolished();
    row->activate();
    QImage picture(box->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    box->render(&picture, QPoint(), buttonalone ? QRegion(button->geometry()) : QRegion());
    return picture;
}

TEST(TitleFrame, PaintsAsAGroupBoxWholeAndBeneathAControlInside)
{
    for (const bool buttonalone : {false, true}) {
        EXPECT_EQ(boxpicture(true, buttonalone), boxpicture(false, buttonalone)) << buttonalone;
    }
    EXPECT_NE(boxpicture(true, false), boxpicture(true, true)) << "the whole box shows its title and frame";
}

}  // namespace
}  // namespace qarn::realtime
