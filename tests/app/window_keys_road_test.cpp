// Every window a menu item of the main window or of the chart window opens, worked by the
// keyboard alone: it opens with the focus where a user types or looks, not on a button (but
// in a window of buttons alone); Tab and Shift+Tab walk its controls and come back to the
// first without being caught in one; Enter on each focused push button presses that button
// and no other; Enter where it opens, box or button, writes no file while the window stays,
// and it and Esc change no file a plain close leaves as it was (and Esc closes a dialog); and
// once it is closed (with its close box), a key bound for the main window reaches it. Tab
// reaches every button, option row, box and row of tabs it shows, goes as the window reads
// (left to right along a row, down the rows, on to the next column) from where it opens (its
// first control or box), and the control that has the keyboard shows a focus mark. Then
// where the keyboard goes as windows close over one another.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "picking/stock_search_form.h"
#include "platform/qt_keyboard_rules.h"
#include "platform/qt_notifier.h"
#include "support/folder_snapshot.h"
#include "support/window_road.h"

namespace qarn::testing {
namespace {

/// Answers no to every question and cancels every file and input box, as a user who only
/// walks the windows does.
class DecliningNotifier : public platform::ScriptedNotifier {
public:
    platform::Answer ask(std::string_view, std::string_view, platform::MessageIcon,
                         platform::QuestionButtons buttons, platform::Answer) override
    {
        return buttons == platform::QuestionButtons::YesNoCancel ? platform::Answer::Cancel : platform::Answer::No;
    }
    std::optional<std::string> chooseFile(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> chooseSaveFile(std::string_view, std::string_view, std::string_view) override
    {
        return {};
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view) override { return {}; }
};

/// A control a user types or chooses a value in.
bool box(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
        return !line->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) {
        return !plain->isReadOnly();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(control)) {
        return !rich->isReadOnly();
    }
    return qobject_cast<const QComboBox*>(control) != nullptr || qobject_cast<const QAbstractSpinBox*>(control) != nullptr;
}

/// A button that runs a command: a push button that is no tab of a row of them.
bool commandbutton(const QWidget* control)
{
    const auto* button = qobject_cast<const QPushButton*>(control);
    return button != nullptr && !button->isCheckable();
}

std::string controlnameof(const QWidget* control)
{
    if (control == nullptr) {
        return "nothing";
    }
    QString name = QString::fromLatin1(control->metaObject()->className()) + " " + control->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        name += " " + button->text();
    }
    return name.toStdString();
}

std::vector<std::string> namesof(const std::vector<QWidget*>& controls)
{
    std::vector<std::string> names;
    std::transform(controls.begin(), controls.end(), std::back_inserter(names), controlnameof);
    return names;
}

/// The control that has the keyboard focus, when it is one of the window's.
QWidget* focusin(const QWidget& window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == window.window() ? focus : nullptr;
}

/// Waits until the window has the activation, which a window shown is given a moment after.
bool active(const QWidget& shown)
{
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == shown.window(); }, 2000);
}

/// Presses the key on the control that has the focus, as a user does.
void keypress(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the keyboard focus";
    QTest::keyClick(focus, key, modifiers);
    MainWindowRoad::settle();
}

/// The control as it looks on the screen, with a few pixels round it where a focus frame
/// may stand.
QImage lookof(QWidget& control)
{
    QWidget& window = *control.window();
    const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
    return window.grab(place.adjusted(-2, -2, 2, 2)).toImage();
}

/// The controls Tab (or Shift+Tab) stops at, from the one with the focus on until it comes
/// back to it; a walk caught in a control, or leaving the window, fails. A text area that
/// types tabs is left by Ctrl+Tab (Ctrl+Shift+Tab).
std::vector<QWidget*> tabstops(QWidget& shown, bool forward)
{
    std::vector<QWidget*> stops;
    QWidget* first = focusin(shown);
    if (first == nullptr) {
        ADD_FAILURE() << "no control of it has the focus";
        return stops;
    }
    const auto most = shown.window()->findChildren<QWidget*>().size() + 1;
    for (QWidget* at = first; stops.size() < static_cast<std::size_t>(most);) {
        stops.push_back(at);
        const Qt::KeyboardModifiers control = platform::tabtypes(*at) ? Qt::ControlModifier : Qt::NoModifier;
        const QImage focused = lookof(*at);
        keypress(forward ? Qt::Key_Tab : Qt::Key_Backtab, control | (forward ? Qt::NoModifier : Qt::ShiftModifier));
        // A key taker of no size (a stock list's, which pages the grid beside it) shows nothing;
        // a control alone keeps the keyboard.
        const bool moved = focusin(shown) != at;
        EXPECT_TRUE(!moved || at->size().isEmpty() || focused != lookof(*at)) << controlnameof(at) << " shows no focus mark";
        at = focusin(shown);
        if (at == nullptr) {
            ADD_FAILURE() << (forward ? "Tab" : "Shift+Tab") << " left the window from " << controlnameof(stops.back());
            return stops;
        }
        if (at == first) {
            return stops;
        }
    }
    ADD_FAILURE() << (forward ? "Tab" : "Shift+Tab") << " never came back to " << controlnameof(first) << ", caught in "
                  << controlnameof(stops.back());
    return stops;
}

/// The part of the window a control of it lies in: the window, or the workspace's child.
QWidget& areaof(QWidget& shown)
{
    return frameof(shown).isWindow() ? *shown.window() : shown;
}

/// A control a user can use, by what it is: a button, an option button, a box or a row of
/// tabs, shown and enabled. The boxes inside a list or a spin box, the buttons of a toolbar
/// and a grid's headers are parts of another control. (A grid a picture beside it pages by
/// the keys takes no Tab; where Tab stops at a grid, its place in the reading is held.)
bool usable(const QWidget& control)
{
    if (!control.isVisible() || !control.isEnabled() || qobject_cast<const QToolButton*>(&control) != nullptr ||
        qobject_cast<const QHeaderView*>(&control) != nullptr) {
        return false;
    }
    const QWidget* parent = control.parentWidget();
    if (parent != nullptr && (qobject_cast<const QComboBox*>(parent) != nullptr ||
                              qobject_cast<const QAbstractSpinBox*>(parent) != nullptr)) {
        return false;
    }
    return box(&control) || qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QTabBar*>(&control) != nullptr;
}

/// The option buttons (or a row of tabs) that go together, of which Tab stops at the chosen
/// one and the arrows move within; each other control goes alone.
const QObject* togetherwith(const QWidget& control)
{
    const auto* option = qobject_cast<const QAbstractButton*>(&control);
    if (option == nullptr || !option->isCheckable() || qobject_cast<const QCheckBox*>(&control) != nullptr) {
        return &control;
    }
    if (option->group() != nullptr && option->group()->exclusive()) {
        return option->group();
    }
    return option->autoExclusive() ? option->parentWidget() : static_cast<const QObject*>(&control);
}

/// The usable controls of the area that Tab never stops at.
std::vector<std::string> unreached(QWidget& area, const std::vector<QWidget*>& stops)
{
    std::set<const QObject*> reached;
    for (const QWidget* stop : stops) {
        reached.insert(togetherwith(*stop));
    }
    std::vector<std::string> missed;
    for (QWidget* control : area.findChildren<QWidget*>()) {
        if (control->window() == area.window() && usable(*control) && !reached.contains(togetherwith(*control))) {
            missed.push_back(controlnameof(control));
        }
    }
    return missed;
}

/// The places of the two controls as the window reads them: of the nearest widget that holds
/// both, the two parts that hold each, a part that holds the other taken as the other.
std::pair<QRect, QRect> placesof(const QWidget& a, const QWidget& b)
{
    std::vector<const QWidget*> aboveb;
    for (const QWidget* widget = &b; widget != nullptr; widget = widget->parentWidget()) {
        aboveb.push_back(widget);
    }
    const QWidget* parta = &a;
    while (std::find(aboveb.begin(), aboveb.end(), parta->parentWidget()) == aboveb.end()) {
        parta = parta->parentWidget();
    }
    const QWidget* common = parta->parentWidget();
    if (common == &b) {
        return {parta->geometry(), parta->geometry()};  // b holds a
    }
    const QWidget* partb = *(std::find(aboveb.begin(), aboveb.end(), common) - 1);
    return {parta->geometry(), partb == parta ? parta->geometry() : partb->geometry()};
}

/// True when Tab going from the control to the next goes back against the reading: to a
/// control left of it in its row, or to one above it not on its right (a step up to the top
/// of the next column goes on).
bool readsback(const QWidget& from, const QWidget& to)
{
    const auto [was, next] = placesof(from, to);
    if (was == next) {
        return false;
    }
    const int overlap = std::min(was.bottom(), next.bottom()) - std::max(was.top(), next.top());
    if (overlap * 2 > std::min(was.height(), next.height())) {
        return next.left() < was.left();
    }
    return next.top() < was.top() && next.left() <= was.left();
}

/// True when the control a reads before b, as a user reads the window: of two in one row the
/// left one, else the upper one; a control that holds the other reads first.
bool readsbefore(const QWidget& a, const QWidget& b)
{
    const auto [first, second] = placesof(a, b);
    if (first == second) {
        return a.isAncestorOf(&b);
    }
    const int overlap = std::min(first.bottom(), second.bottom()) - std::max(first.top(), second.top());
    const bool onerow = overlap * 2 > std::min(first.height(), second.height());
    return onerow ? first.left() < second.left() : first.top() < second.top();
}

/// The stops of Tab within the area.
std::vector<QWidget*> stopswithin(QWidget& area, const std::vector<QWidget*>& stops)
{
    std::vector<QWidget*> within;
    std::copy_if(stops.begin(), stops.end(), std::back_inserter(within),
                 [&area](const QWidget* stop) { return area.isAncestorOf(stop); });
    return within;
}

/// True when no control of the list reads before the one.
bool readsfirst(const QWidget* control, const std::vector<QWidget*>& among)
{
    return std::none_of(among.begin(), among.end(),
                        [control](const QWidget* other) { return other != control && readsbefore(*other, *control); });
}

/// True when the window opens where it reads first: on its first control that is no command
/// button, or in its first box; a window of buttons alone on one of them.
bool opensfirst(QWidget& area, const std::vector<QWidget*>& stops)
{
    const std::vector<QWidget*> within = stopswithin(area, stops);
    if (std::all_of(within.begin(), within.end(), commandbutton)) {
        return true;
    }
    const auto firstof = [&within](bool (*kind)(const QWidget*)) {
        std::vector<QWidget*> some;
        std::copy_if(within.begin(), within.end(), std::back_inserter(some), kind);
        return kind(within.front()) && readsfirst(within.front(), some);
    };
    return firstof([](const QWidget* control) { return !commandbutton(control); }) || firstof(box);
}

/// The steps of Tab round the area's stops that go back against the reading, but the one
/// from the last control back to the one that reads first.
std::vector<std::string> againstreading(QWidget& area, const std::vector<QWidget*>& stops)
{
    const std::vector<QWidget*> within = stopswithin(area, stops);
    std::vector<std::string> back;
    bool roundtofirst = false;
    for (std::size_t k = 0; k < within.size() && within.size() > 1; ++k) {
        const QWidget& from = *within[k];
        const QWidget& to = *within[(k + 1) % within.size()];
        if (!readsback(from, to)) {
            continue;
        }
        if (!roundtofirst && readsfirst(&to, within)) {
            roundtofirst = true;
        } else {
            back.push_back(controlnameof(&from) + " -> " + controlnameof(&to));
        }
    }
    return back;
}

/// While it lives, closes each modal window opened over the window and tells which came.
class OpenedWatch {
public:
    explicit OpenedWatch(const QWidget& over)
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this, &over] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && modal != over.window() && modal->isVisible()) {
                names_.push_back(controlnameof(modal));
                modal->close();
            }
        });
        poll_.start();
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    QTimer poll_;
    std::vector<std::string> names_;
};

class WindowKeysRoad : public WindowRoad {
protected:
    /// Binds Ctrl+Shift+F5 to the stock search (key command 1300), which the main window runs
    /// wherever it takes a key: the workspace's background, the chart window, a stock list or
    /// a market graph; then types it and sees the stock search come. (キー割り当て loads the
    /// table again as it opens, so the key is bound anew each time.)
    void keyreachesmainwindow()
    {
        bindkey(5, 1300);
        QWidget* focus = focusin(window());
        ASSERT_NE(focus, nullptr) << "the main window has not the keyboard; the focus is on "
                                  << controlnameof(QApplication::focusWidget());
        // A waiter left over when no window came must not close the next row's.
        auto came = std::make_shared<std::optional<bool>>();
        onnextmodal([came](QWidget& modal) {
            if (!came->has_value()) {
                *came = qobject_cast<picking::meigaraselect2_Form*>(&modal) != nullptr;
            }
        });
        QTest::keyClick(focus, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        settle();
        closesettle();
        EXPECT_EQ(*came, std::optional<bool>(true)) << "the key given on " << controlnameof(focus) << " opened no stock search";
        *came = false;
    }

    /// The walk over the window. It cuts the window's buttons from what they do (see
    /// enterpresses): the window is closed afterwards, never used again.
    void walk(QWidget& shown)
    {
        QWidget* first = focusin(shown);
        ASSERT_NE(first, nullptr) << "it opened without the keyboard";
        std::vector<QWidget*> stops = tabstops(shown, true);
        QWidget& area = areaof(shown);
        EXPECT_EQ(unreached(area, stops), std::vector<std::string>{}) << "Tab does not reach these";
        EXPECT_EQ(againstreading(area, stops), std::vector<std::string>{}) << "Tab goes against the reading";
        EXPECT_TRUE(opensfirst(area, stops)) << "it opens on " << controlnameof(first) << ", not where it reads first";
        // A window of buttons alone opens on one; any other opens where a user types, looks or
        // chooses, never on a button an Enter would press (実行 writes the day's files).
        const bool buttonsonly = std::all_of(stops.begin(), stops.end(), commandbutton);
        EXPECT_TRUE(buttonsonly || !commandbutton(first))
            << "it opened with the focus on the button " << controlnameof(first) << ", not where a user types";
        std::vector<QWidget*> back = tabstops(shown, false);
        if (!back.empty()) {
            std::reverse(back.begin() + 1, back.end());
        }
        EXPECT_EQ(namesof(back), namesof(stops)) << "Shift+Tab walks another way than Tab";
        enterpresses(shown, stops);
        first->setFocus(Qt::TabFocusReason);  // a window kept for its next opening opens there again
    }

    /// Enter on each push button Tab reaches presses that button alone. The window's buttons
    /// are cut from what they do and only tell their presses, so that nothing runs.
    static void enterpresses(QWidget& shown, const std::vector<QWidget*>& stops)
    {
        std::vector<std::string> pressed;
        for (QAbstractButton* button : shown.window()->findChildren<QAbstractButton*>()) {
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(button, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(button, &QAbstractButton::released, nullptr, nullptr);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [&pressed, button] { pressed.push_back(controlnameof(button)); });
        }
        for (QWidget* stop : stops) {
            if (qobject_cast<QPushButton*>(stop) == nullptr) {
                continue;
            }
            stop->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(focusin(shown), stop);
            pressed.clear();
            keypress(Qt::Key_Return);
            EXPECT_EQ(pressed, std::vector<std::string>{controlnameof(stop)}) << "Enter on " << controlnameof(stop);
        }
        for (QAbstractButton* button : shown.window()->findChildren<QAbstractButton*>()) {
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        }
    }

    /// Enter where the window opens, box or button, then Esc for a dialog; the window closed
    /// (with its close box when it is still open).
    void enterandescape(bool escape, QWidget& shown)
    {
        QPointer<QWidget> frame = &frameof(shown);
        {
            const bool inbox = box(focusin(shown));
            const FolderBytes before = folderbytes(home.path());
            const OpenedWatch opened(shown);
            keypress(Qt::Key_Return);
            if (!frame.isNull() && frame->isVisible()) {
                EXPECT_EQ(differingfiles(folderbytes(home.path()), before), std::vector<std::string>{})
                    << "Enter where it opens wrote these";
            }
            if (inbox) {
                EXPECT_TRUE(frame->isVisible()) << "Enter in the box it opens in closed it";
                EXPECT_EQ(opened.names(), std::vector<std::string>{}) << "Enter in the box it opens in opened a window";
            }
        }
        if (escape && !frame.isNull() && frame->isVisible()) {
            keypress(Qt::Key_Escape);
            closesettle();
            EXPECT_TRUE(frame.isNull() || !frame->isVisible()) << "Esc left it open";
        }
        if (!frame.isNull() && frame->isVisible()) {
            frame->close();
        }
    }

    /// The files the row's window changes once it has opened, as `use` works it and until it
    /// has closed; they are put back as they were afterwards.
    std::vector<std::string> changedby(const WindowRow& row, const std::function<void(QWidget&)>& use)
    {
        FolderBytes before;
        visit(row, [&](QWidget& shown) {
            ASSERT_TRUE(active(shown));
            before = folderbytes(home.path());
            use(shown);
        });
        closesettle();
        return putback(before);
    }

    /// As changedby, for a dialog opened from a window of the table.
    std::vector<std::string> changedby(const InnerWindow& inner, const std::function<void(QWidget&)>& use)
    {
        FolderBytes before;
        visit(inner, [&](QWidget& shown) {
            ASSERT_TRUE(active(shown));
            before = folderbytes(home.path());
            use(shown);
        });
        closesettle();
        return putback(before);
    }

    /// The files that differ from before, each put back as it was.
    std::vector<std::string> putback(const FolderBytes& before)
    {
        const FolderBytes after = folderbytes(home.path());
        const std::vector<std::string> changed = differingfiles(after, before);
        for (const std::string& name : changed) {
            if (before.count(name) != 0) {
                writeBytes(home / name, before.at(name));
            } else {
                std::filesystem::remove(home / name);
            }
        }
        return changed;
    }

    /// Works the window (a row of the table or a dialog one opens) each way, then gives the
    /// main window a key.
    template <typename Window>
    void everyway(const Window& window, bool escape)
    {
        const std::vector<std::string> byenterandescape =
            changedby(window, [&](QWidget& shown) { enterandescape(escape, shown); });
        const std::vector<std::string> byclose = changedby(window, [&](QWidget& shown) {
            walk(shown);
            frameof(shown).close();
        });
        EXPECT_EQ(byenterandescape, byclose) << "Enter or Esc changed other files than a close does";
        keyreachesmainwindow();
    }

private:
    DecliningNotifier declining_;
    platform::NotifierScope decliningscope_{declining_};
};



// 分析日設定 over リアル株価スクリーニング, its ＯＫ, then the message and the question that
// follow it as the program shows them, each answered: the screening window, where the user
// works, has the keyboard again, not the main window.
TEST_F(WindowKeysRoad, TheBoxesAfterADialogGiveTheKeyboardBackToItsWindow)
{
    begin();
    platform::QtNotifier boxes;
    const platform::NotifierScope boxesscope(boxes);
    const auto anybox = [](QWidget& modal) { return qobject_cast<QMessageBox*>(&modal) != nullptr; };
    const auto answer = [](QWidget& box) { static_cast<QMessageBox&>(box).buttons().front()->click(); };
    visit(windowrow("RealtimeScreening"), [&](QWidget& screening) {
        ASSERT_TRUE(active(screening));
        onnextmodal([](QWidget& days) { days.findChild<QPushButton*>("Command2")->click(); },
                    [](QWidget& modal) { return modal.objectName() == "analysisday_Form"; });
        onnextmodal(answer, anybox);
        onnextmodal(answer, anybox);
        analysisdaysclick(screening, "rss_update_Label");
        settle();
        EXPECT_TRUE(active(screening)) << "the keyboard is in "
                                       << controlnameof(QApplication::activeWindow());
        EXPECT_NE(focusin(screening), nullptr) << "the focus is on " << controlnameof(QApplication::focusWidget());
        frameof(screening).close();
    });
    closesettle();
}

// The stock list restored, the chart brought over it and closed with its close box: the list
// has the keyboard, and a key bound for the main window works there.
TEST_F(WindowKeysRoad, AKeyBoundForTheMainWindowWorksInTheListUnderAClosedChild)
{
    begin();
    visit(windowrow("StockListByCode"), [&](QWidget& list) {
        frameof(list).showNormal();
        QMdiSubWindow* chartframe = childwindow(chart());
        ASSERT_NE(chartframe, nullptr);
        window().mdiArea()->setActiveSubWindow(chartframe);
        chartframe->showNormal();
        settle();
        chartframe->close();
        closesettle();
        keyreachesmainwindow();
    });
    closesettle();
}

TEST_F(WindowKeysRoad, EveryWindowByTheKeyboardAlone)
{
    begin();
    for (const WindowRow& row : windowrows) {
        SCOPED_TRACE(row.name);
        everyway(row, row.escape);
    }
    for (const InnerWindow& inner : innerwindows()) {
        SCOPED_TRACE(inner.name);
        everyway(inner, true);
    }
}

}  // namespace
}  // namespace qarn::testing
