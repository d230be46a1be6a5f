#pragma once
// The globals of the common helpers: the price scales that the chart drawings set before
// they map prices, what the minute mappings and the trend-line clipping leave behind, and
// the rows of the CSV text sort tool.

#include <array>
#include <string>

#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/table.h"

namespace qarn::common {

// Price scale of each chart series: the price at the top edge and at the bottom of the
// price area, set by the series' drawing before it maps any price.
extern platform::Money dailyscalehigh, dailyscalelow;
extern platform::Money weeklyscalehigh, weeklyscalelow;
extern platform::Money monthlyscalehigh, monthlyscalelow;
extern platform::Money secondscalehigh, secondscalelow;
extern platform::Money minutescalehigh, minutescalelow;

// Minutes after 09:00 at which the three- or six-hour minute window starts and ends,
// stored by the minute mappings in evening views 5 and 6.
extern int eveningwindowstart, eveningwindowend;

// The two points of the last clipped trend line; -999 where none was found.
extern platform::DateTime trendlinefirstdate;
extern platform::Money trendlinefirstprice;
extern platform::DateTime trendlinelastdate;
extern platform::Money trendlinelastprice;

/// One line of the CSV text sort tool: columns 0 to 20, each blank-padded to 50
/// characters (column 0 is not filled by the tool).
struct textrowrecord {
    std::array<std::string, 21> fields;
};
extern platform::Table<textrowrecord> textrows;

/// Clears every global above (tests).
void resetcommontables();

}  // namespace qarn::common
