#pragma once
// Two services over the windows: bringing a window to the front, and paging the charts
// of every running copy of the program at once.
//
// Each running copy listens on a local socket of its own, in a folder only the user can
// enter. otherchartspage pages this copy directly and then each other copy in turn,
// waiting until that copy has handled the request. A copy acts only while its main
// window's title shows a chart ("株ぽるてむ - [チャート銘柄：..." or
// "株ぽるてむ - [ユーザ情報：...").

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QRect;
class QScrollArea;
class QSize;
class QTableView;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QLocalServer;
class QWidget;

namespace qarn::common {

/// Raises the window above the others and activates it, without keeping it on top.
void windowtofront(QWidget* window);

/// The available area of the widget's screen (before it is shown, the screen it will open
/// on): the screen less its panels. 1024 x 768 where no screen is known.
QRect screenroom(const QWidget& widget);
/// The largest geometry() (the client area, in global coordinates) the widget's window may
/// take: its screen's available area less the frame the window system draws around the
/// window now, in the screen's device pixels (platform::clientroom). A window the window
/// system has not framed yet, or has maximised, is given a usual frame's room, a title bar of
/// 30 pixels and borders of 10 (platform::usualframe); a frameless one none.
QRect windowroom(const QWidget& window);
/// The same within an area of the screen (its available area, or a part of it).
QRect roomwithin(const QWidget& window, const QRect& area);
/// Moves a window that stands partly past its room within the area (as roomwithin reckons
/// it) into it, as far as its size lets it; one that is not on the screen yet once the window
/// system shows it, where Qt or the window manager has placed it, and never before. A window
/// within its room is not moved.
void placewithin(QWidget& window, const QRect& area);

/// A scroll area without a frame holding the content: a window's content that a small screen,
/// or a large font, shows a part at a time.
QScrollArea* scrollingcontent(QWidget* content, const QString& name);
/// Sizes a window whose layout stacks a scroll area of its content and what stays in view below
/// it (a row of buttons) to show all of the content in the room the area (of its screen) leaves
/// it, or as much as the room holds, wider then by the scroll bar beside the content.
void scrolledfit(QWidget& window, const QScrollArea& scroll, const QRect& area);
/// A window whose content scrolls in `scroll` opens as it would without the area, its content
/// whole, where its screen's room allows that; where it does not, it opens as large as the
/// room allows, wider by the scroll bar beside the content, and the content scrolls. For an
/// area made by scrollingcontent, which takes no keyboard focus.
void scrollsbeyondroom(QWidget& window, QScrollArea& scroll);
/// True until a window given scrollsbeyondroom has first shown and fitted itself.
bool fitsitsopening(const QWidget& window);

/// How many times larger than the font the windows laid out by hand were made for the widget's
/// font stands on this desktop: its size against the 12 pixels of 9 points at 96 dots an inch,
/// or its line against the 17 pixels a one-line control was given, whichever is more (a Japanese
/// face stands taller for its size than others); never below 1.
double fontscale(const QWidget& widget);
/// A length laid out for 9 points (a box's width for the texts it holds), grown by fontscale.
int fontgrown(const QWidget& widget, int pixels);
/// Lets the grid's columns be as narrow as they are set. A header's smallest section otherwise
/// follows the widest glyph of its font, which in a Japanese face at a large size is wider than a
/// narrow column: that column is widened, and the columns after it run past the grid's edge.
void columnsasset(QTableView& grid);
/// Grows a window laid out by hand (its size, and the place of each control in it and in its
/// frames) by fontscale, so that the desktop's larger font stands whole in the places made for
/// 9 points. A control with a layout of its own, or one that places its own parts, keeps them.
void growtofont(QWidget& window);

/// A double click in the box runs the action (a calendar or a file choice) once the double
/// click's time has passed without a third press. A triple click selects the box's text, as
/// in any text box, and opens nothing: the window the action opens would take the keys
/// typed next over the text the triple click selected.
void doubleclickaction(QLineEdit& box, std::function<void()> action);

/// The name a user reads for a box: its frame's title and its caption, "新規取引の株価". The
/// caption is the box's accessible name where it has one, else the text of the label whose
/// buddy it is, without its closing "："; the frame's title alone for a box without either.
std::string boxname(const QWidget& box);

/// Twips (1/1440 inch) to a pixel of the screen the widget is on: 15 at 96 pixels an inch.
int twipsperpixel(const QWidget& widget);

/// The object name of a menu item: the control's name, with "(Index)" for an item of a
/// control array (index not 0), as in "meigara_mnuselect(10)".
QString controlname(std::string_view control, int index = 0);

/// The position of the entry an editable combo shows, -1 when its text was typed.
int chosenentry(const QComboBox& combo);

/// The key code and shift state the key table stores for a key event: F1 = 112, A = 65,
/// left arrow = 37 and so on; shift state 1 Shift, 2 Ctrl, 4 Alt, added up.
struct TableKey {
    std::int16_t keycode = 0;
    std::int16_t shift = 0;
};
TableKey tablekey(const QKeyEvent& event);
/// The shift state of the modifiers as the key table and the mouse events count it.
std::int16_t shiftstate(Qt::KeyboardModifiers modifiers);

/// A mouse event as the pane handlers take it: the button pressed or released (1 left, 2
/// right, 4 middle, 0 another) or, for a move, the sum of the buttons held; and the shift
/// state of its modifiers.
struct MouseCodes {
    std::int16_t button = 0;
    std::int16_t shift = 0;
};
MouseCodes mousecodes(const QMouseEvent& event);

/// The title test: the title of a main window whose chart window is maximised.
bool chartpagingtitle(const QString& title);

/// What a copy is asked to do: a mouse button pressed (page by the move step) or
/// released (step one bar), left (back) or right (forward).
enum class ChartPaging { pageback, pageforward, stepback, stepforward };

/// The folder of the copies' sockets: $XDG_RUNTIME_DIR/qarn-paging/, or a folder of the
/// user's own in the temporary folder; made with access for the user alone. Empty when
/// no such folder can be had (another user owns it, or it is a link).
QString chartpagingfolder();

/// This copy's listener. The handler runs when the main window passes the title test.
class ChartPagingListener : public QObject {
    Q_OBJECT
public:
    ChartPagingListener(QWidget* mainwindow, std::function<void(ChartPaging)> handler, QObject* parent = nullptr);
    ~ChartPagingListener() override;
    /// Runs the request here when the title test passes; true when it ran.
    bool handle(ChartPaging paging);
    bool listening() const;

private:
    void answer();

    QWidget* mainwindow_;
    std::function<void(ChartPaging)> handler_;
    QLocalServer* server_;
};

/// Key code 37 (left) pages back, 39 (right) forward, every other code does nothing.
/// While scrolling (the continuous paging of the chart's toolbar) each copy steps one bar,
/// otherwise it pages by its move step. This copy first, then the others one by one.
void otherchartspage(int keycode, bool scrolling);

}  // namespace qarn::common
