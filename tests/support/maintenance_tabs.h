#pragma once
// The maintenance windows' tab rows as a user meets them.

#include <QPushButton>
#include <QWidget>

#include "maintenance/qt_maintenance_window.h"

namespace qarn::testing {

/// Clicks the window's tab that holds the control, so that it shows and can take the keyboard.
inline void tabshow(maintenance::maintenancewindow& window, const QWidget& control)
{
    for (int tab = 0; tab < window.SSTab1->count(); ++tab) {
        if (window.SSTab1->page(tab)->isAncestorOf(&control)) {
            window.SSTab1->tabbutton(tab)->click();
        }
    }
}

}  // namespace qarn::testing
