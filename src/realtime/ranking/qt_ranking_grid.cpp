/*
 * Draws one ranking page as a fixed table of twenty lines whose columns and rows are recomputed
 * from the grid's size. The constructor creates the heading items, head fills them and sets the
 * minimum width, and pagewrite then replaces the lines. Resizing only repeats the layout and
 * leaves texts and colours alone.
 */
#include "realtime/ranking/qt_ranking_grid.h"

#include <algorithm>
#include <cmath>

#include <QHeaderView>
#include <QStyle>

#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "picking/qt_list_grid.h"
#include "platform/numbers.h"

namespace qarn::realtime {

namespace {

/// The ten columns a line fills, and an eleventh past them that stretches over the rest.
constexpr int gridcolumncount = 11;

/// Column widths in 20ths of the grid's width.
constexpr std::array<double, rankinggridcolumns> columnshares = {1.1, 1.1, 3.1, 2.1, 2.1, 2.1, 2.1, 2.1, 2.1, 2.1};

}  // namespace

rankinggrid::rankinggrid(QWidget* parent) : QTableWidget(rankinggridlines, gridcolumncount, parent)
{
    setObjectName("MSFlexGrid1");
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The last section is the empty eleventh column, so it takes the pixels that rounding leaves
    // over and the ten real columns keep their shares.
    horizontalHeader()->setStretchLastSection(true);
    common::columnsasset(*this);  // the shares hold their headings; a section's smallest size would not
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets rows become as low as layoutcolumns asks; a larger minimum would stop twenty of them
    // fitting a small grid.
    verticalHeader()->setMinimumSectionSize(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < gridcolumncount; ++c) {
        // The items have to exist before head and headingswhole, which use horizontalHeaderItem
        // without a null check.
        setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
}

void rankinggrid::head(const std::array<std::string, rankingitemcount>& items)
{
    setStyleSheet(picking::listgridstyle());
    const std::array<QString, 3> fixedheadings = {"順位", "ｺｰﾄﾞ", "銘　柄　名"};
    for (int c = 0; c < rankinggridcolumns; ++c) {
        // Columns 0 to 2 have fixed headings and column 3 shows items[0], so the item index is the
        // column less 3.
        horizontalHeaderItem(c)->setText(c < 3 ? fixedheadings[static_cast<std::size_t>(c)]
                                               : QString::fromStdString(items[static_cast<std::size_t>(c - 3)]));
    }
    const common::ColourPair fixed = picking::fixedcellcolours();
    for (int line = 1; line <= rankinggridlines; ++line) {
        for (int c = 0; c < rankinggridcolumns; ++c) {
            QTableWidgetItem& cell = picking::listgriditem(*this, line, c);
            cell.setTextAlignment(c < 3 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0) {
                cell.setBackground(fixed.face);
                cell.setForeground(fixed.text);
            }
        }
    }
    // Comes after the heading texts are set, because it measures them.
    headingswhole();
    layoutcolumns();
}

void rankinggrid::linewrite(int line, const rankinggridline* filled)
{
    for (int c = 0; c < rankinggridcolumns; ++c) {
        QTableWidgetItem& cell = picking::listgriditem(*this, line, c);
        // Column 0 is skipped so that the place keeps the fixed cells' colour given by head.
        if (filled != nullptr && c >= 1) {
            cell.setForeground(picking::storedcolour(filled->colours[static_cast<std::size_t>(c)]));
        }
        cell.setText(filled != nullptr ? QString::fromStdString(filled->texts[static_cast<std::size_t>(c)]) : QString());
    }
}

void rankinggrid::pagewrite(const std::vector<rankinggridline>& lines)
{
    setUpdatesEnabled(false);
    for (int line = 1; line <= rankinggridlines; ++line) {
        const auto i = static_cast<std::size_t>(line - 1);
        // A null line blanks the row, so a shorter page leaves nothing of the previous one behind.
        linewrite(line, i < lines.size() ? &lines[i] : nullptr);
    }
    setUpdatesEnabled(true);
}

void rankinggrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // Follows the base class's handling and works from the viewport's current size.
    layoutcolumns();
}

/// The grid goes no narrower than lets each heading stand whole in its share of the width,
/// at whatever size the desktop's font is.
void rankinggrid::headingswhole()
{
    const QHeaderView& heading = *horizontalHeader();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &heading);
    double width = 0;
    for (int c = 0; c < rankinggridcolumns; ++c) {
        const int need = heading.fontMetrics().horizontalAdvance(horizontalHeaderItem(c)->text()) + margin;
        // Finds the grid width at which this column's share equals its need: 62 pixels at share
        // 3.1 ask for 62 × 20 / 3.1 = 400. The largest demand wins.
        width = std::max(width, need * 20.0 / columnshares[static_cast<std::size_t>(c)]);
    }
    // The frame is added on both sides because the shares divide the viewport, which lies inside
    // it.
    setMinimumWidth(static_cast<int>(std::ceil(width)) + 2 * frameWidth());
}

void rankinggrid::layoutcolumns()
{
    const int width = viewport()->width();
    for (int c = 0; c < rankinggridcolumns; ++c) {
        // The ten shares add up to 20, the whole width: at 400 pixels a share of 1.1 gets 22 and
        // one of 3.1 gets 62.
        setColumnWidth(c, static_cast<int>(platform::roundHalfEven(width / 20.0 * columnshares[static_cast<std::size_t>(c)])));
    }
    // The heading and twenty lines make 21 equal rows; 430 pixels give 20 each, with 10 left blank
    // below. The viewport excludes the heading, so its height is added back, and the sum stays the
    // same when the heading's own height changes. The floor of 21 keeps each row at least one
    // pixel high.
    const int height = std::max(viewport()->height() + horizontalHeader()->height(), 21) / 21;
    horizontalHeader()->setFixedHeight(height);
    for (int line = 0; line < rankinggridlines; ++line) {
        setRowHeight(line, height);
    }
}

}  // namespace qarn::realtime
