// The colour nearest a wanted one that stands out far enough from what it is drawn on: the
// wanted colour where it does, the least-changed shade where it does not, and white or black
// where no shade can stand out from everything behind it.

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/qt_contrast.h"

namespace qarn::platform {
namespace {

leastcontrast against(std::vector<QColor> behind)
{
    return [behind](const QColor& tried) {
        double lowest = 21;
        for (const QColor& colour : behind) {
            lowest = std::min(lowest, contrast(tried, colour));
        }
        return lowest;
    };
}

TEST(ReadableColour, KeepsAColourThatReadsAndTakesTheNearestShadeThatDoes)
{
    const QColor highlight(0x12, 0x60, 0x8A);
    const leastcontrast navy = against({QColor(0x10, 0x20, 0x48), QColor(0x00, 0x08, 0x18)});
    EXPECT_EQ(readablecolour(highlight, against({Qt::white}), 3.0), highlight);
    const QColor shade = readablecolour(highlight, navy, 3.0);
    EXPECT_GE(navy(shade), 3.0);
    EXPECT_GT(shade.lightness(), highlight.lightness()) << "lighter on a dark backdrop";
    EXPECT_LT(navy(shade), 3.2) << "no lighter than it needs: " << shade.name().toStdString();
    const QColor blue(0, 0, 255);
    EXPECT_LT(readablecolour(blue, against({QColor(0xA0, 0xA0, 0xA0)}), 4.5).lightness(), blue.lightness())
        << "darker on a light face";
}

TEST(ReadableColour, WhereNoShadeReadsOnEverythingBehindItTakesTheEndThatStandsOutMore)
{
    // Above 4.58:1 nothing stands out from both white and black; black is nearer black.
    const leastcontrast both = against({Qt::white, QColor(0x10, 0x10, 0x10)});
    EXPECT_EQ(readablecolour(QColor(0x80, 0x80, 0x80), both, 4.6), QColor(Qt::black));
}

}  // namespace
}  // namespace qarn::platform
