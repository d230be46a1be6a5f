/*
 * Rebuilds the margin block files from a date list and the stocks' CSV files under credit/. The
 * run of dates that ends the list fixes the weeks; from them zero-filled file images are laid out
 * in memory, and each stock's CSV rows go into the record of its data slot. The store lock is
 * taken before the stock files are read and held until the outcome is returned. No block file is
 * written until all images are filled: then the blocks and a qarn.sys with a changed header are
 * written under new names and exchanged as one set, and only after that does the header in memory
 * change.
 */
#include "maintenance/margin_build.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "common/number_helpers.h"
#include "maintenance/file_set.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/margin_files.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

// Bytes one week takes in a record: in the date record an 8-byte date and a 4-byte slot number, in
// a stock's record two 4-byte balances with the last 4 bytes left 0.
constexpr std::size_t entrylength = 12;

// Fields count from 1, and a line with too few gives an empty view: field("a,b", 3) is empty.
// Quotes have no meaning here, so a comma inside them still splits. The result points into the
// line and must not outlive it.
std::string_view field(std::string_view line, int number)
{
    for (int i = 1; i < number; ++i) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            return {};
        }
        line.remove_prefix(comma + 1);
    }
    return line.substr(0, line.find(','));
}

/// "yyyy/mm/dd", or "yy/mm/dd" with the years 00-29 in the 2000s.
std::optional<platform::DateTime> slashdate(std::string_view text)
{
    if (text.size() == 8) {
        const std::optional<double> year = platform::parseNumber(text.substr(0, 2));
        if (!year || text[2] != '/') {
            return std::nullopt;
        }
        // 30 is the turning point: "29/12/25" becomes 2029/12/25 and "30/01/05" becomes
        // 1930/01/05. The substr(2) below keeps month and day with their leading slash.
        const int full = *year < 30 ? 2000 + static_cast<int>(*year) : 1900 + static_cast<int>(*year);
        return platform::parseDate(std::to_string(full) + std::string(text.substr(2)));
    }
    return text.size() == 10 ? platform::parseDate(text) : std::nullopt;
}

struct datelist {
    std::vector<platform::DateTime> weeks;
    // Empty exactly when weeks holds at least one date.
    std::string failure;
};

/// The dates after the list's last line whose first field is no date of 8 or 10 characters.
datelist datelistread(const std::string& path)
{
    datelist list;
    const std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        list.failure = "ファイルが見つかりません。（" + path + "）";
        return list;
    }
    std::string lastother;
    int number = 0;
    for (const std::string& line : common::textlines(*bytes)) {
        ++number;
        const std::optional<platform::DateTime> date = slashdate(field(line, 1));
        if (!date) {
            // A line without a date discards the dates before it, so two dates, a heading and
            // three dates leave three weeks. A file that ends in such a line leaves none, and the
            // failure text then quotes that line.
            list.weeks.clear();
            lastother = std::to_string(number) + "行目：" + platform::utf8FromCp932Replacing(line);
            continue;
        }
        list.weeks.push_back(*date);
    }
    if (list.weeks.empty()) {
        list.failure = path + "：日付の行がありません。" + (lastother.empty() ? "" : "（" + lastother + "）");
    }
    return list;
}

struct marginrow {
    platform::DateTime date;
    float first;
    float second;
};

/// The rows of a margin CSV file after its last line whose first field is not a ten
/// character date; nothing when the file is missing or a row is not a date and two numbers.
std::optional<std::vector<marginrow>> marginrowsread(const std::string& path)
{
    const std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<marginrow> rows;
    for (const std::string& line : common::textlines(*bytes)) {
        const std::string_view first = field(line, 1);
        // The heading 年月日 is six bytes in CP932, so it clears the rows and the week lines under it
        // are kept. A ten-byte field that is no date is treated differently: it rejects the whole
        // file below.
        if (first.size() != 10) {
            rows.clear();
            continue;
        }
        const std::optional<platform::DateTime> date = platform::parseDate(first);
        const std::optional<double> one = platform::parseNumber(field(line, 2));
        const std::optional<double> two = platform::parseNumber(field(line, 3));
        if (!date || !one || !two) {
            return std::nullopt;
        }
        rows.push_back({*date, static_cast<float>(*one), static_cast<float>(*two)});
    }
    return rows;
}

/// The new margin block files in memory, each a date record and one record per data slot.
/// Writes the new file that is to take the target's place; throws when it cannot.
void newwrite(const std::string& target, std::string_view bytes)
{
    // The target itself stays untouched here; the bytes go to a separate name, and the exchange is
    // left to the filesetreplace call in marginblocksbuild.
    const std::string path = newfilename(target);
    if (const platform::WriteResult written = platform::writeFileAtomically(path, bytes, platform::Lasting::bycaller); !written) {
        throw store::journalfailure("ファイルに書き込めません。（" + path + "）");
    }
}

// Holds each block file as one zero-filled buffer, so a week for which a stock has no row keeps
// the balances 0. Only a reference to the weeks is stored: the list passed in must outlive the
// object.
class marginfileset {
public:
    marginfileset(const std::vector<platform::DateTime>& weeks, int records)
        : weeks_(weeks), records_(static_cast<std::size_t>(records))
    {
        // Rounds up: at 100 weeks to a file, 250 weeks give (250 + 99) / 100 = 3 files, the last
        // with 50 slots in use.
        const std::size_t count = (weeks.size() + store::slotspermarginfile - 1) / store::slotspermarginfile;
        files_.assign(count, platform::Bytes(records_ * store::marginrecordlength, 0));
        for (std::size_t i = 0; i < weeks.size(); ++i) {
            platform::FieldWriter out(files_[i / store::slotspermarginfile]);
            // At 100 slots to a file, week index 120 falls into the second file at slot 20: its
            // date goes to byte 240 of the first record and the number 21 to byte 248.
            const std::size_t slot = i % store::slotspermarginfile;
            out.real(slot * entrylength, weeks[i]);
            out.single(slot * entrylength + 8, static_cast<float>(slot + 1));
        }
    }
    int count() const { return static_cast<int>(files_.size()); }

    /// The stock's rows into the weeks of their dates, in order: the first row whose date
    /// is no later week of the list stops the stock.
    void fill(int dataslot, const std::vector<marginrow>& rows)
    {
        // Moves on only when a week matches, so the rows must stand in the list's order. With
        // weeks 01/05, 01/12, 01/19 and rows 01/05, 01/13, 01/19, the first row is stored, the
        // second never matches and the third is never reached. A row older than the first week
        // holds up the stock from the start.
        std::size_t used = 0;
        for (std::size_t i = 0; i < weeks_.size() && used < rows.size(); ++i) {
            if (weeks_[i] != rows[used].date) {
                continue;
            }
            const std::size_t slot = i % store::slotspermarginfile;
            // Data slots count from 1 and the first record holds the dates, so data slot 2 begins
            // one marginrecordlength into the file. The offsets below then count from the start of
            // the stock's own record.
            platform::FieldWriter out(std::span<std::uint8_t>(files_[i / store::slotspermarginfile])
                                          .subspan(static_cast<std::size_t>(dataslot - 1) * store::marginrecordlength,
                                                   store::marginrecordlength));
            out.single(slot * entrylength, rows[used].first);
            out.single(slot * entrylength + 4, rows[used].second);
            ++used;
        }
    }

    /// Writes file n beside the margin block file of its number.
    void writenew(int n) const
    {
        // File numbers count from 1, the buffers from 0.
        newwrite(store::marginblockpath(n),
                 std::string_view(reinterpret_cast<const char*>(files_[static_cast<std::size_t>(n - 1)].data()),
                                  files_[static_cast<std::size_t>(n - 1)].size()));
    }

private:
    const std::vector<platform::DateTime>& weeks_;
    std::size_t records_;
    std::vector<platform::Bytes> files_;
};

/// qarn.sys with the new margin files in its header, written beside it.
void headerwritenew(int count)
{
    const std::string path = settings::systemfolder + "qarn.sys";
    std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes || bytes->size() < store::stockmasterrecordlength) {
        throw store::journalfailure("システムファイルが読めません。（" + path + "）");
    }
    store::stockmasterheader header = store::decodeStockMasterHeader(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), store::stockmasterrecordlength));
    header.firstmarginfile = 1;
    header.newestmarginfile = static_cast<std::int16_t>(count);
    const platform::Bytes encoded = store::encodeStockMasterHeader(header);
    // Only the header at the front is overwritten; the records behind it go into the new file as
    // they were read.
    bytes->replace(0, encoded.size(), reinterpret_cast<const char*>(encoded.data()), encoded.size());
    newwrite(path, *bytes);
}

}  // namespace

marginbuildoutcome marginblocksbuild(const std::string& datelistpath, const toolprogress& progress)
{
    marginbuildoutcome outcome;
    const datelist list = datelistread(datelistpath);
    if (!list.failure.empty()) {
        outcome.failure = list.failure;
        return outcome;
    }
    int records = store::stockcount;
    // A data slot may be higher than the number of stocks, and fill writes at the slot's place, so
    // the buffers need room for the highest: 3000 stocks with a highest slot of 3050 need 3050
    // records.
    for (int k = 2; k <= store::stockcount; ++k) {
        records = std::max<int>(records, store::stockmaster[k].dataslot);
    }
    store::storelock lock;
    if (!lock.held()) {
        outcome.failure = storebusytext();
        return outcome;
    }
    marginfileset files(list.weeks, records);
    progress("1", 100.0 / store::stockcount);
    for (int k = 2; k <= store::stockcount; ++k) {
        const store::stockmasterrecord& stock = store::stockmaster[k];
        const std::string code = std::to_string(stock.code);
        progress(code, 100.0 * k / store::stockcount);
        const std::optional<std::vector<marginrow>> rows = marginrowsread(settings::appfolder + "credit/" + code + ".csv");
        // A missing or bad CSV file does not stop the build: the stock keeps its zeros and its
        // code is reported. A file with headings but no week lines gives an empty list instead,
        // and is not reported.
        if (!rows) {
            outcome.unfilled.push_back(code);
            continue;
        }
        files.fill(stock.dataslot, *rows);
    }
    std::vector<std::string> targets;
    for (int n = 1; n <= files.count(); ++n) {
        targets.push_back(store::marginblockpath(n));
    }
    // Belongs to the same set because its header names the range of block files; exchanged
    // separately, it could name files that are not there.
    targets.push_back(settings::systemfolder + "qarn.sys");
    const store::journalrun swapped = filesetreplace(targets, [&files] {
        for (int n = 1; n <= files.count(); ++n) {
            files.writenew(n);
        }
        headerwritenew(files.count());
    });
    outcome.failure = swapped.failure.value_or("");
    outcome.restored = swapped.restored;
    // After a failure the header in memory must go on describing the old set, so it follows the
    // file only on success.
    if (outcome.failure.empty()) {
        store::masterheader.firstmarginfile = 1;
        store::masterheader.newestmarginfile = static_cast<std::int16_t>(files.count());
    }
    return outcome;
}

}  // namespace qarn::maintenance
