/*
 * Converts ranking files between their 150-byte records and the shared ranking rows, and answers
 * lookups on the loaded rows. Record 1 is the header; row i belongs to stock master entry i + 1
 * and sits at the record numbered by that entry's dataslot, so both reading and writing need the
 * stock master in place. rankingfileread only returns what is stored, while rankingfileload also
 * fills the global header, rows, market sets and counts. The searches depend on the sort order
 * those rows have at the time.
 */
#include "analysis/ranking/ranking_file.h"

#include <algorithm>
#include <cstdio>

#include "analysis/ranking/ranking_sorts.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/binary_search.h"
#include "store/fields.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

using platform::FieldReader;
using platform::FieldWriter;

constexpr std::size_t titlewidth = 10;

}  // namespace

// The fields lie without gaps: itemactive from byte 11, the titles from 25 and the reserved bytes
// from 95. The title at index 2 starts at 25 + 10 * 2 = 45. The reserved bytes are kept so that
// encodeRankingHeader can write them back unchanged.
rankingheader decodeRankingHeader(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    rankingheader header;
    header.rowcount = in.int16(0);
    header.analysisdate = in.real(2);
    header.period = in.uint8(10);
    store::readarray(in, 11, header.itemactive);
    for (std::size_t k = 0; k < header.itemtitle.size(); ++k) {
        header.itemtitle[k] = in.text(25 + titlewidth * k, titlewidth);
    }
    std::copy_n(bytes.begin() + 95, header.reserved.size(), header.reserved.begin());
    return header;
}

// The offsets must stay the same as in decodeRankingHeader, or files already stored would be
// misread.
platform::Bytes encodeRankingHeader(const rankingheader& header)
{
    platform::Bytes bytes(rankingrecordlength, 0);
    FieldWriter out(bytes);
    out.int16(0, header.rowcount);
    out.real(2, header.analysisdate);
    out.uint8(10, header.period);
    store::writearray(out, 11, header.itemactive);
    for (std::size_t k = 0; k < header.itemtitle.size(); ++k) {
        out.text(25 + titlewidth * k, titlewidth, header.itemtitle[k]);
    }
    std::copy(header.reserved.begin(), header.reserved.end(), bytes.begin() + 95);
    return bytes;
}

// Eight values fill bytes 22 to 85 and each rank array takes 16 bytes, so the last one ends
// exactly at the record length of 150. Index 0 is not an item: items use 1 to 7, and values[0]
// serves as the code column in searches.
rankingrecord decodeRankingRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    rankingrecord row;
    row.code = in.int32(0);
    row.rownumber = in.int16(4);
    row.name = in.text(6, 16);
    store::readarray(in, 22, row.values);
    store::readarray(in, 86, row.rankall);
    store::readarray(in, 102, row.rankprime);
    store::readarray(in, 118, row.rankstandard);
    store::readarray(in, 134, row.rankgrowth);
    return row;
}

platform::Bytes encodeRankingRecord(const rankingrecord& row)
{
    platform::Bytes bytes(rankingrecordlength, 0);
    FieldWriter out(bytes);
    out.int32(0, row.code);
    out.int16(4, row.rownumber);
    out.text(6, 16, row.name);
    store::writearray(out, 22, row.values);
    store::writearray(out, 86, row.rankall);
    store::writearray(out, 102, row.rankprime);
    store::writearray(out, 118, row.rankstandard);
    store::writearray(out, 134, row.rankgrowth);
    return bytes;
}

int rankingmarketof(int listingcode) { return listingcode == 1 || listingcode == 2 ? listingcode : 3; }

RankingRows& rankingloadedset(int market)
{
    return market == 1 ? rankingprimerows : market == 2 ? rankingstandardrows : rankinggrowthrows;
}

std::string rankgenerationname(int number)
{
    char name[24];
    std::snprintf(name, sizeof name, "qarnm%03d.rnk", number);
    return name;
}

std::string rankingfilepath(const std::string& filename) { return settings::settingsfolder + filename; }

rankingheader rankingheaderread(const std::string& filename)
{
    platform::RecordFile file(rankingfilepath(filename), rankingrecordlength, platform::FileAccess::read);
    return decodeRankingHeader(file.read(1));
}

// Row i needs master entry i + 1, so a usable rowcount is at most stockcount - 1. With stockcount
// 4000, a rowcount of 3999 counts as loaded and 4000 gives 0; a negative rowcount also gives 0.
int rankingloadedcount()
{
    return currentrankingheader.rowcount < store::stockcount ? std::max<int>(currentrankingheader.rowcount, 0) : 0;
}

RankingFileRows rankingfileread(const std::string& path)
{
    RankingFileRows file;
    platform::RecordFile records(path, rankingrecordlength, platform::FileAccess::read);
    file.header = decodeRankingHeader(records.read(1));
    // A file without rows (or a missing one before any master is read) has nothing to refuse.
    if (file.header.rowcount > 0 && file.header.rowcount >= store::stockcount) {
        file.refused = true;
        return file;
    }
    // The loop reads up to stockmaster[rowcount + 1], which is why a rowcount that is too large is
    // refused before it. Entry i yields row i - 1, so the rows come back in master order.
    for (int i = 2; i <= file.header.rowcount + 1; ++i) {
        file.rows.push_back(decodeRankingRecord(records.read(store::stockmaster[i].dataslot)));
    }
    return file;
}

std::string olderversionwarning(const std::string& path)
{
    return path + "のランキングファイルは以前のバージョンで作成されたランキングファイルのため使用できません。\n" + path +
           "のランキングファイルは削除してください。　　";
}

void rankingfileload(const std::string& filename)
{
    rankingloadedfile = filename;
    for (RankingRows* rows : {&rankingrows, &rankingprimerows, &rankingstandardrows, &rankinggrowthrows}) {
        rows->reset(static_cast<std::size_t>(store::stockcount));
    }
    rankingmarketcounts = {};
    const std::string path = rankingfilepath(filename);
    RankingFileRows file = rankingfileread(path);
    // The header is stored even for a refused file; its rowcount is then not below stockcount,
    // which makes rankingloadedcount return 0.
    currentrankingheader = file.header;
    if (file.refused) {
        platform::notifier().message(platform::programtitle, olderversionwarning(path), platform::MessageIcon::Warning);
        return;
    }
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        rankingrecord& row = rankingrows[static_cast<int>(i) + 1];
        row = std::move(file.rows[i]);
        // A row whose code the master no longer holds has no market.
        const int masterrow = store::stockmasterrow(row.code);
        if (masterrow != -999) {
            const int market = rankingmarketof(store::stockmaster[masterrow].listingcode);
            // The count is raised first, so each market set fills from row 1.
            // rankingmarketcounts[0] to [2] belong to markets 1 to 3, and [3] counts every row,
            // those without a market included.
            rankingloadedset(market)[++rankingmarketcounts[market - 1]] = row;
        }
        ++rankingmarketcounts[3];
    }
    rankingrowsort(settings::ranksortkey, settings::ranksortarray);
}

// The chosen set must already be sorted by this column in the given direction, since the binary
// search does not check it. A rankingmarketselect outside 0 to 3 finds nothing.
int rankingrowsearch(int column, double value, bool descending)
{
    const RankingRows* rows = &rankingrows;
    int count = rankingloadedcount();
    if (rankingmarketselect >= 1 && rankingmarketselect <= 3) {
        rows = &rankingloadedset(rankingmarketselect);
        count = rankingmarketcounts[rankingmarketselect - 1];
    } else if (rankingmarketselect != 0) {
        return 0;
    }
    return store::binarystoprow(
        count, value, [&](int row) { return (*rows)[row].values.at(column); }, descending);
}

rankingrecord rankingvaluesget(std::int32_t code)
{
    rankingmarketselect = 0;
    rankingrowsort(0, 0);
    // The search returns the row where it stopped, which may hold a neighbouring code, so the code
    // is compared before the row is used. Row 0 means that no rows are loaded.
    const int row = rankingrowsearch(0, code);
    if (row >= 1 && rankingrows[row].code == code) {
        return rankingrows[row];
    }
    rankingrecord none;
    none.code = code;
    none.values.fill(-999);
    none.values[0] = code;
    return none;
}

std::string rankingfilebytes(const std::filesystem::path& path)
{
    std::optional<std::string> bytes = platform::readFileBytesOrEmpty(path);
    if (!bytes) {
        throw platform::FileError(platform::unreadtext(path));
    }
    return std::move(*bytes);
}

int rankfileofdate(platform::DateTime date, int fallback)
{
    for (int n = 0; n <= lastrankfilenumber; ++n) {
        // Entry n + 1 holds the date of generation n. lastrankfilenumber is 0 even when no
        // generation was found, so the entry may not exist. If two generations share the date, the
        // lower number wins.
        if (rankfiledates.contains(n + 1) && rankfiledates[n + 1] == date) {
            return n;
        }
    }
    return fallback;
}

void rankingfilereplace(const std::string& filename, const rankingheader& header, const RankingRows& rows)
{
    const std::string path = rankingfilepath(filename);
    std::string bytes = rankingfilebytes(path);
    // Record numbers start at 1, so record 3 covers bytes 300 to 449. A file that is too short
    // grows with zero bytes, and records not written here keep their old content.
    auto put = [&](std::int64_t record, const platform::Bytes& fields) {
        const std::size_t at = static_cast<std::size_t>(record - 1) * rankingrecordlength;
        if (bytes.size() < at + rankingrecordlength) {
            bytes.resize(at + rankingrecordlength, '\0');
        }
        std::copy(fields.begin(), fields.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(1, encodeRankingHeader(header));
    // Row i is written to the slot of master entry i + 1, the pairing rankingfileread relies on.
    // The rows must therefore be in master order here, not in a display order.
    const int rowcount = std::min<int>(header.rowcount, store::stockcount - 1);
    for (int i = 1; i <= rowcount; ++i) {
        put(store::stockmaster[i + 1].dataslot, encodeRankingRecord(rows[i]));
    }
    platform::replaceFile(path, bytes);
}

}  // namespace qarn::analysis
