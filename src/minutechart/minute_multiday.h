#pragma once
// The minute chart's multi-day view: two to five day files (more when the chart is asked
// for the days held) side by side on one hour axis, each with its previous close, the
// averages, the volume band, the result marks and the trend lines, the trading days of
// the window in Label10 and the last day in the status bar. With the two-day option the
// window runs from a time of the previous day to a time of the day.

#include <span>
#include <string>

#include "minutechart/minute_pane.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "store/minute_tables.h"

namespace qarn::minutechart {

/// The window of the view ending with day file dayfile: position pos (startcut + 1 to
/// days x perday - endcut) is slot slotof(pos) of the base minute series.
struct multidaywindow {
    int dayfile = 0;
    int days = 0;
    int perday = 0;
    int startcut = 0;
    int endcut = 0;

    long long last() const { return static_cast<long long>(dayfile) * perday; }
    long long slotof(int position) const { return last() - static_cast<long long>(days) * perday + position; }
    int firstposition() const { return startcut + 1; }
    int lastposition() const { return days * perday - endcut; }
    int positions() const { return lastposition() - startcut; }
    bool uncut() const { return startcut == 0 && endcut == 0; }
};

/// The window: the days asked for (those of the view while chartstate.minutemultiday is
/// set, else the days held), never more than 10 nor more than are loaded up to the day
/// file, which is raised to 3 (never above the day files there are) and written back.
multidaywindow multidaywindowof(int& dayfile);

/// "yy/mm/dd-yy/mm/dd": the trading days of a window's first and last shown slot.
std::string multidaytradingdays(platform::DateTime firstshown, platform::DateTime lastshown);
/// Label10 takes the window's trading days, unless the remaining time to the next candle
/// holds it while the window's end slot (date 0 when the window is cut there) is of today.
void multidaydatelabel(platform::DateTime firstshown, platform::DateTime lastshown, platform::DateTime windowend);

/// While the status bar follows the lower pane, the newest day of the window (newestday its
/// slots from 09:00 as the drawing shows them): its daily bar while the daily series holds
/// the day, else its 09:00 quote against the previous trading day; then, with openingquote,
/// the quote before today's open, and the quotes before the afternoon and evening sessions.
/// Nothing while no daily bar lies at or before the day.
void multidayreadout(const multidaywindow& window, std::span<const store::minutebar> newestday, bool openingquote);

/// Draws the view of the window ending with day file dayfile onto the pane.
void minutechartmultidayview(platform::Canvas& pane, int& dayfile);
/// Prints it onto the page's band below the daily chart.
void minutechartmultidayprint(const minutepane& page, int& dayfile);

}  // namespace qarn::minutechart
