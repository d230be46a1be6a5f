#pragma once
// The market graph: the breadth tables of the last ranking run (store::analysisstate)
// drawn as pies of advancing and declining issues or as bars of volume and turnover, by
// listing section, by industry or by price band.
//
// The picture is scaled in twips with y growing upwards: its left edge is x = -4u, its
// bottom edge y = -u, where u is the unit length marketgraphunit fixed by the layout.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas.h"

namespace qarn::analysis {

/// The views: advancing and declining issues by section, industry and price band (11 to
/// 13), volume and turnover by the same (21 to 23).
enum marketgraphviews : std::int16_t {
    risefallbysection = 11,
    risefallbyindustry = 12,
    risefallbyband = 13,
    volumebysection = 21,
    volumebyindustry = 22,
    volumebyband = 23,
};

/// The smallest inner size, in twips, at which the window keeps every view legible: each
/// text at a size that reads, whole and apart from the others, for the figures of a whole
/// market, up to the height of a 1600 x 1000 screen (a taller window has wider margins,
/// which leave the 33 industries' counts a little less room). The height gives the 33 bars'
/// names, whose characters fill their lines, a fifth of a line between rows. The window's
/// frame goes no smaller.
inline constexpr double marketgraphsmallestwidth = 13050;
inline constexpr double marketgraphsmallestheight = 6700;

/// Colours the picture, fixes marketgraphunit (at least 1) from the picture's size in twips
/// (the window's inner area, which the picture covers) and sets the picture's font size.
/// False, and no change but the colour, while the window cannot be seen (minimised).
bool marketgraphlayout(platform::Canvas& picture, double width, double height, bool minimised);

/// Remembers the view in marketgraphview, scales the picture and draws the view over the
/// whole picture: pies of the radius the picture fits, and texts as small as they need to
/// stand whole and apart. Returns the window caption of a known view, for example
/// "2024/03/15の週間市場分析（騰落銘柄数：業種）"; for any other view nothing, and the
/// picture is left as it was.
std::optional<std::string> marketanalysisgraph(platform::Canvas& picture, std::int16_t view);

}  // namespace qarn::analysis
