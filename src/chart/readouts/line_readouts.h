#pragma once
// The readouts of the charts whose values at a bar are indicator lines, the kinds
// differing in data only, one row each.
// - Pairs: the day's prices, then panels 8 and 9 by the switches of one or two lines, or
//   the change and the volume: the volume (40), RCI (50), divergence (60), RSI (70),
//   stochastics (80), volume-ratio (90), index-divergence (120), volume-price (130),
//   reverse-watch (140), parabolic (160) and correlation (180) charts. The volume and RCI
//   charts' right button gives the change and the volume whatever the switches.
// - Runs: the date, then every line switched on in the next panel from panel 4, the rest
//   up to panel 9 hidden by a press and panel 10 shown when the run reaches it; without a
//   line switched on the prices, the change and the volume: the Ichimoku (110) and
//   Bollinger (150) charts.

#include <cstdint>
#include <vector>

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// One line: its label, the number written after it (none: the label ends in its own
/// separator) and its value at a bar offset from the newest day (-999 none).
struct readoutline {
    const char* label = "";
    const std::int16_t* number = nullptr;
    double (*value)(int offset) = nullptr;
};

/// The lines of a chart kind and their switches. A line counts as switched on when its
/// check holds exactly 1; line 1 without a check is always on, line 2 without a check
/// goes with line 1's, and a kind without a line 2 has no value there.
struct linepairrow {
    int kind = 0;
    readoutline line1;
    readoutline line2;
    const std::uint8_t* check1 = nullptr;
    const std::uint8_t* check2 = nullptr;
};
/// The rows of the kinds above.
const std::vector<linepairrow>& linepairrows();

/// The readout of a row's kind: the day's prices, then its lines.
readoutkind linepairreadout(const linepairrow& row);

/// One line of a run and its switch (on when it holds exactly 1).
struct runline {
    readoutline line;
    const std::uint8_t* check = nullptr;
};
struct linerunrow {
    int kind = 0;
    std::vector<runline> lines;
};
/// The rows of the Ichimoku and Bollinger charts.
const std::vector<linerunrow>& linerunrows();
/// The readout of a run's kind.
readoutkind linerunreadout(const linerunrow& row);

/// The readout of the volume (40) or RCI (50) chart: the day's prices, then the pair's
/// lines, or with the right button the change and the volume.
const readoutkind& dailylinereadout(int kind);

}  // namespace qarn::chart
