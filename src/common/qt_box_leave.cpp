/*
 * Tells a box's real leaving from other events by event type, then focus reason.
 */
#include "common/qt_box_leave.h"

#include <QFocusEvent>

namespace qarn::common {

bool boxleft(const QEvent& event)
{
    if (event.type() != QEvent::FocusOut) {
        return false;
    }
    // The cast relies on the type check above.
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    // Every other reason counts as leaving, Qt::MenuBarFocusReason and Qt::OtherFocusReason
    // included.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace qarn::common
