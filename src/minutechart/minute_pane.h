#pragma once
// The lower pane as the minute drawings lay it out, and the pieces of it every minute
// drawing shares: the price band above the volume band, their scales and mappings, the
// price and volume grids, the hour lines and time labels of a day, and the scale labels.
//
// The pane's scale runs from -4m at the left edge to W + m at the right and from the
// pane's height at the top to -m at the bottom (m the layout unit): the chart area is x 0
// to W, the volume band y 0 to volumeheight, the price band above it.

#include <cstdint>
#include <string>

#include "chart/chart_frame.h"
#include "platform/canvas.h"
#include "platform/dates.h"

namespace qarn::minutechart {

/// Where a target places its time labels and when its grid and time labels fit. The grid
/// labels stand at x -4u, raised u/2 above their level, u the target's unit.
struct minutelabelrule {
    double volumeceiling = 1.5;  ///< how far under the volume band's top a volume label stays
    double timerow = 0;          ///< y of the time labels
    double timeunit = 1;         ///< a time label starts left of W - 3 x timeunit
    bool firsttimealways = false;  ///< the window's first time label is printed however narrow the pane
};

/// A printed page as a minute drawing's target, in colour or in black.
struct printedpage {
    bool incolour = true;
};

/// The target of a minute drawing: the lower pane, or the lower band of a printed page.
struct minutepane {
    platform::Canvas& canvas;
    double width = 0;   ///< W
    double height = 0;  ///< the chart's height: the pane's H, the page band's P
    double unit = 1;    ///< the layout unit m on screen, the print unit M on paper
    int priceheight = 0;
    int volumeheight = 0;
    double top = 0;  ///< the price scale
    double bottom = 0;
    double volumetop = 0;  ///< the volume scale runs from 0 to it
    bool print = false;
    bool incolour = true;   ///< the print uses the colour settings
    double titlerow = 0;    ///< in print, the row of the title, legends and date above the chart
    minutelabelrule labels;

    /// The lower pane, split 0.7 to 0.3 into the price and the volume band.
    minutepane(platform::Canvas& pane, double layoutunit);
    /// The band of the page below the daily chart, its scale set; the page's own unit
    /// places every label.
    minutepane(platform::Canvas& page, printedpage printed);
    /// On screen clears the pane in the chart's base colour; text in the chart text
    /// colour, solid lines, and the scale over both bands and the margins.
    void start() const;
    /// Gives the whole height to the price band (a day without volume).
    void dropvolumeband();
    /// A colour setting as this target draws it: on paper black unless printing in colour
    /// and the setting tested (gate, the setting itself unless given) is not white.
    platform::Color colour(std::int32_t setting) const { return colour(setting, setting); }
    platform::Color colour(std::int32_t setting, std::int32_t gate) const;
    platform::Color colour(const chart::colourgate& row) const { return colour(*row.colour, *row.gate); }

    double y(double price) const { return (price - bottom) * priceheight / (top - bottom) + volumeheight; }
    double yv(double volume) const { return volume * volumeheight / volumetop; }
};

/// The minute price scale completed: a range without height widened by a tenth of each
/// value, and a scale that knows no price at all (or stays without height) -100 to 100, so
/// that the mappings never divide by zero.
void minutescalefinish(double& top, double& bottom);

/// The dotted price grid over the price band: a level every step from above the bottom
/// while below the top, its label where it fits between the volume band and the top.
void minutepricegrid(const minutepane& pane, platform::Color line);
/// The dotted volume grid: levels below the volume top, each with its label and line only
/// where the label fits inside the volume band.
void minutevolumegrid(const minutepane& pane, platform::Color text, platform::Color line);

/// Whether the label of a window's first slot, at the left edge, is printed: where the
/// labels print it always, or where it starts left of the last three time-label units of
/// the pane (false on a pane no wider than those).
bool firsttimelabelfits(const minutepane& pane);

/// The time axis at position p of a day laid out in slots of barwidth: the first slot's
/// time at the left edge (with its date in the hour windows) where it fits, and at every
/// full hour a dotted hour line with its time every third hour (every hour in the hour
/// windows).
void minutetimemark(const minutepane& pane, int p, double barwidth, platform::DateTime time, bool hourwindow,
                    platform::Color line);

/// The scale labels: the top and bottom prices as the text gives them, and with a volume
/// band its top and " 出来高" in the volume colour.
void minutescalelabels(const minutepane& pane, const std::string& toplabel, const std::string& bottomlabel,
                       platform::Color text, platform::Color volumetext);

/// "hh:nn" of a date-time.
std::string clocktext(platform::DateTime time);
/// "hh:nn" with the hours after midnight counted on from 24 ("01:15" is "25:15").
std::string sessionclocktext(platform::DateTime time);

}  // namespace qarn::minutechart
