#include "common/qt_code_box.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include "common/kana_width.h"

namespace qarn::common {

namespace {

/// Keeps the input method off. The desktop's input method (Qt's IBus and Fcitx plugins)
/// composes the keys of whatever answers the query Qt::ImEnabled true, and a QLineEdit
/// answers it true whenever it is enabled: Qt::WA_InputMethodEnabled is read only for
/// widgets that leave the query unanswered. So the box answers first and the answer is
/// then made false.
class InputMethodOff final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethodQuery) {
            return false;
        }
        watched->event(event);
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (query->queries().testFlag(Qt::ImEnabled)) {
            query->setValue(Qt::ImEnabled, false);
        }
        return true;
    }
};

QString halfwidth(const QString& text) { return QString::fromStdString(halfwidthdigits(text.toStdString())); }

/// Turns full-width digits into ASCII in a text the program sets; refuses nothing (the box's
/// reader says what is wrong with a text in its own words). Qt starts a box's undo history
/// afresh at every text a validator changes, so what the user types, commits or pastes
/// arrives converted already (TypedDigits), and this is left for the texts set.
class HalfWidthDigits final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const QString digits = halfwidth(input);
        if (digits != input) {
            input = digits;  // one character for one: the cursor stays
        }
        return Acceptable;
    }
};

/// Converts full-width digits in what the user gives the box before the box takes it, so
/// that the box edits its text with them converted, as one step of its undo history: Ctrl+Z
/// takes back the conversion and the edit together. An input method's commit, a key's text,
/// and a paste (its keys, the middle button, the box's menu); a drop is left to the validator.
class TypedDigits final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& box = static_cast<QLineEdit&>(*watched);
        switch (event->type()) {
        case QEvent::InputMethod: {
            auto& input = static_cast<QInputMethodEvent&>(*event);
            const QString digits = halfwidth(input.commitString());
            if (digits != input.commitString()) {
                input.setCommitString(digits, input.replacementStart(), input.replacementLength());
            }
            return false;
        }
        case QEvent::KeyPress: return keytaken(box, static_cast<QKeyEvent&>(*event));
        case QEvent::MouseButtonRelease: {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            return mouse.button() == Qt::MiddleButton && box.rect().contains(mouse.position().toPoint()) &&
                   pasted(box, QClipboard::Selection);
        }
        case QEvent::ContextMenu:
            if (box.contextMenuPolicy() == Qt::DefaultContextMenu) {
                menushow(box, static_cast<QContextMenuEvent&>(*event).globalPos());
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    /// A paste by its keys, or a key whose text holds full-width digits, handled here.
    static bool keytaken(QLineEdit& box, const QKeyEvent& key)
    {
        if (key.matches(QKeySequence::Paste)) {
            return pasted(box, QClipboard::Clipboard);
        }
        const QString digits = halfwidth(key.text());
        if (digits == key.text()) {
            return false;
        }
        QKeyEvent converted(key.type(), key.key(), key.modifiers(), digits, key.isAutoRepeat(),
                            static_cast<quint16>(key.count()));
        QCoreApplication::sendEvent(&box, &converted);
        return true;
    }

    /// Pastes the clipboard's text converted; false, for the box's own paste, where nothing in
    /// it needs converting or the box takes no paste.
    static bool pasted(QLineEdit& box, QClipboard::Mode mode)
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (box.isReadOnly() || clipboard == nullptr || (mode == QClipboard::Selection && !clipboard->supportsSelection())) {
            return false;
        }
        const QString text = clipboard->text(mode);
        const QString digits = halfwidth(text);
        if (digits == text) {
            return false;
        }
        if (mode == QClipboard::Selection) {
            box.deselect();  // the middle button pastes where it was pressed, as the box's own does
        }
        box.insert(digits);
        return true;
    }

    /// The box's own menu, its paste item pasting converted. The item is known by its caption
    /// as the box's menu words it in the translations loaded (before the tab and keys that
    /// may follow it).
    static void menushow(QLineEdit& box, const QPoint& where)
    {
        QMenu* menu = box.createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == paste) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, &box, [&box] {
                    if (!pasted(box, QClipboard::Clipboard)) {
                        box.paste();
                    }
                });
            }
        }
        menu->popup(where);
    }
};

constexpr const char* offname = "qarn_inputmethodoff";

}  // namespace

void codeboxset(QLineEdit& box, bool codes)
{
    auto* off = box.findChild<InputMethodOff*>(offname, Qt::FindDirectChildrenOnly);
    if (codes && off == nullptr) {
        off = new InputMethodOff(&box);
        off->setObjectName(offname);
        box.installEventFilter(off);
        box.installEventFilter(new TypedDigits(off));
        box.setValidator(new HalfWidthDigits(off));
    } else if (!codes && off != nullptr) {
        box.setValidator(nullptr);
        delete off;  // and the validator and filter it holds
    }
    // Qt ends a composition under way in the box as the attribute goes off.
    box.setAttribute(Qt::WA_InputMethodEnabled, !codes);
    box.setInputMethodHints(codes ? Qt::ImhDigitsOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText
                                  : Qt::ImhNone);
    if (box.hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    }
}

}  // namespace qarn::common
