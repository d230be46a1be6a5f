/*
 * Works out the pop-up's line heights, common width and corner in twips, measuring text only
 * through the function it is given, so it needs no window.
 */
#include "chart/captions/legend_popup.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/numbers.h"

namespace qarn::chart {

legendpopupplace legendpopuplayout(const legendlines& lines, const textextent& extent, int twipsperpixel,
                                   int labelleft, int labeltop, int x, int y, int fontlineheight)
{
    legendpopupplace place;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        place.heights[k] = lines[k].shown ? std::max(k < 7 ? 204 : 210, fontlineheight) : 0;
        place.height += place.heights[k];
    }
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        const std::string& text = lines[k].text;
        if (text.empty()) {
            continue;
        }
        const auto bytes = static_cast<int>(platform::cp932Length(text));
        // Shorter texts get more room per pixel: at 15 twips a pixel, 10 bytes give the factor 30,
        // while 22 bytes or more give 18, so a long text of 200 pixels takes 3600 twips.
        const double width = (twipsperpixel + 25 - std::min(22, bytes)) * extent(text);
        if (k == 0 || place.width < width) {
            place.width = static_cast<int>(platform::roundHalfEven(width));
        }
    }
    place.left = x + labelleft + place.heights[0] / 2;
    place.top = y + labeltop + place.heights[0];
    return place;
}

}  // namespace qarn::chart
