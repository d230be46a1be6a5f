#include "realtime/screening/window/qt_grid_cells.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

#include <memory>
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

}  // namespace

size_t qHash(const gridcells::layoutkey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment.toInt(), key.direction, key.wrap);
}

const QTextLayout* gridcells::oneline(const QStyleOptionViewItem& cell, int width) const
{
    layoutkey key{cell.text, cell.font, width, cell.displayAlignment, cell.direction,
                  cell.features.testFlag(QStyleOptionViewItem::WrapText)};
    const laidtext* laid = std::as_const(layouts_).object(key);
    if (laid == nullptr) {
        auto* made = new laidtext(cell.text, cell.font);
        made->fits = onelinelayout(made->layout, key);
        layouts_.insert(std::move(key), made);
        laid = made;
    }
    return laid->fits ? &laid->layout : nullptr;
}

void gridcells::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textrect = cell.rect.adjusted(margin, 0, -margin, 0);
    const bool plain = plaincell(cell);
    const QTextLayout* layout = plain && !cell.text.isEmpty() ? oneline(cell, textrect.width()) : nullptr;
    if (!plain || (!cell.text.isEmpty() && layout == nullptr)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setClipRect(cell.rect);
    if (cell.backgroundBrush.style() != Qt::NoBrush) {
        painter->setBrushOrigin(cell.rect.topLeft());
        painter->fillRect(cell.rect, cell.backgroundBrush);
    }
    if (layout != nullptr) {
        const QSize size = layout->boundingRect().size().toSize();
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment, size, textrect);
        painter->setPen(cell.palette.color(colourgroup(cell), QPalette::Text));
        layout->draw(painter, QPointF(textrect.x(), placed.top()));
    }
    painter->restore();
}

}  // namespace qarn::realtime
