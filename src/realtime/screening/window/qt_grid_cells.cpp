#include "realtime/screening/window/qt_grid_cells.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QTextLayout>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace qarn::realtime {

namespace {

bool plaincell(const QStyleOptionViewItem& cell)
{
    constexpr auto marked = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing;
    constexpr auto decorated = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    return !(cell.state & marked) && !(cell.features & decorated);
}

QPalette::ColorGroup colourgroup(const QStyleOptionViewItem& cell)
{
    if (!(cell.state & QStyle::State_Enabled)) {
        return QPalette::Disabled;
    }
    return cell.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

bool holds(const QVariant& value) { return value.isValid() && !value.isNull(); }

/// The look of a plain cell from its roles, read as initStyleOption reads them into the
/// view's option (font, alignment, text colour, check state, decoration, text, background),
/// but without copying the option and its palette; nothing for a cell that is not plain or
/// whose alignment or text colour is held as another kind of value than the grids set.
std::optional<gridcells::cellshown> shownfromroles(const QStyledItemDelegate& delegate,
                                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    std::array<QModelRoleData, 7> roles = {QModelRoleData(Qt::FontRole),      QModelRoleData(Qt::TextAlignmentRole),
                                           QModelRoleData(Qt::ForegroundRole), QModelRoleData(Qt::CheckStateRole),
                                           QModelRoleData(Qt::DecorationRole), QModelRoleData(Qt::DisplayRole),
                                           QModelRoleData(Qt::BackgroundRole)};
    index.multiData(roles);
    const QVariant& font = roles[0].data();
    const QVariant& alignment = roles[1].data();
    const QVariant& foreground = roles[2].data();
    const QVariant& text = roles[5].data();
    const bool otheralignment = holds(alignment) && alignment.metaType() != QMetaType::fromType<Qt::Alignment>();
    const bool othercolour = foreground.isValid() && foreground.metaType() != QMetaType::fromType<QColor>() &&
                             foreground.metaType() != QMetaType::fromType<QBrush>();
    if (!plaincell(option) || holds(roles[3].data()) || holds(roles[4].data()) || otheralignment || othercolour) {
        return std::nullopt;
    }
    return gridcells::cellshown{
        holds(text) ? delegate.displayText(text, option.locale) : option.text,
        holds(font) ? qvariant_cast<QFont>(font).resolve(option.font) : option.font,
        holds(alignment) ? alignment.value<Qt::Alignment>() : option.displayAlignment,
        foreground.canConvert<QBrush>() ? qvariant_cast<QBrush>(foreground).color()
                                        : option.palette.color(colourgroup(option), QPalette::Text),
        qvariant_cast<QBrush>(roles[6].data())};
}

/// The same read from the option initStyleOption filled.
gridcells::cellshown shownfromoption(const QStyleOptionViewItem& cell)
{
    return {cell.text, cell.font, cell.displayAlignment, cell.palette.color(colourgroup(cell), QPalette::Text),
            cell.backgroundBrush};
}

/// Where the cell's text is placed: its rectangle within the style's margins.
QRect textrectof(const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

/// The cell's text laid out on one line of `width` as the style lays it out; false when it
/// takes more than one line or is wider (the style wraps or elides it).
bool onelinelayout(QTextLayout& layout, const gridcells::layoutkey& key)
{
    QTextOption option;
    option.setWrapMode(key.wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(key.direction);
    option.setAlignment(QStyle::visualAlignment(key.direction, key.alignment));
    layout.setTextOption(option);
    // Kept whole, glyphs and all: a layout frees them at its end otherwise, and shapes its
    // text again at every draw.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(key.width);
    line.setPosition(QPointF(0, 0));
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    return !more && line.naturalTextWidth() <= key.width;
}

/// Draws the cell's background and its text (a null layout: none) as the style draws them.
void draw(QPainter& painter, const QStyleOptionViewItem& cell, const QRect& textrect, const QTextLayout* layout)
{
    painter.save();
    painter.setClipRect(cell.rect);
    if (cell.backgroundBrush.style() != Qt::NoBrush) {
        painter.setBrushOrigin(cell.rect.topLeft());
        painter.fillRect(cell.rect, cell.backgroundBrush);
    }
    if (layout != nullptr) {
        const QSize size = layout->boundingRect().size().toSize();
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment, size, textrect);
        painter.setPen(cell.palette.color(colourgroup(cell), QPalette::Text));
        layout->draw(&painter, QPointF(textrect.x(), placed.top()));
    }
    painter.restore();
}

/// The painter's offset on its image, where it only moves what it paints by whole pixels.
std::optional<QPoint> pixeloffset(const QPainter& painter)
{
    const QTransform& transform = painter.deviceTransform();
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    if (transform.type() > QTransform::TxTranslate || offset.x() != transform.dx() || offset.y() != transform.dy()) {
        return std::nullopt;
    }
    return offset;
}

/// The image the painter paints on; null for another device.
QImage* paintedimage(const QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    return device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

/// The image the painter paints on where the cell's pixels there are its own and are
/// copied as they are: drawn on it whole (no clip of the painter's), on an opaque
/// background, at a whole-pixel offset, with nothing blended into the image's own pixels;
/// else null. Drawn again on such an image, the cell's pixels are those it left before.
QImage* lookimage(const QPainter& painter, const QBrush& background)
{
    QImage* image = paintedimage(painter);
    if (image == nullptr) {
        return nullptr;
    }
    const bool copied = image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied;
    const bool opaque = background.style() == Qt::SolidPattern && background.isOpaque();
    const bool plainpainter = !painter.hasClipping() && painter.opacity() == 1 &&
                              painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    return copied && opaque && plainpainter && pixeloffset(painter) ? image : nullptr;
}

/// Where the cell stands on the image, when it is painted there whole: not cut by the
/// image's edge nor by the part of the image being painted.
std::optional<QRect> paintedwhole(const QPainter& painter, const QImage& image, const QRect& cell)
{
    const QRect painted = cell.translated(*pixeloffset(painter));
    const QRegion clip = painter.paintEngine()->systemClip();
    const bool inclip = clip.isEmpty() || std::any_of(clip.begin(), clip.end(), [&](const QRect& part) {
                            return part.contains(painted);
                        });
    return image.rect().contains(painted) && inclip ? std::optional(painted) : std::nullopt;
}

/// The kept pixels of a cell painted whole, put in place on the image as they are: the
/// painter would blend them in one by one (where the painted part is not one rectangle),
/// each to the same value, for they are all opaque.
void pixelsput(const QImage& pixels, const QImage& image, const QRect& painted)
{
    const auto bytes = static_cast<std::size_t>(painted.width()) * 4;
    for (int y = 0; y < painted.height(); ++y) {
        // The rows the painter paints, as it paints them (the image is not detached).
        auto* row = const_cast<uchar*>(image.constScanLine(painted.top() + y)) + painted.left() * 4;
        std::memcpy(row, pixels.constScanLine(y), bytes);
    }
}

}  // namespace

size_t qHash(const gridcells::layoutkey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment.toInt(), key.direction, key.wrap);
}

size_t qHash(const gridcells::lookkey& key, size_t seed)
{
    return qHashMulti(seed, key.layout, key.size.width(), key.size.height(), key.background, key.pen, key.hints,
                      key.format, key.lines.value_or(0));
}

gridcells::layoutkey gridcells::layoutof(const QStyleOptionViewItem& option, const cellshown& shown, int width)
{
    return {shown.text, shown.font, width, shown.alignment, option.direction,
            option.features.testFlag(QStyleOptionViewItem::WrapText)};
}

std::optional<gridcells::lookkey> gridcells::lookof(const QPainter& painter, const QStyleOptionViewItem& option,
                                                    const cellshown& shown) const
{
    const QImage* image = lookimage(painter, shown.background);
    if (image == nullptr) {
        return std::nullopt;
    }
    return lookkey{layoutof(option, shown, textrectof(option).width()),
                   option.rect.size(),
                   shown.background.color().rgba64(),
                   shown.pen.rgba64(),
                   static_cast<int>(painter.renderHints().toInt()),
                   image->format(),
                   lines_};
}

void gridcells::linesdraw(QPainter& painter, const QRect& cell) const
{
    if (lines_) {
        const QColor colour = QColor::fromRgba(*lines_);
        painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), colour);
        painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width() - 1, 1), colour);
    }
}

bool gridcells::keptput(QPainter& painter, const QRect& cell, const lookkey& look) const
{
    const QImage* kept = std::as_const(looks_).object(look);
    if (kept == nullptr) {
        return false;
    }
    const QImage& image = *paintedimage(painter);  // the one the look was made for
    if (const std::optional<QRect> painted = paintedwhole(painter, image, cell)) {
        pixelsput(*kept, image, *painted);
    } else {
        painter.drawImage(cell.topLeft(), *kept);
    }
    return true;
}

const QTextLayout* gridcells::oneline(const layoutkey& key) const
{
    const laidtext* laid = std::as_const(layouts_).object(key);
    if (laid == nullptr) {
        auto* made = new laidtext(key.text, key.font);
        made->fits = onelinelayout(made->layout, key);
        layouts_.insert(key, made);
        laid = made;
    }
    return laid->fits ? &laid->layout : nullptr;
}

void gridcells::lookkeep(const QPainter& painter, const QRect& cell, lookkey key) const
{
    const QImage& image = *paintedimage(painter);  // the one the look was made for
    if (const std::optional<QRect> painted = paintedwhole(painter, image, cell)) {
        looks_.insert(std::move(key), new QImage(image.copy(*painted)), painted->width() * painted->height());
    }
}

void gridcells::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell is drawn within its lines as the view places it beside its own grid, and the
    // lines after; its pixels are kept with them.
    const QRect whole = option.rect;
    QStyleOptionViewItem inner = option;
    inner.rect = within(whole);
    // A cell shown again with a look it was kept in is read from its roles alone, without
    // the view's option copied and filled for it.
    const std::optional<cellshown> read = shownfromroles(*this, inner, index);
    if (read) {
        const std::optional<lookkey> look = lookof(*painter, inner, *read);
        if (look && keptput(*painter, whole, *look)) {
            return;
        }
    }
    QStyleOptionViewItem cell = inner;
    initStyleOption(&cell, index);
    if (!plaincell(cell)) {
        QStyledItemDelegate::paint(painter, inner, index);
        linesdraw(*painter, whole);
        return;
    }
    const cellshown shown = shownfromoption(cell);
    const QRect textrect = textrectof(cell);
    std::optional<lookkey> look = lookof(*painter, cell, shown);
    if (!read && look && keptput(*painter, whole, *look)) {  // else looked up above, alike
        return;
    }
    const QTextLayout* layout = cell.text.isEmpty() ? nullptr : oneline(layoutof(cell, shown, textrect.width()));
    if (!cell.text.isEmpty() && layout == nullptr) {
        QStyledItemDelegate::paint(painter, inner, index);
        linesdraw(*painter, whole);
        return;
    }
    draw(*painter, cell, textrect, layout);
    linesdraw(*painter, whole);
    if (look) {
        lookkeep(*painter, whole, std::move(*look));
    }
}

gridview::gridview(int rows, int columns, const QColor& lines, QWidget* parent)
    : QTableWidget(rows, columns, parent), opaquelines_(lines.alpha() == 255)
{
    setShowGrid(false);
    setItemDelegate(new gridcells(this, lines));
    // The viewport is painted whole by paintEvent: the background where no cell covers it.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void gridview::paintEvent(QPaintEvent* event)
{
    const QRegion bare = event->region() - coveringcells(event->region());
    if (!bare.isEmpty()) {
        QPainter painter(viewport());
        const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
        for (const QRect& part : bare) {
            painter.fillRect(part, background);
        }
    }
    QTableWidget::paintEvent(event);
}

QRegion gridview::coveringcells(const QRegion& region) const
{
    QRegion covered;
    if (!opaquelines_) {
        return covered;
    }
    const auto last = [](int at, int count) { return at < 0 ? count - 1 : at; };
    for (const QRect& part : region) {
        const int top = rowAt(part.top());
        const int left = columnAt(part.left());
        if (top < 0 || left < 0) {
            continue;  // beyond the cells
        }
        const int bottom = last(rowAt(part.bottom()), rowCount());
        const int right = last(columnAt(part.right()), columnCount());
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                const QTableWidgetItem* cell = item(r, c);
                const QBrush background = cell != nullptr ? cell->background() : QBrush();
                if (cell != nullptr && !cell->isSelected() && background.style() == Qt::SolidPattern &&
                    background.isOpaque()) {
                    covered += visualRect(indexFromItem(cell));
                }
            }
        }
    }
    return covered;
}

}  // namespace qarn::realtime
