/*
 * Checks how colour settings turn into readable widget colours: the contrast ratio, the choice of
 * black or white ink, the pairing of face and text, and their setting on a widget. A setting is
 * either a fixed colour or a reference to one of the desktop's scheme colours, which depends on
 * the palette. The pair cases therefore run under a light or a dark palette and name the role each
 * colour should come from.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <cstdint>

#include "common/qt_colours.h"
#include "support/dark_palette.h"
#include "support/test_application.h"

namespace qarn::testing {
namespace {

// A scheme colour is its number added to the lowest 32-bit value: -2147483648 + 15 = -2147483633.
// Fixed colours are not negative.
constexpr std::int32_t buttonface = -2147483633;  // the desktop's scheme colour 15
constexpr std::int32_t textboxface = -2147483643;  // 5
constexpr std::int32_t black = 0;
constexpr std::int32_t white = 0xFFFFFF;
constexpr std::int32_t darkgrey = 0x404040;

// Used for fixed colours, on which the palette has no bearing, so a default one will do.
QColor rgb(std::int32_t setting) { return common::qtcolour(setting, QPalette()); }

TEST(Contrast, RunsFromAlikeToBlackOnWhite)
{
    EXPECT_DOUBLE_EQ(common::contrast(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(common::contrast(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(common::contrast(QColor(0, 255, 255), QColor(0, 255, 255)), 1.0);
    // By relative luminance cyan is 0.787, so the ratio is 1.05 / 0.837 = 1.25.
    EXPECT_NEAR(common::contrast(Qt::white, QColor(0, 255, 255)), 1.25, 0.01);
}

TEST(InkOn, BlackOrWhiteWhicheverReadsBetter)
{
    // By contrast the case is clear: white on blue gives about 8.6, black about 2.4.
    EXPECT_EQ(common::inkon(QColor(0, 0, 255)), QColor(Qt::white)) << "pure blue, as light as it is dark";
    EXPECT_EQ(common::inkon(QColor(0, 255, 255)), QColor(Qt::black));
    EXPECT_EQ(common::inkon(QColor(53, 53, 53)), QColor(Qt::white));
}

struct PairCase {
    const char* name;
    bool dark;
    std::int32_t face;
    std::int32_t text;
    QPalette::ColorRole facerole;  ///< the palette's face, or NoRole for the face set
    QPalette::ColorRole textrole;  ///< the palette's text, or NoRole for the text set
};

class ColourPairTest : public ::testing::TestWithParam<PairCase> {
protected:
    QApplication& application = testApplication();
};

TEST_P(ColourPairTest, TextReadsOnTheDesktopsFaceAndAFixedPairStaysAsSet)
{
    const PairCase& c = GetParam();
    const QPalette palette = c.dark ? darkpalette() : QPalette();
    const common::ColourPair pair = common::colourpair(c.face, c.text, palette);
    EXPECT_EQ(pair.face, c.facerole == QPalette::NoRole ? rgb(c.face) : palette.color(c.facerole));
    EXPECT_EQ(pair.text, c.textrole == QPalette::NoRole ? rgb(c.text) : palette.color(c.textrole));
}

// A text is replaced only where it reads badly on a face taken from the desktop. Black on the
// fixed dark grey has a contrast of only about 2 and still stays, because both colours were set.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ColourPairTest,
    ::testing::Values(
        PairCase{"BlackOnALightButtonFaceStays", false, buttonface, black, QPalette::Button, QPalette::NoRole},
        PairCase{"BlackOnADarkButtonFaceTakesTheButtonText", true, buttonface, black, QPalette::Button,
                 QPalette::ButtonText},
        PairCase{"WhiteOnADarkButtonFaceStays", true, buttonface, white, QPalette::Button, QPalette::NoRole},
        PairCase{"BlackOnADarkTextBoxTakesItsText", true, textboxface, black, QPalette::Base, QPalette::Text},
        PairCase{"TwoFixedColoursStayUnreadable", true, darkgrey, black, QPalette::NoRole, QPalette::NoRole},
        PairCase{"TheDesktopsOwnPairStays", true, buttonface, -2147483630, QPalette::Button, QPalette::ButtonText}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(FaceAndText, ABoxTakesItsBaseAndTextTogetherInEveryState)
{
    testApplication();
    // Comes before the box, so that the box starts out with the dark palette.
    DarkDesktop dark;
    QLineEdit box;
    common::setfaceandtext(box, QPalette::Base, {QColor(0, 255, 255), Qt::black});
    // Qt keeps separate colours for each state; setting one group alone would let the box change
    // colour when disabled or out of focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(box.palette().color(group, QPalette::Base), QColor(0, 255, 255));
        EXPECT_EQ(box.palette().color(group, QPalette::Text), QColor(Qt::black));
    }
    EXPECT_EQ(box.palette().color(QPalette::Window), darkpalette().color(QPalette::Window)) << "the rest is the desktop's";
}

}  // namespace
}  // namespace qarn::testing
