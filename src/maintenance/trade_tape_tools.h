#pragma once
// The trade-tape tools over one tick file: the runs of rises and falls marked on every
// trade with their report, and the counter-trend test over a marked file. The outputs
// lie beside the input, named by a prefix before its file name.

#include <optional>
#include <string>

namespace qarn::maintenance {

/// Writes F + "Ayumi" + N (the marked tape) and F + "Ayumi2" + N (the runs of three or
/// more, with the counts of runs by length) for the tick file F + N.
std::optional<std::string> ayumireport(const std::string& path);

/// Writes F + "Analysis" + N, one line a closed trade of the counter-trend test over the
/// marked tape F + N.
std::optional<std::string> ayumitrades(const std::string& path);

/// The output for the input path: its folder, the prefix, then its file name.
std::string prefixedpath(const std::string& path, const std::string& prefix);

}  // namespace qarn::maintenance
