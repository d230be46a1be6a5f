#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <memory>

#include "realtime/screening/window/qt_grid_cells.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

const QColor red(255, 0, 0);

/// How a small grid's cells are painted: by the style, by gridcells beside the view's grid
/// lines, or by gridcells drawing the lines themselves in the view's grid colour, in a plain
/// view or in a gridview (the viewport's background only where no cell covers it).
enum class cellpaint { style, cells, cellswithlines, gridview };

/// A small grid set as the result grids are (a fixed column, coloured texts centred and
/// right-aligned, an empty cell, a text wider than its column, a selected cell), its cells
/// painted as `painted` says.
class smallgrid {
public:
    explicit smallgrid(cellpaint painted)
    {
        testing::testApplication();
        table_ = painted == cellpaint::gridview ? std::make_unique<gridview>(3, 3, gridlinecolour(), nullptr)
                                                : std::make_unique<QTableWidget>(3, 3);
        table_->horizontalHeader()->hide();
        table_->verticalHeader()->hide();
        table_->verticalHeader()->setDefaultSectionSize(18);
        // No scroll bars, as in the window: the viewport keeps its size, with room below the rows.
        table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (painted == cellpaint::cells) {
            table_->setItemDelegate(new gridcells(table_.get()));
        } else if (painted == cellpaint::cellswithlines) {
            table_->setShowGrid(false);
            table_->setItemDelegate(new gridcells(table_.get(), gridlinecolour()));
        }
        const QString texts[3][3] = {{"時刻", "ｺｰﾄﾞ", "現在値"}, {"10:00:00", "1303", "1234.5 "}, {"", "長い長い長い長い名前", "-12 "}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                auto* cell = new QTableWidgetItem(texts[r][c]);
                cell->setBackground(c == 0 ? QColor(240, 240, 240) : QColor(Qt::black));
                cell->setForeground(c == 1 ? red : QColor(Qt::white));
                cell->setTextAlignment(r == 0 || c <= 1 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
                table_->setItem(r, c, cell);
            }
        }
        table_->setColumnWidth(1, 60);
        table_->item(2, 2)->setSelected(true);
        table_->resize(240, 70);
        size_ = table_->viewport()->size();  // as it stands before the first paint lays the table out
    }

    QTableWidgetItem& item(int row, int column) { return *table_->item(row, column); }

    /// The colour of the view's grid lines, as the style gives it.
    static QColor gridlinecolour()
    {
        QTableWidget plain;
        QStyleOptionViewItem option;
        option.initFrom(&plain);
        return QColor::fromRgba(static_cast<QRgb>(plain.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &plain)));
    }

    /// The viewport painted on a magenta image of the format (what the viewport leaves
    /// unpainted shows), only within `part` when given.
    QImage picture(QImage::Format format, const QRegion& part = {}) const
    {
        QImage picture(size_, format);
        picture.fill(Qt::magenta);
        table_->viewport()->render(&picture, QPoint(), part);
        return picture.convertToFormat(QImage::Format_ARGB32);
    }

private:
    std::unique_ptr<QTableWidget> table_;
    QSize size_;
};

// Images whose pixels the cells keep, and one they are not kept for (ARGB32 blends).
constexpr QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_ARGB32};

TEST(GridCells, PaintEveryCellAsTheStyleDoes)
{
    for (const QImage::Format format : formats) {
        for (const cellpaint painted : {cellpaint::cells, cellpaint::cellswithlines, cellpaint::gridview}) {
            SCOPED_TRACE(format);
            SCOPED_TRACE(static_cast<int>(painted));
            const QImage styled = smallgrid(cellpaint::style).picture(format);
            smallgrid grid(painted);
            const QImage first = grid.picture(format);
            EXPECT_EQ(first, styled);
            EXPECT_EQ(grid.picture(format), styled) << "painted again with the texts laid out and the cells kept";
            int reds = 0;
            for (int y = 0; y < first.height(); ++y) {
                for (int x = 0; x < first.width(); ++x) {
                    reds += first.pixelColor(x, y) == red ? 1 : 0;
                }
            }
            EXPECT_GT(reds, 0) << "the texts are drawn";
        }
    }
}

// The cells shown in one format, the grid painted by gridcells (beside the view's lines, or
// with them) beside the style's own.
void expectpartsandchangesasthestyle(QImage::Format format, cellpaint painted)
{
    smallgrid grid(painted);
    smallgrid styled(cellpaint::style);
    // The first paint reaches only the left half of the grid: the cells it cuts keep
    // nothing of it, and show whole at the next paint; kept, they show cut again as the
    // style cuts them.
    const QRect lefthalf(0, 0, 120, 70);
    grid.picture(format, lefthalf);
    EXPECT_EQ(grid.picture(format), styled.picture(format));
    EXPECT_EQ(grid.picture(format, lefthalf), styled.picture(format, lefthalf));
    for (smallgrid* shown : {&grid, &styled}) {
        shown->item(1, 1).setForeground(QColor(Qt::white));
        shown->item(0, 1).setText("1303");
        shown->item(0, 1).setBackground(QColor(Qt::black));
    }
    EXPECT_EQ(grid.picture(format), styled.picture(format)) << "a new colour and a text another cell showed";
    // A kept cell is told by what its roles hold: a cell whose alignment, font or check box
    // changes shows anew, and as it did once they are as before.
    QFont larger = QApplication::font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() + 4);
    for (smallgrid* shown : {&grid, &styled}) {
        shown->item(1, 0).setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        shown->item(0, 0).setFont(larger);
        shown->item(1, 1).setCheckState(Qt::Checked);
    }
    EXPECT_EQ(grid.picture(format), styled.picture(format)) << "a new alignment, font and check box";
    for (smallgrid* shown : {&grid, &styled}) {
        shown->item(1, 0).setTextAlignment(Qt::AlignCenter);
        shown->item(0, 0).setData(Qt::FontRole, QVariant());
        shown->item(1, 1).setData(Qt::CheckStateRole, QVariant());
    }
    EXPECT_EQ(grid.picture(format), styled.picture(format)) << "the alignment, font and check box as before";
    // Cells without a background, or with one that lets the viewport's show through, show
    // on the viewport's background; a cell no longer selected covers itself again.
    for (smallgrid* shown : {&grid, &styled}) {
        shown->item(1, 2).setBackground(QBrush());
        shown->item(0, 2).setBackground(QColor(0, 0, 255, 100));
        shown->item(2, 2).setSelected(false);
    }
    EXPECT_EQ(grid.picture(format), styled.picture(format)) << "no background, a translucent one, none selected";
    EXPECT_EQ(grid.picture(format, lefthalf), styled.picture(format, lefthalf));
}

TEST(GridCells, ACellPaintedInPartOrChangedShowsWhatTheStyleShows)
{
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(format);
        expectpartsandchangesasthestyle(format, cellpaint::cells);
        expectpartsandchangesasthestyle(format, cellpaint::cellswithlines);
        expectpartsandchangesasthestyle(format, cellpaint::gridview);
    }
}

}  // namespace
}  // namespace qarn::realtime
