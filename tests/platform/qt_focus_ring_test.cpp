// The ring round a control that has the keyboard: in the desktop's colour for what is chosen
// where that shows on what the control draws, else the nearest shade that does, chosen anew
// once what the control draws beneath it changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "platform/qt_contrast.h"
#include "platform/qt_focus_ring.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

/// A control that draws itself in one colour, as a picture does.
class FilledControl : public QWidget {
public:
    QColor fill;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), fill); }
};

void ringsettle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

TEST(FocusRingTest, ShowsOnWhatTheControlDrawsAsThatChanges)
{
    qarn::testing::testApplication();
    const QColor highlight(0x3D, 0xAE, 0xE9);  // reads on black, not on white
    FilledControl control;
    QPalette palette = control.palette();
    palette.setColor(QPalette::Highlight, highlight);
    control.setPalette(palette);
    control.fill = Qt::black;
    control.resize(80, 40);
    control.show();
    ringsettle();
    const FocusRing ring(control);
    for (const QColor fill : {QColor(Qt::black), QColor(Qt::white)}) {
        SCOPED_TRACE(fill.name().toStdString());
        control.fill = fill;
        control.update();
        ringsettle();
        const QImage picture = control.grab().toImage();
        ASSERT_EQ(picture.pixelColor(40, 20), fill);
        for (const int depth : {0, 1}) {
            const QColor shown = picture.pixelColor(40, depth);
            EXPECT_GE(contrast(shown, fill), markcontrast) << shown.name().toStdString();
            if (fill == Qt::black) {
                EXPECT_EQ(shown, highlight) << "the desktop's colour, where it shows";
            }
        }
    }
}

}  // namespace
}  // namespace qarn::platform
