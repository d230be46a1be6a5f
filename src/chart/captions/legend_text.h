#pragma once
// The lines of the legend pop-up and the text pieces every legend is built from. A legend
// computes nothing: it writes the values the chart drawings left, each line on the colour
// of the chart line it names, so that the pop-up is also a colour key.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"

namespace qarn::chart {

/// One line of the pop-up: its text, whether it is shown (a line not shown collapses,
/// though its text still counts in the common width) and its background colour setting.
struct legendline {
    std::string text;
    bool shown = false;
    std::int32_t background = 0;

    bool operator==(const legendline&) const = default;
};

/// The pop-up's 13 lines, line 1 at index 0.
using legendlines = std::array<legendline, 13>;

/// True when some line has a text: only then does a press show the pop-up.
bool legendhastext(const legendlines& lines);

/// A value as the legends write it: rounded half away from zero to two decimals, plain
/// decimal text without grouping or trailing zeros ("12.5", "-999").
std::string legendvalue(platform::Money value);
/// A period right-aligned in three characters; a longer number is written whole.
std::string legendperiod(int period);
/// count half-width blanks, at most ten (the run the fills are taken from).
std::string fillblanks(long long count);

/// One line of a chart whose lines are named by the user (formula and composite charts):
/// its check, its name, its colour and the value it left.
struct namedline {
    std::uint8_t check = 0;
    std::string name;
    std::int32_t colour = 0;
    platform::Money value = 0;
};

/// The named lines aligned: for each checked line a blank, the name, blanks up to one past
/// the widest name in code page 932 bytes (at most ten), "　（", the value, "）　　　".
/// Every line's flag is its check and its background its colour.
legendlines namedlinelegend(const std::vector<namedline>& lines);

}  // namespace qarn::chart
