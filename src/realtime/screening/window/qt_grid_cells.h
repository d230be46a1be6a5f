#pragma once
// The result grids' cells, painted as the item views' style paints a plain cell (its
// background, then its text in one line, aligned within the style's margins) but with the
// text laid out once: the style lays it out again for each part of the cell it places,
// and a tick repaints every cell whose value moved. The texts laid out are kept for the
// cells painted after with the same text, font and width (a price moving back and forth).
// A plain cell on an opaque background is wholly its own pixels: those it left on the
// painted image are kept too, and a cell that shows the same again is copied from them,
// where drawing its glyphs again would take most of its paint. Its look is then told from
// its roles alone: the view's option is copied and filled for a cell only to draw it.

#include <QBrush>
#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextLayout>

#include <optional>

namespace qarn::realtime {

class gridcells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    /// The cells of a view that leaves its grid lines to them (its own grid off): each cell
    /// draws the line at its right and the one below it in `lines`, where the view shows a
    /// grid's, and keeps them with its pixels. The view asks then for a changed cell with
    /// its lines, which join those of the cells beside it: a column's changed cells repaint
    /// as one part, where the view painted each apart, its background and its lines again.
    gridcells(QObject* parent, const QColor& lines) : QStyledItemDelegate(parent), lines_(lines.rgba()) {}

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

    /// What a plain cell's pixels are made of: its text laid out, its size, colours, and
    /// the painter's hints and image format.
    struct lookkey {
        layoutkey layout;
        QSize size;
        quint64 background = 0;  // QRgba64
        quint64 pen = 0;
        int hints = 0;
        QImage::Format format = QImage::Format_Invalid;
        std::optional<QRgb> lines;  // the colour of the lines the cell draws
        friend bool operator==(const lookkey&, const lookkey&) = default;
    };

    /// What a plain cell shows: its text, font, alignment, text colour and background.
    struct cellshown {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        QColor pen;
        QBrush background;
    };

private:
    struct laidtext {
        laidtext(const QString& text, const QFont& font) : layout(text, font) {}
        QTextLayout layout;
        bool fits = false;  // on one line of the width
    };

    static layoutkey layoutof(const QStyleOptionViewItem& option, const cellshown& shown, int width);
    /// The look of a cell showing `shown`, where its pixels can be kept (lookimage); else none.
    std::optional<lookkey> lookof(const QPainter& painter, const QStyleOptionViewItem& option,
                                  const cellshown& shown) const;
    /// The cell without the lines it draws, as the view places a cell beside its own grid.
    QRect within(const QRect& cell) const { return lines_ ? cell.adjusted(0, 0, -1, -1) : cell; }
    /// The lines at the cell's right and below it, where it draws them.
    void linesdraw(QPainter& painter, const QRect& cell) const;
    /// Puts the pixels kept for the look in place of the cell; false when none are kept.
    bool keptput(QPainter& painter, const QRect& cell, const lookkey& look) const;
    /// The text laid out in one line of its width, or null when it takes more or is wider.
    const QTextLayout* oneline(const layoutkey& key) const;

    /// Keeps the cell's pixels on the painted image for its look, where all of them were painted.
    void lookkeep(const QPainter& painter, const QRect& cell, lookkey key) const;

    std::optional<QRgb> lines_;
    static constexpr int keptlayouts = 1024;
    mutable QCache<layoutkey, laidtext> layouts_{keptlayouts};
    /// The looks kept, at a cost of their pixels: a few hundred cells.
    static constexpr int keptpixels = 1 << 18;
    mutable QCache<lookkey, QImage> looks_{keptpixels};
};

/// A grid whose cells draw its lines in `lines` (gridcells, the view's own grid off). A cell
/// with an opaque background that is not selected covers itself whole, lines included: the
/// viewport's background is filled only beneath the other cells and beyond them, where it
/// was filled beneath every cell a tick repaints, and the cells then painted over it.
class gridview : public QTableWidget {
public:
    gridview(int rows, int columns, const QColor& lines, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The cells within `region` that cover themselves whole.
    QRegion coveringcells(const QRegion& region) const;

    bool opaquelines_ = false;
};

size_t qHash(const gridcells::layoutkey& key, size_t seed = 0);
size_t qHash(const gridcells::lookkey& key, size_t seed = 0);

}  // namespace qarn::realtime
