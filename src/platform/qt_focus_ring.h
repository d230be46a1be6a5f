#pragma once
// A ring just inside the edge of a control that has the keyboard, where its style marks
// nothing of it (a picture, a scroll area, the default button).

#include <QColor>
#include <QObject>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

class QImage;
class QPainter;
class QTransform;
class QWidget;

namespace qarn::platform {

/// From this contrast up a mark that is not text shows on what it is drawn on.
inline constexpr double markcontrast = 3.0;

/// Paints the control, then the ring over what it draws, 2 pixels wide: in the desktop's
/// colour for what is chosen where that shows beside it on every side, on what the control
/// draws just inside the ring and on what its window draws around the control (round a
/// button, on the button's face and the window's), else in the nearest shade of it that
/// does. What the ring covers (a style's own border of the control) is not seen beside it. No widget of its own, so nothing is laid over the control's neighbours;
/// and no child of the control, so that the ring can go at any moment, also while Qt walks
/// the control's children (as it shows them).
class FocusRing : public QObject {
public:
    explicit FocusRing(QWidget& control);
    ~FocusRing() override;
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The colour for what the control has just drawn, read from the picture the painter
    /// paints into, along the ring's bands only; the colour chosen before where that picture
    /// cannot be read.
    QColor chosen(const QPainter& painter);
    /// The colour each side of the band just inside the ring shows in the picture, and each
    /// side of the band around the control, as last read.
    std::vector<QColor> picturebeside(const QImage& picture, const QTransform& place);

    QPointer<QWidget> control_;
    QColor colour_;
    /// What the window draws around the control, as last read: a picture of the control
    /// alone (a grab) holds none of it.
    std::array<std::optional<QColor>, 4> around_;
    /// What the colour was last chosen for: the colours beside the ring and the desktop's.
    std::vector<QColor> besidebefore_;
    QColor highlightbefore_;
};

}  // namespace qarn::platform
