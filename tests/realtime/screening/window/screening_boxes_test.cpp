#include <gtest/gtest.h>

// The screening's state before Qt's headers, whose slots macro its store fields would meet.
#include "realtime/screening/screening_state.h"

#include <QApplication>
#include <QLabel>

#include "common/qt_colours.h"
#include "realtime/screening/window/qt_screening_boxes.h"
#include "support/dark_palette.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

// Label7 takes the colour the engine last chose at each pass, the window's text colour for
// none, the same colour shown again as it stands.
TEST(SecondStockBoxes, Label7ShowsTheColourOfEachPass)
{
    testing::testApplication();
    screeningwindowreset();
    secondstockboxes boxes(nullptr);
    const QLabel& label = *boxes.findChild<QLabel*>("Label7");
    const QColor plain = QApplication::palette().color(QPalette::WindowText);
    constexpr platform::Color red = 0x0000ff;  // a BGR setting
    const QColor chosen = common::qtcolour(red, QApplication::palette());
    ASSERT_NE(chosen, plain);
    for (const platform::Color colour : {red, red, platform::Color{0}, platform::Color{0}, red}) {
        screeningwindow.secondstockcolour = colour;
        boxes.label7show();
        EXPECT_EQ(label.palette().color(QPalette::WindowText), colour == 0 ? plain : chosen) << colour;
    }
    screeningwindowreset();
}

// On a dark desktop the colours of the passes (red, blue) stand out from its face as a text must.
TEST(SecondStockBoxes, Label7ReadsOnADarkDesktopInEachPassesColour)
{
    testing::testApplication();
    const testing::DarkDesktop dark(testing::adwaitadarkpalette());
    screeningwindowreset();
    secondstockboxes boxes(nullptr);
    const QLabel& label = *boxes.findChild<QLabel*>("Label7");
    for (const platform::Color colour : {platform::rgb(255, 0, 0), platform::rgb(0, 0, 255)}) {
        screeningwindow.secondstockcolour = colour;
        boxes.label7show();
        EXPECT_GE(common::contrast(label.palette().color(QPalette::WindowText), label.palette().color(QPalette::Window)),
                  common::readablecontrast)
            << colour;
    }
    screeningwindowreset();
}

}  // namespace
}  // namespace qarn::realtime
