#pragma once
// The line values the minute composite charts keep between drawings, so that the live
// redraws of a day evaluate only what changed. One cache serves every chart and view; an
// entry belongs to one chart, one view and one slot of the base series, so that no view
// reads what another wrote. Loading another stock, other days or another bar length, or
// the start of a new day, drops every entry.

#include <cstddef>
#include <optional>

#include "platform/numbers.h"

namespace qarn::minutechart {

/// The views that keep entries of their own.
enum class cachedview { standard, multiday };

/// A line's value at a slot and whether the formula gave one.
struct cachedvalue {
    platform::Money value = 0;
    bool ok = false;
};

/// Drops every entry when the loaded minute data are not those the entries were made from.
void linecachecheck();

/// The entry of a series (a line, then the averages after the lines) of a chart's view at a
/// slot; nothing when there is none.
std::optional<cachedvalue> linecacheget(int chart, cachedview view, long long slot, std::size_t line);
void linecacheput(int chart, cachedview view, long long slot, std::size_t line, cachedvalue entry);

/// Drops every entry (tests, and the loader).
void linecacheclear();
/// The entries held.
std::size_t linecachesize();

}  // namespace qarn::minutechart
