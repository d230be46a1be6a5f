#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/qt_canvas.h"
#include "platform/qt_picture_pane.h"
#include "pen_colours.h"
#include "support/event_count.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

constexpr Color kBackground = rgb(0, 0, 64);

class QtCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qarn::testing::testApplication(); }

    // A 100 x 50 pixel image in the background colour, scaled so that one unit is one
    // pixel and y grows upwards from 0 at the bottom row's lower edge.
    static void prepare(QtImageCanvas& canvas)
    {
        canvas.setBackColor(kBackground);
        canvas.cls();
        canvas.setScale(0, 50, 100, 0);
    }

    static Color at(QtImageCanvas& canvas, int x, int y)
    {
        const QRgb pixel = canvas.image().pixel(x, y);
        return rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    static int pixelsUnlike(const QImage& image, Color colour, const QRect& area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                count += rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) != colour;
            }
        }
        return count;
    }
};

TEST_F(QtCanvasTest, OnePixelLinesLandOnWholePixels)
{
    QtImageCanvas canvas(100, 50);
    prepare(canvas);
    EXPECT_DOUBLE_EQ(canvas.width(), 1500);  // 15 twips to the pixel
    canvas.line(10, 10, 90, 10, kRed);  // y = 10 is pixel row 40
    canvas.line(20, 5, 20, 45, kYellow);  // pixel rows 45 up to 5
    for (int x : {10, 50, 89}) {
        EXPECT_EQ(at(canvas, x, 40), kRed) << x;
        EXPECT_EQ(at(canvas, x, 39), kBackground) << x;
        EXPECT_EQ(at(canvas, x, 41), kBackground) << x;
    }
    EXPECT_EQ(at(canvas, 9, 40), kBackground);
    EXPECT_EQ(at(canvas, 90, 40), kBackground);  // a thin line leaves out its last pixel
    for (int y : {6, 20, 45}) {
        EXPECT_EQ(at(canvas, 20, y), kYellow) << y;
        EXPECT_EQ(at(canvas, 19, y), kBackground) << y;
        EXPECT_EQ(at(canvas, 21, y), kBackground) << y;
    }
    EXPECT_EQ(at(canvas, 20, 5), kBackground);  // whichever way the line runs
}

TEST_F(QtCanvasTest, ThinLinesDrawnEndToEndWithTheExclusiveOrPenKeepTheirJoints)
{
    QtImageCanvas canvas(100, 50);
    prepare(canvas);
    canvas.setDrawMode(DrawMode::XorPen);
    canvas.line(10, 10, 50, 10, kRed);
    canvas.line(50, 10, 90, 10, kRed);
    EXPECT_EQ(pixelsUnlike(canvas.image(), kBackground ^ kRed, QRect(10, 40, 80, 1)), 0);
    canvas.line(30, 30, 30, 30, kRed);  // no length, no pixel
    EXPECT_EQ(at(canvas, 30, 20), kBackground);
}

TEST_F(QtCanvasTest, BoxesCoverBothCornersAndAFlatFilledBoxIsALine)
{
    QtImageCanvas canvas(100, 50);
    prepare(canvas);
    canvas.filledBox(10, 40, 20, 30, kRed);  // pixels 10..20 by 10..20
    EXPECT_EQ(pixelsUnlike(canvas.image(), kRed, QRect(QPoint(10, 10), QPoint(20, 20))), 0);
    EXPECT_EQ(at(canvas, 21, 15), kBackground);
    EXPECT_EQ(at(canvas, 15, 21), kBackground);

    canvas.filledBox(30, 25, 40, 25, kYellow);
    EXPECT_EQ(pixelsUnlike(canvas.image(), kYellow, QRect(QPoint(30, 25), QPoint(40, 25))), 0);

    canvas.setFillStyle(FillStyle::Solid);
    canvas.setFillColor(kYellow);
    canvas.box(50, 40, 60, 30, kRed);
    EXPECT_EQ(at(canvas, 50, 15), kRed);
    EXPECT_EQ(at(canvas, 60, 20), kRed);
    EXPECT_EQ(at(canvas, 55, 15), kYellow);
}

// A slice runs counter-clockwise on the surface whichever way y grows; equal angles fill
// the whole disc.
TEST_F(QtCanvasTest, PieSlicesPaintTheirSectorOfTheDisc)
{
    constexpr double kQuarter = std::numbers::pi / 2;
    struct Case {
        const char* name;
        bool yDown;
        double start, end;
        bool upperRight, upperLeft, lowerLeft, lowerRight;
    } cases[] = {{"quarter from three o'clock", false, 0, kQuarter, true, false, false, false},
                 {"the same with y growing down", true, 0, kQuarter, true, false, false, false},
                 {"three quarters from nine o'clock across 2 pi", false, 2 * kQuarter,
                  5 * kQuarter, true, false, true, true},
                 {"equal angles", false, kQuarter, kQuarter, true, true, true, true}};
    for (const Case& c : cases) {
        QtImageCanvas canvas(100, 50);
        prepare(canvas);
        if (c.yDown) {
            canvas.setScale(0, 0, 100, 50);
        }
        canvas.pie(50, 25, 20, c.start, c.end, kRed);
        const auto lit = [&](int x, int y) { return at(canvas, x, y) == kRed; };
        EXPECT_EQ(lit(60, 15), c.upperRight) << c.name;
        EXPECT_EQ(lit(40, 15), c.upperLeft) << c.name;
        EXPECT_EQ(lit(40, 35), c.lowerLeft) << c.name;
        EXPECT_EQ(lit(60, 35), c.lowerRight) << c.name;
        EXPECT_FALSE(lit(50, 2)) << c.name;  // outside the radius
    }
}

TEST_F(QtCanvasTest, DottedLinesHaveGaps)
{
    QtImageCanvas canvas(100, 50);
    prepare(canvas);
    canvas.setDrawStyle(LineStyle::Dot);
    canvas.line(0, 25, 99, 25, kRed);
    const int lit = 100 - pixelsUnlike(canvas.image(), kRed, QRect(0, 25, 100, 1));
    EXPECT_GT(lit, 30);
    EXPECT_LT(lit, 70);
}

TEST_F(QtCanvasTest, ExclusiveOrTwiceLeavesWhatWasThere)
{
    QtImageCanvas canvas(100, 50);
    prepare(canvas);
    canvas.line(0, 25, 100, 25, kRed);
    const QImage before = canvas.image().copy();

    canvas.setDrawMode(DrawMode::XorPen);
    canvas.setDrawStyle(LineStyle::DashDot);
    canvas.line(30, 50, 30, 0, kYellow);
    EXPECT_EQ(at(canvas, 30, 3), kBackground ^ kYellow);
    EXPECT_EQ(at(canvas, 30, 25), kRed ^ kYellow);
    canvas.setDrawStyle(LineStyle::Solid);
    canvas.filledBox(60, 40, 80, 10, kYellow);
    EXPECT_NE(canvas.image(), before);

    canvas.filledBox(60, 40, 80, 10, kYellow);
    canvas.setDrawStyle(LineStyle::DashDot);
    canvas.line(30, 50, 30, 0, kYellow);
    EXPECT_EQ(canvas.image(), before);
}

TEST_F(QtCanvasTest, JapaneseTextDrawsWithinItsMeasuredBox)
{
    QtImageCanvas canvas(200, 50);
    canvas.setBackColor(kBackground);
    canvas.cls();
    canvas.setScale(0, 0, 200, 50);
    canvas.setFontSize(12);  // an em of 16 pixels
    canvas.setForeColor(kYellow);
    canvas.setCurrentX(10);
    canvas.setCurrentY(5);
    const double width = canvas.textWidth("日足チャート");
    EXPECT_NEAR(width, 6 * 16, 6);
    EXPECT_DOUBLE_EQ(canvas.textHeight("日足チャート"), 16);
    canvas.print("日足チャート");

    const QImage& image = canvas.image();
    const QRect box(10, 5, static_cast<int>(width), 16);
    EXPECT_GT(pixelsUnlike(image, kBackground, box), 200);
    EXPECT_EQ(pixelsUnlike(image, kBackground, QRect(0, 0, 200, 50)),
              pixelsUnlike(image, kBackground, box.adjusted(-1, -1, 1, 1)));
    EXPECT_DOUBLE_EQ(canvas.currentY(), 21);
}

TEST_F(QtCanvasTest, ResizeKeepsTheStateOnANewSurfaceAndPngRoundTrips)
{
    QtImageCanvas canvas(100, 50);
    prepare(canvas);
    canvas.line(0, 0, 100, 50, kRed);
    canvas.resize(40, 30);
    EXPECT_EQ(canvas.image().size(), QSize(40, 30));
    EXPECT_EQ(pixelsUnlike(canvas.image(), kBackground, QRect(0, 0, 40, 30)), 0);
    canvas.line(0, 25, 100, 25, kRed);  // the scale still spans the surface
    EXPECT_EQ(at(canvas, 20, 15), kRed);

    QTemporaryDir folder;
    const QString path = folder.filePath("pane.png");
    ASSERT_TRUE(canvas.savePng(path));
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), canvas.image());
}

// Each stroke is drawn in its own colour, style and width, whatever pen the stroke or the
// text before it used, also once more pens were used than the canvas keeps made.
TEST_F(QtCanvasTest, EveryStrokeTakesItsOwnPenWhateverWasDrawnBefore)
{
    QtImageCanvas canvas(100, 50);
    prepare(canvas);
    const auto row = [&](int y) { return 100 - pixelsUnlike(canvas.image(), kRed, QRect(0, 50 - y, 100, 1)); };
    canvas.line(0, 45, 100, 45, kRed);
    canvas.setForeColor(kYellow);
    canvas.setCurrentX(0);
    canvas.setCurrentY(30);
    canvas.print("A");
    canvas.line(0, 40, 100, 40, kRed);
    const int whole = row(45);
    EXPECT_GT(whole, 95);
    EXPECT_EQ(row(40), whole) << "a red line after a yellow text";
    canvas.setDrawStyle(LineStyle::Dot);
    canvas.line(0, 35, 100, 35, kRed);
    EXPECT_GT(row(35), 30) << "dotted after solid in the same colour";
    EXPECT_LT(row(35), 70);
    canvas.setDrawStyle(LineStyle::Solid);
    canvas.line(0, 33, 100, 33, kRed);
    EXPECT_EQ(row(33), whole) << "solid again";
    canvas.setDrawWidth(3);
    canvas.line(0, 25, 100, 25, kRed);
    EXPECT_EQ(at(canvas, 50, 24), kRed) << "three pixels wide";
    EXPECT_EQ(at(canvas, 50, 26), kRed);
    canvas.setDrawWidth(1);
    canvas.line(0, 20, 100, 20, kRed);
    EXPECT_EQ(at(canvas, 50, 29), kBackground) << "one pixel wide again";
    canvas.setDrawStyle(LineStyle::Transparent);
    canvas.line(0, 15, 100, 15, kRed);
    EXPECT_EQ(row(15), 0) << "the transparent style draws nothing";

    canvas.setDrawStyle(LineStyle::Solid);
    std::vector<Color> colours;
    for (int x = 0; x < 90; ++x) {
        colours.push_back(rgb(x + 10, 255 - x, x % 2 == 0 ? 0 : 200));
        canvas.line(x, 10, x, 0, colours.back());
    }
    canvas.line(95, 10, 95, 0, colours.front());
    for (int x = 0; x < 90; ++x) {
        EXPECT_EQ(at(canvas, x, 45), colours[static_cast<std::size_t>(x)]) << x;
    }
    EXPECT_EQ(at(canvas, 95, 45), colours.front()) << "the first pen after ninety others";
}

// A chart's strokes: series in a dozen colours that cross and overlap, a step of a few
// tenths of a pixel or of many pixels, candles over them, a line drawn again over another
// colour, dashed and wide lines, a text and an exclusive-or line among them.
void strokeScene(Canvas& canvas, const std::function<void()>& afterEach)
{
    std::uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    canvas.setScale(0, 120, 200, 0);
    std::vector<double> values(12, 60);
    for (const double step : {0.4, 7.0}) {
        for (double x = step; x < 200; x += step) {
            for (std::size_t n = 0; n < values.size(); ++n) {
                const double before = values[n];
                values[n] = std::clamp(before + next(21) - 10, 0.0, 120.0);
                canvas.line(x - step, before, x, values[n], rgb(40 * static_cast<int>(n % 6), 255, n < 6 ? 0 : 255));
                afterEach();
            }
            const double open = values[0];
            const double close = values[1];
            canvas.filledBox(x - step / 2, open, x, close, kRed);
            afterEach();
            canvas.line(x - step / 4, close, x - step / 4, close + 5, kYellow);
            afterEach();
            if (next(20) == 0) {
                for (const Color colour : {kYellow, kRed, kYellow}) {
                    canvas.line(0, 60, 200, 60, colour);
                    afterEach();
                }
                canvas.setDrawStyle(LineStyle::Dot);
                canvas.line(x, 0, x, 120, kRed);
                afterEach();
                canvas.setDrawStyle(LineStyle::Solid);
                canvas.setDrawWidth(3);
                canvas.line(x, 120, x + 20, 0, kYellow);
                afterEach();
                canvas.setDrawWidth(1);
                canvas.box(x, 30, x + 10, 40, kYellow);
                afterEach();
            }
            if (next(50) == 0) {
                canvas.setCurrentX(x);
                canvas.setCurrentY(100);
                canvas.print("A");
                canvas.setDrawMode(DrawMode::XorPen);
                canvas.line(0, x / 2, 200, x / 2, kYellow);
                canvas.setDrawMode(DrawMode::CopyPen);
                afterEach();
            }
        }
    }
    // Last, over all that, lines of one colour along a column or a row that meet, overlap or
    // lie a pixel or two apart.
    for (int apart = 0; apart < 3; ++apart) {
        const double x = 150 + 10 * apart;
        const double y = 100 + 5 * apart;
        for (const std::array<double, 4>& ends : {std::array<double, 4>{x, 10, x, 20}, {x, 20.0 + apart, x, 30},
                                                  {x, 35, x, 25}, {10, y, 20, y}, {20.0 + apart, y, 30, y},
                                                  {35, y, 25, y}}) {
            canvas.line(ends[0], ends[1], ends[2], ends[3], kYellow);
            afterEach();
        }
    }
}

// Strokes waiting to be drawn a colour at a time leave every pixel as drawing each at
// once does.
TEST_F(QtCanvasTest, StrokesDrawnTogetherLeaveThePictureOfStrokesDrawnOneByOne)
{
    QtImageCanvas oneByOne(200, 120);
    QtImageCanvas together(200, 120);
    strokeScene(oneByOne, [&oneByOne] { oneByOne.image(); });
    strokeScene(together, [] {});
    const QImage& expected = oneByOne.image();
    const QImage& drawn = together.image();
    ASSERT_GT(pixelsUnlike(expected, rgb(255, 255, 255), QRect(0, 0, 200, 120)), 10000);
    int unlike = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            unlike += drawn.pixel(x, y) != expected.pixel(x, y);
        }
    }
    EXPECT_EQ(unlike, 0);
}

// A thin line along a column or a row lights the pixels Qt's one-pixel pen lights for it,
// its last pixel left out, and so does a thin box outline, also where they run off the
// surface and where a box has no width or height.
TEST_F(QtCanvasTest, ThinLinesAlongAColumnOrRowAndBoxOutlinesLightWhatQtsPenLights)
{
    QtImageCanvas canvas(60, 100);
    canvas.setBackColor(rgb(0, 0, 0));
    canvas.cls();
    canvas.setScale(0, 0, 60, 100);
    QImage stroked(60, 100, QImage::Format_RGB32);
    stroked.fill(Qt::black);
    QPainter painter(&stroked);
    QPen thin(Qt::red, 1);
    thin.setCapStyle(Qt::SquareCap);
    thin.setJoinStyle(Qt::MiterJoin);
    painter.setPen(thin);
    for (int length = 1; length < 7; ++length) {
        for (const int direction : {1, -1}) {
            const int at = 8 * length + (direction > 0 ? 0 : 4);
            for (const QLine& line : {QLine(at, 20, at, 20 + direction * length),
                                      QLine(20, at - 6, 20 + direction * length, at - 6),
                                      QLine(at, -3, at, length - 2), QLine(56 + length, at - 6, 64, at - 6)}) {
                canvas.line(line.x1(), line.y1(), line.x2(), line.y2(), kRed);
                const QPoint step = (line.p2() - line.p1()) / std::max(std::abs(line.dx()), std::abs(line.dy()));
                painter.drawLine(QLineF(line.p1(), line.p2() - step));
            }
        }
    }
    std::vector<QRect> boxes = {QRect(QPoint(-2, 60), QPoint(3, 64)), QRect(QPoint(57, 95), QPoint(62, 102))};
    for (int width = 0; width < 5; ++width) {
        for (int height = 0; height < 5; ++height) {
            boxes.emplace_back(QPoint(2 + 11 * width, 52 + 9 * height), QPoint(2 + 12 * width, 52 + 10 * height));
        }
    }
    for (const QRect& box : boxes) {
        canvas.box(box.right(), box.top(), box.left(), box.bottom(), kRed);
        painter.drawRect(QRectF(QPointF(box.topLeft()), QPointF(box.bottomRight())));
    }
    painter.end();
    EXPECT_EQ(canvas.image(), stroked);
}

// On a screen of high density the surface has the screen's device pixels, the ratio of them
// to each pixel each way, and is drawn on in pixels as on any screen.
struct PixelRatioCase {
    const char* name;
    double ratio;
    int halfPixelColumn;  ///< the device column where a line from x = 5.5 pixels begins
};

class QtCanvasRatioTest : public QtCanvasTest, public ::testing::WithParamInterface<PixelRatioCase> {
protected:
    double ratio() const { return GetParam().ratio; }

    /// A canvas of 60 x 40 pixels at the ratio in the background colour, scaled so that one
    /// unit is one pixel and y grows downwards.
    std::unique_ptr<QtImageCanvas> ratioCanvas() const
    {
        auto canvas = std::make_unique<QtImageCanvas>(60, 40);
        canvas->resize(60, 40, ratio());
        canvas->setBackColor(kBackground);
        canvas->cls();
        canvas->setScale(0, 0, 60, 40);
        return canvas;
    }

    /// The boxes of pixels filled in the colour, each from its first pixel to its last.
    QImage filledPixels(const std::vector<QRectF>& boxes, Color colour) const
    {
        const std::unique_ptr<QtImageCanvas> canvas = ratioCanvas();
        for (const QRectF& box : boxes) {
            canvas->filledBox(box.left(), box.top(), box.right(), box.bottom(), colour);
        }
        return canvas->image();
    }

    /// A thin line along a row, a thin line along a column, a thin box outline and a filled
    /// box, with the pixels each lights.
    std::vector<QRectF> drawPixelShapes(Canvas& canvas, Color colour) const
    {
        const double pixel = std::max(1, qRound(ratio())) / ratio();  // a pixel at its end
        canvas.line(5, 10, 30, 10, colour);  // its last pixel left out
        canvas.line(40, 30, 40, 5, colour);
        canvas.box(10, 20, 25, 35, colour);
        canvas.filledBox(45, 20, 55, 25, colour);
        return {QRectF(QPointF(5, 10), QPointF(30 - pixel, 10)), QRectF(QPointF(40, 5 + pixel), QPointF(40, 30)),
                QRectF(QPointF(10, 20), QPointF(25, 20)),         QRectF(QPointF(10, 35), QPointF(25, 35)),
                QRectF(QPointF(10, 20), QPointF(10, 35)),         QRectF(QPointF(25, 20), QPointF(25, 35)),
                QRectF(QPointF(45, 20), QPointF(55, 25))};
    }

    /// Device pixels lit in the colour in a device column between two rows of pixels (the
    /// first, not the last).
    int litInColumn(const QImage& image, Color colour, int column, int fromRow, int toRow) const
    {
        int lit = 0;
        for (int y = qRound(fromRow * ratio()); y < qRound(toRow * ratio()); ++y) {
            const QRgb pixel = image.pixel(column, y);
            lit += rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == colour;
        }
        return lit;
    }
};

// Lines, outlines and boxes light the same device pixels for the pixels they name, whether
// written pixel by pixel, stroked by Qt with the exclusive-or pen or filled: a line one pixel
// wide is one or two device pixels wide. They lie on whole device pixels, not whole pixels.
TEST_P(QtCanvasRatioTest, ShapesLightTheDevicePixelsOfTheirPixels)
{
    const std::unique_ptr<QtImageCanvas> canvas = ratioCanvas();
    EXPECT_EQ(canvas->pixelWidth(), 60);
    EXPECT_EQ(canvas->pixelHeight(), 40);
    EXPECT_DOUBLE_EQ(canvas->dotsPerInch(), 96);
    EXPECT_DOUBLE_EQ(canvas->width(), 900);  // 15 twips to the pixel at any ratio
    EXPECT_EQ(canvas->image().size(), QSize(60, 40) * ratio());
    EXPECT_DOUBLE_EQ(canvas->image().devicePixelRatio(), ratio());

    const std::vector<QRectF> pixels = drawPixelShapes(*canvas, kRed);
    EXPECT_EQ(canvas->image(), filledPixels(pixels, kRed)) << "drawn with the pen";
    const int across = static_cast<int>(std::ceil(ratio()));
    for (int column = qRound(5 * ratio()); column < qRound(30 * ratio()); ++column) {
        const int lit = litInColumn(canvas->image(), kRed, column, 8, 13);
        EXPECT_GE(lit, 1) << column;
        EXPECT_LE(lit, across) << column;
    }

    const std::unique_ptr<QtImageCanvas> inverted = ratioCanvas();
    inverted->setDrawMode(DrawMode::XorPen);
    EXPECT_EQ(inverted->image(), filledPixels(drawPixelShapes(*inverted, kRed), kBackground ^ kRed))
        << "drawn with the exclusive-or pen";

    const std::unique_ptr<QtImageCanvas> placed = ratioCanvas();
    placed->line(5.5, 38, 30, 38, kRed);
    const int row = qRound(38 * ratio());
    EXPECT_EQ(at(*placed, GetParam().halfPixelColumn - 1, row), kBackground);
    EXPECT_EQ(at(*placed, GetParam().halfPixelColumn, row), kRed);

    // A slanted line is as thin: its course lights one or two device pixels more across.
    const std::unique_ptr<QtImageCanvas> slanted = ratioCanvas();
    slanted->line(5, 5, 55, 30, kRed);
    for (int column = qRound(10 * ratio()); column < qRound(50 * ratio()); ++column) {
        const int lit = litInColumn(slanted->image(), kRed, column, 0, 40);
        EXPECT_GE(lit, 1) << column;
        EXPECT_LE(lit, across + 1) << column;
    }
}

// Drawn with the exclusive-or pen a second time, lines, boxes, circles and points give back
// the picture they were drawn over to the device pixel.
TEST_P(QtCanvasRatioTest, ExclusiveOrTwiceLeavesEveryDevicePixelAsItWas)
{
    const std::unique_ptr<QtImageCanvas> canvas = ratioCanvas();
    canvas->line(0, 0, 60, 40, kRed);
    canvas->filledBox(20, 10, 35, 30, kYellow);
    canvas->setCurrentX(5);
    canvas->setCurrentY(20);
    canvas->print("7333");
    const QImage before = canvas->image().copy();
    canvas->setDrawMode(DrawMode::XorPen);
    const auto invert = [&canvas] {
        canvas->line(0, 25, 60, 25, kYellow);
        canvas->line(30, 40, 30, 0, kYellow);
        canvas->line(3, 37, 57, 4, kYellow);
        canvas->setDrawStyle(LineStyle::Dot);
        canvas->line(0, 15, 60, 15, kRed);
        canvas->setDrawStyle(LineStyle::Solid);
        canvas->box(8, 8, 50, 33, kRed);
        canvas->filledBox(12, 12, 20, 18, kYellow);
        canvas->setFillStyle(FillStyle::Solid);
        canvas->setFillColor(kRed);
        canvas->circle(40, 20, 9, kYellow);
        canvas->setFillStyle(FillStyle::Transparent);
        canvas->setDrawWidth(3);
        canvas->line(5, 5, 50, 35, kRed);
        canvas->pset(45, 8, kYellow);
        canvas->setDrawWidth(1);
    };
    invert();
    EXPECT_NE(canvas->image(), before);
    invert();
    EXPECT_EQ(canvas->image(), before);
}

// Strokes waiting to be drawn a colour at a time leave every device pixel as drawing each at
// once does, also where a pixel is several device pixels.
TEST_P(QtCanvasRatioTest, StrokesDrawnTogetherLeaveEveryDevicePixelOfStrokesDrawnOneByOne)
{
    QtImageCanvas oneByOne(200, 120);
    QtImageCanvas together(200, 120);
    oneByOne.resize(200, 120, ratio());
    together.resize(200, 120, ratio());
    strokeScene(oneByOne, [&oneByOne] { oneByOne.image(); });
    strokeScene(together, [] {});
    EXPECT_EQ(together.image(), oneByOne.image());
}

// A curve drawn as many short lines, as a chart draws an average over narrow bars, stands
// unbroken at every ratio: each step lights the device columns up to the next, also a step
// shorter than a line is wide, which a pixel of more than one device pixel makes possible.
TEST_P(QtCanvasRatioTest, ACurveOfShortStepsLightsEveryDeviceColumnItCrosses)
{
    for (const double step : {1.0, 0.5}) {
        const std::unique_ptr<QtImageCanvas> canvas = ratioCanvas();
        const auto curve = [](double x) { return 20 + 6 * std::sin(x / 4); };
        for (double x = 5; x < 55; x += step) {
            canvas->line(x, curve(x), x + step, curve(x + step), kYellow);
        }
        const QImage& image = canvas->image();
        std::vector<int> unlit;
        const int last = qRound(55 * ratio()) - std::max(1, qRound(ratio()));  // the curve's last pixel left out
        for (int column = qRound(5 * ratio()); column < last; ++column) {
            if (pixelsUnlike(image, kBackground, QRect(column, 0, 1, image.height())) == 0) {
                unlit.push_back(column);
            }
        }
        EXPECT_EQ(unlit, std::vector<int>{}) << "steps of " << step << " pixel";
    }

    // Such a short line lights the same device pixels with the exclusive-or pen.
    const std::unique_ptr<QtImageCanvas> copied = ratioCanvas();
    const std::unique_ptr<QtImageCanvas> inverted = ratioCanvas();
    inverted->setDrawMode(DrawMode::XorPen);
    for (Canvas* canvas : {static_cast<Canvas*>(copied.get()), static_cast<Canvas*>(inverted.get())}) {
        const Color colour = canvas == inverted.get() ? kBackground ^ kRed : kRed;
        canvas->line(10, 10, 10 + 1 / ratio(), 10 + 1 / ratio(), colour);
        canvas->line(20, 10, 20 - 1 / ratio(), 10, colour);
    }
    EXPECT_EQ(inverted->image(), copied->image());
    EXPECT_GT(pixelsUnlike(copied->image(), kBackground, copied->image().rect()), 0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtCanvasRatioTest,
                         ::testing::Values(PixelRatioCase{"one", 1, 6}, PixelRatioCase{"one_and_a_quarter", 1.25, 7},
                                           PixelRatioCase{"one_and_a_half", 1.5, 8}, PixelRatioCase{"two", 2, 11}),
                         [](const ::testing::TestParamInfo<PixelRatioCase>& info) { return info.param.name; });

// Text at twice the device pixels is drawn from the font at that size, not as the picture of
// one pixel ratio blown up: its edges are as fine as the device pixels, its measure the same.
TEST_F(QtCanvasTest, TextAtTwiceTheDevicePixelsIsDrawnFinerNotBlownUp)
{
    const auto written = [](double ratio) {
        auto canvas = std::make_unique<QtImageCanvas>(80, 30);
        canvas->resize(80, 30, ratio);
        canvas->setBackColor(kBackground);
        canvas->cls();
        canvas->setScale(0, 0, 80, 30);
        canvas->setFontSize(12);
        canvas->setForeColor(rgb(255, 255, 255));
        canvas->setCurrentX(4);
        canvas->setCurrentY(4);
        canvas->print("7333");
        return canvas;
    };
    const std::unique_ptr<QtImageCanvas> single = written(1);
    const std::unique_ptr<QtImageCanvas> twice = written(2);
    EXPECT_DOUBLE_EQ(twice->textWidth("7333"), single->textWidth("7333"));
    EXPECT_DOUBLE_EQ(twice->currentX(), single->currentX());
    const QImage& fine = twice->image();
    ASSERT_EQ(fine.size(), QSize(160, 60));
    // Rows and columns of device pixels that differ from the other of their pair.
    int rowsApart = 0;
    int columnsApart = 0;
    for (int k = 0; k < 80; ++k) {
        bool row = false;
        bool column = false;
        for (int j = 0; j < 160; ++j) {
            row = row || (k < 30 && fine.pixel(j, 2 * k) != fine.pixel(j, 2 * k + 1));
            column = column || (j < 60 && fine.pixel(2 * k, j) != fine.pixel(2 * k + 1, j));
        }
        rowsApart += row;
        columnsApart += column;
    }
    EXPECT_GE(rowsApart, 4);
    EXPECT_GE(columnsApart, 8);
    const QImage blownUp = single->image().scaled(160, 60);
    int unlike = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 160; ++x) {
            unlike += fine.pixel(x, y) != blownUp.pixel(x, y);
        }
    }
    EXPECT_GT(unlike, 40) << "not the picture of one device pixel to the pixel blown up";
}

// The pane's surface has the device pixels the widget covers on its screen and shows them
// one to one, at any pixel ratio the tests run at.
TEST_F(QtCanvasTest, PicturePaneShowsItsSurfaceAtTheScreensDevicePixels)
{
    QtPicturePane pane;
    pane.resize(120, 60);
    pane.show();
    Canvas& canvas = pane.canvas();
    EXPECT_EQ(canvas.pixelWidth(), 120);
    EXPECT_EQ(canvas.pixelHeight(), 60);
    EXPECT_EQ(pane.image().size(), QSize(120, 60) * pane.devicePixelRatioF());
    canvas.setScale(0, 0, 120, 60);
    canvas.line(0, 0, 120, 60, kRed);
    canvas.filledBox(30, 10, 50, 20, kYellow);
    canvas.setCurrentX(60);
    canvas.setCurrentY(30);
    canvas.print("7333");
    const QImage shown = pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), pane.image().devicePixelRatio());
    EXPECT_EQ(shown, pane.image());
}

TEST_F(QtCanvasTest, PrinterCanvasWritesAPdfWithoutAPrinter)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("chart.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        QtPrinterCanvas canvas(printer);
        EXPECT_GT(canvas.width(), 9000);  // an A4 or Letter page less its margins
        canvas.setScale(-4 * 210, 1000, canvas.width(), -100);
        canvas.setDrawStyle(LineStyle::Dot);
        canvas.line(0, 500, canvas.width(), 500, kRed);
        canvas.setDrawStyle(LineStyle::Solid);
        canvas.filledBox(100, 800, 400, 600, kRed);
        canvas.setCurrentX(-4 * 210);
        canvas.setCurrentY(1000);
        canvas.print("【日足チャート】");
        canvas.finish();
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_GT(pdf.size(), 1000);
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(QtCanvasTest, PicturePaneShowsItsCanvasAtTheWidgetsSize)
{
    QtPicturePane pane;
    pane.resize(120, 60);
    pane.show();
    EXPECT_EQ(pane.image().size(), QSize(120, 60) * pane.devicePixelRatioF());
    EXPECT_DOUBLE_EQ(pane.canvas().width(), 1800);
    pane.canvas().setBackColor(kBackground);
    pane.canvas().cls();
    pane.canvas().setScale(0, 0, 120, 60);
    pane.canvas().filledBox(0, 0, 9, 9, kRed);
    const QImage shown = pane.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(50, 30), QColor(0, 0, 64));
}

// A pane laid out anew while hidden (a window restored from maximised hides its panes while
// it takes its place) is drawn on for its new size before it hears of the size: shown, it
// shows that drawing, not an empty surface.
TEST_F(QtCanvasTest, PicturePaneSizedWhileHiddenKeepsTheDrawingMadeForThatSize)
{
    QWidget window;
    auto* pane = new QtPicturePane(&window);
    pane->setGeometry(0, 0, 120, 60);
    window.show();
    pane->hide();
    pane->setGeometry(0, 0, 80, 40);
    Canvas& canvas = pane->canvas();
    canvas.setScale(0, 0, 80, 40);
    canvas.filledBox(0, 0, 9, 9, kRed);
    pane->show();
    QApplication::processEvents();
    ASSERT_EQ(pane->image().size(), QSize(80, 40) * pane->devicePixelRatioF());
    EXPECT_EQ(pane->image().pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(pane->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
}

// The pane asks for one repaint for the strokes of a drawing, and for one again after each
// later drawing, also after a drawing made while it was hidden.
TEST_F(QtCanvasTest, PicturePaneRepaintsAfterEachDrawing)
{
    QtPicturePane pane;
    pane.resize(120, 60);
    pane.show();
    qarn::testing::EventCount paints(QEvent::Paint);
    pane.installEventFilter(&paints);
    Canvas& canvas = pane.canvas();
    canvas.setScale(0, 0, 120, 60);
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
        }
    };
    settle();
    struct drawing {
        const char* name;
        bool hidden;
    };
    for (const drawing& step : {drawing{"first", false}, drawing{"second", false}, drawing{"while hidden", true},
                                drawing{"after showing", false}}) {
        if (step.hidden) {
            pane.hide();
        }
        const int before = paints.count;
        for (int k = 0; k < 50; ++k) {
            canvas.line(k, 0, k, 60, kRed);
        }
        if (step.hidden) {
            settle();
            pane.show();
        }
        settle();
        // On a real display a window shown again is painted once the window system has
        // mapped it, a little after: waited for, then checked.
        static_cast<void>(QTest::qWaitFor([&] { return paints.count > before; }, 2000));
        EXPECT_GT(paints.count, before) << step.name;
    }
}

}  // namespace
}  // namespace qarn::platform
