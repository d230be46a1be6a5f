/*
 * Each tool checks that its input exists, derives the output names beside it and passes the
 * columns to the analysis, returning a message on failure. The marked tape written by ayumireport
 * is what ayumitrades takes as input.
 */
#include "maintenance/trade_tape_tools.h"

#include <filesystem>

#include "analysis/statistics/tape_runs.h"
#include "common/text_split.h"
#include "maintenance/tick_lines.h"

namespace qarn::maintenance {

namespace {

// The columns of the recorded tick files and of the marked tape.
constexpr int datecolumn = 1;
constexpr int pricecolumn = 3;
constexpr int askcolumn = 5;
constexpr int bidcolumn = 6;
// Belongs to the marked tape, so ayumitrades passes it and ayumireport does not.
constexpr int runcolumn = 7;

}  // namespace

std::string prefixedpath(const std::string& path, const std::string& prefix)
{
    // For "tick/a.csv" and "Ayumi" this gives "tick/Ayumia.csv"; folderof keeps the closing slash.
    return folderof(path) + prefix + common::textafterlast(path, "/");
}

std::optional<std::string> ayumireport(const std::string& path)
{
    if (!std::filesystem::is_regular_file(path)) {
        return missingfile(path);
    }
    const std::string marked = prefixedpath(path, "Ayumi");
    if (!analysis::ayumimake(path, marked, prefixedpath(path, "Ayumi2"), datecolumn, pricecolumn)) {
        return unwrittenfile(marked);
    }
    return std::nullopt;
}

std::optional<std::string> ayumitrades(const std::string& path)
{
    if (!std::filesystem::is_regular_file(path)) {
        return missingfile(path);
    }
    const std::string trades = prefixedpath(path, "Analysis");
    if (!analysis::ayumianalysis(path, trades, datecolumn, pricecolumn, askcolumn, bidcolumn, runcolumn)) {
        return unwrittenfile(trades);
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
