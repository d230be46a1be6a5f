#pragma once
// The daily block files built from daily price texts: every file of a new store from the
// trading calendar of a reference text and each stock's own text in the daily CSV folder,
// or one stock's days written into the files that exist.

#include <optional>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"
#include "store/daily_blocks.h"

namespace qarn::maintenance {

/// A date line of a daily price text: the date, open, high, low, close and volume, and
/// fields 7 and 8 (0 when the line lacks them).
struct dailycsvrow {
    store::dailybar bar;
    float field7 = 0;
    float field8 = 0;
};

/// The rows of a daily price text: its date lines (a first field of 8 or 10 characters
/// that reads as a date) after its last other line. error names a date line whose prices
/// are missing or not numbers; missing is set when the file cannot be read.
struct dailycsv {
    std::vector<dailycsvrow> rows;
    std::string error;
    bool missing = false;
};
dailycsv dailycsvread(const std::string& path);

struct blockbuildoutcome {
    /// Empty when the files were built.
    std::string failure;
    /// After a failure: every file is as it was.
    bool restored = true;
    /// The stocks whose days stay empty: no text, or a text with a bad line.
    std::vector<std::string> unfilled;
};

/// Builds the block files 1 to ceil(days / 100) of the master in memory: the date slots
/// from the reference text's rows, every stock's days from dailycsvfolder + code + ".csv".
/// The files are written beside the old ones and take their places only when all are
/// complete; a failure leaves every old file as it was.
blockbuildoutcome dailyblocksbuild(const std::string& referencepath, const toolprogress& progress);

/// Writes the days of the stock text at the path (named code + ".csv") into the stock's
/// days of the block files from the first to the last, through a rollback journal. The
/// stock becomes the chart stock. Shows the message of whatever stops it.
void dailyblocksfix(const std::string& path);

}  // namespace qarn::maintenance
