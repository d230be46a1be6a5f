#pragma once
// The condition file as the expression editor's use 0 shows and saves it.

#include <string>

#include "analysis/condition_file.h"
#include "platform/dates.h"

namespace qarn::analysis {

/// The analysis date a loaded condition shows: a date before the first stored trading day
/// becomes that day, any other date stays. As the screening window expects after a load,
/// stock 6501 becomes the chart stock with its daily bars as of the date; without that
/// stock the dates of the block files decide, and no series is loaded.
platform::DateTime conditiondateshown(platform::DateTime date);

/// Writes the condition to path and, on success, sets conditiontitle and
/// conditionfileresult; false when the folder is missing or the file cannot be written.
bool conditionfilewriteback(const std::string& path, const ConditionFields& fields);

}  // namespace qarn::analysis
