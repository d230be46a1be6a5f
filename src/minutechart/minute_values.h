#pragma once
// What the minute drawings compute over the base minute series: the two moving averages
// of a slot, evaluated in the drawings' own formula context, the widening of a price
// range by an average, the newest daily bar's date, and the captions every minute
// drawing writes beside its pane.

#include <cstdint>
#include <string>

#include "formula/context.h"
#include "minutechart/minute_pane.h"
#include "platform/dates.h"

namespace qarn::minutechart {

/// An average's "no value".
inline constexpr float noaverage = -999;

/// The evaluation context of the minute drawings: their averages and M-point searches run
/// in it, so that what they leave never changes what another formula user reads.
formula::EvaluationContext& minutechartcontext();

/// The n-slot moving average of the closes at slot s of the base series (across days);
/// noaverage with too few bars.
float minuteaverage(std::int16_t n, long long slot);

/// An average shown (check 1) raises the top, and lowers the bottom when it has a value.
void widenbyaverage(double& top, double& bottom, std::uint8_t check, float average);

/// The date of the chart stock's newest daily bar; 0 without one.
platform::DateTime newestdailydate();

/// The window caption, the title "【分足チャート】" in Label7, Label6, 9 and 12 emptied, and
/// Label8 and Label11 in the averages' colours, left-aligned, with the legends the
/// settings show of the averages given (no legend without values).
void minutecaptionswrite(bool values, float average1, float average2);

/// The same on paper: the title and the legends on the title row above the chart, in the
/// font four points larger, the font given back after each.
void minutetitlerow(const minutepane& page, bool values, float average1, float average2);

/// A text on the page's title row from x, in the font four points larger, the font given
/// back afterwards.
void titlerowprint(const minutepane& page, double x, platform::Color colour, const std::string& text);

}  // namespace qarn::minutechart
