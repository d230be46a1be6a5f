#pragma once
// The financial indicators of every stock of the master (shares issued, dividend, earnings
// and net assets per share, equity ratio, returns on equity and assets, the fiscal-year
// month and the trading unit) from the finance portal's quote pages of up to 50 stocks,
// written as yahoo/ZaimuHtm.txt and imported into qarn.fin.

#include <string>
#include <vector>

#include "download/financial_imports.h"
#include "maintenance/block_walk.h"

namespace qarn::maintenance {

struct financedownloadoutcome {
    download::financeimportresult imported;
    /// Stocks no page showed: their line is their stored record's (none when they have
    /// none), so the import keeps the figures they had.
    std::vector<std::string> kept;
};

/// Batches of 50 master rows from row 2, each page (quotepage_host "/q?s=" + symbols +
/// "&d=t") fetched with three tries into the work files yahoo/zaimudatax.txt and
/// zaimudata.txt; a batch that shows none of its stocks is asked for three times in all.
/// ZaimuHtm.txt is written whole at the end, imported (financedataimport), the table
/// reloaded and the three work files deleted.
financedownloadoutcome financeindicatordownload(const toolprogress& progress);

}  // namespace qarn::maintenance
