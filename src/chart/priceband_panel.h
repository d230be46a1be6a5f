#pragma once
// The price-band volume panels: the price range of the shown bars cut into 30 equal
// bands, each drawn as a bar as long as the volume traded at a close in it, the busiest
// band across the panel's full width.

#include <vector>

#include "platform/canvas.h"

namespace qarn::chart {

/// The daily panel (Picture3) of the chart stock's bars ending at end; band 1 at the
/// bottom, at the top while the daily chart is flipped. Shows and clears the panel.
void pricebandvolumedaily(platform::Canvas& panel, int end);
/// The second stock's panel (Picture4) of its daily bars ending at end.
void pricebandvolumesecond(platform::Canvas& panel, int end);
/// The weekly panel (Picture4) of the weekly bars ending at end, the same way; it also
/// leaves the newest week's third average and envelope for the weekly title's legend.
void pricebandvolumeweekly(platform::Canvas& panel, int end);
/// The monthly panel (Picture4) of the monthly bars ending at end. When the monthly
/// chart's sub-chart has something to show, the panel keeps to the upper 0.7 of its
/// height (lowerbandpanelshare) so that the sub-chart stays visible.
void pricebandvolumemonthly(platform::Canvas& panel, int end);
/// One traded bar as the bands sum it: its close and its volume.
struct bandtrade {
    float close = 0;
    float volume = 0;
};
/// The minute chart's panel (Picture4): the trades of the shown slots summed into the
/// bands from bottom to top. It keeps Picture4's full height for the release and uses the
/// upper 0.7 of it unless fullheight (no shown slot holds a volume other than 0).
void pricebandvolumetrades(platform::Canvas& panel, const std::vector<bandtrade>& trades, float top, float bottom,
                           bool fullheight);
/// The printed daily panel, width by height in the printed chart's coordinates (y up,
/// 0 at the bottom of the price area); draws over what is there.
void pricebandvolumeprint(platform::Canvas& page, int end, float width, float height);

}  // namespace qarn::chart
