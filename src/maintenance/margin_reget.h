#pragma once
// The whole weekly margin balance history, from 1999 to today, fetched again from the first
// source's margin table pages: the reference stock 6501 fixes the weeks (a week file
// yahoo/S<yyyymmdd>.txt each), every margin stock's rows are spread over the week files,
// each week file is stored, oldest first, as its week of the margin block files through the
// margin import, and the week files are kept as credit/data/X<yyyymmdd>.txt.

#include <string>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

struct marginregetoutcome {
    /// Why no week was found (the reference stock's pages), or empty.
    std::string failure;
    /// The margin stocks that gave no row, and those whose walk stopped at a failed page.
    std::vector<std::string> unfilled;
};

/// stocks gets each margin stock's code and the share of the master walked; weeks gets each
/// week's date "yyyy/mm/dd" as it is stored. A week that cannot be stored has shown the
/// import's message and is left as it was; the run goes on.
marginregetoutcome marginreget(const toolprogress& stocks, const toolprogress& weeks);

}  // namespace qarn::maintenance
