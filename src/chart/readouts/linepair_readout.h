#pragma once
// The readouts of the charts of two optional indicator lines: the day's prices, then each
// line switched on with its label and length, or the change and the volume. The rows of
// the pairs differ in data only. The volume (40) and RCI (50) charts read out so, the
// right button giving the change and the volume whatever the switches.

#include <cstdint>
#include <vector>

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// Two optional indicator lines of a chart: their label, lengths, switches and the
/// indicator that gives a line's value of length n at a bar offset (default dflt).
struct linepairrow {
    int kind = 0;
    const char* label = "";
    const std::int16_t* number1 = nullptr;
    const std::int16_t* number2 = nullptr;
    const std::uint8_t* check1 = nullptr;
    const std::uint8_t* check2 = nullptr;
    float (*value)(int n, int offset, int dflt) = nullptr;
};
/// The line-pair rows: the volume chart (40) and the RCI chart (50).
const std::vector<linepairrow>& linepairrows();
/// Panels 8 and 9 of a bar by the pair's switches: both lines, one line (panel 9 hidden
/// by a press and left alone by a move), or the change and the volume.
void linepairpanels(const linepairrow& row, const readoutbar& bar);

/// The readout of the volume (40) or RCI (50) chart: the day's prices, then the pair's
/// lines, or with the right button the change and the volume.
const readoutkind& dailylinereadout(int kind);

}  // namespace qarn::chart
