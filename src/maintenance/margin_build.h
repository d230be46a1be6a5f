#pragma once
// The margin block files qarnsNNN.dat built anew: the weeks of a date list laid out 100 to
// a file, then each stock's balances from its margin CSV file credit/<code>.csv, and the
// new set recorded in the header of qarn.sys.

#include <string>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

struct marginbuildoutcome {
    /// Empty when the files were built; else why.
    std::string failure;
    /// After a failure: every file is as it was.
    bool restored = true;
    /// The stocks whose balances stay 0: no margin CSV file, or one with a bad line.
    std::vector<std::string> unfilled;
};

/// Builds margin block files 1 to ceil(weeks / 100) from the weeks of the date list at the
/// path (the date lines after its last other line) and every stock's margin CSV file. A
/// stock's rows fill the weeks of their dates in order; a row whose date is not a week of
/// the list holds up the rows after it. The files and qarn.sys are replaced together when
/// all are complete; a failure, or a list left without dates, changes nothing.
marginbuildoutcome marginblocksbuild(const std::string& datelistpath, const toolprogress& progress);

}  // namespace qarn::maintenance
