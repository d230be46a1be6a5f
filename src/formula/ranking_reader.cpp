/*
 * Keeps the one installed ranking reader, looks up stock rows by code and serves stored ranking
 * files through a cache owned by the caller. A cached file is reused while its modification time
 * stays the same.
 */
#include "formula/ranking_reader.h"

#include <algorithm>
#include <system_error>

namespace qarn::formula {

namespace {

RankingReader*& installed()
{
    static RankingReader* reader = nullptr;
    return reader;
}

}  // namespace

const RankingStock* RankingTable::find(std::int32_t code) const
{
    // The binary search relies on rows being in ascending code order; in an unsorted table it
    // could miss a code that is there.
    const auto at = std::lower_bound(rows.begin(), rows.end(), code,
                                     [](const auto& row, std::int32_t wanted) { return row.first < wanted; });
    return at != rows.end() && at->first == code ? &at->second : nullptr;
}

RankingReader* installedrankingreader() { return installed(); }

void installrankingreader(RankingReader* reader) { installed() = reader; }

const RankingTable* cachedrankingfile(RankingReader& reader, RankingFileCache& cache,
                                      const std::filesystem::path& path, std::string& warning)
{
    std::error_code error;
    // The time is taken before the read, so a file changed during the read gets a different time
    // and is read again on the next call.
    const auto modified = std::filesystem::last_write_time(path, error);  // a missing file: the minimum
    auto found = cache.files.find(path);
    if (found == cache.files.end() || found->second.modified != modified) {
        RankingFileRead read = reader.readstoredfile(path);
        // A refused file is cached too, without a table: later calls return nothing and leave
        // warning untouched until the file's time changes.
        if (!read.table) {
            warning = read.warning;
        }
        // Rereading replaces the table in place, so an earlier pointer to this file's table must
        // not be kept across calls. Entries of other files do not move.
        found = cache.files.insert_or_assign(path, RankingFileCache::Entry{modified, std::move(read.table)}).first;
    }
    return found->second.table ? &*found->second.table : nullptr;
}

}  // namespace qarn::formula
