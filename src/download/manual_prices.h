#pragma once
// Today's prices of the chart stock typed by hand: the window shows the stock, today's
// date and the prices stored for today (or the day before's with a volume of 0 while
// today has none), and writes the five typed values as the stock's newest stored day.

#include <array>
#include <optional>
#include <string>

namespace qarn::download {

/// What the window shows once loaded: its three labels and the five boxes (open, high,
/// low, close, volume).
struct manualpricesview {
    std::string codelabel;
    std::string namelabel;
    std::string datelabel;
    std::array<std::string, 5> values;
};

/// Counts today into the daily block files when needed and reads the chart stock's
/// prices; nothing when today's confirmed prices are already stored.
std::optional<manualpricesview> manualpricesload();
/// The refusal shown when today's confirmed prices are stored.
std::string manualpricesrefusal();
/// Checks the five typed texts and writes them as the chart stock's newest day: the
/// message for texts to correct (an empty box, or a text that is not a number of a
/// 32-bit float's range), nothing once the values are stored.
std::optional<std::string> manualpriceswrite(const std::array<std::string, 5>& texts);

}  // namespace qarn::download
