#include "picking/qt_list_grid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QTableWidget>

#include "settings/settings.h"

namespace qarn::picking {

namespace {

// The desktop scheme's colours by their numbers, as the palette gives them.
QColor schemecolour(int number)
{
    const QPalette palette = QApplication::palette();
    switch (number) {
    case 5: return palette.color(QPalette::Base);  // window background
    case 8: return palette.color(QPalette::Text);  // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 18: return palette.color(QPalette::ButtonText);
    default: return palette.color(QPalette::Button);  // 15, button face, and the rest
    }
}

QString colourname(std::int32_t value) { return storedcolour(value).name(); }

}  // namespace

QColor storedcolour(std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    if ((bits & 0x80000000U) != 0) {
        return schemecolour(static_cast<int>(bits & 0xFFU));
    }
    return QColor(static_cast<int>(bits & 0xFFU), static_cast<int>(bits >> 8 & 0xFFU),
                  static_cast<int>(bits >> 16 & 0xFFU));
}

QString listgridstyle()
{
    return QString("QTableWidget { background-color: %1; color: %2; gridline-color: %3; }"
                   "QHeaderView::section { background-color: %4; color: %5; }")
        .arg(colourname(settings::mnubase_color), colourname(settings::mnuchar_color),
             colourname(settings::mnuline_color), colourname(settings::mnufixbase_color),
             colourname(settings::mnufixchar_color));
}

QTableWidgetItem& listgriditem(QTableWidget& grid, int row, int column)
{
    QTableWidgetItem* item = grid.item(row - 1, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid.setItem(row - 1, column, item);
    }
    return *item;
}

QString listgridtext(const QTableWidget& grid, int row, int column)
{
    QTableWidgetItem* item = row == 0 ? grid.horizontalHeaderItem(column) : grid.item(row - 1, column);
    return item == nullptr ? QString() : item->text();
}

bool listgridpress(QTableWidget& grid, QEvent& event,
                   const std::function<void(Qt::MouseButton, int, int)>& handler)
{
    if (event.type() != QEvent::MouseButtonPress) {
        return false;
    }
    auto& press = static_cast<QMouseEvent&>(event);
    QModelIndex cell = grid.indexAt(press.position().toPoint());
    if (cell.isValid()) {
        handler(press.button(), cell.row() + 1, cell.column());
    }
    return true;
}

}  // namespace qarn::picking
