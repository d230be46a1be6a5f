#pragma once
// A set of files replaced together: each new file written beside its target as
// target + ".new", then all put in place at once under the store's journal, so that a
// failure or a crash leaves every old file (after the next start) or every new one.

#include <functional>
#include <string>
#include <vector>

#include "store/store_journal.h"

namespace qarn::maintenance {

/// The name a new file of the set is written under until it takes the target's place.
std::string newfilename(const std::string& target);

/// Replaces the targets all or none: build writes each target's new file (newfilename),
/// then every new file takes its target's place under the store's journal. A failure, or a
/// crash at any point, leaves every old file and no new one (a crash after the next start's
/// roll-back); a target marked read-only is refused. The caller holds the store lock.
store::journalrun filesetreplace(const std::vector<std::string>& targets, const std::function<void()>& build);

/// The end of a failed change's warning: that the files are as they were (only when they
/// are) or are put back at the next start, then the reason.
std::string unchangedtail(const std::string& reason, bool restored = true);

/// The reason an edit of the store is refused while another copy's import or edit holds it.
std::string storebusytext();

}  // namespace qarn::maintenance
