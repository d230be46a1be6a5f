#pragma once
// The result grids' cells, painted as the item views' style paints a plain cell (its
// background, then its text in one line, aligned within the style's margins) but with the
// text laid out once: the style lays it out again for each part of the cell it places,
// and a tick repaints every cell whose value moved.

#include <QStyledItemDelegate>

namespace qarn::realtime {

class gridcells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// A cell selected, focused, with a check box or an icon, or whose text does not fit on
    /// one line, is painted by the style itself.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qarn::realtime
