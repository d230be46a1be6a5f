#pragma once
// What the formula words read of the price ranking: the chart stock's values and ranks in
// the loaded ranking rows, or in the stored ranking file of a given day. The ranking files
// belong to the ranking subsystem, which builds after the formula engine: it implements
// this reader and installs it; until then the ranking words find no rows and fail.
//
// A stored file is read into a table that the evaluation context keeps (RankingFileCache),
// one per file, read again only when the file changes on disk; the loaded rows that the
// ranking viewer and the chart show are left alone.

#include "platform/dates.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qarn::formula {

/// The ranking lists of a row: over all stocks, among listing code 1, among listing code 2,
/// among every other listing code.
enum class RankingScope : std::uint8_t { all, listing1, listing2, otherlistings };

/// One stock's row: the values of ranking items 1 to 7 and its ranks for them in each
/// list, at [item - 1].
struct RankingStock {
    std::array<double, 7> values{};
    std::array<std::array<std::int16_t, 7>, 4> ranks{};  // by RankingScope
};

/// Ranking rows in ascending code order, with the counts of their file: the stock count
/// of its header and the rows of listing code 1, listing code 2 and the other codes.
struct RankingTable {
    std::int32_t stockcount = 0;
    std::array<std::int16_t, 3> marketcounts{};
    std::vector<std::pair<std::int32_t, RankingStock>> rows;

    /// The row of the code; nothing for a code that has none.
    const RankingStock* find(std::int32_t code) const;
};

/// A stored file as the reader read it: its rows, or nothing and the warning that says why
/// the file was refused.
struct RankingFileRead {
    std::optional<RankingTable> table;
    std::string warning;
};

class RankingReader {
public:
    virtual ~RankingReader() = default;
    /// The loaded ranking rows; nothing while none are loaded.
    virtual const RankingTable* loadedrows() = 0;
    /// The stored ranking file whose analysis date is the date; nothing when none is listed.
    virtual std::optional<std::filesystem::path> storedfileofdate(platform::DateTime date) = 0;
    /// Reads a stored ranking file into rows that the caller keeps.
    virtual RankingFileRead readstoredfile(const std::filesystem::path& path) = 0;
};

/// The reader the ranking words use: nothing until one is installed.
RankingReader* installedrankingreader();
/// Installs the reader (nothing to take it away); the caller keeps it alive while installed.
void installrankingreader(RankingReader* reader);

/// The stored ranking files one evaluation context has read, by path.
struct RankingFileCache {
    struct Entry {
        std::filesystem::file_time_type modified;
        std::optional<RankingTable> table;  // nothing: the file was refused
    };
    std::map<std::filesystem::path, Entry> files;
};

/// The rows of a stored file through the cache: read when the cache has none of the file
/// or the file changed since; nothing for a refused file, whose warning goes to warning
/// when the file is read.
const RankingTable* cachedrankingfile(RankingReader& reader, RankingFileCache& cache,
                                      const std::filesystem::path& path, std::string& warning);

}  // namespace qarn::formula
