#pragma once
// The roll of a set of day files numbered 1 .. count (the newest highest) at a new day: day
// 1 goes, every other day moves down one number, the newest day is copied to the number
// below it and the newest number becomes a new day. One change under the store's journal:
// a failure puts the set back as it was, a crash is rolled back by the next start.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"

namespace qarn::store {

struct numberedroll {
    std::string journal;  // the journal's file name in the system folder
    std::string what;     // the set as a failure names it: "…<what>を繰り越せません。"
    /// The files of one day number, each followed by the suffix.
    std::function<std::vector<std::string>(int number, std::string_view suffix)> paths;
    /// Writes the new day to the given paths (the staged files beside the set).
    std::function<void(const std::vector<std::string>& paths)> writenewday;
    /// The bytes a missing file of a day that moves is created with; without it a missing
    /// file stops the roll before anything changes.
    std::function<std::string(const std::string& path)> missingfile;
};

/// Rolls the set of `count` days (nothing when count < 1). The caller holds the store lock.
/// Throws platform::FileError when the roll could not be made; the set is then as before.
void rollnumberedset(const numberedroll& roll, int count);

}  // namespace qarn::store
