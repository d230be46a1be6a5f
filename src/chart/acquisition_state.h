#pragma once
// Which of the chart window's data-acquisition windows are open, and which of its items
// can open a window now. The polling and manual-entry windows shut every item while open;
// each real-time window shuts its own item and the two delayed-price items, so that the
// quote, screening and ranking windows can be open together. The polling, quote and
// manual-entry items also need this copy to hold the application folder, whose files
// they write.

namespace qarn::chart {

enum class acquisitionitem { daily, real, rss, rssanalysis, rssrankselect };

struct acquisitionopenflags {
    bool pollingwindowopen = false;  // dailyget_Form
    bool manualwindowopen = false;   // realset_Form
    bool quotewindowopen = false;    // rss_Form
    bool screeningwindowopen = false;
    bool rankingwindowopen = false;
};
extern acquisitionopenflags acquisitionopen;

/// Whether the item may open its window now, its window's hook being installed.
bool acquisitionitemusable(acquisitionitem item);
/// The window of the item is open.
bool& acquisitionwindowopen(acquisitionitem item);

/// Every window closed (tests).
void resetacquisitionopen();

}  // namespace qarn::chart
