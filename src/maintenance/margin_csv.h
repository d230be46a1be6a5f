#pragma once
// The margin CSV files credit/<code>.csv of the application folder: a stock's weekly
// margin balances as text, written whole from the margin block files or extended week by
// week from a margin update file.

#include <optional>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// Rewrites the margin CSV file of every stock of the master from its stored weeks; a stock
/// without margin data has no file. The failure's text when the folder or a file cannot be
/// written (the files written before it stay).
std::optional<std::string> margincsvexport(const toolprogress& progress);

/// What an append did: finished is false when it stopped with its failure message (and
/// wrote nothing); refused holds the balance lines whose code is not four digits.
struct margincsvappendoutcome {
    bool finished = false;
    std::vector<std::string> refused;
};

/// Appends each balance line of the margin update file to its stock's margin CSV file under
/// the week of the date line above it, creating a missing file with its two heading lines.
/// The files are replaced only when the whole update file was read.
margincsvappendoutcome margincsvappend(const std::string& path, const toolprogress& progress);

}  // namespace qarn::maintenance
