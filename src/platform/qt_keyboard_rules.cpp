#include "platform/qt_keyboard_rules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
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

}  // namespace

void tabtyping(QWidget& textarea)
{
    textarea.setProperty(tabtypingproperty, true);
    keysset(textarea);
}

bool tabtypes(const QWidget& control) { return control.property(tabtypingproperty).toBool(); }

QtKeyboardRules::QtKeyboardRules(QWidget& mainwindow) : mainwindow_(mainwindow)
{
    QApplication::instance()->installEventFilter(this);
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
    case QEvent::WindowActivate:
        if (watched->isWidgetType() && ownwindow(*static_cast<QWidget*>(watched))) {
            lastactive_ = static_cast<QWidget*>(watched);
        }
        return false;
    case QEvent::Hide:
        // The window loses the activation as it hides, before this event: the one that had it
        // last is the one a user worked in.
        if (watched == lastactive_ && watched != &mainwindow_) {
            keyboardback(*lastactive_);
        }
        return false;
    default:
        return false;
    }
}

void QtKeyboardRules::keyboardback(QWidget& closed)
{
    QWidget* back = QApplication::activeModalWidget();
    if (back == nullptr || back == &closed || !back->isVisible()) {
        QWidget* owner = closed.parentWidget() != nullptr ? closed.parentWidget()->window() : nullptr;
        back = owner != nullptr && owner->isVisible() ? owner : &mainwindow_;
    }
    if (back->isVisible()) {
        back->activateWindow();
    }
}

}  // namespace qarn::platform
