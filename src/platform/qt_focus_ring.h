#pragma once
// A ring just inside the edge of a control that has the keyboard, where its style marks
// nothing of it (a picture, a scroll area, the default button).

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

namespace qarn::platform {

/// From this contrast up a mark that is not text shows on what it is drawn on.
inline constexpr double markcontrast = 3.0;

/// Paints the control, then the ring over what it draws, 2 pixels wide: in the desktop's
/// colour for what is chosen where that shows on what the control draws beneath and beside
/// it, on every side, else in the nearest shade of it that does. No widget of its own, so
/// nothing is laid over the control's neighbours; and no child of the control, so that the
/// ring can go at any moment, also while Qt walks the control's children (as it shows them).
class FocusRing : public QObject {
public:
    explicit FocusRing(QWidget& control);
    ~FocusRing() override;
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Chooses the ring's colour anew from what the control draws where it lies, once the
    /// events of a paint have run; repaints it where the colour changed.
    void choosesoon();
    QColor chosen();

    QPointer<QWidget> control_;
    QColor colour_;
    bool choosing_ = false;  ///< the control paints itself for the choice, without the ring
    bool chooseasked_ = false;
};

}  // namespace qarn::platform
