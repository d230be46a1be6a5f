/*
 * Looks up one stock in the newest kept generation and hands its items, values and two ranks to
 * the chart caption.
 */
#include "analysis/ranking/ranking_place.h"

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

std::optional<chart::rankingplace> rankingplaceof(std::int32_t code)
{
    const std::string newest = rankgenerationname(0);
    // Loading replaces the ranking rows and header shared with the viewer, so it is skipped when
    // the right file is already in memory.
    if (rankingloadedfile != newest) {
        rankingfileload(newest);
    }
    const rankingrecord row = rankingvaluesget(code);
    // A run numbers its rows from 1, so 0 can only mean that no row was found.
    if (row.rownumber == 0) {
        return std::nullopt;
    }
    const int masterrow = store::stockmasterrow(code);
    const int market = rankingmarketof(masterrow == -999 ? 0 : store::stockmaster[masterrow].listingcode);
    const std::array<std::int16_t, 8>& sectionranks = market == 1   ? row.rankprime
                                                      : market == 2 ? row.rankstandard
                                                                    : row.rankgrowth;
    chart::rankingplace place;
    place.period = currentrankingheader.period;
    for (std::size_t k = 1; k <= 7; ++k) {
        // Items and header arrays count from 0, but item k's value and ranks sit at index k.
        chart::rankingitem& item = place.items[k - 1];
        item.ranked = currentrankingheader.itemactive[k - 1] != 0;
        item.title = currentrankingheader.itemtitle[k - 1];
        item.value = row.values[k];
        item.marketrank = row.rankall[k];
        item.sectionrank = sectionranks[k];
    }
    return place;
}

}  // namespace qarn::analysis
