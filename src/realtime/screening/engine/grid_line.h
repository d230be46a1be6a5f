#pragma once
// A line of the real-time result grids (the screening's and the ranking's): the texts of
// its ten cells (a first column, code, short name, items 1 to 7) and the text colours of
// its cells, written into the grid in one step.

#include <array>
#include <cstdint>
#include <string>

#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

constexpr int gridlinecolumns = 10;

/// One filled grid line. colours[c] is the text colour of column c (1 .. 9); column 0 keeps
/// the fixed cells' colours.
struct gridline {
    std::array<std::string, gridlinecolumns> texts;
    std::array<std::int32_t, gridlinecolumns> colours{};
    /// The ten texts joined by tabs and ended by a carriage return, as a range of cells takes
    /// them in one step.
    std::string joined() const;
    bool operator==(const gridline&) const = default;
};

/// An item value as the grids show it: rounded half away from zero to two decimals, plain
/// digits without trailing zeros ("123.5", "-1.24", "12").
std::string gridvaluetext(float value);

/// The line of a stock under the seven item names of the headings: `first` in column 0, the
/// code (with its sign), the name up to its first half-width blank (its first 8 characters
/// without one), each value followed by a blank (the last by two), coloured by its item and
/// unrounded value; the code and name colours come from the stock's master row.
gridline gridlinefill(const std::string& first, std::int32_t code, const std::string& name, std::int16_t masterindex,
                      const rowitemvalues& values, const std::array<std::string, displayitemcount>& items);

}  // namespace qarn::realtime
