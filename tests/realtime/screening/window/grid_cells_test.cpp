#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>

#include "realtime/screening/window/qt_grid_cells.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

const QColor red(255, 0, 0);

/// A small grid set as the result grids are (a fixed column, coloured texts centred and
/// right-aligned, an empty cell, a text wider than its column, a selected cell), painted
/// by the style's own cells or by gridcells, `paints` times: from the second on, gridcells
/// draws the texts it laid out before.
QImage gridpicture(bool painted, int paints = 1)
{
    testing::testApplication();
    QTableWidget table(3, 3);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(18);
    if (painted) {
        table.setItemDelegate(new gridcells(&table));
    }
    const QString texts[3][3] = {{"時刻", "ｺｰﾄﾞ", "現在値"}, {"10:00:00", "1303", "1234.5 "}, {"", "長い長い長い長い名前", "-12 "}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QTableWidgetItem(texts[r][c]);
            cell->setBackground(c == 0 ? QColor(240, 240, 240) : QColor(Qt::black));
            cell->setForeground(c == 1 ? red : QColor(Qt::white));
            cell->setTextAlignment(r == 0 || c <= 1 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
            table.setItem(r, c, cell);
        }
    }
    table.setColumnWidth(1, 60);
    table.item(2, 2)->setSelected(true);
    table.resize(240, 70);
    QImage picture(table.viewport()->size(), QImage::Format_ARGB32);
    for (int paint = 0; paint < paints; ++paint) {
        picture.fill(Qt::white);
        table.viewport()->render(&picture);
    }
    return picture;
}

TEST(GridCells, PaintEveryCellAsTheStyleDoes)
{
    const QImage picture = gridpicture(true);
    EXPECT_EQ(picture, gridpicture(false));
    EXPECT_EQ(gridpicture(true, 2), picture) << "painted again with the texts laid out";
    int reds = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            reds += picture.pixelColor(x, y) == red ? 1 : 0;
        }
    }
    EXPECT_GT(reds, 0) << "the texts are drawn";
}

}  // namespace
}  // namespace qarn::realtime
