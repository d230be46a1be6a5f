/*
 * Writes the open-window flags and the folder-ownership flag into globals, asks
 * acquisitionitemusable about five items in turn, and compares the answers with a table row. No
 * window is opened.
 */
#include <gtest/gtest.h>

#include "chart/acquisition_state.h"
#include "common/instance_marker.h"

namespace qarn::chart {
namespace {

TEST(AcquisitionState, EachOpenWindowShutsItsOwnItemAndTheDelayedPriceOnes)
{
    using enum acquisitionitem;
    struct Case {
        const char* name;
        acquisitionopenflags open;
        bool ownsappfolder;
        // daily, real, rss, rssanalysis, rssrankselect
        std::array<bool, 5> usable;
    };
    // The shut items add up: quote leaves rssanalysis and rssrankselect usable, ranking shuts
    // rssrankselect, so with both open just rssanalysis is left.
    const Case cases[] = {
        {"none open", {}, true, {true, true, true, true, true}},
        {"polling", {.pollingwindowopen = true}, true, {false, false, false, false, false}},
        {"manual entry", {.manualwindowopen = true}, true, {false, false, false, false, false}},
        {"quote", {.quotewindowopen = true}, true, {false, false, false, true, true}},
        {"screening", {.screeningwindowopen = true}, true, {false, false, true, false, true}},
        {"ranking", {.rankingwindowopen = true}, true, {false, false, true, true, false}},
        {"quote and ranking", {.quotewindowopen = true, .rankingwindowopen = true}, true,
         {false, false, false, true, false}},
        {"another copy holds the folder", {}, false, {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        acquisitionopen = c.open;
        common::ownsappfolder = c.ownsappfolder;
        // The order must match the columns of usable, since one index reads both arrays.
        const acquisitionitem items[] = {daily, real, rss, rssanalysis, rssrankselect};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(acquisitionitemusable(items[i]), c.usable[i]) << c.name << " item " << i;
        }
    }
    // The last case leaves ownsappfolder false, which later tests in this process would otherwise
    // inherit.
    resetacquisitionopen();
    common::resetinstanceflags();
}

}  // namespace
}  // namespace qarn::chart
