#pragma once
// What the list grids share: colours of the settings files on Qt widgets, the [MenuColor]
// look, cells addressed with the header as row 0, and presses on cells; and the paged list
// grid of the stock-list and group windows: a heading row over ten data rows that a scroll
// bar beside them pages, rows written whole, colours per cell and the delete mark.
//
// A stored colour is red + 256 x green + 65536 x blue, or, with its top bit set, the number
// of a colour of the desktop's scheme (15 the face of buttons and headers), which the
// application's palette stands in for (common::qtcolour).

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/qt_colours.h"

class QEvent;
class QScrollBar;
class QTableWidget;
class QTableWidgetItem;

namespace qarn::picking {

QColor storedcolour(std::int32_t value);
/// The face and text of the grids' fixed cells (headings, row heads): the [MenuColor] fixed
/// pair, its text the desktop's where the desktop's face would not let it read.
common::ColourPair fixedcellcolours();

/// The style sheet of a list grid in the [MenuColor] colours.
QString listgridstyle();

/// The item of a data cell (row 1 is the first data row), made when the cell has none.
QTableWidgetItem& listgriditem(QTableWidget& grid, int row, int column);
/// The text of a cell; row 0 is the header row.
QString listgridtext(const QTableWidget& grid, int row, int column);

/// For an event filter on the grid's viewport: a mouse press on a cell is handed to the
/// handler with its button, row (1 the first data row) and column; true when the event
/// was a press, which the grid then does not see.
bool listgridpress(QTableWidget& grid, QEvent& event,
                   const std::function<void(Qt::MouseButton, int row, int column)>& handler);

/// The 16-by-16 wastebasket that marks a row that can be deleted.
QPixmap deletemark();

/// A heading row and ten data rows, with a vertical scroll bar beside them whose value the
/// owner reads as the list entry of data row 1. Columns are given a heading and a width in
/// 25ths of the grid's width (0 hides the column); the rows share the grid's height
/// equally. Presses on data rows and changes of the scroll value go to the owner.
class PagedListGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int datarows = 10;

    struct Column {
        QString heading;
        double width25 = 0;  // may hold a fraction
        Qt::Alignment alignment = Qt::AlignCenter;
    };
    struct Cell {
        Cell() = default;
        Cell(QString shown) : text(std::move(shown)) {}  // NOLINT: a text alone is a cell
        Cell(QString shown, QColor textcolour) : text(std::move(shown)), colour(textcolour) {}
        QString text;
        std::optional<QColor> colour;  // the text colour; the grid's own when empty
    };

    PagedListGrid(QWidget* parent, const std::vector<Column>& columns);

    QTableWidget& table() const { return *table_; }
    QScrollBar& scroll() const { return *scroll_; }

    /// Takes the [MenuColor] colours again.
    void colourapply();
    /// Minimum 1, the maximum given, value 1, ten entries a page; the value signal is not
    /// sent.
    void scrollset(int maximum);
    /// Writes data row r (1 to 10) in one step: the cells from column 0, the delete mark in
    /// column 0 when asked, the first column's background white.
    void rowwrite(int row, const std::vector<Cell>& cells, bool deletable);
    /// Shows data rows first to last highlighted; 0 for none.
    void highlight(int first, int last = 0);
    /// The data rows highlighted, {0, 0} for none.
    std::pair<int, int> highlighted() const { return highlight_; }
    /// True when data row r shows the delete mark.
    bool deletable(int row) const;

    std::function<void(Qt::MouseButton, int row, int column)> pressed;
    std::function<void(Qt::MouseButton, int row, int column)> released;
    std::function<void()> paged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<Column> columns_;
    QTableWidget* table_;
    QScrollBar* scroll_;
    std::pair<int, int> highlight_{0, 0};
};

}  // namespace qarn::picking
