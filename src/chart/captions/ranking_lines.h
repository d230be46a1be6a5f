#pragma once
// The ranking pop-up of the market-section captions: where a stock stands in the newest
// stored price ranking, one line for each ranked item with the item's title, the stock's
// rank over the whole market and within its section, and its value.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "chart/captions/legend_text.h"

namespace qarn::chart {

/// One item of the ranking as it stands for one stock.
struct rankingitem {
    bool ranked = false;  ///< the ranking run ranked this item
    std::string title;    ///< the item's ten-character title, blanks included
    double value = 0;
    int marketrank = 0;
    int sectionrank = 0;
};

/// A stock's place in a loaded ranking: the ranking's period (0 daily, 1 weekly, else
/// monthly) and its seven items.
struct rankingplace {
    int period = 0;
    std::array<rankingitem, 7> items;
};

/// Reads the stock's place from the newest stored ranking (loading that ranking first when
/// another one is loaded); none when the ranking cannot be loaded. The ranking loader
/// installs it; until then no ranking is shown.
using rankingreader = std::function<std::optional<rankingplace>(std::int32_t code)>;
rankingreader& rankingsource();

/// The lines of item k (k = 1 to 7) for the ranked items, on the background of the
/// stock's section by its listing code (1, 2, other).
legendlines rankinglines(const rankingplace& place, int listingcode);

}  // namespace qarn::chart
