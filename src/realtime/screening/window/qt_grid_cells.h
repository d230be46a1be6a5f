#pragma once
// The result grids' cells, painted as the item views' style paints a plain cell (its
// background, then its text in one line, aligned within the style's margins) but with the
// text laid out once: the style lays it out again for each part of the cell it places,
// and a tick repaints every cell whose value moved. The texts laid out are kept for the
// cells painted after with the same text, font and width (a price moving back and forth).

#include <QCache>
#include <QFont>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace qarn::realtime {

class gridcells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// A cell selected, focused, with a check box or an icon, or whose text does not fit on
    /// one line, is painted by the style itself.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// What a text is laid out for: the cell's text, font, text width and text options.
    struct layoutkey {
        QString text;
        QFont font;
        int width = 0;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool wrap = false;
        friend bool operator==(const layoutkey&, const layoutkey&) = default;
    };

private:
    struct laidtext {
        laidtext(const QString& text, const QFont& font) : layout(text, font) {}
        QTextLayout layout;
        bool fits = false;  // on one line of the width
    };

    /// The cell's text laid out in one line of `width`, or null when it takes more or is wider.
    const QTextLayout* oneline(const QStyleOptionViewItem& cell, int width) const;

    static constexpr int keptlayouts = 1024;
    mutable QCache<layoutkey, laidtext> layouts_{keptlayouts};
};

size_t qHash(const gridcells::layoutkey& key, size_t seed = 0);

}  // namespace qarn::realtime
