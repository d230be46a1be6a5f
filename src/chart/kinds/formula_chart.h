#pragma once
// The original charts: the user's two or three formula lines under the daily chart,
// optionally over the candles, on screen and in print.

#include <vector>

#include "chart/formula_lines.h"
#include "chart/lower_frame.h"
#include "formula/context.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// The term lookup the original charts evaluate their lines with; none, as it starts, is
/// the program's term chain.
formula::TermResolver*& formulachartterms();

/// The lines of original chart 810, 820 or 830 (another code: 830's).
std::vector<formulaline> originalchartlines(int code);

/// The frame columns of the charts of formula lines: whole-number labels in eight
/// characters; on screen the grid reaches the top, in print it stops below it and the end
/// labels take seven characters.
lowerframestyle formulaframestyle();

void originalchart1draw(platform::Canvas& pane, int& lastbar);
void originalchart2draw(platform::Canvas& pane, int& lastbar);
void originalchart3draw(platform::Canvas& pane, int& lastbar);
void originalchart1print(platform::Canvas& page, int& lastbar);
void originalchart2print(platform::Canvas& page, int& lastbar);
void originalchart3print(platform::Canvas& page, int& lastbar);

}  // namespace qarn::chart
