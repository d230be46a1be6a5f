#pragma once
// The minute composite charts on the printed page: the renderer of the pane run on the
// lower band of the page below the daily chart, with the page's header line (the title at
// the left, the selected line's latest value near the middle, the date at the right) in
// place of the pane's captions.

#include <string>

#include "chart/kinds/composite_chart.h"
#include "minutechart/minute_pane.h"
#include "platform/canvas.h"

namespace qarn::minutechart {

/// Prints minute composite chart 1 (2 to 5) of day file dayfile in the view the screen shows: the
/// multi-day view while chartstate.minutemultiday is set, else the standard view (also
/// while the screen replays a bar), in colour as chartstate.printincolour says. The minute
/// price scale the screen's trend-line mouse and readout map through is given back
/// afterwards, however the print ends.
void minutecomposite1print(platform::Canvas& page, int& dayfile);
void minutecomposite2print(platform::Canvas& page, int& dayfile);
void minutecomposite3print(platform::Canvas& page, int& dayfile);
void minutecomposite4print(platform::Canvas& page, int& dayfile);
void minutecomposite5print(platform::Canvas& page, int& dayfile);
/// The multi-day view of chart 1 (2 to 5) printed over the window ending with day file dayfile,
/// which is raised and written back as the window asks.
void printminutecompositechartmultiday(platform::Canvas& page, int& dayfile);
void minutecomposite2multidayprint(platform::Canvas& page, int& dayfile);
void minutecomposite3multidayprint(platform::Canvas& page, int& dayfile);
void minutecomposite4multidayprint(platform::Canvas& page, int& dayfile);
void minutecomposite5multidayprint(platform::Canvas& page, int& dayfile);

/// The header line's title at the left in the table's text colour and the selected line's
/// legend with its value 6 units (the style's shift) left of the middle, in the font four
/// points larger.
void compositeheaderprint(const minutepane& page, const chart::compositeprofile& profile,
                          const chart::lowerframestyle& style, const chart::printcolourtable& colours,
                          platform::Money legendvalue);

/// The date text at the header line's right end, the style's shift in units from the edge.
void compositedateprint(const minutepane& page, const chart::lowerframestyle& style,
                        const chart::printcolourtable& colours, const std::string& text);

}  // namespace qarn::minutechart
