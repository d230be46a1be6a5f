#pragma once
// The ranking files qarn.rnk and qarnmNNN.rnk in the settings folder: 150-byte records, the
// header first and each stock's row at the record of its data slot. Loading a file into the
// ranking rows and its three market sets, looking up one stock's values and ranks, and
// replacing a file whole.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "platform/record_file.h"

namespace qarn::analysis {

constexpr std::size_t rankingrecordlength = 150;

rankingheader decodeRankingHeader(std::span<const std::uint8_t> bytes);
platform::Bytes encodeRankingHeader(const rankingheader& header);
rankingrecord decodeRankingRecord(std::span<const std::uint8_t> bytes);
platform::Bytes encodeRankingRecord(const rankingrecord& row);

/// The market of a listing code: 1 プライム, 2 スタンダード, any other 3 グロース.
int rankingmarketof(int listingcode);
/// The loaded rows of market 1, 2 or 3 (rankingprimerows, rankingstandardrows,
/// rankinggrowthrows).
RankingRows& rankingloadedset(int market);

/// "qarn.rnk", the current result.
inline constexpr const char* currentrankingfile = "qarn.rnk";
/// The file of generation n: "qarnm" and n as "000" and ".rnk".
std::string rankgenerationname(int number);
/// The ranking file of that name in the settings folder.
std::string rankingfilepath(const std::string& filename);

/// The header of a ranking file in the settings folder; zeros when the file is missing.
rankingheader rankingheaderread(const std::string& filename);

/// A ranking file as stored: its header and rows 1 to rowcount in order, or refused (no
/// rows) when its rowcount is not below stockcount, as an older version's file is.
struct RankingFileRows {
    rankingheader header;
    std::vector<rankingrecord> rows;
    bool refused = false;
};
/// Reads the file at the path without touching the loaded rows; a missing file has no rows.
RankingFileRows rankingfileread(const std::string& path);
/// The warning that refuses an older version's file at the path.
std::string olderversionwarning(const std::string& path);

/// Loads the file into currentrankingheader, rankingrows and the market sets, then orders
/// the set rankingmarketselect chooses by ranksortkey and ranksortarray. A file whose
/// rowcount is not below stockcount (an older version's) is refused with a warning and no
/// rows; a missing file loads no rows.
void rankingfileload(const std::string& filename);

/// The rows of rankingrows that hold a loaded file: its rowcount, 0 for a refused file.
int rankingloadedcount();

/// Searches the set rankingmarketselect chooses, sorted by value column, for the value;
/// the row where the search stopped (binarystoprow), 0 for an empty set.
int rankingrowsearch(int column, double value, bool descending = false);

/// The loaded row of the code: its values 1 to 7 and the ranks of items 1 to 7. A code
/// without a row gives values -999 and ranks 0. Leaves rankingmarketselect at 0 and
/// rankingrows in code order.
rankingrecord rankingvaluesget(std::int32_t code);

/// The bytes of a ranking file, "" for a missing one (it reads as an empty file); throws
/// FileError when it cannot be read.
std::string rankingfilebytes(const std::filesystem::path& path);

/// The number of the listed generation (0 to lastrankfilenumber) whose analysis date is
/// the date, or the fallback.
int rankfileofdate(platform::DateTime date, int fallback);

/// Replaces the file in the settings folder (temporary file and rename): the header as
/// record 1 and rows 1 to header.rowcount (at most stockcount - 1) at the records of master
/// entries 2 on; every other record keeps what the file held. Throws FileError.
void rankingfilereplace(const std::string& filename, const rankingheader& header, const RankingRows& rows);

}  // namespace qarn::analysis
