#pragma once
// The minute charts' prompts behind the chart window's caption labels: the lower pane's
// caption (Label7) asks how far the analysis lines run and the bar lengths of the minute
// series; the minute caption (Label10) picks the shown day from the calendar and asks for
// the days held, the multi-day view, the remaining-time display and the permanent
// technical pop-up. The minute-chart menu and its keys run the same handlers.
//
// Mouse arguments: button 1 left, 2 right, 4 middle; shift the sum of 1 Shift, 2 Ctrl and
// 4 Alt, compared as a whole. An invalid or cancelled answer changes nothing and shows no
// message.

#include <functional>
#include <string>

#include "chart/mouse_buttons.h"

namespace qarn::chart {

/// An input box: the text typed (title, prompt, default text); empty when cancelled.
using inputboxfunction = std::function<std::string(const std::string&, const std::string&, const std::string&)>;

/// How the prompts ask: the input box, and the calendar giving the date picked
/// ("yyyy/mm/dd", empty when none).
struct minuteprompter {
    inputboxfunction inputbox;
    std::function<std::string()> pickdate;
};

inline constexpr int shiftkey = 1;
inline constexpr int ctrlkey = 2;
inline constexpr int altkey = 4;

/// Double click on the lower pane's caption: with a minute chart or the minute price
/// table shown, asks whether the analysis lines run to the chart's end and redraws.
void Label7_DblClick();

/// The minute-value entry (the lower caption's left button with Alt on a minute chart or
/// the minute price table): the bar lengths of the base, X and Y series, with the exchange
/// switch.
void minutebarlengthsask(const inputboxfunction& inputbox);

/// Press on the minute caption, only while a minute chart is shown: the left button picks
/// the shown day, the right button with Shift, Ctrl, Shift+Ctrl or Alt asks for an option.
void Label10_MouseDown(int button, int shift, const minuteprompter& ask);

}  // namespace qarn::chart
