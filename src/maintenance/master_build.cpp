/*
 * Turns a code list into the binary system files qarn.sys and qarn.ind. Both builders read the
 * list line by line, collect records in memory, order them with exchangesort, write the encoded
 * bytes in one go and then load the new file. A refused list returns before the write, so the
 * files on disk stay as they were. kanaindexbuild takes each stock's position from the master in
 * memory, so for a new store stockmasterbuild must run first; an index built before it holds
 * positions of the old master.
 */
#include "maintenance/master_build.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/text_split.h"
#include "common/text_units.h"
#include "maintenance/price_edits.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/daily_blocks.h"
#include "store/kana_index.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

std::optional<std::int16_t> int16of(const std::string& text)
{
    const std::optional<double> value = platform::isNumeric(text) ? platform::parseNumber(text) : std::nullopt;
    return value ? platform::toInt16(*value) : std::nullopt;
}

/// The trading days of the calendar text: its lines whose first field has 8 or 10
/// characters after its last other line.
int tradingdaycount(const std::vector<std::string>& lines)
{
    int days = 0;
    for (const std::string& line : lines) {
        const std::size_t length = common::textlength(common::textsplitpart(line, ",", 1));
        // Any other line sets the count back to 0, so heading lines above the dates do not count:
        // a heading followed by two dated lines gives 0, 1, 2. If the last line is not a dated one
        // the result is 0, which stockmasterbuild refuses.
        days = length == 8 || length == 10 ? days + 1 : 0;
    }
    return days;
}

/// The stock of a code-list line; nothing when a number field is not a whole number.
std::optional<store::stockmasterrecord> stockofline(const std::string& line, int dataslot)
{
    const store::codelistfields f = store::codelistlineread(line);
    const std::optional<double> code = platform::isNumeric(f.field[1]) ? platform::parseNumber(f.field[1]) : std::nullopt;
    const std::optional<std::int32_t> code32 = code ? platform::toInt32(*code) : std::nullopt;
    const auto listing = int16of(f.field[2]);
    const auto sector = int16of(f.field[6]);
    const auto listingtype = int16of(f.field[7]);
    const auto rank = int16of(f.field[8]);
    // The slot is tested here because the cast below would otherwise wrap; 32767 is the highest
    // slot a list can reach. Only the code may need more than 16 bits.
    if (!code32 || !listing || !sector || !listingtype || !rank || dataslot > INT16_MAX) {
        return std::nullopt;
    }
    return store::stockmasterrecord{.code = *code32,
                                    .dataslot = static_cast<std::int16_t>(dataslot),
                                    .listingcode = *listing,
                                    .listingtype = *listingtype,
                                    .sectorcode = *sector,
                                    .stockrank = *rank,
                                    .companyname = f.field[3]};
}

/// The builders' exchange sort, as written: an entry is exchanged with a later one that
/// it is greater than, never with an equal one, so the order it leaves equal keys in is
/// part of the files.
template <typename Entry, typename Greater>
void exchangesort(std::vector<Entry>& entries, Greater greater, const toolprogress& progress)
{
    const std::size_t r = entries.size();
    // Written as i + 1 < r because r is unsigned and r - 1 would wrap for an empty table. It also
    // keeps the division by r - 1 above from meeting 0, since one entry never enters the loop.
    for (std::size_t i = 0; i + 1 < r; ++i) {
        progress("並び替え中", 100.0 * static_cast<double>(i + 1) / static_cast<double>(r - 1));
        for (std::size_t j = i + 1; j < r; ++j) {
            // Equal keys can change places through a third entry: 2a, 2b, 1 becomes 1, 2b, 2a,
            // because 2a is exchanged with 1. A stable library sort would give 1, 2a, 2b and so a
            // different file.
            if (greater(entries[i], entries[j])) {
                std::swap(entries[i], entries[j]);
            }
        }
    }
}

void removeold(int lastblockfile)
{
    std::error_code ignored;
    std::filesystem::remove(settings::systemfolder + "qarn.add", ignored);
    for (int n = 1; n <= lastblockfile; ++n) {
        // A file that is not there is no error, so gaps in the numbering do not stop the removal.
        std::filesystem::remove(store::dailyblockpath(n), ignored);
    }
}

}  // namespace

std::optional<std::string> kanaindexbuild(const std::string& codelistpath, const toolprogress& progress)
{
    if (!platform::readFileBytes(codelistpath) || std::filesystem::is_directory(codelistpath)) {
        return "コードファイルが見つかりません。（" + codelistpath + "）";
    }
    const std::vector<std::string> lines = textfileutf8lines(codelistpath);
    struct entry {
        store::kanaindexrecord row;
        std::string key;  // the reading as the file holds it (blank-padded), the order of the sort
    };
    std::vector<entry> entries;
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const std::string& line = lines[k - 1];
        if (store::codelistheaderline(line)) {
            // Only lines after the last date line make entries; the stocks above it have been
            // looked up by then, but are dropped.
            entries.clear();
            continue;
        }
        const store::codelistfields f = store::codelistlineread(line);
        progress(f.field[1], 100.0 * static_cast<double>(k) / static_cast<double>(lines.size()));
        const std::optional<double> code = platform::isNumeric(f.field[1]) ? platform::parseNumber(f.field[1]) : std::nullopt;
        const std::optional<std::int32_t> code32 = code ? platform::toInt32(*code) : std::nullopt;
        // A code the master lacks has no position to point at: the lookup says so.
        if (!code32 || store::currentstockselect(*code32) == -999) {
            continue;
        }
        // The position comes from the global that the lookup just above has set, so no other stock
        // may be selected in between.
        entries.push_back({{f.field[4], f.field[5], *code32, static_cast<std::int16_t>(store::currentstockindex)},
                           platform::cp932Field(f.field[5], 50)});
    }
    if (entries.empty()) {
        // An empty index would leave the stock search and the kana menus nothing to show.
        return "コードファイルに銘柄の行がありません。（" + codelistpath + "）";
    }
    // std::string compares bytes as unsigned values, so the order is that of the cp932 bytes, with
    // double-byte kana after ASCII.
    exchangesort(entries, [](const entry& a, const entry& b) { return a.key > b.key; }, progress);
    std::string bytes;
    for (const entry& e : entries) {
        const platform::Bytes record = store::encodeKanaIndexRecord(e.row);
        bytes.append(record.begin(), record.end());
    }
    const std::string path = settings::systemfolder + "qarn.ind";
    // A failed write returns before the load, so the index in memory stays the old one.
    if (const platform::WriteResult written = platform::writeFileAtomically(path, bytes); !written) {
        return written.reason();
    }
    store::kanaindexload(settings::systemfolder, 0, settings::deleteshow_check);
    return std::nullopt;
}

std::optional<std::string> stockmasterbuild(const std::string& codelistpath, const toolprogress& progress)
{
    const std::string calendarpath = settings::csvday_dir + "6501.csv";
    if (!platform::readFileBytes(codelistpath) || std::filesystem::is_directory(codelistpath)) {
        return "コードファイルが見つかりません。（" + codelistpath + "）";
    }
    if (!platform::readFileBytes(calendarpath)) {
        return "営業日の基準ファイルが見つかりません。（" + calendarpath + "）";
    }
    const std::vector<std::string> lines = textfileutf8lines(codelistpath);
    std::optional<store::stockmasterheader> header;
    // Position 1 of the work table holds code 0, so that it stays first through the sort.
    std::vector<store::stockmasterrecord> stocks{store::stockmasterrecord{}};
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const std::string& line = lines[k - 1];
        if (store::codelistheaderline(line)) {
            const int days = tradingdaycount(textfileutf8lines(calendarpath));
            if (days == 0) {
                return calendarpath + "に日付の行がありません。";
            }
            // The last block is never empty. With blocks of 100 days, 250 days give 249 / 100 + 1
            // = 3 blocks and 50 days in the last; 300 days give 3 blocks and 100 days, not a
            // fourth with none. Zero days, refused above, would give one block without a day.
            const int last = (days - 1) / store::daysperblock + 1;
            header = store::stockmasterheader{.firstblockfile = 1,
                                              .lastblockfile = static_cast<std::int16_t>(last),
                                              .daysinlastblock = static_cast<std::int16_t>(days - 100 * (last - 1)),
                                              .firstmarginfile = 1,
                                              .newestmarginfile = 1};
            continue;
        }
        if (line.empty()) {
            continue;
        }
        // The slot follows the order of the list, not of the codes, and the first stock gets 2
        // because the work table starts with one entry. A list of 3000 then 2000 gives them slots
        // 2 and 3; after the sort 2000 stands first but keeps slot 3.
        const std::optional<store::stockmasterrecord> stock = stockofline(line, static_cast<int>(stocks.size()) + 1);
        if (!stock) {
            return codelistpath + "：" + std::to_string(k) + "行目の数値が正しくありません。（" + line + "）";
        }
        progress(std::to_string(stock->code), 100.0 * static_cast<double>(k) / static_cast<double>(lines.size()));
        stocks.push_back(*stock);
    }
    if (!header) {
        return codelistpath + "に日付の行がありません。";
    }
    // Entries are exchanged only when strictly greater, so the code 0 entry keeps position 1 as
    // long as no code is negative.
    exchangesort(
        stocks, [](const store::stockmasterrecord& a, const store::stockmasterrecord& b) { return a.code > b.code; },
        progress);
    std::string bytes;
    const platform::Bytes first = store::encodeStockMasterHeader(*header);
    bytes.append(first.begin(), first.end());
    // Starts at 1 because the header record takes the place of the code 0 entry; the first stock
    // is thus at position 2, where loops over the master begin.
    for (std::size_t i = 1; i < stocks.size(); ++i) {
        const platform::Bytes record = store::encodeStockMasterRecord(stocks[i]);
        bytes.append(record.begin(), record.end());
    }
    // Read now, because the load at the end replaces the header that tells how many old block
    // files there are.
    const int oldlast = store::masterheader.lastblockfile;
    const std::string master = settings::systemfolder + "qarn.sys";
    if (const platform::WriteResult written = platform::writeFileAtomically(master, bytes); !written) {
        return written.reason();
    }
    // The old files are deleted only once the new master is on disk; a failed write has returned
    // above with them still in place.
    removeold(oldlast);
    // The old added list goes from memory too; its load makes qarn.add anew, empty.
    store::addedlistload(settings::systemfolder);
    store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
    return std::nullopt;
}

}  // namespace qarn::maintenance
