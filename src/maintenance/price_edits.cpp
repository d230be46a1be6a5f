/*
 * Reads and changes single days of a stock inside the fixed-length records of the daily block
 * files. The stock's data slot is the record number, and the trading date gives the block file and
 * the place inside the record. pricecorrect and priceclear open their own journal through
 * journaledit, while slotreserve and pricefilecorrect work in a journal the caller has opened.
 * Within an edit, lengths and records are read through that journal, so that a later step sees
 * what an earlier one has written. The text file helpers convert between code page 932 on disk and
 * UTF-8 in memory.
 */
#include "maintenance/price_edits.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "store/store_journal.h"
#include "maintenance/block_walk.h"
#include "maintenance/file_set.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "store/binary_search.h"
#include "store/margin_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

// Bytes of one day in a stock's record. Entries count from 1, so entry 3 starts at byte 40.
constexpr std::size_t slotlength = 20;
// Bytes of one week in a margin record. The dates record and the stock records use the same step,
// so an offset found in one fits the other.
constexpr std::size_t marginentrylength = 12;

using platform::Bytes;

const store::dailyslot emptyday{};

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

bool fourdigits(const std::string& text)
{
    // Only ASCII digits pass, so the callers can hand the text to std::stoi without an exception
    // or an overflow. Full-width digits fail, being several bytes each in UTF-8.
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Changes the record in memory only; the caller has to write it back through the journal. entry
// must be at least 1, since 0 would wrap the unsigned offset.
void slotput(Bytes& record, int entry, const store::dailyslot& day)
{
    platform::FieldWriter out(record);
    store::encodeDailySlot(out, static_cast<std::size_t>(entry - 1) * slotlength, day);
}

store::dailyslot slotget(const Bytes& record, int entry)
{
    platform::FieldReader in(record);
    return store::decodeDailySlot(in, static_cast<std::size_t>(entry - 1) * slotlength);
}

/// Number of whole records of the length the file holds (pending writes included).
std::int64_t recordsheld(store::storejournal& journal, const std::string& path, std::size_t length)
{
    // A negative length counts as no records, and an incomplete record at the end is not counted.
    const std::int64_t bytes = journal.length(path);
    return bytes < 0 ? 0 : bytes / static_cast<std::int64_t>(length);
}

/// The block file and slot of a stored trading day, from the block files' dates as they
/// are now.
std::optional<common::BlockSlot> placeofdate(platform::DateTime date)
{
    store::dailydatesload(1);
    const int count = static_cast<int>(store::tradingdatetable.size());
    const int row = store::binarystoprow(count, date, [](int r) { return store::tradingdatetable[r].date; });
    // The search may stop at a neighbouring date, so only an exact match counts. The row is tested
    // first because the table must not be indexed with a row below 1.
    if (row < 1 || store::tradingdatetable[row].date != date) {
        return std::nullopt;
    }
    return common::dayindextoblock(row, store::masterheader.firstblockfile);
}

}  // namespace

std::string singletext(float value)
{
    // 64 bytes hold every finite float in fixed form: the largest has 39 digits before the point,
    // and the smallest stay below 50 characters.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc{}) {
        return platform::formatSingle(value);
    }
    return std::string(buffer, end);
}

std::vector<std::string> textfileutf8lines(const std::string& path)
{
    // An unreadable file and an empty one look the same in the result. A caller that must tell
    // them apart reads the file itself first, as correctionfileread does.
    const std::optional<std::string> bytes = platform::readFileBytes(path);
    std::vector<std::string> lines = bytes ? common::textlines(*bytes) : std::vector<std::string>{};
    for (std::string& line : lines) {
        line = platform::utf8FromCp932Replacing(line);
    }
    return lines;
}

void textfileappend(const std::string& path, const std::string& text)
{
    const std::optional<std::string> old = platform::readFileBytesOrEmpty(path);
    if (!old) {
        // Going on without the old content would replace the whole file with the new text alone.
        throw platform::FileError("ファイルが読めません。（" + path + "）");
    }
    platform::replaceFile(path, *old + platform::cp932FromUtf8(text));
}

std::optional<std::string> journaledit(const std::function<void(store::storejournal&)>& edits)
{
    // The lock is held until the function returns, so it covers the edits and also the putting
    // back of the files after a failure.
    store::storelock lock;
    if (!lock.held()) {
        return unchangedtail(storebusytext());
    }
    const store::journalrun run = store::journaled("qarnfix.jnl", edits);
    if (run.failure) {
        return unchangedtail(*run.failure, run.restored);
    }
    return std::nullopt;
}

std::optional<store::dailyslot> storedday(int dataslot, platform::DateTime date)
{
    const std::optional<common::BlockSlot> place = placeofdate(date);
    if (!place || dataslot < 1) {
        return std::nullopt;
    }
    platform::RecordFile file(store::dailyblockpath(place->blockfile), store::dailyblockrecordlength,
                              platform::FileAccess::read);
    if (file.recordCount() < dataslot) {
        return std::nullopt;
    }
    Bytes record(store::dailyblockrecordlength);
    file.readWhole(dataslot, record);
    return slotget(record, place->slot);
}

correctionresult pricecorrect(int dataslot, platform::DateTime date, const store::dailyslot& values,
                              std::string& failure)
{
    // The date is looked up under the store lock, after a left edit is rolled back: another
    // copy's import may be moving the block files meanwhile.
    correctionresult result = correctionresult::norecord;
    // An early return inside the edits is no failure: nothing is written, and result tells the
    // caller why. It starts as norecord, so the missing-record exit need not set it.
    std::optional<std::string> failed = journaledit([&](store::storejournal& journal) {
        const std::optional<common::BlockSlot> place = placeofdate(date);
        if (!place) {
            result = correctionresult::notaday;
            return;
        }
        const std::string path = store::dailyblockpath(place->blockfile);
        if (dataslot < 1 || recordsheld(journal, path, store::dailyblockrecordlength) < dataslot) {
            return;
        }
        // Set before the write has succeeded; if the journal run then fails, the check after it
        // returns failed instead.
        result = correctionresult::written;
        // The whole record is read and written back with one slot replaced, which keeps the
        // stock's other days.
        Bytes record = journal.read(path, store::dailyblockrecordlength, dataslot);
        slotput(record, place->slot, values);
        journal.write(path, dataslot, record);
    });
    if (failed) {
        failure = *failed;
        return correctionresult::failed;
    }
    return result;
}

std::optional<std::string> priceclear(int dataslot, int dayindex, platform::DateTime margindate)
{
    const common::BlockSlot last = common::dayindextoblock(dayindex, store::masterheader.firstblockfile);
    return journaledit([&](store::storejournal& journal) {
        for (int n = store::masterheader.firstblockfile; n <= last.blockfile; ++n) {
            const std::string path = store::dailyblockpath(n);
            // A file too short for the stock's record has no day of it to empty. Writing there
            // would lengthen the file.
            if (recordsheld(journal, path, store::dailyblockrecordlength) < dataslot) {
                continue;
            }
            Bytes record = journal.read(path, store::dailyblockrecordlength, dataslot);
            // Earlier files are emptied completely, the last one only up to the day's slot: with
            // slot 3, entries 1 to 3 go and entry 4 stays.
            const int upto = n == last.blockfile ? last.slot : store::daysperblock;
            for (int e = 1; e <= upto; ++e) {
                slotput(record, e, emptyday);
            }
            journal.write(path, dataslot, record);
        }
        // The margin weeks go by their own dates: every dated slot on or before the date.
        for (int n = store::masterheader.firstmarginfile; n >= 1 && n <= store::masterheader.newestmarginfile; ++n) {
            const std::string path = store::marginblockpath(n);
            if (recordsheld(journal, path, store::marginrecordlength) < dataslot) {
                continue;
            }
            // Record 1 holds the week dates for all stocks, matched by position: the date at byte
            // 12 belongs to the entry at byte 12 of each stock's record.
            const Bytes dates = journal.read(path, store::marginrecordlength, 1);
            Bytes record = journal.read(path, store::marginrecordlength, dataslot);
            platform::FieldReader in(dates);
            bool changed = false;
            for (int e = 1; e <= store::slotspermarginfile; ++e) {
                const std::size_t offset = static_cast<std::size_t>(e - 1) * marginentrylength;
                const double date = in.real(offset);
                // A zero date marks a slot without a week. Without this test it would count as
                // older than the margin date.
                if (date != 0 && date <= static_cast<double>(margindate)) {
                    // Only the stock's own 12 bytes are zeroed. The dates record is left alone,
                    // because the other stocks use it too.
                    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset), marginentrylength, 0);
                    changed = true;
                }
            }
            if (changed) {
                journal.write(path, dataslot, record);
            }
        }
    });
}

void slotreserve(store::storejournal& journal)
{
    const std::int64_t count = store::stockcount;
    const std::int64_t first = recordsheld(journal, store::dailyblockpath(1), store::dailyblockrecordlength);
    // First record number that file 1 lacks. With 10 stocks and 8 records in file 1, from is 9; a
    // file holding 6 starts at 7, and a file already holding 10 gets nothing.
    const std::int64_t from = std::min(first, count) + 1;
    const Bytes empty = store::emptydailyblockfile(2);
    // The last record of the empty file image serves as the pattern for every record added below.
    Bytes record(empty.end() - static_cast<std::ptrdiff_t>(store::dailyblockrecordlength), empty.end());
    for (int n = 1; n <= store::masterheader.lastblockfile; ++n) {
        const std::string path = store::dailyblockpath(n);
        // A file shorter than the first one gets its own missing records too, so that no
        // gap of zero bytes (days of volume 0) stands between its records.
        const std::int64_t held = recordsheld(journal, path, store::dailyblockrecordlength);
        for (std::int64_t k = std::min(from, held + 1); k <= count; ++k) {
            if (k > held) {
                journal.write(path, k, record);
            }
        }
    }
}

correctionrows correctionfileread(const std::string& path)
{
    correctionrows result;
    const std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        result.error = "ファイルが読めません。（" + path + "）";
        return result;
    }
    // Counts every line from 1, including those later discarded, so that an error names the line
    // as an editor shows it.
    int number = 0;
    for (const std::string& line : textfileutf8lines(path)) {
        ++number;
        const common::TextParts parts = common::textsplit(line, ",");
        const std::optional<platform::DateTime> date = platform::parseDate(parts[1]);
        if (!date) {
            // A line without a date restarts the list: three date lines, a caption and two more
            // date lines leave two rows.
            result.rows.clear();
            continue;
        }
        store::dailybar row{.date = *date};
        // The order must match the file's fields 2 to 6, because the loop pairs index i with field
        // i + 2.
        float* values[] = {&row.open, &row.high, &row.low, &row.close, &row.volume};
        for (int i = 0; i < 5; ++i) {
            const std::optional<double> value =
                parts.contains(i + 2) ? platform::parseNumber(parts[i + 2]) : std::nullopt;
            if (!value) {
                result.error = std::to_string(number) + "行目の株価が数値ではありません。（" + line + "）";
                result.rows.clear();
                return result;
            }
            *values[i] = static_cast<float>(*value);
        }
        result.rows.push_back(row);
    }
    return result;
}

void pricefilecorrect(store::storejournal& journal, const std::string& code)
{
    if (code.empty() || !fourdigits(code)) {
        warn("銘柄コードが指定されていません。");
        return;
    }
    const std::string path = settings::systemfolder + code + ".csv";
    // Checked before slotreserve, so a missing file leaves the journal without new records.
    if (!platform::readFileBytes(path)) {
        warn("株価修正用ファイルが見つかりません。\r\n" + settings::systemfolder + "ディレクトリに\r\n" + code +
             ".csvファイルが必要です。");
        return;
    }
    // Has to come before the walk, so that a newly added stock already has a record in each block
    // file. The reserved records remain in the caller's journal even when a later check stops the
    // correction.
    slotreserve(journal);
    const int slot = store::currentstockselect(std::stoi(code));
    if (slot == -999) {
        return;
    }
    const correctionrows rows = correctionfileread(path);
    if (!rows.error.empty()) {
        warn(code + ".csv：" + rows.error + "\r\nこの銘柄は修正しませんでした。");
        return;
    }
    journalblockrecords files(journal);
    blockdayswalk(files, slot, rows.rows, 1, store::masterheader.lastblockfile, unstoredrow::drop);
}

std::vector<std::string> brandfilecodes(const std::string& path)
{
    std::vector<std::string> codes;
    for (const std::string& line : textfileutf8lines(path)) {
        // The digit test must come first, since std::stoi throws on text without a number. A code
        // followed by a blank is skipped, and a code listed twice is returned twice.
        if (fourdigits(line) && store::stocklookup(std::stoi(line)) != -999) {
            codes.push_back(line);
        }
    }
    return codes;
}

}  // namespace qarn::maintenance
