#pragma once
// The canvas drawn with QPainter: onto an image (the screen panes and PNG files) or onto
// a printer page (QPrinter, also writing PDF, or QPdfWriter).

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt_held_strokes.h"

class QPagedPaintDevice;

namespace qarn::platform {

/// Draws through a QPainter held open on a paint device while the canvas lives.
/// Text uses the canvas font's family with Noto Sans CJK JP behind it, so that Japanese
/// renders whatever family is asked for. A text line is one em high and the text's
/// baseline lies 0.88 em below its top, where CJK fonts put the foot of their em box.
class QtCanvas : public Canvas {
public:
    int pixelWidth() const override;
    int pixelHeight() const override;
    double dotsPerInch() const override;

protected:
    QtCanvas() = default;
    /// Starts painting on the device. Raster surfaces draw without antialiasing on whole
    /// pixels (crisp 1-pixel lines, exact exclusive-or; a thin line leaves out its last
    /// pixel, as the picture pane always did); paged ones draw smoothly and ignore the
    /// exclusive-or mode, which paper cannot show. A raster surface with more device pixels
    /// than pixels (an image told its device pixel ratio) is drawn on in its pixels all the
    /// same: the painter scales, and what is written pixel by pixel covers the device pixels
    /// of each pixel.
    void begin(QPaintDevice& device, bool raster);
    void end();
    bool painting() const { return painter_.isActive(); }
    void render(const DrawCall& call) override;
    PixelSize measureText(std::string_view text, const Font& font) const override;
    /// Draws the strokes held back, in their order.
    void releaseHeld();

private:
    /// What a stroke's pen is made from.
    struct PenKey {
        Color color = 0;
        int width = 1;
        LineStyle style = LineStyle::Solid;
        bool operator==(const PenKey&) const = default;
    };

    /// Holds a raster drawing that can wait its turn: lines and boxes in the pen's colour.
    bool hold(const DrawCall& call);
    void holdLine(const DrawCall& call);
    void draw(const DrawCall& call);
    /// Draws solid one-pixel lines in the colour, in any order.
    void drawThinLines(Color color, const std::vector<QLineF>& lines);
    /// The image painted on, when its pixels are 32-bit opaque colours that can be written
    /// as they are; else nothing.
    QImage* pixelSurface() const;
    /// The image to write a box's outline on as its edges of pixels, when the outline is
    /// thin, solid and wholly on it; else nothing.
    QImage* outlineSurface(const DrawCall& call, const QRectF& corners) const;
    /// Sets the device pixels of the pixels from the first (upper-left) to the last (lower-right),
    /// both included, to the colour: as a thin line lights them.
    void fillPixels(QImage& surface, const QPointF& first, const QPointF& last, QRgb colour) const;
    /// Where the painter strokes a point on whole pixels: through the middle of its pixel.
    QPointF strokePoint(const QPointF& pixel) const { return pixel + QPointF(strokeShift_, strokeShift_); }
    /// The line as the surface draws it: cut to reach, on whole pixels on a raster surface
    /// and a thin one without its last pixel (its first pixel alone when it is shorter than
    /// one); nothing when that leaves nothing to draw.
    std::optional<QLineF> strokeLine(const DrawCall& call) const;
    QRectF boxCorners(const DrawCall& call) const;
    void renderLine(const DrawCall& call);
    void renderBox(const DrawCall& call);
    void renderFilledBox(const DrawCall& call);
    void renderCircle(const DrawCall& call);
    void renderPie(const DrawCall& call);
    void renderPoint(const DrawCall& call);
    void renderText(const DrawCall& call);
    static PenKey penOf(const DrawCall& call) { return {call.color, call.width, call.style}; }
    void usePen(const PenKey& key);
    /// Raster surfaces draw on whole device pixels, so that a line lands on one row or column
    /// of them: on whole pixels where a pixel is one device pixel.
    double place(double pixel) const
    {
        return raster_ ? std::floor(pixel * pixelRatio_ + 0.5) * pixelsPerDevicePixel_ : pixel;
    }
    const QFont& qtFont(const Font& font) const;
    QPen penFor(const PenKey& key) const;

    QPaintDevice* device_ = nullptr;
    bool raster_ = true;
    double pixelRatio_ = 1;  ///< device pixels to a pixel, each way
    double pixelsPerDevicePixel_ = 1;  ///< its inverse, to multiply by in place of dividing
    /// A thin line is as many whole device pixels wide as make a pixel, rounded (one at least),
    /// so that its edges and those of boxes fall between device pixels: a pixel, as a line
    /// lights it, a box fills it and a line leaves it out at its end, is that many device
    /// pixels each way.
    int thinDevicePixels_ = 1;
    double thinWidth_ = 1;  ///< the same in pixels
    /// What moves a stroke on whole device pixels to the middle of the pixels it lights.
    /// Without antialiasing a pen one device pixel wide lights the pixels right of and below
    /// its course, but a wider one those on both sides of it, half of them above and left of
    /// the pixels it names: moved half its width, it lights the device pixels a box filled
    /// over them does.
    double strokeShift_ = 0;
    QPainter painter_;
    // A chart strokes thousands of segments in a dozen pens: each pen is made once and set
    // only when it changes, since building and setting one costs as much as the stroke.
    std::optional<PenKey> painterPen_;  ///< the pen the painter holds, when usePen set it
    std::vector<std::pair<PenKey, QPen>> pens_;
    HeldStrokes held_;  ///< raster strokes not drawn yet: reading the surface draws them
    std::vector<QLineF> slanted_;  ///< room for the held lines that run along no column or row
    mutable std::optional<Font> cachedFont_;
    mutable QFont cachedQtFont_;
};

/// A canvas on an image it owns: the buffer of a screen pane, or a picture to save. The
/// image has the screen's 96 pixels per inch unless given another resolution (a picture of
/// a printed page at the page's size in twips). On a screen of high density the image has
/// the screen's device pixels, the pixel ratio of them to each pixel each way; the canvas
/// is drawn on and measured in pixels all the same, so that a chart lays out as on any
/// screen and only draws finer.
class QtImageCanvas : public QtCanvas {
public:
    QtImageCanvas(int pixelWidth, int pixelHeight, double dotsPerInch = 96);
    ~QtImageCanvas() override;

    int pixelWidth() const override { return pixelWidth_; }
    int pixelHeight() const override { return pixelHeight_; }
    double pixelRatio() const { return image_.devicePixelRatio(); }

    /// Gives the canvas a new surface of the size in pixels, with the ratio of device pixels
    /// to a pixel, painted in the back colour. The scale, the current point, the colours,
    /// the pen and the font are kept.
    void resize(int pixelWidth, int pixelHeight, double pixelRatio = 1);
    /// The picture in device pixels (its device pixel ratio set), the strokes held back
    /// drawn first.
    const QImage& image();
    bool savePng(const QString& path);
    /// Called after every drawing call, e.g. to schedule a repaint of a widget.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    /// How often the whole surface was painted in the back colour, as each drawing of a
    /// chart starts: what it cost to keep the picture up to date.
    int clears() const { return clears_; }

protected:
    void render(const DrawCall& call) override;

private:
    QImage image_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double dotsPerInch_;
    std::function<void()> changed_;
    int clears_ = 0;
};

/// A canvas on the current page of a printer or PDF writer. Drawing starts on
/// construction; finish() (or destruction) ends the document.
class QtPrinterCanvas : public QtCanvas {
public:
    explicit QtPrinterCanvas(QPagedPaintDevice& device);
    ~QtPrinterCanvas() override;

    /// Starts the next page; false when the device refuses one.
    bool newPage();
    /// Ends painting, which completes the printed or written document.
    void finish();

private:
    QPagedPaintDevice& device_;
};

}  // namespace qarn::platform
