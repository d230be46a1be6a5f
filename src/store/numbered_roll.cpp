/*
 * Rolls a numbered set of day files as one journaled change. Gaps are looked for first, so a set
 * that cannot be completed is refused while nothing has been touched. The new day is then written
 * to ".roll" paths, the older days shift down, and the staged files take the newest number last.
 */
#include "store/numbered_roll.h"

#include <filesystem>

#include "platform/file_texts.h"
#include "store/store_journal.h"

namespace qarn::store {

using FileError = platform::FileError;

void rollnumberedset(const numberedroll& roll, int count)
{
    if (count < 1) {
        return;
    }
    std::vector<std::string> missing;
    // Starts at 2 because day 1 is overwritten or, with count 1, replaced by the new day, so it
    // may be absent.
    for (int i = 2; i <= count; ++i) {
        for (const std::string& path : roll.paths(i, "")) {
            if (platform::fileExists(path)) {
                continue;
            }
            if (!roll.missingfile) {
                throw FileError("ファイルが見つかりません。（" + path + "）" + roll.what + "を繰り越せません。");
            }
            missing.push_back(path);
        }
    }
    const std::vector<std::string> newest = roll.paths(count, "");
    const std::vector<std::string> stagednew = roll.paths(count, ".roll");
    const journalrun run = journaled(roll.journal, [&](storejournal& journal) {
        for (const std::string& path : stagednew) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);  // one a crash left before its journal
            journal.keepfile(path);                  // a roll-back removes the staged day
        }
        roll.writenewday(stagednew);
        for (const std::string& path : missing) {
            journal.replace(path, roll.missingfile(path));
        }
        // Ascending order keeps each day from being overwritten before it has moved: with count 4,
        // 2 goes to 1, then 3 to 2; below, 4 is copied to 3.
        for (int i = 2; i < count; ++i) {
            const std::vector<std::string> from = roll.paths(i, "");
            const std::vector<std::string> to = roll.paths(i - 1, "");
            for (std::size_t e = 0; e < from.size(); ++e) {
                journal.move(from[e], to[e]);
            }
        }
        for (std::size_t e = 0; e < newest.size(); ++e) {
            if (count >= 2) {
                journal.copy(newest[e], roll.paths(count - 1, "")[e]);
            }
            journal.move(stagednew[e], newest[e]);
        }
    });
    if (run.failure) {
        throw FileError(*run.failure);
    }
}

}  // namespace qarn::store
