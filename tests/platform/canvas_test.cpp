#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/recording_canvas.h"
#include "pen_colours.h"

namespace qarn::platform {
namespace {

TEST(Canvas, ColoursAreRedPlus256GreenPlus65536Blue)
{
    EXPECT_EQ(rgb(1, 2, 3), 1u + 256u * 2u + 65536u * 3u);
    EXPECT_EQ(redOf(rgb(64, 128, 255)), 64);
    EXPECT_EQ(greenOf(rgb(64, 128, 255)), 128);
    EXPECT_EQ(blueOf(rgb(64, 128, 255)), 255);
}

TEST(Canvas, MeasuresTheSurfaceInTwipsUntilAScaleIsSet)
{
    RecordingCanvas canvas(880, 288);
    EXPECT_DOUBLE_EQ(canvas.width(), 13200);
    EXPECT_DOUBLE_EQ(canvas.height(), 4320);
    EXPECT_DOUBLE_EQ(canvas.pixelX(150), 10);
    EXPECT_DOUBLE_EQ(canvas.pixelY(4320), 288);
}

// The daily chart's scale: a margin of 4u on the left, u on the right and at the bottom,
// y growing upwards from 0 at the foot of the chart area to H at the top edge.
TEST(Canvas, ChartScaleMapsTheEdgesAndGrowsUpwards)
{
    RecordingCanvas canvas(880, 288);
    const double u = 300;
    const double w = canvas.width();
    const double h = canvas.height();
    canvas.setScale(-4 * u, h, w + u, -u);
    EXPECT_DOUBLE_EQ(canvas.scaleLeft(), -4 * u);
    EXPECT_DOUBLE_EQ(canvas.scaleTop(), h);
    EXPECT_DOUBLE_EQ(canvas.scaleWidth(), w + 5 * u);
    EXPECT_DOUBLE_EQ(canvas.scaleHeight(), -u - h);
    EXPECT_DOUBLE_EQ(canvas.pixelX(-4 * u), 0);
    EXPECT_DOUBLE_EQ(canvas.pixelX(w + u), 880);
    EXPECT_DOUBLE_EQ(canvas.pixelY(h), 0);
    EXPECT_DOUBLE_EQ(canvas.pixelY(-u), 288);
    EXPECT_GT(canvas.pixelY(0), canvas.pixelY(h / 2));  // higher values lie higher up
    EXPECT_NEAR(canvas.userX(canvas.pixelX(1234)), 1234, 1e-9);
    EXPECT_NEAR(canvas.userY(canvas.pixelY(-56)), -56, 1e-9);

    canvas.line(0, 0, w, 0, kRed);
    const DrawCall& line = canvas.calls().back();
    EXPECT_EQ(line.kind, DrawKind::Line);
    EXPECT_DOUBLE_EQ(line.x2, w);
    EXPECT_DOUBLE_EQ(line.px1, 880.0 * 4 * u / (w + 5 * u));
    EXPECT_DOUBLE_EQ(line.py1, 288.0 * h / (h + u));
    EXPECT_EQ(line.color, kRed);
}

TEST(Canvas, ScaleWithoutExtentIsRefused)
{
    RecordingCanvas canvas(100, 100);
    EXPECT_THROW(canvas.setScale(5, 0, 5, 10), std::invalid_argument);
    EXPECT_THROW(canvas.setScale(0, 3, 10, 3), std::invalid_argument);
}

TEST(Canvas, DrawingMovesTheCurrentPointAndClearingResetsIt)
{
    RecordingCanvas canvas(100, 100);
    canvas.setScale(0, 100, 100, 0);
    canvas.line(1, 2, 30, 40, kRed);
    EXPECT_DOUBLE_EQ(canvas.currentX(), 30);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 40);
    canvas.box(5, 6, 7, 8, kRed);
    EXPECT_DOUBLE_EQ(canvas.currentX(), 7);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 8);
    canvas.circle(50, 60, 10, kRed);
    EXPECT_DOUBLE_EQ(canvas.currentX(), 50);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 60);
    canvas.pset(11, 12, kRed);
    EXPECT_DOUBLE_EQ(canvas.currentX(), 11);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 12);

    canvas.setBackColor(kGreen);
    canvas.cls();
    EXPECT_DOUBLE_EQ(canvas.currentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 0);
    EXPECT_EQ(canvas.calls().back().kind, DrawKind::Clear);
    EXPECT_EQ(canvas.calls().back().color, kGreen);
    EXPECT_TRUE(canvas.shown().empty());
}

// 9 points at 96 dpi make an em of 12 pixels; on a 200 x 100 pixel surface scaled
// 0..200 across and 100..0 downwards one pixel is one unit, and y grows upwards.
TEST(Canvas, TextHangsFromTheCurrentPointAndMovesItOn)
{
    RecordingCanvas canvas(200, 100);
    canvas.setScale(0, 100, 200, 0);
    canvas.setForeColor(kGreen);
    EXPECT_DOUBLE_EQ(canvas.textWidth("1234"), 24);
    EXPECT_DOUBLE_EQ(canvas.textWidth("日本ｶﾅ"), 36);
    EXPECT_DOUBLE_EQ(canvas.textHeight("あ"), -12);  // negative: y grows upwards

    canvas.setCurrentX(-10);
    canvas.setCurrentY(80);
    canvas.print("12", false);
    const DrawCall first = canvas.calls().back();
    EXPECT_EQ(first.kind, DrawKind::Text);
    EXPECT_EQ(first.text, "12");
    EXPECT_EQ(first.color, kGreen);
    EXPECT_DOUBLE_EQ(first.x1, -10);
    EXPECT_DOUBLE_EQ(first.y1, 80);
    EXPECT_DOUBLE_EQ(first.y2, 68);  // the text extends below its position
    EXPECT_DOUBLE_EQ(first.px1, -10);
    EXPECT_DOUBLE_EQ(first.py1, 20);
    EXPECT_DOUBLE_EQ(first.py2, 32);
    // Without a line feed the next text follows on the same line.
    EXPECT_DOUBLE_EQ(canvas.currentX(), 2);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 80);

    canvas.print("年");
    EXPECT_DOUBLE_EQ(canvas.calls().back().x1, 2);
    // A line feed goes one line down the surface and back to the left edge.
    EXPECT_DOUBLE_EQ(canvas.currentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 68);

    canvas.setFontSize(18);
    canvas.setFontBold(true);
    canvas.print("x");
    EXPECT_DOUBLE_EQ(canvas.currentY(), 44);
    EXPECT_DOUBLE_EQ(canvas.calls().back().font.size, 18);
    EXPECT_TRUE(canvas.calls().back().font.bold);
}

TEST(Canvas, TextMeasuresScaleWithTheUserUnits)
{
    RecordingCanvas canvas(100, 50);
    canvas.setScale(0, 0, 1000, 500);  // ten units to the pixel, y growing downwards
    EXPECT_DOUBLE_EQ(canvas.textWidth("ab"), 120);
    EXPECT_DOUBLE_EQ(canvas.textHeight(), 120);
    canvas.setCurrentX(300);
    canvas.print("ab");
    EXPECT_DOUBLE_EQ(canvas.currentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 120);
}

TEST(Canvas, DrawingTwiceWithTheExclusiveOrPenErases)
{
    RecordingCanvas canvas(100, 100);
    canvas.setScale(0, 100, 100, 0);
    canvas.line(0, 50, 100, 50, kRed);
    canvas.setDrawMode(DrawMode::XorPen);
    canvas.setDrawStyle(LineStyle::DashDot);
    canvas.line(30, 0, 30, 100, kGreen);
    canvas.line(60, 0, 60, 100, kGreen);
    ASSERT_EQ(canvas.shown(DrawKind::Line).size(), 3u);
    EXPECT_EQ(canvas.shown().back().mode, DrawMode::XorPen);
    EXPECT_EQ(canvas.shown().back().style, LineStyle::DashDot);

    canvas.line(30, 100, 30, 0, kGreen);  // the cursor line moves away from x = 30
    const auto shown = canvas.shown(DrawKind::Line);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].color, kRed);
    EXPECT_DOUBLE_EQ(shown[1].x1, 60);

    canvas.filledBox(70, 80, 90, 20, kGreen);  // an inverted cell, unmarked from the other corner
    canvas.filledBox(90, 20, 70, 80, kGreen);
    EXPECT_EQ(canvas.shown().size(), 2u);

    canvas.setDrawMode(DrawMode::CopyPen);
    canvas.line(0, 50, 100, 50, kRed);  // the plain pen never erases
    EXPECT_EQ(canvas.shown(DrawKind::Line).size(), 3u);
    EXPECT_EQ(canvas.calls().size(), 7u);
}

TEST(Canvas, PenFillAndStyleRules)
{
    RecordingCanvas canvas(100, 100);
    canvas.setScale(0, 0, 100, 100);

    canvas.setDrawStyle(LineStyle::Dot);
    canvas.setDrawWidth(2);
    canvas.line(0, 0, 10, 10, kRed);
    EXPECT_EQ(canvas.calls().back().style, LineStyle::Solid);  // wide pens draw solid
    EXPECT_EQ(canvas.calls().back().width, 2);
    canvas.setDrawWidth(0);
    EXPECT_EQ(canvas.drawWidth(), 1);

    canvas.setDrawStyle(LineStyle::Transparent);
    canvas.line(0, 0, 20, 30, kRed);
    EXPECT_EQ(canvas.calls().size(), 1u);  // an invisible line is not drawn
    EXPECT_DOUBLE_EQ(canvas.currentX(), 20);
    canvas.setDrawStyle(LineStyle::Solid);

    canvas.box(1, 2, 3, 4, kRed);
    EXPECT_FALSE(canvas.calls().back().fill.has_value());
    canvas.setFillStyle(FillStyle::Solid);
    canvas.setFillColor(kGreen);
    canvas.box(1, 2, 3, 4, kRed);
    EXPECT_EQ(canvas.calls().back().fill, kGreen);
    canvas.filledBox(1, 2, 3, 4, kRed);
    EXPECT_EQ(canvas.calls().back().kind, DrawKind::FilledBox);
    EXPECT_EQ(canvas.calls().back().fill, kRed);
}

// The radius is the wider semi-axis: horizontal for a flat ellipse, vertical for a tall one.
TEST(Canvas, CircleRadiusFollowsTheAspect)
{
    RecordingCanvas canvas(200, 100);
    canvas.setScale(0, 0, 100, 100);  // two pixels to the x unit
    struct Case {
        const char* name;
        double aspect, radiusX, radiusY;
    } cases[] = {{"round", 1, 20, 20}, {"flat", 0.5, 20, 10}, {"tall", 2, 10, 20}};
    for (const Case& c : cases) {
        canvas.circle(50, 50, 10, kRed, c.aspect);
        const DrawCall& call = canvas.calls().back();
        EXPECT_DOUBLE_EQ(call.pixelRadiusX, c.radiusX) << c.name;
        EXPECT_DOUBLE_EQ(call.pixelRadiusY, c.radiusY) << c.name;
        EXPECT_DOUBLE_EQ(call.radius, 10) << c.name;
    }
}

// A pie slice is round on the surface, outlined and filled in its colour.
TEST(Canvas, PieKeepsItsAnglesAndIsRound)
{
    RecordingCanvas canvas(200, 100);
    canvas.setScale(0, 100, 100, 0);  // two pixels to the x unit, one to the y unit, y up
    canvas.pie(50, 50, 10, 1.5, 0.25, kRed);
    const DrawCall& call = canvas.calls().back();
    EXPECT_EQ(call.kind, DrawKind::Pie);
    EXPECT_DOUBLE_EQ(call.startAngle, 1.5);
    EXPECT_DOUBLE_EQ(call.endAngle, 0.25);
    EXPECT_DOUBLE_EQ(call.pixelRadiusX, 20);
    EXPECT_DOUBLE_EQ(call.pixelRadiusY, 20);
    EXPECT_EQ(call.fill, kRed);
    EXPECT_EQ(call.color, kRed);
    EXPECT_EQ(canvas.currentX(), 50);
}

TEST(Canvas, SurfaceWithoutExtentMapsToZero)
{
    RecordingCanvas canvas(300, 0);
    canvas.setScale(0, 0, 100, 100);
    EXPECT_DOUBLE_EQ(canvas.height(), 0);
    EXPECT_DOUBLE_EQ(canvas.textHeight(), 0);
    EXPECT_DOUBLE_EQ(canvas.pixelY(50), 0);
    canvas.print("x");  // no division by zero on a hidden pane
    EXPECT_DOUBLE_EQ(canvas.currentY(), 0);
}

}  // namespace
}  // namespace qarn::platform
