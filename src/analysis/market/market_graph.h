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

/// The picture's size in twips as the layout places it.
struct marketgraphpicturesize {
    double width = 0;
    double height = 0;
};

/// Colours the picture, fixes marketgraphunit (at least 1) from the main window's inner
/// size in twips and sets the picture's font size. Returns the size the picture takes (the
/// main window's inner size); nothing, and no change but the colour, while the main window
/// is minimised.
std::optional<marketgraphpicturesize> marketgraphlayout(platform::Canvas& picture,
                                                        double mainwidth, double mainheight,
                                                        bool minimised);

/// Remembers the view in marketgraphview, scales the picture and draws the view; the
/// window's own inner size in twips places the pies. Returns the window caption of a known
/// view, for example "2024/03/15の週間市場分析（騰落銘柄数：業種）"; for any other view
/// nothing, and the picture is left as it was.
std::optional<std::string> marketanalysisgraph(platform::Canvas& picture, std::int16_t view,
                                               double windowwidth, double windowheight);

}  // namespace qarn::analysis
