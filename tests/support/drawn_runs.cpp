/*
 * Renders a widget onto a paint device that makes no picture, and collects the text its painter is
 * asked to draw. RunDevice answers for the widget's size and resolution, so that the text is laid
 * out as on the widget; its RunEngine follows the painter's transform and clip and stores a run
 * for each text item. drawnruns copies these out after rendering, and drawntext joins chosen runs
 * into a line.
 */
#include "support/drawn_runs.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <algorithm>

namespace qarn::testing {

namespace {

/// A paint engine that keeps the runs of text drawn on it, with the transform and clip each
/// is drawn under, and draws nothing.
class RunEngine : public QPaintEngine {
public:
    // Claiming every feature has the painter hand over transforms and clips as state, instead of
    // emulating them before the engine sees the text.
    RunEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts marked dirty carry news. The transform is taken first, because clipset
        // maps the new clip through it.
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) {
            transform_ = state.transform();
        }
        if (dirty & DirtyClipEnabled) {
            clipon_ = state.isClipEnabled();
        }
        if (dirty & DirtyClipRegion) {
            clipset(state.clipOperation(), state.clipRegion().boundingRect());
        }
        if (dirty & DirtyClipPath) {
            // A clip path counts as its bounding rectangle, so a rounded clip is taken as its full
            // box.
            clipset(state.clipOperation(), state.clipPath().boundingRect());
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawTextItem(const QPointF& at, const QTextItem& run) override
    {
        // The item comes with its baseline: at y 20 with ascent 12 and descent 3, the place starts
        // at 8 and is 15 high.
        const QRectF place(at.x(), at.y() - run.ascent(), run.width(), run.ascent() + run.descent());
        // The system clip is already in device coordinates, as the stored clip is, so neither is
        // mapped again below. An empty one means no limit but the widget's bounds.
        QRectF shown = systemClip().isEmpty() ? bounds : QRectF(systemClip().boundingRect()) & bounds;
        if (clipon_ && clip_) {
            shown &= *clip_;
        }
        runs.push_back({run.text(), transform_.map(at), transform_.mapRect(place), shown});
    }
    Type type() const override { return QPaintEngine::User; }

    QRectF bounds;
    std::vector<DrawnRun> runs;

private:
    // Keeps the clip in device coordinates, so a later change of transform leaves it where it was
    // set. Intersecting 0 to 100 with 50 to 150 leaves 50 to 100; with no clip yet, the new area
    // stands alone.
    void clipset(Qt::ClipOperation operation, const QRectF& area)
    {
        const QRectF mapped = transform_.mapRect(area);
        if (operation == Qt::NoClip) {
            clip_.reset();
        } else if (operation == Qt::IntersectClip && clip_) {
            clip_ = *clip_ & mapped;
        } else {
            clip_ = mapped;
        }
    }

    QTransform transform_;
    std::optional<QRectF> clip_;
    bool clipon_ = false;
};

/// A device of the widget's size and font resolution that reads the texts drawn on it.
class RunDevice : public QPaintDevice {
public:
    explicit RunDevice(const QWidget& widget)
        : size_(widget.size()), dpix_(widget.logicalDpiX()), dpiy_(widget.logicalDpiY())
    {
        engine.bounds = QRectF(QPointF(0, 0), QSizeF(size_));
    }
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable, since paintEngine() is const yet must give out an engine that gathers runs.
    mutable RunEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // An inch is 25.4 mm, kept in integers: 960 pixels at 96 dpi give 254 mm.
            return size_.width() * 254 / (10 * dpix_);
        case PdmHeightMM:
            return size_.height() * 254 / (10 * dpiy_);
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return dpix_;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return dpiy_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this by the same scale, which gives a ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
    int dpix_;
    int dpiy_;
};

}  // namespace

bool DrawnRun::whole() const
{
    constexpr double slack = 0.01;
    return place.left() >= shown.left() - slack && place.right() <= shown.right() + slack;
}

std::vector<DrawnRun> drawnruns(QWidget& widget)
{
    RunDevice device(widget);
    widget.render(&device);
    return device.engine.runs;
}

bool runwithin(const DrawnRun& run, const std::optional<QRectF>& area)
{
    return !area || area->contains(run.place.center());
}

QString drawntext(const std::vector<DrawnRun>& runs, const std::optional<QRectF>& area)
{
    std::vector<const DrawnRun*> within;
    for (const DrawnRun& run : runs) {
        // Both text and start must match, so a word repeated elsewhere on the line is kept.
        const bool again = std::any_of(within.begin(), within.end(), [&run](const DrawnRun* earlier) {
            return earlier->text == run.text && earlier->at == run.at;
        });
        if (runwithin(run, area) && !again) {
            within.push_back(&run);
        }
    }
    // Order goes by x alone: runs from several lines would mix, so the area should hold one line.
    std::sort(within.begin(), within.end(), [](const DrawnRun* a, const DrawnRun* b) { return a->at.x() < b->at.x(); });
    QString text;
    for (const DrawnRun* run : within) {
        text += run->text;
    }
    return text;
}

}  // namespace qarn::testing
