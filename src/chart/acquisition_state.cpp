/*
 * Keeps one shared set of open flags and decides from it which items can open a window.
 * acquisitionwindowopen hands out a reference to an item's flag, so a caller can set it as well as
 * read it.
 */
#include "chart/acquisition_state.h"

#include "common/instance_marker.h"

namespace qarn::chart {

acquisitionopenflags acquisitionopen;

bool& acquisitionwindowopen(acquisitionitem item)
{
    switch (item) {
    case acquisitionitem::daily:
        return acquisitionopen.pollingwindowopen;
    case acquisitionitem::real:
        return acquisitionopen.manualwindowopen;
    case acquisitionitem::rss:
        return acquisitionopen.quotewindowopen;
    case acquisitionitem::rssanalysis:
        return acquisitionopen.screeningwindowopen;
    case acquisitionitem::rssrankselect:
        break;
    }
    return acquisitionopen.rankingwindowopen;
}

bool acquisitionitemusable(acquisitionitem item)
{
    const acquisitionopenflags& open = acquisitionopen;
    // With just the quote window open, rss is refused here by its own flag, daily and real are
    // refused in the switch below, and rssanalysis stays usable.
    if (open.pollingwindowopen || open.manualwindowopen || acquisitionwindowopen(item)) {
        return false;
    }
    switch (item) {
    case acquisitionitem::daily:
    case acquisitionitem::real:
        return common::ownsappfolder && !open.quotewindowopen && !open.screeningwindowopen && !open.rankingwindowopen;
    case acquisitionitem::rss:
        return common::ownsappfolder;
    case acquisitionitem::rssanalysis:
    case acquisitionitem::rssrankselect:
        break;
    }
    return true;
}

void resetacquisitionopen() { acquisitionopen = {}; }

}  // namespace qarn::chart
