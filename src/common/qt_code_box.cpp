#include "common/qt_code_box.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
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

/// Turns full-width digits into ASCII as the box's text changes; refuses nothing (the
/// box's reader says what is wrong with a text in its own words).
class HalfWidthDigits final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const std::string text = input.toStdString();
        const std::string digits = halfwidthdigits(text);
        if (digits != text) {
            input = QString::fromStdString(digits);  // one character for one: the cursor stays
        }
        return Acceptable;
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
        box.setValidator(new HalfWidthDigits(off));
    } else if (!codes && off != nullptr) {
        box.setValidator(nullptr);
        delete off;  // and the validator it holds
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
