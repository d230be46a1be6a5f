/*
 * Reads daily price texts and writes their days into the block files, either building a whole new
 * set or updating one stock. Both routes parse with dailycsvread and place the days with
 * blockdayswalk, which sees the files only through the blockrecords interface. A build writes
 * temporary files that filesetreplace swaps in, while a single-stock update edits the existing
 * files through a journal. In a build the reference text fixes the dates, and a stock's rows can
 * only fill slots that carry those dates.
 */
#include "maintenance/block_build.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "store/store_journal.h"
#include "maintenance/file_set.h"
#include "maintenance/price_edits.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace fs = std::filesystem;

namespace {

// Distance between day slots in a record. blockdayswalk reads the date slots written here with its
// own constant of the same value, so the two must change together.
constexpr std::size_t slotlength = 20;

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// The comma-separated fields of a line, from 1 (element 0 unused).
std::vector<std::string_view> csvfields(std::string_view line)
{
    // The dummy element makes the index equal the field number. Even an empty line yields a
    // fields[1], which dailycsvread reads without a size check. The views point into the line's
    // text and are valid only as long as it is.
    std::vector<std::string_view> fields{std::string_view()};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

/// The new block files, written beside the old ones until they take their places.
class newblockfiles : public blockrecords {
public:
    // Opens the temporary files for writing, with their date records still empty. create(n) has to
    // run before dates(n) or read(n, ...) can return anything useful. File numbers start at 1, the
    // vectors at 0.
    explicit newblockfiles(int count)
    {
        for (int n = 1; n <= count; ++n) {
            files_.push_back(std::make_unique<platform::RecordFile>(temporary(n), store::dailyblockrecordlength,
                                                                    platform::FileAccess::write));
            dates_.emplace_back();
        }
    }

    // filesetreplace is told only the final paths, so the temporary name has to come from
    // newfilename.
    static std::string temporary(int n) { return newfilename(store::dailyblockpath(n)); }

    /// File n made whole: the date record, then an empty record for every stock.
    void create(int n, const platform::Bytes& daterecord)
    {
        platform::Bytes bytes = store::emptydailyblockfile(store::stockcount);
        std::copy(daterecord.begin(), daterecord.end(), bytes.begin());
        // The bytes of the whole file go out in one write starting at record 1, so each stock's
        // record exists before the walk reads it.
        file(n).write(1, bytes);
        dates_[static_cast<std::size_t>(n - 1)] = daterecord;
    }
    // Served from memory, as the walk asks for the same date records again for each stock.
    platform::Bytes dates(int n) override { return dates_[static_cast<std::size_t>(n - 1)]; }
    platform::Bytes read(int n, int dataslot) override { return file(n).read(dataslot); }
    void write(int n, int dataslot, const platform::Bytes& record) override { file(n).write(dataslot, record); }


private:
    platform::RecordFile& file(int n) { return *files_.at(static_cast<std::size_t>(n - 1)); }

    std::vector<std::unique_ptr<platform::RecordFile>> files_;
    std::vector<platform::Bytes> dates_;
};

// The walk takes plain bars, so fields 7 and 8 of a stock's own text go no further; only those of
// the calendar reach the files.
std::vector<store::dailybar> bars(const std::vector<dailycsvrow>& rows)
{
    std::vector<store::dailybar> out;
    out.reserve(rows.size());
    for (const dailycsvrow& row : rows) {
        out.push_back(row.bar);
    }
    return out;
}

/// Record 1 of block file n of the calendar: its days' dates, slot numbers and fields 7
/// and 8. The date record is one buffer filled file after file, so the slots after the
/// calendar's last day keep the days of the file before (zeros in the first file); readers
/// go by the days used.
platform::Bytes daterecord(const std::vector<dailycsvrow>& calendar, int n)
{
    platform::Bytes record(store::dailyblockrecordlength, 0);
    platform::FieldWriter out(record);
    for (int s = 1; s <= store::daysperblock; ++s) {
        std::size_t day = static_cast<std::size_t>((n - 1) * store::daysperblock + s);
        if (day > calendar.size()) {
            if (n == 1) {
                break;
            }
            // With 100 days a file and 250 calendar days, slot 51 of file 3 would be day 251 and
            // takes day 151 instead. One step back is enough, because every file before the last
            // is full.
            day -= static_cast<std::size_t>(store::daysperblock);
        }
        const dailycsvrow& row = calendar[day - 1];
        store::encodeDailyDateSlot(out, static_cast<std::size_t>(s - 1) * slotlength,
                                   {row.bar.date, static_cast<float>(s), row.field7, row.field8});
    }
    return record;
}

}  // namespace

// Parses line by line and keeps only the unbroken run of date lines at the end. An error returns
// at once with no rows, so callers can tell a bad text from one that has no date lines.
dailycsv dailycsvread(const std::string& path)
{
    dailycsv result;
    const std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes || fs::is_directory(path)) {
        result.missing = true;
        return result;
    }
    int number = 0;
    for (const std::string_view line : common::textlineviews(*bytes)) {
        ++number;
        const std::vector<std::string_view> fields = csvfields(line);
        const std::optional<platform::DateTime> date =
            fields[1].size() == 8 || fields[1].size() == 10 ? platform::parseDate(fields[1]) : std::nullopt;
        if (!date) {
            // Any line that is not a date line discards the rows so far: a heading, three date
            // lines, a second heading and two date lines leave two rows.
            result.rows.clear();
            continue;
        }
        dailycsvrow row{.bar = {.date = *date}};
        float* values[] = {&row.bar.open, &row.bar.high, &row.bar.low, &row.bar.close, &row.bar.volume,
                           &row.field7,   &row.field8};
        for (std::size_t i = 0; i < 7; ++i) {
            // fields has one element more than the line has fields. A line of date, four prices
            // and volume has size 7, so i = 4 reads field 6, and i = 5 finds nothing and leaves
            // field7 at 0.
            const bool present = i + 2 < fields.size();
            const std::optional<double> value = present ? platform::parseNumber(fields[i + 2]) : std::nullopt;
            if (value) {
                *values[i] = static_cast<float>(*value);
            } else if (i < 5) {
                // The number counts all lines from 1, headings included, so it matches the line's
                // position in the text.
                result.error = std::to_string(number) + "行目の株価が数値ではありません。（" +
                               platform::utf8FromCp932Replacing(line) + "）";
                result.rows.clear();
                return result;
            }
        }
        result.rows.push_back(row);
    }
    return result;
}

blockbuildoutcome dailyblocksbuild(const std::string& referencepath, const toolprogress& progress)
{
    blockbuildoutcome outcome;
    const dailycsv calendar = dailycsvread(referencepath);
    if (calendar.missing) {
        outcome.failure = "ファイルが見つかりません。（" + referencepath + "）";
        return outcome;
    }
    if (!calendar.error.empty() || calendar.rows.empty()) {
        outcome.failure = referencepath + "：" + (calendar.error.empty() ? "日付の行がありません。" : calendar.error);
        return outcome;
    }
    // Rounds up: with 100 days a file, 200 days need 2 files and 201 need 3.
    const int count = static_cast<int>((calendar.rows.size() + store::daysperblock - 1) / store::daysperblock);
    // Held until the function returns, so it covers both the writing and the swap. The failures
    // returned up to here have touched no file, which is why restored can keep its default of
    // true.
    store::storelock lock;
    if (!lock.held()) {
        outcome.failure = storebusytext();
        return outcome;
    }
    std::vector<std::string> targets;
    for (int n = 1; n <= count; ++n) {
        targets.push_back(store::dailyblockpath(n));
    }
    const store::journalrun run = filesetreplace(targets, [&] {
        // Local to the callback, so the record files are destroyed before filesetreplace carries
        // on.
        newblockfiles files(count);
        // All files must be created before the first stock, since a stock's walk may run through
        // every one of them.
        for (int n = 1; n <= count; ++n) {
            files.create(n, daterecord(calendar.rows, n));
        }
        for (int k = 2; k <= store::stockcount; ++k) {
            const store::stockmasterrecord& stock = store::stockmaster[k];
            const std::string code = std::to_string(stock.code);
            progress(code, 100.0 * k / store::stockcount);
            const dailycsv days = dailycsvread(settings::csvday_dir + code + ".csv");
            if (days.missing || !days.error.empty()) {
                outcome.unfilled.push_back(days.missing ? code : code + ".csv：" + days.error);
                // The stock keeps the empty records made by create, and the build goes on with the
                // next one.
                continue;
            }
            blockdayswalk(files, stock.dataslot, bars(days.rows), 1, count, unstoredrow::stop);
        }
    });
    outcome.failure = run.failure.value_or("");
    outcome.restored = run.restored;
    return outcome;
}

void dailyblocksfix(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    // Cuts at the first dot, so "1234.csv" gives 1234. The digits are then checked as a number and
    // narrowed to 32 bits, and a failure at either step ends with the message below.
    const std::string code = name.substr(0, name.find('.'));
    const std::optional<double> number = platform::isNumeric(code) ? platform::parseNumber(code) : std::nullopt;
    const std::optional<std::int32_t> stockcode = number ? platform::toInt32(*number) : std::nullopt;
    if (!stockcode) {
        warn("銘柄コード：" + code + "が見つかりません。");
        return;
    }
    const dailycsv days = dailycsvread(path);
    if (days.missing) {
        warn("ファイルが見つかりません。（" + path + "）");
        return;
    }
    if (!days.error.empty()) {
        warn(name + "：" + days.error + "\r\nこの銘柄は修正しませんでした。");
        return;
    }
    // Comes after the text has been read and checked, because selecting changes the chart stock; a
    // missing or bad text leaves the selection alone.
    const int slot = store::currentstockselect(*stockcode);
    if (slot == -999) {
        return;
    }
    const std::optional<std::string> failed = journaledit([&](store::storejournal& journal) {
        journalblockrecords files(journal);
        blockdayswalk(files, slot, bars(days.rows), store::masterheader.firstblockfile,
                      store::masterheader.lastblockfile, unstoredrow::stop);
    });
    if (failed) {
        warn("株価ファイルを書き換えられませんでした。" + *failed);
    }
}

}  // namespace qarn::maintenance
