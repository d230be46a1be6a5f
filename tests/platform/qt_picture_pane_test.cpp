// The picture pane on screens of high density: what it shows of its surface, whole or in part,
// and the surface it takes on a screen of another device pixel ratio. CTest runs these again
// at ratios 2 and 1.5, on three offscreen screens of different ratios side by side.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>

#include "platform/qt_picture_pane.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

class QtPicturePaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qarn::testing::testApplication(); }

    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
        }
    }

    /// Boxes of a different colour every 10 pixels, and a text across them: any part shown
    /// from another place of the surface, or at another scale, shows other colours.
    static void drawpattern(Canvas& canvas)
    {
        canvas.setScale(0, 0, canvas.pixelWidth(), canvas.pixelHeight());
        for (int column = 0; column * 10 < canvas.pixelWidth(); ++column) {
            for (int row = 0; row * 10 < canvas.pixelHeight(); ++row) {
                canvas.filledBox(column * 10, row * 10, column * 10 + 9, row * 10 + 9,
                                 rgb(20 * column % 256, 40 * row % 256, 160));
            }
        }
        canvas.setForeColor(rgb(255, 255, 255));
        canvas.setCurrentX(13);
        canvas.setCurrentY(21);
        canvas.print("7333 日足");
    }

    /// What the pane paints, whole, in device pixels.
    static QImage painted(QtPicturePane& pane, const QRect& place)
    {
        return pane.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// A repaint of part of the pane, as when a window in front of it moves away, paints that
// place of the surface, in its device pixels.
TEST_F(QtPicturePaneTest, APartialRepaintShowsThatPlaceOfTheSurface)
{
    QtPicturePane pane;
    pane.resize(120, 60);
    pane.show();
    settle();
    drawpattern(pane.canvas());
    const double ratio = pane.devicePixelRatioF();
    // Off the corner, on whole device pixels at every ratio the tests run at (1, 1.5, 2).
    const QRect place(6, 2, 30, 14);
    const QRect devicepixels(place.topLeft() * ratio, place.size() * ratio);
    const QImage shown = painted(pane, place);
    ASSERT_EQ(shown.size(), devicepixels.size());
    EXPECT_EQ(shown, pane.image().copy(devicepixels)) << "at ratio " << ratio;
}

// Moved onto a screen of another device pixel ratio, the pane takes a surface of that
// screen's device pixels and shows what is drawn on it one to one; back on the first screen,
// that screen's again.
TEST_F(QtPicturePaneTest, MovedToScreensOfOtherRatiosItTakesASurfaceOfEachScreensDevicePixels)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        GTEST_SKIP() << "one screen: CTest runs this again on three screens";
    }
    QtPicturePane pane;
    pane.resize(120, 60);
    pane.show();
    settle();
    QList<QScreen*> walk = screens;
    walk.append(screens.front());
    for (QScreen* screen : walk) {
        pane.move(screen->geometry().topLeft() + QPoint(40, 40));
        settle();
        const double ratio = screen->devicePixelRatio();
        const std::string where = screen->name().toStdString() + " at ratio " + std::to_string(ratio);
        ASSERT_EQ(pane.screen(), screen) << where;
        EXPECT_EQ(pane.image().size(), QSize(120, 60) * ratio) << where;
        EXPECT_DOUBLE_EQ(pane.image().devicePixelRatio(), ratio) << where;
        drawpattern(pane.canvas());
        EXPECT_EQ(painted(pane, pane.rect()), pane.image()) << where;
    }
}

}  // namespace
}  // namespace qarn::platform
