#include "platform/qt_keyboard_rules.h"

#include "platform/qt_focus_ring.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

namespace qarn::platform {

namespace {

/// The property that marks a text area in which Tab types a tab.
constexpr const char* tabtypingproperty = "qarn_tabtyping";

/// Sets a control's keys as the rules have them, as it is first laid out: before a dialog
/// shown looks for a button to make its default.
void keysset(QObject& control)
{
    const bool tabtyped = control.property(tabtypingproperty).toBool();
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        button->setAutoDefault(false);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(&control)) {
        view->setTabKeyNavigation(false);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        plain->setTabChangesFocus(!tabtyped);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&control)) {
        rich->setTabChangesFocus(!tabtyped);
    }
}

/// Ctrl+Tab or Ctrl+Shift+Tab: the keys that move on from a text area that types tabs.
bool controltab(const QKeyEvent& key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    return tab && (key.modifiers() & Qt::ControlModifier) && !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

/// Moves the keyboard on from the control as Tab (Shift+Tab backwards) moves it from any other:
/// the key given to its window walks the window's order from the control with the focus.
void tabon(QWidget& control, bool forward)
{
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(control.window(), &tab);
}

bool enterkey(const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

/// The button that takes an Enter: a push button with the focus, without a menu of its own.
QPushButton* enterbutton(QObject& watched)
{
    auto* button = qobject_cast<QPushButton*>(&watched);
    return button != nullptr && button->hasFocus() && button->menu() == nullptr ? button : nullptr;
}

/// A window a user opens and closes: not a pop-up, a tooltip or a splash.
bool ownwindow(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

/// True when the style shows on the control itself that it has the keyboard: not on a plain
/// area that takes keys (a picture, a scroll area), nor on the default button, which it draws
/// highlighted with the keyboard or without.
bool stylemarksfocus(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return !button->isDefault();
    }
    return qobject_cast<const QAbstractButton*>(&control) != nullptr || qobject_cast<const QLineEdit*>(&control) != nullptr ||
           qobject_cast<const QComboBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractItemView*>(&control) != nullptr ||
           qobject_cast<const QTextEdit*>(&control) != nullptr || qobject_cast<const QPlainTextEdit*>(&control) != nullptr ||
           qobject_cast<const QTabBar*>(&control) != nullptr || qobject_cast<const QAbstractSlider*>(&control) != nullptr;
}

/// True when Tab stops at the control: it takes the keyboard by Tab and can be used now.
bool tabstop(const QWidget& control)
{
    return (control.focusPolicy() & Qt::TabFocus) != 0 && control.isVisible() && control.isEnabled();
}

}  // namespace

void tabtyping(QWidget& textarea)
{
    textarea.setProperty(tabtypingproperty, true);
    keysset(textarea);
}

bool tabtypes(const QWidget& control) { return control.property(tabtypingproperty).toBool(); }

void keyboardinto(QWidget& widget)
{
    QWidget* last = widget.focusWidget();
    if (last != nullptr && last != &widget && tabstop(*last)) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (tabstop(widget)) {
        widget.setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* next = widget.nextInFocusChain(); next != &widget; next = next->nextInFocusChain()) {
        if (widget.isAncestorOf(next) && tabstop(*next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
        if (next == widget.window()) {
            break;  // round the window's chain
        }
    }
    widget.setFocus(Qt::OtherFocusReason);
}

QtKeyboardRules::QtKeyboardRules(QWidget& mainwindow) : mainwindow_(mainwindow)
{
    QApplication::instance()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusframefollow(now); });
}

QtKeyboardRules::~QtKeyboardRules() { QApplication::instance()->removeEventFilter(this); }

bool QtKeyboardRules::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        keysset(*watched);
        return false;
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (QPushButton* button = enterbutton(*watched); button != nullptr && enterkey(key)) {
            button->click();
            return true;
        }
        if (watched->isWidgetType() && tabtypes(*static_cast<QWidget*>(watched)) && controltab(key)) {
            tabon(*static_cast<QWidget*>(watched), key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
            return true;
        }
        return false;
    }
    case QEvent::Show:
        if (watched->isWidgetType() && ownwindow(*static_cast<QWidget*>(watched))) {
            auto& shown = *static_cast<QWidget*>(watched);
            shown.setAttribute(Qt::WA_KeyboardFocusChange);  // its focus frame drawn from the start
            chainnote(shown);
        }
        return false;
    case QEvent::WindowActivate:
        if (watched->isWidgetType() && ownwindow(*static_cast<QWidget*>(watched))) {
            if (static_cast<QWidget*>(watched)->isVisible()) {
                lastactive_ = static_cast<QWidget*>(watched);
            } else if (lastactive_ && lastactive_->isVisible()) {
                // A window answered and hidden before the window system told of its
                // activation: the window the keyboard went back to takes it again.
                lastactive_->activateWindow();
            }
        }
        return false;
    case QEvent::Hide:
        if (watched->isWidgetType() && ownwindow(*static_cast<QWidget*>(watched))) {
            auto& hidden = *static_cast<QWidget*>(watched);
            // The window loses the activation as it hides, before this event: when it was the
            // one a user worked in last, or one shown since (a box answered before the window
            // system told of its activation), and no other has the activation.
            const QWidget* active = QApplication::activeWindow();
            const bool workedin = &hidden == lastactive_ || chains_.contains(&hidden);
            if (&hidden != &mainwindow_ && workedin && (active == nullptr || active == &hidden)) {
                keyboardback(hidden);
            }
            chains_.erase(&hidden);
        }
        return false;
    default:
        return false;
    }
}

void QtKeyboardRules::focusframefollow(QWidget* now)
{
    focusring_.reset();
    if (now != nullptr && !now->isWindow() && !now->size().isEmpty() && !stylemarksfocus(*now)) {
        focusring_ = std::make_unique<FocusRing>(*now);
    }
}

void QtKeyboardRules::chainnote(QWidget& shown)
{
    windowchain chain;
    QWidget* over = lastactive_ != &shown ? lastactive_.data() : nullptr;
    if (over != nullptr) {
        chain.emplace_back(over);
        if (const auto kept = chains_.find(over); kept != chains_.end()) {
            chain.insert(chain.end(), kept->second.begin(), kept->second.end());
        }
    }
    if (QWidget* parent = shown.parentWidget(); parent != nullptr) {
        chain.emplace_back(parent->window());  // the window it belongs to, when the rest are gone
    }
    chains_[&shown] = std::move(chain);
}

void QtKeyboardRules::keyboardback(QWidget& closed)
{
    QWidget* back = QApplication::activeModalWidget();
    if (back == nullptr || back == &closed || !back->isVisible()) {
        back = &mainwindow_;
        for (const QPointer<QWidget>& window : chains_[&closed]) {
            if (window && window != &closed && window->isVisible()) {
                back = window;
                break;
            }
        }
    }
    if (back->isVisible()) {
        back->raise();
        back->activateWindow();
    }
    // Until the window system tells of the activation: a window shown before then (a message
    // as its dialog closed) is shown over this one.
    lastactive_ = back;
}

}  // namespace qarn::platform
