#pragma once
// The place and size of the legend pop-up: used lines stacked from the top without gaps,
// one common width from the widest text, the window beside the pressed caption.

#include <array>
#include <functional>
#include <string>

#include "chart/captions/legend_text.h"

namespace qarn::chart {

/// In twips: each label's height (the labels stack in their order), the window's width and
/// height, and its left and top in the chart window.
struct legendpopupplace {
    std::array<int, 13> heights{};
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

/// The text's extent in pixels in the chart window's font.
using textextent = std::function<double(const std::string&)>;

/// Labels 1 to 7 are 204 twips high, 8 to 13 are 210, or the line height of the pop-up's
/// font (twips) where that is more; a line not shown collapses to 0.
/// A text of n code page 932 bytes and extent cx pixels is (twipsperpixel + 25 - min(22, n))
/// x cx twips wide; the window takes the widest, rounded (halves to even). Its corner is
/// the pressed point (x, y) in the caption at (labelleft, labeltop), moved right by half
/// and down by the whole of line 1's height.
legendpopupplace legendpopuplayout(const legendlines& lines, const textextent& extent, int twipsperpixel,
                                   int labelleft, int labeltop, int x, int y, int fontlineheight);

}  // namespace qarn::chart
