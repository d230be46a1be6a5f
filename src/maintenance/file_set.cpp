#include "maintenance/file_set.h"

#include <filesystem>
#include <system_error>

namespace qarn::maintenance {

std::string newfilename(const std::string& target)
{
    return target + ".new";
}

store::journalrun filesetreplace(const std::vector<std::string>& targets, const std::function<void()>& build)
{
    return store::journaled("qarnset.jnl", [&](store::storejournal& journal) {
        // The new files are the journal's from the start: a roll-back removes them.
        for (const std::string& target : targets) {
            std::error_code ignored;
            std::filesystem::remove(newfilename(target), ignored);  // one a crash left before its journal
            journal.keepfile(newfilename(target));
        }
        build();
        for (const std::string& target : targets) {
            journal.move(newfilename(target), target);
        }
    });
}

std::string unchangedtail(const std::string& reason, bool restored)
{
    return (restored ? "ファイルは元のままです。" : "ファイルを元に戻せませんでした。次の起動で元に戻します。") +
           std::string("\r\n") + reason;
}

std::string storebusytext() { return "ほかの株価更新が実行中です。終わってからやり直してください。"; }

}  // namespace qarn::maintenance
