#pragma once
// The quote window's scheduler and replay tools on the window: its one-second timer runs
// the scheduler's tick, 株価更新 and 再表示 run the replay and the stored-day redisplay with
// their hidden gestures (Shift+Ctrl with the right button: the replay's display mode, its
// days and the redisplay's days; Shift with the right button: the redisplay's wait; a
// double click on the stock list box: its file), and adm更新 sends the day summary.

namespace qarn::realtime {

class rss_Form;

/// Installs the calls of the timer and the tool buttons, before any quote window opens.
void feedschedulercommandsinstall();
/// Gives the opened window its scheduler and tools; they go with the window.
void feedschedulerattach(rss_Form& window);

}  // namespace qarn::realtime
