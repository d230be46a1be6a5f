#include "platform/qt_frame_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace qarn::platform {

namespace {

/// The name of the object that carries a placement on (a wait or a hold): one per window.
constexpr char placingname[] = "qarnFramePlacing";

/// The start of a span of `size` placed at `asked`, moved into the span from `first` of
/// `length` as far as it fits; at `first` when it does not.
int within(int asked, int size, int first, int length)
{
    return std::max(first, std::min(asked, first + length - size));
}

/// Moves the frame, at the size the window has, to the place asked as far as the area lets it.
void framemove(QWidget& window, const QRect& asked, const QRect& area)
{
    const QMargins margins = framemargins(window);
    const QSize frame = window.size().grownBy(margins);
    const QPoint at(within(asked.left(), frame.width(), area.left(), area.width()),
                    within(asked.top(), frame.height(), area.top(), area.height()));
    window.setGeometry(QRect(at + QPoint(margins.left(), margins.top()), window.size()));
}

/// The frame asked for, given the frame the window system draws around the window now.
using FrameAsked = std::function<QRect(const QMargins&)>;

/// Sizes the window to the frame asked within the area, as far as its smallest and largest
/// sizes allow; where windows are placeable, moves the frame there too.
void placeframe(QWidget& window, const QRect& asked, const QRect& area)
{
    const QMargins margins = framemargins(window);
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize size = (asked.size().boundedTo(area.size()) - frame)
                           .expandedTo(window.minimumSize())
                           .boundedTo(window.maximumSize());
    window.resize(size);
    if (windowsplaceable() && window.windowHandle() != nullptr) {
        framemove(window, asked, area);
    }
}

/// Keeps the frame within the area while the window settles to the size it was given: a
/// window's smallest size may change with its size (the main window's smallest height with
/// its width), and the window grows to it once its children have laid themselves out anew.
/// Each growth the program makes moves the frame back as far as the area lets it (where
/// windows are placeable). A window manager frames a window anew after a change of state, and
/// may do so after the window system has reported the state: once the frame it draws differs
/// from the one placed with, the window is placed again with it, and so is one the window
/// system answers with a size past the area (a compositor's restore of an older size). The
/// hold ends when the user next acts on the window, when its state changes and when it is
/// placed again.
class PlaceHold : public QObject {
public:
    PlaceHold(QWidget& window, FrameAsked asked, const QRect& area)
        : QObject(&window), window_(window), asked_(std::move(asked)), area_(area)
    {
        setObjectName(QLatin1String(placingname));
        place();
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            // A size the user gives comes from the window system, spontaneous.
            if (watched != &window_) {
                reframed(false);
            } else if (event->spontaneous()) {
                reframed(!answered_);  // the widget has the size the window system gave by now
                answered_ = true;
            } else if (windowsplaceable()) {
                framemove(window_, asked_(margins_), area_);
            }
            break;
        case QEvent::Move:
        case QEvent::Expose:
            if (watched != &window_) {
                reframed(false);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::WindowStateChange:
            if (watched != &window_) {
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place()
    {
        margins_ = framemargins(window_);
        placeframe(window_, asked_(margins_), area_);
    }

    /// The window system framed the window anew, or answered the placement with a size of its
    /// own past the area (its restore of an older size): the window is placed again.
    void reframed(bool answer)
    {
        const QMargins margins = framemargins(window_);
        const QSize frame = window_.size().grownBy(margins);
        const bool past = frame.width() > area_.width() || frame.height() > area_.height();
        if (margins != margins_ || (answer && past)) {
            place();
        }
    }

    QWidget& window_;
    FrameAsked asked_;
    QRect area_;
    QMargins margins_;  ///< the frame the window was placed with
    bool answered_ = false;  ///< the window system has answered the placement with a size
};

/// Places the window as asked, and holds it there while it settles.
void placenormal(QWidget& window, FrameAsked asked, const QRect& area)
{
    if (window.windowHandle() != nullptr) {
        new PlaceHold(window, std::move(asked), area);
    } else {
        placeframe(window, asked(framemargins(window)), area);
    }
}

/// Runs a step once the window system reports the window out of its maximised state. A
/// compositor answers a change of state in its own time, and a size committed before its
/// answer is one the maximised state does not allow: under Wayland the compositor ends the
/// program's connection for it.
class NormalStateWait : public QObject {
public:
    NormalStateWait(QWidget& window, std::function<void()> step) : QObject(&window), step_(std::move(step))
    {
        setObjectName(QLatin1String(placingname));
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window system's report of the state it gave the window comes spontaneous.
        if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
            !static_cast<QWindow*>(watched)->windowStates().testFlag(Qt::WindowMaximized)) {
            watched->removeEventFilter(this);
            setObjectName(QString());  // the step's hold takes its place
            deleteLater();
            step_();
        }
        return false;
    }

private:
    std::function<void()> step_;
};

}  // namespace

QMargins framemargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Qt's Wayland platform is named "wayland", or "wayland-egl" and the like for a buffer
// integration; it keeps a position it is given to itself.
bool windowsplaceable()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void frameplace(QWidget& window, const QRect& asked, const QRect& area)
{
    // A place asked before this one stands no more.
    delete window.findChild<QObject*>(QLatin1String(placingname), Qt::FindDirectChildrenOnly);
    const FrameAsked frame = [asked](const QMargins&) { return asked; };
    if (!window.isMaximized() || window.windowHandle() == nullptr) {
        placenormal(window, frame, area);
        return;
    }
    new NormalStateWait(window, [&window, frame, area] { placenormal(window, frame, area); });
    window.showNormal();
}

void framekeep(QWidget& window, const QRect& area)
{
    if (window.findChild<QObject*>(QLatin1String(placingname), Qt::FindDirectChildrenOnly) != nullptr) {
        return;  // a placement under way keeps it within its own area
    }
    const QRect client = window.geometry();
    placenormal(window, [client](const QMargins& margins) { return client.marginsAdded(margins); }, area);
}

}  // namespace qarn::platform
