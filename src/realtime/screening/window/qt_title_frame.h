#pragma once
// A group box that leaves its title out of a repaint within its contents. The style lays
// the title out anew at every paint, and a control inside the box that is not opaque (a
// push button, with its rounded corners) has the box painted beneath it at each of its own
// repaints, where the title is clipped away whole. What the style paints there is kept for
// the box's size and look, and put back at the next such repaint: the style would load its
// frame's picture and measure the title's place again for it.

#include <QFont>
#include <QGroupBox>
#include <QPixmap>
#include <QSize>
#include <QStyle>

#include <optional>

class QPaintEvent;
class QStyleOptionGroupBox;

namespace qarn::realtime {

class titleframe : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The box as the style paints it with `option` (its title left out), from the picture
    /// kept for its look, painted again when the look changed.
    const QPixmap& untitled(const QStyleOptionGroupBox& option);

    /// What the style's picture of the box without its title is made of.
    struct framelook {
        QSize size;
        qreal pixelratio = 1;
        const QStyle* style = nullptr;
        QStyle::State state;
        qint64 palette = 0;
        QFont font;
        bool titled = false;
        bool checkable = false;
        int features = 0;
        int linewidth = 0;
        int midlinewidth = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        friend bool operator==(const framelook&, const framelook&) = default;
    };

    std::optional<framelook> keptlook_;
    QPixmap keptframe_;  // the box as the style paints it without its title, in keptlook_
};

}  // namespace qarn::realtime
