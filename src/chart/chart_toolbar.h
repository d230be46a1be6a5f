#pragma once
// The chart window's toolbar Toolbar1 without the window: 26 buttons (five of them
// separators) that search, print, page, step through the stock lists, page the charts of
// the other running copies, enlarge a pane, show the side list, run the automatic display,
// flip the daily chart and open the company pages. The modifiers held at the mouse-down
// change what a click does: Ctrl on a paging button holds it, and chart_move_Timer then
// pages one bar a tick until the next mouse-down on the toolbar; Shift makes the automatic
// display run backwards; Shift with Ctrl on the flip button asks for blind mode.
//
// The buttons that stand for a window's menu command (search, print, pane views) run the
// key command the window binds to it. The window shows the buttons' pressed state through
// commands().toolbarbutton and runs the timer through commands().chartmovetimer.

#include <array>

namespace qarn::chart {

/// The toolbar's buttons in order (1-based index = position + 1): the tool tip, or nullptr
/// for a separator.
inline constexpr int toolbarbuttoncount = 26;
const std::array<const char*, toolbarbuttoncount>& toolbartooltips();

/// The mouse-down on the toolbar, with the shift state (1 Shift, 2 Ctrl, 4 Alt, added
/// together): notes the modifiers for the click that follows and releases a held paging
/// button (except with Shift and Ctrl together).
void Toolbar1_MouseDown(int shiftstate);
/// The click on button 1 to 26, after its mouse-down.
void Toolbar1_ButtonClick(int button);
/// One tick of the continuous paging: one bar back or forward (buttons 4 and 5), the other
/// copies one bar (14 and 15); with no button held the timer switches itself off.
void chart_move_Timer_Timer();
/// The timer's interval in milliseconds: daymovetimer seconds, or 10 for 0.
int chartmovetimerinterval();

}  // namespace qarn::chart
