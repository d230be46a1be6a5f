/*
 * Gives the formula words read access to ranking results through one StoredRankingReader. Loaded
 * rows are copied into a cached table, while a stored generation is found by its date and read
 * into a table of its own, so the global rows and their sort order stay untouched. Both paths
 * build the table with rankingtableof, which puts it in code order.
 */
#include "analysis/ranking/ranking_formula_reader.h"

#include <algorithm>
#include <system_error>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "formula/ranking_reader.h"
#include "platform/notifier.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

// The formula side counts items from 0 and the records from 1, so item 1 lands at index 0. The
// first index of ranks is the market: 0 for all stocks, then 1 to 3.
formula::RankingStock stockof(const rankingrecord& row)
{
    formula::RankingStock stock;
    for (std::size_t k = 0; k < stock.values.size(); ++k) {
        stock.values[k] = row.values[k + 1];
        stock.ranks[0][k] = row.rankall[k + 1];
        stock.ranks[1][k] = row.rankprime[k + 1];
        stock.ranks[2][k] = row.rankstandard[k + 1];
        stock.ranks[3][k] = row.rankgrowth[k + 1];
    }
    return stock;
}

/// The rows in code order with their file's counts; markets as the loaded sets count them.
template <typename Rows>
formula::RankingTable rankingtableof(const rankingheader& header, const Rows& rows)
{
    formula::RankingTable table;
    table.stockcount = header.rowcount;
    for (const rankingrecord& row : rows) {
        const int masterrow = store::stockmasterrow(row.code);
        // A code the master no longer holds adds to no market count, but its row still enters the
        // table.
        if (masterrow != -999) {
            ++table.marketcounts[static_cast<std::size_t>(rankingmarketof(store::stockmaster[masterrow].listingcode) - 1)];
        }
        table.rows.emplace_back(row.code, stockof(row));
    }
    std::sort(table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return table;
}

class StoredRankingReader final : public formula::RankingReader {
public:
    const formula::RankingTable* loadedrows() override
    {
        const int count = rankingloadedcount();
        if (count == 0) {
            return nullptr;
        }
        // The loaded rows change only with a load or a rewrite of their file, which moves
        // its modification time; the table is rebuilt then and not for every term.
        std::error_code error;
        // With the error code a missing file does not throw but yields a fixed minimum time, which
        // can still be compared.
        const auto modified = std::filesystem::last_write_time(rankingfilepath(rankingloadedfile), error);
        // Re-sorting the loaded rows needs no rebuild, because the table has its own code order.
        // The returned pointer refers to this member, so a later call may replace the content
        // behind it.
        if (loadedfile != rankingloadedfile || loadedmodified != modified || loadedcount != count) {
            std::vector<rankingrecord> rows;
            for (int i = 1; i <= count; ++i) {
                rows.push_back(rankingrows[i]);
            }
            loaded = rankingtableof(currentrankingheader, rows);
            loadedfile = rankingloadedfile;
            loadedmodified = modified;
            loadedcount = count;
        }
        return &loaded;
    }

    std::optional<std::filesystem::path> storedfileofdate(platform::DateTime date) override
    {
        // The fallback -1 is no generation number, so it marks a date without a file.
        const int number = rankfileofdate(date, -1);
        if (number < 0) {
            return std::nullopt;
        }
        return std::filesystem::path(rankingfilepath(rankgenerationname(number)));
    }

    formula::RankingFileRead readstoredfile(const std::filesystem::path& path) override
    {
        formula::RankingFileRead read;
        // A refused file and a read error both come back as a warning beside an unfilled table, so
        // a FileError does not reach the formula evaluation.
        try {
            RankingFileRows file = rankingfileread(path.string());
            if (file.refused) {
                read.warning = olderversionwarning(path.string());
            } else {
                read.table = rankingtableof(file.header, file.rows);
            }
        } catch (const platform::FileError& error) {
            read.warning = platform::usertext(error);
        }
        return read;
    }

private:
    formula::RankingTable loaded;
    std::string loadedfile;
    std::filesystem::file_time_type loadedmodified{};
    int loadedcount = 0;
};

}  // namespace

void rankingreaderinstall()
{
    // The formula side keeps only a pointer, so the reader is static and outlives this call.
    static StoredRankingReader reader;
    formula::installrankingreader(&reader);
}

}  // namespace qarn::analysis
