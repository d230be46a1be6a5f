/*
 * Keeps the hit-day file qarnana.day and merges ranking values into result lists. HitDayFile holds
 * the whole file as bytes: the constructor reads it, reset() and recordlines() change the bytes
 * together with the global hitdaytable, and nothing reaches the disk before write(). Records are
 * taken whole from hitdaytable, so the hits of other slots survive only while that table still
 * holds them. resultrankmerge and flushwritten work on files by path and share no state with the
 * class.
 */
#include "analysis/screening/result_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <optional>
#include <vector>

#include "analysis/analysis_tables.h"
#include "common/number_helpers.h"
#include "common/text_split.h"
#include "indicators/date_mapping.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/side_by_side.h"
#include "settings/settings.h"
#include "store/binary_search.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

// Three rows of eight 16-bit numbers: 3 * 8 * 2 = 48 bytes, the layout that putrecord writes.
constexpr std::size_t hitdayrecordlength = 48;

struct rankingrow {
    std::int32_t code = 0;
    std::vector<std::string> values;  // fields 5 to 12 as single-precision texts
};

// The day's ranking table: its rows by code and the heading built from its heading source.
struct rankingtable {
    std::vector<rankingrow> rows;
    std::string heading;
};

// The field count is tested first, so that fields 5 to 12 exist when they are read. One field that
// is not a number makes the line a heading candidate instead of a row, which is why the parses in
// rankingtableread can be used without a test.
bool rankingdataline(const store::stocklistline& line)
{
    if (line.fieldcount < 12 || !platform::isNumeric(line.field(1))) {
        return false;
    }
    for (int f = 5; f <= 12; ++f) {
        if (!platform::isNumeric(line.field(f))) {
            return false;
        }
    }
    return true;
}

rankingtable rankingtableread(const std::vector<std::string>& lines)
{
    rankingtable table;
    std::optional<store::stocklistline> headingsource;
    for (const std::string& text : lines) {
        store::stocklistline line = store::stocklistlineread(text);
        if (!rankingdataline(line)) {
            // Each line that is not data replaces the one before until the first row is found, so
            // the heading comes from the last such line above the data. Later ones are skipped.
            if (table.rows.empty()) {
                headingsource = std::move(line);
            }
            continue;
        }
        rankingrow row;
        row.code = platform::toInt32(*platform::parseNumber(line.field(1))).value_or(0);
        for (int f = 5; f <= 12; ++f) {
            row.values.push_back(platform::formatSingle(static_cast<float>(*platform::parseNumber(line.field(f)))));
        }
        table.rows.push_back(std::move(row));
    }
    // rankingrowof searches by halves and needs this order. The stable sort keeps rows of equal
    // code in file order, so the first of them is the one found.
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const rankingrow& a, const rankingrow& b) { return a.code < b.code; });
    if (headingsource) {
        table.heading = "銘柄コード,銘柄名,終値,日付";
        for (int f = 5; f <= 12; ++f) {
            table.heading += "," + headingsource->field(f);
        }
    }
    return table;
}

// The pointer leads into table.rows and holds only as long as the table does; null means that the
// code has no row.
const rankingrow* rankingrowof(const rankingtable& table, std::int32_t code)
{
    const auto found = std::lower_bound(table.rows.begin(), table.rows.end(), code,
                                        [](const rankingrow& row, std::int32_t c) { return row.code < c; });
    return found != table.rows.end() && found->code == code ? &*found : nullptr;
}

std::string linesbytes(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return platform::cp932FromUtf8(text);
}

// Writes the low byte first whatever the machine's own order: 300 is stored as 2C 01. The caller
// sees to it that both bytes exist.
void putint16(std::string& bytes, std::size_t at, std::int16_t value)
{
    const auto word = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<char>(word & 0xFF);
    bytes[at + 1] = static_cast<char>(word >> 8);
}

void putrecord(std::string& bytes, int slot, const hitdayrecord& record)
{
    // Slots count from 1. Slot 2 starts at byte 48, and its row 1, column 3 lies at 48 + 16 + 6 =
    // 70. The bytes grow with zeros when the slot lies beyond the end.
    const std::size_t at = static_cast<std::size_t>(slot - 1) * hitdayrecordlength;
    if (bytes.size() < at + hitdayrecordlength) {
        bytes.resize(at + hitdayrecordlength, '\0');
    }
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t k = 0; k < 8; ++k) {
            putint16(bytes, at + r * 16 + k * 2, record.rows[r][k]);
        }
    }
}

}  // namespace

HitDayFile::HitDayFile(const MarketCalendar& calendar)
    : bytes_(platform::readFileBytesOrEmpty(hitdayfilepath()).value_or(std::string())), calendar_(calendar)
{
}

void HitDayFile::reset()
{
    // At least one record must exist before the count is written into its first two bytes.
    bytes_.resize(std::max(bytes_.size(), hitdayrecordlength), '\0');
    putint16(bytes_, 0, static_cast<std::int16_t>(store::stockcount));
    hitdaytable.reset(static_cast<std::size_t>(std::max(store::stockcount, 0)));
    // The records of slots 2 to stockcount, all zeros; the first holds the count.
    const std::size_t end = static_cast<std::size_t>(std::max(store::stockcount, 1)) * hitdayrecordlength;
    bytes_.resize(std::max(bytes_.size(), end), '\0');
    std::fill(bytes_.begin() + hitdayrecordlength, bytes_.begin() + static_cast<std::ptrdiff_t>(end), '\0');
}

bool HitDayFile::record(const std::string& worklistpath, int k)
{
    // Column 0 of a record is not a condition slot, so k starts at 1. False is returned for a slot
    // out of range or a list that cannot be read, with nothing changed.
    if (k < 1 || k > screeningslots) {
        return false;
    }
    const auto lines = store::stocklistfilelines(worklistpath);
    if (lines) {
        recordlines(*lines, k);
    }
    return lines.has_value();
}

void HitDayFile::recordlines(const std::vector<std::string>& lines, int k)
{
    DateWarnings warned;
    const indicators::Series days = calendar_.daily();
    // The hits of a run mostly share one date: its bars are looked up once for them all.
    std::optional<platform::DateTime> lastdate;
    std::array<std::int16_t, 3> lastbars{};
    // A run's list follows the master's order: the row after the one found before is tried first.
    int lastrow = 1;
    for (const std::string& text : lines) {
        const std::optional<std::int32_t> code = store::stocklistlinecode(text);
        if (!code) {
            continue;
        }
        // The range test comes first, so row lastrow + 1 is read only if it exists. Any other code
        // is looked up in full, which makes the list's order a matter of speed and not of result.
        const bool next = lastrow < store::stockcount && store::stockmaster[lastrow + 1].code == *code;
        const int found = next ? lastrow + 1 : store::stockmasterrow(*code);
        const int slot = store::masterrowslot(found);
        // -999 marks a stock without a slot: the line is passed over and lastrow stays at the last
        // good row.
        if (slot == -999) {
            continue;
        }
        lastrow = found;
        const std::optional<platform::DateTime> date = platform::parseDate(common::textsplitpart(text, ",", 4));
        // A fourth field that is no date, or a slot outside the table, ends the reading of the
        // list; the lines before it stay recorded.
        if (!date || !hitdaytable.contains(slot)) {
            break;
        }
        if (date != lastdate) {
            // Rows 0, 1 and 2 of the record take the day, week and month bar of the date. A date
            // missing from the daily series gives -999, is reported once for each call, and -999
            // is what row 0 then holds.
            const int day = store::binaryfindrow(days.last(), *date, [&](int row) { return days[row].date; });
            if (day == -999) {
                datewarning(*date, warned);
            }
            lastbars = {static_cast<std::int16_t>(day),
                        static_cast<std::int16_t>(indicators::weekbarofdate(days, calendar_.weekly(), *date)),
                        static_cast<std::int16_t>(indicators::monthbarofdate(days, calendar_.monthly(), *date))};
            lastdate = date;
        }
        hitdayrecord& record = hitdaytable[slot];
        const auto k8 = static_cast<std::size_t>(k);
        for (std::size_t r = 0; r < lastbars.size(); ++r) {
            record.rows[r][k8] = lastbars[r];
        }
        putrecord(bytes_, slot, record);
    }
}

platform::WriteResult HitDayFile::write(platform::Lasting lasting) const
{
    return platform::writeFileAtomically(hitdayfilepath(), bytes_, lasting);
}

platform::WriteResult resultrankmerge(const std::vector<std::string>& result, const std::string& numberedpath,
                                      const std::string& rankingpath, platform::Lasting lasting)
{
    std::vector<std::string> numbered;
    // Without a readable ranking file the result is written as it is, so numberedpath is produced
    // either way.
    if (const auto ranking = store::stocklistfilelines(rankingpath)) {
        const rankingtable table = rankingtableread(*ranking);
        bool headed = false;
        for (const std::string& text : result) {
            const store::stocklistline line = store::stocklistlineread(text);
            // Lines that do not start with a number are copied through. The heading goes in once,
            // ahead of the first stock line, and a stock without a ranking row is left out of the
            // numbered list.
            if (!platform::isNumeric(line.field(1))) {
                numbered.push_back(text);
                continue;
            }
            if (!headed) {
                numbered.push_back(table.heading);
                headed = true;
            }
            const std::int32_t code = platform::toInt32(*platform::parseNumber(line.field(1))).value_or(0);
            if (const rankingrow* row = rankingrowof(table, code)) {
                std::string merged = text;
                for (const std::string& value : row->values) {
                    merged += "," + value;
                }
                numbered.push_back(merged);
            }
        }
    } else {
        numbered = result;
    }
    return platform::writeFileAtomically(numberedpath, linesbytes(numbered), lasting);
}

platform::WriteResult flushwritten(const std::vector<std::string>& files)
{
    std::vector<std::filesystem::path> written;
    std::set<std::filesystem::path> folders;
    // Passing through a set drops repeated names, so each file is synced once.
    for (const std::string& file : std::set<std::string>(files.begin(), files.end())) {
        std::error_code missing;
        // A later run of the same list may have removed the file again.
        if (!std::filesystem::exists(file, missing)) {
            continue;
        }
        written.emplace_back(file);
        const std::filesystem::path folder = written.back().parent_path();
        // A bare file name has no parent folder; it stands for the current one.
        folders.insert(folder.empty() ? "." : folder);
    }
    // The files go first and the folders after them, so a folder entry is not made lasting ahead
    // of the contents it names. A failure here leaves the folders unsynced and is returned.
    if (platform::WriteResult synced = platform::syncPaths(written); !synced) {
        return synced;
    }
    return platform::syncPaths({folders.begin(), folders.end()});
}

void datewarning(platform::DateTime date, DateWarnings& shown)
{
    // insert tells whether the date is new to the set, so a date shared by many lines brings up
    // one message for as long as the caller keeps the same set.
    if (shown.insert(date).second) {
        platform::notifier().message(platform::programtitle, store::datenotfoundmessage(date),
                                     platform::MessageIcon::Warning);
    }
}

std::string hitdayfilepath() { return settings::systemfolder + "qarnana.day"; }

bool hitdayfileput(const std::string& worklistpath, int slot)
{
    HitDayFile file(marketcalendar());
    // Slot 0 clears the table for a new run; 1 to 7 add the hits of one list. When a list cannot
    // be recorded, the file on disk is left as it was.
    if (slot == 0) {
        file.reset();
    } else if (!file.record(worklistpath, slot)) {
        return false;
    }
    return file.write().ok();
}

}  // namespace qarn::analysis
