#pragma once
// Market breadth tables with figures as wide as a whole market's, for the market graph's
// views: four-digit counts, volumes and turnovers of seven digits, and neighbouring rows of
// equal sums, whose labels stand one above the other.

#include "store/system_tables.h"

namespace qarn::testing {

inline void widemarketfigures()
{
    auto& tables = store::analysisstate;
    tables.sectionrise = {0, 1650, 980, 320};
    tables.sectionfall = {0, 1480, 1210, 255};
    for (int s = 1; s <= 3; ++s) {
        tables.sectionvolume[s] = 2150000 * 10000LL;
        tables.sectionvalue[s] = 4500000 * 10000000LL;
    }
    for (int k = 1; k <= 33; ++k) {
        tables.industryrise[k] = 188;
        tables.industryfall[k] = 177;
        tables.industryvolume[k] = 185000 * 10000LL;
        tables.industryvalue[k] = 385000 * 10000000LL;
    }
    for (int b = 1; b <= 21; ++b) {
        tables.bandrise[b] = 388;
        tables.bandfall[b] = 299;
        tables.bandvolume[b] = 1234567 * 10000LL + 5000;  // 123456.75 thousand shares
        tables.bandvalue[b] = 1850000 * 10000000LL;
    }
}

}  // namespace qarn::testing
