#pragma once
// The hour axis of the minute views that lay several days side by side, on the pane and
// on the page: where a dotted hour line falls between two slots and what it is labelled,
// and the label of the window's first slot. One table of hours holds the rules; the page
// departs from the pane in two columns of it (no mark at midnight, and its own range for
// the hours of the two-day window). The callers place the lines and labels with their own
// offsets and units.

#include <string>

#include "minutechart/minute_pane.h"
#include "platform/dates.h"

namespace qarn::minutechart {

/// What the axis of one window depends on.
struct multidayaxis {
    int days = 2;             ///< days shown side by side
    int option = 0;           ///< the two-day option: 0 whole days, 1 a time window
    int cutminutes = 0;       ///< minutes cut at the window's start and end together
    long long spanhours = 0;  ///< hour boundaries between the first and the last shown slot
    bool print = false;
};

/// The two-day option the axis reads: the stored one while the multi-day view is on. The
/// days drawn side by side with the view off (the caption entries over the days held) are
/// whole days the option never cuts, so their axis is that of whole days (option 0)
/// whatever option is stored.
constexpr int multidayaxisoption(bool multidayview, int storedoption) { return multidayview ? storedoption : 0; }

/// The mark at the boundary before a slot: a line, and its label when it has one.
struct hourmark {
    bool line = false;
    std::string label;  ///< empty: the line stands alone
};

/// The mark before the slot starting at next (the slot after the boundary). A slot never
/// filled (date 0) reads as midnight.
hourmark multidayhourmark(const multidayaxis& axis, platform::DateTime next);

/// The label of the window's first slot.
std::string multidayfirstlabel(const multidayaxis& axis, platform::DateTime first);

/// The axis at one position of a multi-day window: at its first position the window's first
/// label at the left edge where it fits (firsttimelabelfits); at any other, the mark of the boundary after the slot starting
/// at time, before the slot starting at next: a dotted line at x (the slot's right edge)
/// and its label where it starts left of the last three label units.
void multidayaxisstep(const minutepane& pane, const multidayaxis& axis, bool first, double x,
                      platform::DateTime time, platform::DateTime next, platform::Color line);

/// Hour boundaries from one date-time to a later one (the difference of their whole hours).
long long hourboundaries(platform::DateTime from, platform::DateTime to);

}  // namespace qarn::minutechart
