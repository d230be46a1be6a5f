#pragma once
// A set of files replaced together: each new file written beside its target as
// target + ".new", then all put in place at once, so that a failure leaves every old file.

#include <string>
#include <vector>

namespace qarn::maintenance {

/// The name a new file of the set is written under until it takes the target's place.
std::string newfilename(const std::string& target);

/// Flushes each target's new file and puts it in the target's place; the old files are
/// kept aside until every new one stands, and put back on a failure. The failure's reason,
/// or empty. The new files are gone afterwards either way.
std::string filesetreplace(const std::vector<std::string>& targets);

}  // namespace qarn::maintenance
