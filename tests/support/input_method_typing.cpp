/*
 * Plays the input method's part by sending its events straight to a widget, so no real input
 * method or keyboard is needed.
 */
#include "support/input_method_typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QWidget>

namespace qarn::testing {

void inputmethodtype(QWidget& box, const QString& committed)
{
    // Four characters make four preedits, each replacing the one before, with the cursor at its
    // end; an empty text goes straight to the commit.
    for (qsizetype length = 1; length <= committed.size(); ++length) {
        const QString preedit = committed.left(length);
        QInputMethodEvent composing(
            preedit, {{QInputMethodEvent::Cursor, static_cast<int>(length), 1, {}},
                      {QInputMethodEvent::TextFormat, 0, static_cast<int>(length), QVariant()}});
        QApplication::sendEvent(&box, &composing);
    }
    // This event's own preedit is empty, which ends the composition as the text goes in.
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(&box, &commit);
}

bool inputmethodenabled(QWidget& box)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(&box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

}  // namespace qarn::testing
