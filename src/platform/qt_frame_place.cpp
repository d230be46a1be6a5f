#include "platform/qt_frame_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace qarn::platform {

namespace {

/// The name of the object that carries a placement on (a wait or a hold): one per window.
constexpr char placingname[] = "qarnFramePlacing";

/// The device pixels Qt gives a logical length or place at the ratio: the nearest.
int devicepixels(int logical, qreal ratio) { return qRound(logical * ratio); }

/// The smallest logical length or place given `device` pixels or more.
int logicalfrom(int device, qreal ratio)
{
    int logical = static_cast<int>(std::ceil(device / ratio));
    while (devicepixels(logical - 1, ratio) >= device) {
        --logical;
    }
    while (devicepixels(logical, ratio) < device) {
        ++logical;
    }
    return logical;
}

/// The largest logical length or place given `device` pixels or fewer.
int logicalupto(int device, qreal ratio)
{
    int logical = static_cast<int>(std::floor(device / ratio));
    while (devicepixels(logical + 1, ratio) <= device) {
        ++logical;
    }
    while (devicepixels(logical, ratio) > device) {
        --logical;
    }
    return logical;
}

/// The most and the fewest device pixels that Qt shows as `logical` ones at the ratio.
int devicemost(int logical, qreal ratio) { return static_cast<int>(std::ceil((logical + 0.5) * ratio)) - 1; }
int deviceleast(int logical, qreal ratio) { return static_cast<int>(std::ceil((logical - 0.5) * ratio)); }

/// One axis of a window's room in an area of its screen, from the screen's origin, where Qt's
/// logical and device places meet: the first place the client area may start at with the
/// frame's margin before it on the area, and the device place its end may reach with the
/// margin after it, whatever device pixels the area and the margins stand for.
class RoomAxis {
public:
    RoomAxis(int origin, qreal ratio, int start, int length, int before, int after) : origin_(origin), ratio_(ratio)
    {
        const int from = start - origin;
        first_ = logicalfrom(devicemost(from, ratio) + devicemost(before, ratio), ratio);
        limit_ = std::max(0, deviceleast(from, ratio)) + deviceleast(length, ratio) - devicemost(after, ratio);
    }

    int first() const { return origin_ + first_; }
    /// The longest client area from the first place.
    int room() const { return std::max(0, logicalupto(limit_ - devicepixels(first_, ratio_), ratio_)); }
    /// The start nearest the one asked at which a client area of the length stands within the
    /// area; the first place where it stands within at none.
    int place(int asked, int length) const
    {
        const int last = logicalupto(limit_ - devicepixels(length, ratio_), ratio_);
        return origin_ + std::max(first_, std::min(asked - origin_, last));
    }

private:
    int origin_;
    qreal ratio_;
    int first_ = 0;
    int limit_ = 0;
};

struct Room {
    RoomAxis across;
    RoomAxis down;
};

Room roomof(const QWidget& window, const QRect& area, const QMargins& frame)
{
    const QScreen* screen = window.screen();
    const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    const qreal ratio = window.devicePixelRatio();
    return {RoomAxis(origin.x(), ratio, area.left(), area.width(), frame.left(), frame.right()),
            RoomAxis(origin.y(), ratio, area.top(), area.height(), frame.top(), frame.bottom())};
}

/// Whether the window system gives the window its size: maximised or full screen, as the window
/// system has it (the widget may not know yet). A size of the program's own would not be the
/// one the state allows, which a Wayland compositor answers by ending the connection.
bool sizedbysystem(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const Qt::WindowStates states = handle != nullptr ? handle->windowStates() : window.windowState();
    return (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

/// Moves the window, at the size it has, to the place asked for its frame of the margins given,
/// as far as the area lets it.
void framemove(QWidget& window, const QRect& asked, const QRect& area, const QMargins& margins)
{
    const QPoint client = asked.topLeft() + QPoint(margins.left(), margins.top());
    window.setGeometry(QRect(clientplace(window, area, margins, client), window.size()));
}

/// The frame asked for, given the frame the window system draws around the window now.
using FrameAsked = std::function<QRect(const QMargins&)>;

/// Sizes the window to the frame asked, of the margins given, within the area, as far as its
/// smallest and largest sizes allow; where windows are placeable, moves the frame there too.
/// The size of the frame asked, of the margins given, within the area, as far as the window's
/// smallest and largest sizes allow.
QSize framesize(const QWidget& window, const QRect& asked, const QRect& area, const QMargins& margins)
{
    return asked.marginsRemoved(margins)
        .size()
        .boundedTo(clientroom(window, area, margins).size())
        .expandedTo(window.minimumSize())
        .boundedTo(window.maximumSize());
}

void placeframe(QWidget& window, const QRect& asked, const QRect& area, const QMargins& margins)
{
    if (sizedbysystem(window)) {
        return;
    }
    window.resize(framesize(window, asked, area, margins));
    if (windowsplaceable() && window.windowHandle() != nullptr) {
        framemove(window, asked, area, margins);
    }
}

/// Keeps the frame within the area while the window settles to the size it was given: a
/// window's smallest size may change with its size (the main window's smallest height with
/// its width), and the window grows to it once its children have laid themselves out anew, or
/// comes back to the size asked where that growth left it past the area and the smallest size
/// has shrunk again.
/// Each growth the program makes moves the frame back as far as the area lets it (where
/// windows are placeable). A window manager frames a window anew after a change of state, and
/// may do so after the window system has reported the state: a window placed at that report
/// is placed with a usual frame (its room reckoned with one too) until the window system
/// answers with its geometry, and whenever the frame drawn differs from the one placed with,
/// the window is placed again with it; so is one the window system answers with a size past
/// the area (a compositor's restore of an older size). The hold ends when the user next acts
/// on the window, when its state changes and when it is placed again.
class PlaceHold : public QObject {
public:
    /// `provisional` where the window system has just brought the window out of its maximised
    /// state, and the frame it draws may still be the maximised one.
    PlaceHold(QWidget& window, FrameAsked asked, const QRect& area, bool provisional)
        : QObject(&window), window_(window), asked_(std::move(asked)), area_(area), provisional_(provisional)
    {
        setObjectName(QLatin1String(placingname));
        place();
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
    }

    bool provisional() const { return provisional_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool handle = watched != &window_;
        if (event->spontaneous() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
            provisional_ = false;  // the window system has answered with the window's geometry
        }
        switch (event->type()) {
        case QEvent::Resize:
            // A size the user gives comes from the window system, spontaneous.
            if (handle) {
                reframed(false);
            } else if (event->spontaneous()) {
                grown_ = false;  // the window system's size, a user's among them, stands
                reframed(!answered_);  // the widget has the size the window system gave by now
                answered_ = true;
            } else {
                // Grown to its smallest size, by Qt; or given a size by the program.
                grown_ = window_.width() == window_.minimumWidth() || window_.height() == window_.minimumHeight();
                if (windowsplaceable()) {
                    framemove(window_, asked_(margins_), area_, margins_);
                }
            }
            break;
        case QEvent::LayoutRequest:
            if (!handle) {
                shrunk();
            }
            break;
        case QEvent::Move:
        case QEvent::Expose:
            if (handle) {
                reframed(false);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
            if (handle) {
                end();
            }
            break;
        case QEvent::WindowStateChange:
            // The window system's report, or the program's own request (which the widget hears
            // first): the sizes that come after it are the new state's.
            if (handle || !event->spontaneous()) {
                end();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    /// Ends the hold at once, before another event of the window reaches it.
    void end()
    {
        window_.removeEventFilter(this);
        if (QWindow* handle = window_.windowHandle()) {
            handle->removeEventFilter(this);
        }
        setObjectName(QString());
        deleteLater();
    }

    void place()
    {
        margins_ = provisional_ ? usualframe() : framemargins(window_);
        placeframe(window_, asked_(margins_), area_, margins_);
    }

    /// A window grown past the area to a smallest size that has shrunk since (the main
    /// window's, while its bars lay themselves out for the normal state) takes the size asked
    /// again, as far as its smallest size allows now.
    void shrunk()
    {
        const QSize room = clientroom(window_, area_, framemargins(window_)).size();
        const bool past = window_.width() > room.width() || window_.height() > room.height();
        if (grown_ && past && framesize(window_, asked_(margins_), area_, margins_) != window_.size()) {
            grown_ = false;
            place();
        }
    }

    /// The window system framed the window anew, or answered the placement with a size of its
    /// own past the area (its restore of an older size): the window is placed again.
    void reframed(bool answer)
    {
        if (provisional_) {
            return;
        }
        const QMargins margins = framemargins(window_);
        const QSize room = clientroom(window_, area_, margins).size();
        const bool past = window_.width() > room.width() || window_.height() > room.height();
        if (margins != margins_ || (answer && past)) {
            place();
        }
    }

    QWidget& window_;
    FrameAsked asked_;
    QRect area_;
    QMargins margins_;  ///< the frame the window was placed with
    bool provisional_;  ///< placed with a usual frame until the window system answers
    bool answered_ = false;  ///< the window system has answered the placement with a size
    bool grown_ = false;     ///< Qt grew the window to its smallest size last
};

/// Places the window as asked, and holds it there while it settles.
void placenormal(QWidget& window, FrameAsked asked, const QRect& area, bool provisional)
{
    if (window.windowHandle() != nullptr) {
        new PlaceHold(window, std::move(asked), area, provisional);
    } else {
        const QMargins margins = framemargins(window);
        placeframe(window, asked(margins), area, margins);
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

QMargins usualframe() { return {10, 30, 10, 10}; }

// While the program waits for the window system's report of the normal state it asked, the
// window's frame is the maximised one.
bool framepending(const QWidget& window)
{
    const QObject* placing = window.findChild<QObject*>(QLatin1String(placingname), Qt::FindDirectChildrenOnly);
    if (const auto* hold = dynamic_cast<const PlaceHold*>(placing)) {
        return hold->provisional();
    }
    return dynamic_cast<const NormalStateWait*>(placing) != nullptr;
}

QRect clientroom(const QWidget& window, const QRect& area, const QMargins& frame)
{
    const Room room = roomof(window, area, frame);
    return {room.across.first(), room.down.first(), room.across.room(), room.down.room()};
}

QPoint clientplace(const QWidget& window, const QRect& area, const QMargins& frame, const QPoint& asked)
{
    const Room room = roomof(window, area, frame);
    return {room.across.place(asked.x(), window.width()), room.down.place(asked.y(), window.height())};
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
        placenormal(window, frame, area, false);
        return;
    }
    new NormalStateWait(window, [&window, frame, area] { placenormal(window, frame, area, true); });
    window.showNormal();
}

void framekeep(QWidget& window, const QRect& area, const QRect& normal)
{
    if (window.findChild<QObject*>(QLatin1String(placingname), Qt::FindDirectChildrenOnly) != nullptr) {
        return;  // a placement under way keeps it within its own area
    }
    // The window system's own answer may keep the maximised size (a compositor that never had
    // the window in its normal state), and the widget has forgotten its normal place by now.
    const QRect client = normal.isValid() ? normal : window.geometry();
    placenormal(window, [client](const QMargins& margins) { return client.marginsAdded(margins); }, area, true);
}

}  // namespace qarn::platform
