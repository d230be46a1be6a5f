#pragma once
// The cursor readout in the main window's status bar: panels 1 to 9 of
// chartstate.statusbar hold the date, prices, change and volume of one bar. The daily
// chart writes its last shown bar here after each drawing, and the mouse handlers of both
// panes the bar under the cursor. Panel 10 belongs to others.

#include <string>

#include "platform/numbers.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// How the change beside a bar is worked out.
enum class changerule {
    /// The close rounded to two decimals, minus the previous close as it stands.
    roundedclose,
    /// The difference of the two closes, rounded to two decimals.
    roundeddifference,
    /// The close less the previous close rounded to a whole number (halves to even), the
    /// difference rounded to two decimals: the weekly and monthly charts' change.
    wholepreviousclose,
};

/// The change of the bar against the previous one by the rule; 0 when there is no
/// previous bar or it holds no data.
platform::Money readoutchange(changerule rule, const store::dailybar& bar, const store::dailybar* previous);

/// How a readout writes the volume: rounded to three decimals (the charts' own readouts),
/// or as money holds it (the cursor readouts of the lower pane and their release).
enum class volumeform { rounded, unrounded };

/// Writes the bar into panels 1 to 9: two blank panels of 21 characters, "日付 " with the
/// date "yyyy/mm/dd", then open, high, low and close rounded to two decimals, the change
/// as given and the volume in its form, each after its label right-aligned in ten
/// characters.
void readoutpanelswrite(const store::dailybar& bar, platform::Money change,
                        volumeform volume = volumeform::rounded);

/// Panels 1 to 3 alone: the two blank panels and the date.
void readoutdatepanels(const store::dailybar& bar);
/// Panels 1 to 7 alone: the two blank panels, the date and the four prices.
void readoutpricepanels(const store::dailybar& bar);
/// Panel n: the label (ending in its blank) and the text right-aligned in ten characters.
void readoutpanel(int n, const std::string& label, const std::string& text);
/// A value's text as the panels show it: rounded to two decimals.
std::string readoutvaluetext(double value);
/// A volume's text as the panels show it in the form.
std::string readoutvolumetext(float volume, volumeform form = volumeform::rounded);
/// A money amount's text as it stands, unrounded.
std::string readoutmoneytext(platform::Money value);
/// Shows or hides panels first to last.
void readoutpanelsshow(int first, int last, bool shown);

}  // namespace qarn::chart
