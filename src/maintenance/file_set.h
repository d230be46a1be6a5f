#pragma once
// A set of files replaced together: each new file written beside its target as
// target + ".new", then all put in place at once under the store's journal, so that a
// failure or a crash leaves every old file (after the next start) or every new one.

#include <string>
#include <vector>

#include "store/store_journal.h"

namespace qarn::maintenance {

/// The name a new file of the set is written under until it takes the target's place.
std::string newfilename(const std::string& target);

/// Puts each target's new file in the target's place, all or none; a target marked
/// read-only is refused. The new files are gone afterwards either way. The caller holds
/// the store lock.
store::journalrun filesetreplace(const std::vector<std::string>& targets);

/// The end of a failed change's warning: that the files are as they were (only when they
/// are) or are put back at the next start, then the reason.
std::string unchangedtail(const std::string& reason, bool restored = true);

/// The reason an edit of the store is refused while another copy's import or edit holds it.
std::string storebusytext();

}  // namespace qarn::maintenance
