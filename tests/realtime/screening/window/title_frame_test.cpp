#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>

#include <memory>

#include "realtime/screening/window/qt_title_frame.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

/// A titled box with a push button inside, as the window's pass button stands in its frame,
/// a plain group box or a titleframe (the test application made first).
struct boxwithbutton {
    explicit boxwithbutton(bool titled)
    {
        box = titled ? new titleframe(&window) : new QGroupBox(&window);
        box->setTitle("スクリーニング間隔");
        row = new QHBoxLayout(box);
        button = new QPushButton("分析実行", box);
        row->addWidget(button);
        resize(240);
    }

    void resize(int width)
    {
        box->resize(width, 70);
        window.resize(box->size());
        box->ensurePolished();
        row->activate();
    }

    /// The box drawn whole, or only where the button stands (as the button repaints).
    QImage picture(bool buttonalone)
    {
        QImage picture(box->size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        box->render(&picture, QPoint(), buttonalone ? QRegion(button->geometry()) : QRegion());
        return picture;
    }

    QWidget window;
    QGroupBox* box = nullptr;
    QHBoxLayout* row = nullptr;
    QPushButton* button = nullptr;
};

QImage boxpicture(bool titled, bool buttonalone)
{
    testing::testApplication();
    return boxwithbutton(titled).picture(buttonalone);
}

TEST(TitleFrame, PaintsAsAGroupBoxWholeAndBeneathAControlInside)
{
    for (const bool buttonalone : {false, true}) {
        EXPECT_EQ(boxpicture(true, buttonalone), boxpicture(false, buttonalone)) << buttonalone;
    }
    EXPECT_NE(boxpicture(true, false), boxpicture(true, true)) << "the whole box shows its title and frame";
}

TEST(TitleFrame, PaintsBeneathAControlAsTheBoxLooksNow)
{
    testing::testApplication();
    boxwithbutton titled(true);
    titled.picture(true);
    boxwithbutton plain(false);
    for (boxwithbutton* made : {&titled, &plain}) {
        made->resize(300);
        made->box->setEnabled(false);
    }
    EXPECT_EQ(titled.picture(true), plain.picture(true)) << "wider and disabled";
    for (boxwithbutton* made : {&titled, &plain}) {
        made->box->setTitle(QString());
    }
    EXPECT_EQ(titled.picture(true), plain.picture(true)) << "without a title";
}

}  // namespace
}  // namespace qarn::realtime
