#pragma once
// Appending lines to the real-time side's trace and hand-off text files: code page 932,
// each line ended by CR LF, the file created when missing. A file that cannot be written
// is said once and skipped, so the run that traces goes on.

#include <string>
#include <vector>

namespace qarn::realtime {

/// True when every line was appended.
bool traceappend(const std::string& path, const std::vector<std::string>& lines);

/// Forgets which files were found unwritable (tests).
void traceappendreset();

}  // namespace qarn::realtime
