/*
 * Draws the paged list grids on a QTableWidget and turns stored settings colours into Qt colours.
 * The grid class keeps no list entries: when the scroll bar moves it calls the owner, who reads
 * the scroll value and writes the visible rows again. Mouse events pass through a filter on the
 * table's viewport, which hands hits on cells to the owner's callbacks. Data rows count from 1 in
 * the helpers and in the class, and are lowered by one only where the table itself is addressed.
 */
#include "picking/qt_list_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>

#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "settings/settings.h"

namespace qarn::picking {

namespace {

QString colourname(std::int32_t value) { return storedcolour(value).name(); }

}  // namespace

QColor storedcolour(std::int32_t value) { return common::qtcolour(value, QApplication::palette()); }

common::ColourPair fixedcellcolours()
{
    return common::colourpair(settings::mnufixbase_color, settings::mnufixchar_color, QApplication::palette());
}

QString listgridstyle()
{
    const common::ColourPair fixed = fixedcellcolours();
    // The cell that has the keyboard's focus is framed in the text colour, plain on any background.
    return QString("QTableWidget { background-color: %1; color: %2; gridline-color: %3; }"
                   "QTableWidget::item:focus { border: 2px solid %2; }"
                   "QHeaderView::section { background-color: %4; color: %5; }")
        .arg(colourname(settings::mnubase_color), colourname(settings::mnuchar_color),
             colourname(settings::mnuline_color), fixed.face.name(), fixed.text.name());
}

QTableWidgetItem& listgriditem(QTableWidget& grid, int row, int column)
{
    // The table counts data rows from 0 and keeps its header apart, so row 1 here is table row 0.
    // The table owns an item once setItem has taken it, so the returned reference lasts only as
    // long as that item stays in its cell.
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
    // Unlike listgriditem this makes no item; a cell without one reads as empty text.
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
    // A press beside the cells gives an invalid index: the handler is not called, but the press
    // still counts as handled.
    if (cell.isValid()) {
        handler(press.button(), cell.row() + 1, cell.column());
    }
    return true;
}

QPixmap deletemark()
{
    QPixmap mark(16, 16);
    // A new pixmap has undefined contents, so it is cleared before painting.
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(5, 1, 5, 2);     // handle
    painter.drawRect(2, 3, 11, 2);    // lid
    painter.drawRect(3, 5, 9, 10);    // can
    for (int x : {5, 7, 10}) {
        painter.drawLine(x, 7, x, 13);  // ribs
    }
    return mark;
}

PagedListGrid::PagedListGrid(QWidget* parent, const std::vector<Column>& columns)
    : QWidget(parent), columns_(columns), table_(new QTableWidget(datarows, static_cast<int>(columns.size()), this)),
      scroll_(new QScrollBar(Qt::Vertical, this))
{
    table_->setObjectName("MSFlexGrid1");
    scroll_->setObjectName("VScroll1");
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    common::columnsasset(*table_);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the style's own minimum section size would keep rows from shrinking with a low
    // window, and ten rows would no longer fit.
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This only stops the user from selecting; highlight still selects through the selection
    // model.
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setIconSize(QSize(16, 16));
    // An item view receives its mouse events at the viewport, not at the table widget, so the
    // filter has to sit there.
    table_->viewport()->installEventFilter(this);
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        auto* heading = new QTableWidgetItem(columns_[static_cast<std::size_t>(c)].heading);
        heading->setTextAlignment(Qt::AlignCenter);
        table_->setHorizontalHeaderItem(c, heading);
        table_->setColumnHidden(c, columns_[static_cast<std::size_t>(c)].width25 == 0);
    }
    scrollset(1);
    // The callback is looked up when the signal arrives, so the owner may set it after
    // construction.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] {
        if (paged) {
            paged();
        }
    });
    colourapply();
}

void PagedListGrid::colourapply() { table_->setStyleSheet(listgridstyle()); }

void PagedListGrid::scrollset(int maximum)
{
    // The new range and the return to 1 can both change the value. With the signal held back the
    // owner is not called, so it writes the rows itself after this call.
    const QSignalBlocker quiet(scroll_);
    scroll_->setRange(1, std::max(1, maximum));
    scroll_->setValue(1);
    scroll_->setPageStep(datarows);
}

void PagedListGrid::rowwrite(int row, const std::vector<Cell>& cells, bool deletable)
{
    const QColor text = storedcolour(settings::mnuchar_color);
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        QTableWidgetItem& item = listgriditem(*table_, row, c);
        // Columns beyond the given cells get an empty cell, which clears what the previous entry
        // left there; a row written with no cells at all becomes blank.
        const Cell cell = c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : Cell{};
        item.setText(cell.text);
        item.setForeground(cell.colour.value_or(text));
        item.setTextAlignment(columns_[static_cast<std::size_t>(c)].alignment);
    }
    QTableWidgetItem& mark = listgriditem(*table_, row, 0);
    mark.setBackground(Qt::white);
    mark.setIcon(deletable ? QIcon(deletemark()) : QIcon());
    // The flag is kept in the item beside the icon, and deletable reads it from there.
    mark.setData(Qt::UserRole, deletable);
}

bool PagedListGrid::deletable(int row) const
{
    const QTableWidgetItem* mark = table_->item(row - 1, 0);
    return mark != nullptr && mark->data(Qt::UserRole).toBool();
}

void PagedListGrid::highlight(int first, int last)
{
    // A last row below the first, such as the default 0, becomes the first: highlight(4) stores
    // {4, 4}, highlight(3, 6) stores {3, 6}, and a first row of 0 stores {0, 0}.
    highlight_ = {first, first == 0 ? 0 : std::max(first, last)};
    table_->clearSelection();
    if (first == 0) {
        return;
    }
    const QModelIndex top = table_->model()->index(highlight_.first - 1, 0);
    const QModelIndex bottom = table_->model()->index(highlight_.second - 1, table_->columnCount() - 1);
    table_->selectionModel()->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
}

bool PagedListGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Releases are kept from the table only when the owner has set a callback for them, and then
    // also when they fall beside the cells.
    if (watched == table_->viewport() && event->type() == QEvent::MouseButtonRelease && released) {
        auto& release = static_cast<QMouseEvent&>(*event);
        const QModelIndex cell = table_->indexAt(release.position().toPoint());
        if (cell.isValid()) {
            released(release.button(), cell.row() + 1, cell.column());
        }
        return true;
    }
    // For anything but a press listgridpress returns false, so the event goes on to the table.
    if (watched == table_->viewport() && pressed) {
        return listgridpress(*table_, *event, pressed);
    }
    return QWidget::eventFilter(watched, event);
}

// Eleven rows of equal height fill the grid; the column widths are parts of its width.
void PagedListGrid::resizeEvent(QResizeEvent*)
{
    const int scrollwidth = scroll_->sizeHint().width();
    const int gridwidth = width() - scrollwidth;
    // The division drops the remainder: a height of 340 gives rows of 30 and a grid height of 335,
    // which leaves 5 pixels free below.
    const int rowheight = std::max(1, (height() - 5) / (datarows + 1));
    table_->horizontalHeader()->setFixedHeight(rowheight);
    table_->verticalHeader()->setDefaultSectionSize(rowheight);
    const int gridheight = rowheight * (datarows + 1) + 5;
    table_->setGeometry(0, 0, gridwidth, gridheight);
    scroll_->setGeometry(gridwidth, 0, scrollwidth, gridheight);
    const int inner = gridwidth - 2 * table_->frameWidth();
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        // Each width is cut to whole pixels: an inner width of 510 and a width25 of 3 give 61, not
        // 61.2.
        table_->setColumnWidth(c, static_cast<int>(inner * columns_[static_cast<std::size_t>(c)].width25 / 25));
    }
}

}  // namespace qarn::picking
