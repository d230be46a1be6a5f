#pragma once
// What a maintenance window keeps while it is open, in one place: made anew each time the
// window opens, so nothing of an earlier opening survives.

#include <cstdint>

#include "chart/minute_prompts.h"
#include "maintenance/foreign_pages.h"
#include "platform/dates.h"

namespace qarn::maintenance {

/// The user maintenance window or the system maintenance window.
enum class formkind { user, system };

struct formstate {
    formkind kind = formkind::user;
    /// Data slot of the stock last accepted in a stock-code box; -999 after a failed lookup.
    int codeboxslot = 0;
    /// The viewer: the column of the last left click, and the deleted-list code whose flag
    /// cell was clicked (0 when none).
    int selectedcolumn = 0;
    std::int32_t selectedcode = 0;
    /// False until the viewer's first layout has fixed the row heights.
    bool gridformatdone = false;
    /// True while a tool runs.
    bool busy = false;
    /// The date the tick division divides at, set with Shift+Ctrl and a right click on
    /// its button; 0 until then.
    platform::DateTime tickdivisiondate = 0;
    /// How the window's tools ask for a name, a date or a time; tests script the answers.
    chart::inputboxfunction inputbox;
    /// The foreign market tools' member codes, trading days and quote cursor.
    foreignlists foreign;
};

}  // namespace qarn::maintenance
