#pragma once
// What the grids of the stock list and the stock search share: colours of the settings
// files on Qt widgets, the [MenuColor] look, cells addressed with the header as row 0,
// and presses on cells.
//
// A stored colour is red + 256 x green + 65536 x blue, or, with its top bit set, the number
// of a colour of the desktop's scheme (15 the face of buttons and headers), which the
// application's palette stands in for.

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>

class QEvent;
class QTableWidget;
class QTableWidgetItem;

namespace qarn::picking {

QColor storedcolour(std::int32_t value);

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

}  // namespace qarn::picking
