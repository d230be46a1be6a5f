#include "realtime/screening/window/qt_grid_cells.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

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
bool onelinelayout(QTextLayout& layout, const QStyleOptionViewItem& cell, int width)
{
    QTextOption option;
    const bool wrap = cell.features & QStyleOptionViewItem::WrapText;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(cell.direction);
    option.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    return !more && line.naturalTextWidth() <= width;
}

}  // namespace

void gridcells::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textrect = cell.rect.adjusted(margin, 0, -margin, 0);
    QTextLayout layout(cell.text, cell.font);
    if (!plaincell(cell) || (!cell.text.isEmpty() && !onelinelayout(layout, cell, textrect.width()))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setClipRect(cell.rect);
    if (cell.backgroundBrush.style() != Qt::NoBrush) {
        painter->setBrushOrigin(cell.rect.topLeft());
        painter->fillRect(cell.rect, cell.backgroundBrush);
    }
    if (!cell.text.isEmpty()) {
        const QSize size = layout.boundingRect().size().toSize();
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment, size, textrect);
        painter->setPen(cell.palette.color(colourgroup(cell), QPalette::Text));
        layout.draw(painter, QPointF(textrect.x(), placed.top()));
    }
    painter->restore();
}

}  // namespace qarn::realtime
