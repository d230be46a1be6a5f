// What a list grid's cell that has the keyboard looks like: framed in the grid's text colour,
// so that a user who moves through the grid by the keys sees where they act on any of the
// grid's colours.

#include "picking/qt_list_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include "settings/settings.h"
#include "support/test_application.h"

namespace qarn::picking {
namespace {

/// The share of the pixels along the inside of the rectangle's edge, two pixels deep, that
/// are of the colour.
double ringshare(const QImage& picture, const QRect& cell, const QColor& colour)
{
    int ring = 0;
    int matching = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (cell.adjusted(2, 2, -2, -2).contains(x, y)) {
                continue;
            }
            ++ring;
            matching += picture.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return ring == 0 ? 0.0 : static_cast<double>(matching) / ring;
}

TEST(ListGridFocus, TheCellThatHasTheKeyboardIsFramed)
{
    testing::testApplication();
    settings::resetsettings();
    settings::mnubase_color = 0xFFFFFF;  // black on white, grey lines
    settings::mnuchar_color = 0;
    settings::mnuline_color = 0xC0C0C0;
    QTableWidget grid(3, 3);
    grid.setSelectionMode(QAbstractItemView::NoSelection);  // as the program's grids: the focus alone marks a cell
    grid.setStyleSheet(listgridstyle());
    for (int row = 1; row <= 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            listgriditem(grid, row, column).setText(QString::number(row * 10 + column));
        }
    }
    grid.resize(360, 160);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus(Qt::TabFocusReason);
    const QRect cell = grid.visualItemRect(grid.item(1, 1));

    grid.setCurrentCell(1, 1);
    const QImage focused = grid.viewport()->grab().toImage();
    grid.setCurrentCell(0, 0);
    const QImage elsewhere = grid.viewport()->grab().toImage();

    // Framed in the grid's text colour, which reads on the grid's own background.
    EXPECT_GT(ringshare(focused, cell, Qt::black), 0.6) << "the cell with the keyboard shows no frame";
    EXPECT_LT(ringshare(elsewhere, cell, Qt::black), 0.1) << "a cell without the keyboard is framed";
    settings::resetsettings();
}

}  // namespace
}  // namespace qarn::picking
