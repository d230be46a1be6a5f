/*
 * Gathers the legend lines for the minute information popup and lays them out as stacked rows,
 * with a top and height for each and a size for the whole.
 */
#include "minutechart/minute_info_popup.h"

#include "chart/captions/formula_legends.h"
#include "chart/captions/price_legends.h"
#include "chart/composite_lines.h"
#include "settings/settings.h"

namespace qarn::minutechart {

bool minuteinfopopupclosed = false;

minuteinforows minuteinfolines()
{
    minuteinforows rows;
    // Under any other chart type the rows go back as constructed, with no line filled in.
    if (settings::charttype != 35) {
        return rows;
    }
    const int composite = chart::showncompositechart();
    const chart::legendlines lines = composite != 0 ? chart::compositelegend(composite) : chart::minutelegend();
    // Composite 8 has 12 rows, any other composite 6, and the plain minute chart 2.
    rows.rowcount = composite == 8 ? 12 : composite != 0 ? 6 : 2;
    for (int k = 0; k < rows.rowcount; ++k) {
        rows.lines[static_cast<std::size_t>(k)] = lines[static_cast<std::size_t>(k)];
    }
    return rows;
}

minuteinfoplace minuteinfolayout(const chart::legendlines& lines, const chart::textextent& extent, int twipsperpixel,
                                 int fontlineheight)
{
    const chart::legendpopupplace rows = chart::legendpopuplayout(lines, extent, twipsperpixel, 0, 0, 0, 0, fontlineheight);
    minuteinfoplace place;
    place.heights = rows.heights;
    place.width = rows.width;
    int top = 0;
    int lastused = 0;
    for (std::size_t k = 0; k < rows.heights.size(); ++k) {
        place.tops[k] = top;
        top += rows.heights[k];
        if (lines[k].shown) {
            lastused = rows.heights[k];
        }
    }
    // Every row's height counts, shown or not, plus twice that of the last shown row. Three rows
    // of 200 with two shown give tops 0, 200 and 400 and a height of 600 + 400 = 1000; with none
    // shown nothing is added.
    place.height = top + 2 * lastused;
    return place;
}

}  // namespace qarn::minutechart
