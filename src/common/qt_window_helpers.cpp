#include "common/qt_window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/paths.h"
#include "platform/qt_frame_place.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qarn::common {

namespace {

ChartPagingListener* ownlistener = nullptr;

constexpr int answerwaitms = 5000;

QByteArray requestword(ChartPaging paging)
{
    switch (paging) {
    case ChartPaging::pageback: return "pageback";
    case ChartPaging::pageforward: return "pageforward";
    case ChartPaging::stepback: return "stepback";
    case ChartPaging::stepforward: return "stepforward";
    }
    return {};
}

std::optional<ChartPaging> requestfrom(const QByteArray& word)
{
    for (ChartPaging paging :
         {ChartPaging::pageback, ChartPaging::pageforward, ChartPaging::stepback, ChartPaging::stepforward}) {
        if (word == requestword(paging)) {
            return paging;
        }
    }
    return std::nullopt;
}

}  // namespace

TableKey tablekey(const QKeyEvent& event)
{
    const int key = event.key();
    TableKey result;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        result.keycode = static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    } else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        result.keycode = static_cast<std::int16_t>(key);
    } else {
        switch (key) {
        case Qt::Key_Left: result.keycode = 37; break;
        case Qt::Key_Up: result.keycode = 38; break;
        case Qt::Key_Right: result.keycode = 39; break;
        case Qt::Key_Down: result.keycode = 40; break;
        case Qt::Key_PageUp: result.keycode = 33; break;
        case Qt::Key_PageDown: result.keycode = 34; break;
        case Qt::Key_End: result.keycode = 35; break;
        case Qt::Key_Home: result.keycode = 36; break;
        case Qt::Key_Space: result.keycode = 32; break;
        case Qt::Key_Backspace: result.keycode = 8; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: result.keycode = 13; break;
        case Qt::Key_Escape: result.keycode = 27; break;
        case Qt::Key_Shift: result.keycode = 16; break;
        case Qt::Key_Control: result.keycode = 17; break;
        case Qt::Key_Alt: result.keycode = 18; break;
        default: break;
        }
    }
    result.shift = shiftstate(event.modifiers());
    return result;
}

std::int16_t shiftstate(Qt::KeyboardModifiers modifiers)
{
    return static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
                                     (modifiers & Qt::AltModifier ? 4 : 0));
}

MouseCodes mousecodes(const QMouseEvent& event)
{
    const auto code = [](Qt::MouseButtons buttons) {
        return static_cast<std::int16_t>((buttons & Qt::LeftButton ? 1 : 0) + (buttons & Qt::RightButton ? 2 : 0) +
                                         (buttons & Qt::MiddleButton ? 4 : 0));
    };
    const bool move = event.type() == QEvent::MouseMove;
    return {move ? code(event.buttons()) : code(event.button()), shiftstate(event.modifiers())};
}

QRect screenroom(const QWidget& widget)
{
    const QScreen* screen = widget.screen() != nullptr ? widget.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

namespace {

/// The frame around the window: as the window system draws it once the window is framed,
/// else the room a window manager's usual frame takes. A maximised or full-screen window's
/// frame is not the one it has restored (a window manager drops the borders of a maximised
/// window), nor is the frame of one just brought out of that state until the window manager
/// has framed it anew; the room is the restored window's.
QMargins roomframe(const QWidget& window)
{
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    const QMargins drawn = platform::framemargins(window);
    const QWindow* handle = window.windowHandle();
    const bool framed = !drawn.isNull() || (handle != nullptr && handle->isVisible());
    if (framed && !window.isMaximized() && !window.isFullScreen() && !platform::framepending(window)) {
        return drawn;
    }
    return platform::usualframe();
}

}  // namespace

QRect windowroom(const QWidget& window) { return roomwithin(window, screenroom(*window.window())); }

QRect roomwithin(const QWidget& window, const QRect& area)
{
    const QWidget& top = *window.window();
    return platform::clientroom(top, area, roomframe(top));
}

namespace {

/// Moves a window on the screen that stands partly past its room within the area into it. A
/// window nothing had placed (a dialog centred by Qt, one the window manager placed) keeps
/// that: Qt centres the dialog again at its next showing, as its own centring leaves it.
void movewithin(QWidget& window, const QRect& area)
{
    const QPoint stands = window.geometry().topLeft();
    const QPoint placed = platform::clientplace(window, area, roomframe(window), stands);
    if (placed != stands) {
        const bool given = window.testAttribute(Qt::WA_Moved);
        window.move(window.pos() + (placed - stands));
        window.setAttribute(Qt::WA_Moved, given);
    }
}

constexpr char shownplacename[] = "qarnShownPlace";

/// Holds a window that is not on the screen yet to its area until the window system shows it.
/// Before then it stands where nothing may have placed it yet: Qt centres a dialog on its
/// parent in the dialog's own showing, after every filter of the show has run, and the window
/// manager places a window the program gave no place when it maps it. A move before that would
/// take the place from them (the window would open at its room's corner).
class ShownPlace : public QObject {
public:
    ShownPlace(QWidget& window, const QRect& area) : QObject(&window), window_(window), area_(area)
    {
        setObjectName(QLatin1String(shownplacename));
        window.installEventFilter(this);
        handlewatch();
    }

    void areaset(const QRect& area) { area_ = area; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
                handlewatch();
            }
        } else if (watched == handle_ && event->type() == QEvent::Show) {
            // Qt has placed it by now. Where the window system knows the frame before it shows
            // the window, and the window will show where the widget stands, it is moved in
            // before it shows; elsewhere once it shows, with the frame drawn around it.
            if (!platform::framemargins(window_).isNull() && handle_->geometry() == window_.geometry()) {
                movewithin(window_, area_);
            }
        } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
            window_.removeEventFilter(this);
            handle_->removeEventFilter(this);
            deleteLater();
            movewithin(window_, area_);
        }
        return false;
    }

private:
    void handlewatch()
    {
        QWindow* handle = window_.windowHandle();
        if (handle != nullptr && handle != handle_) {
            if (handle_ != nullptr) {
                handle_->removeEventFilter(this);
            }
            handle_ = handle;
            handle->installEventFilter(this);
        }
    }

    QWidget& window_;
    QRect area_;
    QPointer<QWindow> handle_;
};

}  // namespace

// Where the compositor places every window (Wayland), it is left where it is.
void placewithin(QWidget& window, const QRect& area)
{
    if (!platform::windowsplaceable()) {
        return;
    }
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isExposed()) {
        movewithin(window, area);
    } else if (auto* held = dynamic_cast<ShownPlace*>(
                   window.findChild<QObject*>(QLatin1String(shownplacename), Qt::FindDirectChildrenOnly))) {
        held->areaset(area);
    } else {
        new ShownPlace(window, area);
    }
}

QScrollArea* scrollingcontent(QWidget* content, const QString& name)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // No stop of Tab itself: Tab goes to the controls it holds, and it scrolls to each.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    return scroll;
}

namespace {

/// The size a window of a vertical layout wants with the content of its scroll area whole.
QSize wholesize(const QWidget& window, const QScrollArea& scroll)
{
    const QLayout& layout = *window.layout();
    QSize wanted(0, 0);
    for (int i = 0; i < layout.count(); ++i) {
        const QLayoutItem& item = *layout.itemAt(i);
        const QSize hint = item.widget() == &scroll ? scroll.widget()->sizeHint() : item.sizeHint();
        wanted = {std::max(wanted.width(), hint.width()), wanted.height() + hint.height()};
    }
    const QMargins margins = layout.contentsMargins();
    return wanted + QSize(margins.left() + margins.right(),
                          margins.top() + margins.bottom() + layout.spacing() * std::max(0, layout.count() - 1));
}

/// Sizes the window to the room the area leaves it: `wanted` where it fits, else as large as
/// the room allows, wider by the scroll bar beside the content where the room cuts its height.
void roomsize(QWidget& window, QSize wanted, const QRect& area, const QScrollArea& scroll)
{
    const QRect room = roomwithin(window, area);
    if (room.height() < wanted.height()) {
        wanted.rwidth() += scroll.verticalScrollBar()->sizeHint().width();
    }
    window.resize(wanted.boundedTo(room.size()));
    placewithin(window, area);
}

}  // namespace

void scrolledfit(QWidget& window, const QScrollArea& scroll, const QRect& area)
{
    roomsize(window, wholesize(window, scroll), area, scroll);
}

namespace {

constexpr char openingfitname[] = "qarnOpeningFit";

/// Holds the scroll area at its content's smallest size until the window first shows, so that
/// the window opens at the size it would take without the area; then lets the area go smaller
/// and fits the window to the room.
class OpeningFit : public QObject {
public:
    OpeningFit(QWidget& window, QScrollArea& scroll) : QObject(&window), scroll_(scroll)
    {
        setObjectName(openingfitname);
        scroll.setMinimumSize(scroll.widget()->minimumSizeHint());
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto& window = static_cast<QWidget&>(*watched);
            // As a window opens at its size hint: within two thirds of its screen, and no
            // smaller than its layout's smallest size.
            const QSize screen = window.screen() != nullptr ? window.screen()->geometry().size() : QSize(1024, 768);
            const QSize bound(screen.width() * 2 / 3, screen.height() * 2 / 3);
            const QSize opening = wholesize(window, scroll_).boundedTo(bound).expandedTo(window.minimumSizeHint());
            scroll_.setMinimumSize(0, 0);
            // The window's smallest size still holds the area's until its layout is taken anew.
            window.layout()->activate();
            roomsize(window, opening, screenroom(window), scroll_);
            window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QScrollArea& scroll_;
};

}  // namespace

void scrollsbeyondroom(QWidget& window, QScrollArea& scroll) { new OpeningFit(window, scroll); }

bool fitsitsopening(const QWidget& window)
{
    return window.findChild<QObject*>(openingfitname, Qt::FindDirectChildrenOnly) != nullptr;
}

double fontscale(const QWidget& widget)
{
    constexpr double designpixels = 12;
    constexpr double designline = 17;
    const QFont& font = widget.font();
    const double pixels = font.pointSizeF() > 0 ? font.pointSizeF() * widget.logicalDpiY() / 72 : font.pixelSize();
    return std::max({1.0, pixels / designpixels, widget.fontMetrics().height() / designline});
}

int fontgrown(const QWidget& widget, int pixels) { return static_cast<int>(std::lround(pixels * fontscale(widget))); }

void columnsasset(QTableView& grid) { grid.horizontalHeader()->setMinimumSectionSize(1); }

namespace {

QRect grown(const QRect& place, double scale)
{
    const auto times = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    return {times(place.x()), times(place.y()), times(place.width()), times(place.height())};
}

/// A control that only holds others placed in it by hand: a frame or a plain widget.
bool plainholder(const QWidget& widget)
{
    const QMetaObject* kind = widget.metaObject();
    return widget.layout() == nullptr && (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
                                          kind == &QGroupBox::staticMetaObject);
}

void growplaces(QWidget& holder, double scale)
{
    for (QWidget* control : holder.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) {
            continue;
        }
        control->setGeometry(grown(control->geometry(), scale));
        if (plainholder(*control)) {
            growplaces(*control, scale);
        }
    }
}

}  // namespace

void growtofont(QWidget& window)
{
    const double scale = fontscale(window);
    if (scale <= 1) {
        return;
    }
    growplaces(window, scale);
    const QSize size = grown(QRect(QPoint(), window.size()), scale).size();
    if (window.minimumSize() == window.maximumSize()) {
        window.setFixedSize(size);
    } else {
        window.resize(size);
    }
}

void windowtofront(QWidget* window)
{
    if (window == nullptr) {
        return;
    }
    window->raise();
    window->activateWindow();
}

namespace {

/// The double click's action, held until the double-click time has passed.
class DoubleClickAction : public QObject {
public:
    DoubleClickAction(QLineEdit& box, std::function<void()> action)
        : QObject(&box), box_(box), action_(std::move(action))
    {
        held_.setSingleShot(true);
        held_.setInterval(QApplication::doubleClickInterval());
        connect(&held_, &QTimer::timeout, this, [this] { action_(); });
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &box_) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            held_.start();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && held_.isActive()) {
            held_.stop();
            box_.selectAll();
            return true;
        }
        return false;
    }

private:
    QLineEdit& box_;
    std::function<void()> action_;
    QTimer held_;
};

}  // namespace

void doubleclickaction(QLineEdit& box, std::function<void()> action) { new DoubleClickAction(box, std::move(action)); }

std::string boxname(const QWidget& box)
{
    QString caption = box.accessibleName();
    for (const QLabel* label : box.window()->findChildren<QLabel*>()) {
        if (caption.isEmpty() && label->buddy() == &box) {
            caption = label->text().trimmed();
            caption.remove(QStringLiteral("："));
            break;
        }
    }
    const QGroupBox* frame = nullptr;
    for (const QWidget* parent = box.parentWidget(); parent != nullptr && frame == nullptr; parent = parent->parentWidget()) {
        frame = qobject_cast<const QGroupBox*>(parent);
    }
    QString name = frame != nullptr ? frame->title() : QString();
    if (!caption.isEmpty()) {
        name = name.isEmpty() ? caption : name + QStringLiteral("の") + caption;
    }
    return name.toStdString();
}

int twipsperpixel(const QWidget& widget)
{
    const int dpi = widget.logicalDpiY();
    return dpi > 0 ? std::max(1, 1440 / dpi) : 15;
}

int chosenentry(const QComboBox& combo)
{
    const int index = combo.currentIndex();
    return index >= 0 && combo.itemText(index) == combo.currentText() ? index : -1;
}

QString controlname(std::string_view control, int index)
{
    const QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
    return index == 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

bool chartpagingtitle(const QString& title)
{
    return title.startsWith(QStringLiteral("株ぽるてむ - [チャート銘柄：")) ||
           title.startsWith(QStringLiteral("株ぽるてむ - [ユーザ情報："));
}

QString chartpagingfolder()
{
    return QString::fromStdString(platform::privateRuntimeFolder("qarn-paging"));
}

ChartPagingListener::ChartPagingListener(QWidget* mainwindow, std::function<void(ChartPaging)> handler,
                                         QObject* parent)
    : QObject(parent), mainwindow_(mainwindow), handler_(std::move(handler)), server_(new QLocalServer(this))
{
    ownlistener = this;
    const QString folder = chartpagingfolder();
    if (folder.isEmpty()) {
        return;
    }
    const QString name = folder + QString::number(QCoreApplication::applicationPid());
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(name)) {
        connect(server_, &QLocalServer::newConnection, this, &ChartPagingListener::answer);
    }
}

ChartPagingListener::~ChartPagingListener()
{
    if (ownlistener == this) {
        ownlistener = nullptr;
    }
    server_->close();
}

bool ChartPagingListener::listening() const { return server_->isListening(); }

bool ChartPagingListener::handle(ChartPaging paging)
{
    if (mainwindow_ == nullptr || !chartpagingtitle(mainwindow_->windowTitle())) {
        return false;
    }
    handler_(paging);
    return true;
}

void ChartPagingListener::answer()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 64) {
                    socket->abort();
                }
                return;
            }
            const std::optional<ChartPaging> paging = requestfrom(socket->readLine(64).trimmed());
            const bool done = paging && handle(*paging);
            socket->write(done ? "done\n" : "skipped\n");
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

void otherchartspage(int keycode, bool scrolling)
{
    if (keycode != 37 && keycode != 39) {
        return;
    }
    const bool back = keycode == 37;
    const ChartPaging paging = scrolling ? (back ? ChartPaging::stepback : ChartPaging::stepforward)
                                         : (back ? ChartPaging::pageback : ChartPaging::pageforward);
    if (ownlistener != nullptr) {
        ownlistener->handle(paging);
    }
    const QString folder = chartpagingfolder();
    if (folder.isEmpty()) {
        return;
    }
    const QString own = QString::number(QCoreApplication::applicationPid());
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.fileName() == own) {
            continue;
        }
        QLocalSocket socket;
        socket.connectToServer(entry.absoluteFilePath());
        if (!socket.waitForConnected(answerwaitms)) {
            if (socket.error() == QLocalSocket::ConnectionRefusedError) {
                QFile::remove(entry.absoluteFilePath());  // left behind by a copy that ended abnormally
            }
            continue;
        }
        socket.write(requestword(paging) + '\n');
        socket.flush();
        socket.waitForReadyRead(answerwaitms);
        socket.disconnectFromServer();
    }
}

}  // namespace qarn::common
