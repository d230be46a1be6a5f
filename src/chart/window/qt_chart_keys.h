#pragma once
// The key commands that run the chart window's own menu handlers: the chart kinds of the
// lower pane, the second-stock charts, the view and window-placement menus, the print,
// the paging, the next and previous stock, the stock menu and the display switches. The
// rest of the key commands bind themselves.

#include <cstdint>

namespace qarn::chart {

class chart_Form;
class chartmenus;

/// Binds the commands to the window's handlers (resetkeycommandactions drops them).
void chartkeysbind(chart_Form& form, chartmenus& menus);

/// The second stock the second-stock chart keys (3600 to 3900) hand over: the code of
/// key_second_Text when key_second_check is 1 and the text is a number, else 0 (the stock
/// search then asks).
std::int32_t keysecondstockcode();

}  // namespace qarn::chart
