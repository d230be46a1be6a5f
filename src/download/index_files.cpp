/*
 * Merges dated rows from text files in the system folder into the daily block files. Record 1 of a
 * block holds 20-byte date slots and a stock's record holds its days at the same offsets, so a row
 * finds its place by comparing its date with the slots. The merge moves forward only, so the rows
 * of a file have to be oldest first. The two fetch commands run the page procedures first, then
 * import under one journal commit, rolling back and rethrowing when an import throws.
 */
#include "download/index_files.h"

#include <algorithm>
#include <vector>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/foreign_orders.h"
#include "download/index_pages.h"
#include "download/new_stocks.h"
#include "download/page_reading.h"
#include "download/price_file.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

const char* const indexcodes[10] = {"1020", "1051", "1052", "1053", "1054",
                                    "1061", "1062", "1071", "1072", "1073"};
indicatorpages indicatorfetchers{usindexupdate, fxrateupdate, cmefuturesupdate, foreignorderdownload};
runbuttonview runbutton;

namespace {

struct dayrow {
    platform::DateTime date = 0;
    store::dailyslot day;
};

struct orderrow {
    platform::DateTime date = 0;
    float first = 0;
    float second = 0;
};

// Only the length is tested: 2024/01/05 and 24/01/05 both pass, and parseDate still has to confirm
// the date.
bool rowdatefield(const std::string& field)
{
    std::size_t n = common::textlength(field);
    return n == 10 || n == 8;
}

std::vector<dayrow> dayrowsof(const std::vector<std::string>& lines)
{
    std::vector<dayrow> rows;
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        common::TextParts parts = common::textsplit(line, ",");
        if (!rowdatefield(parts[1])) {
            // The name line and the heading of a file drop out this way, with no fixed count of
            // heading lines.
            rows.clear();  // a line that is no day row discards the rows above it
            continue;
        }
        auto date = platform::parseDate(parts[1]);
        // A field as long as a date that is no date stops the whole import, with the line number
        // in the message; orderrowsof drops such a line instead.
        if (!date || parts.size() < 6) {
            throw importfailure(errtypemismatch, atline("日付ではありません。", n, line));
        }
        dayrow row{*date, {pricevalue(parts[2], n, line), pricevalue(parts[3], n, line),
                           pricevalue(parts[4], n, line), pricevalue(parts[5], n, line),
                           pricevalue(parts[6], n, line)}};
        rows.push_back(row);
    }
    return rows;
}

std::vector<orderrow> orderrowsof(const std::vector<std::string>& lines)
{
    std::vector<orderrow> rows;
    for (const std::string& line : lines) {
        common::TextParts parts = common::textsplit(line, ",");
        auto date = rowdatefield(parts[1]) ? platform::parseDate(parts[1]) : std::nullopt;
        if (!date || parts.size() < 3 || !platform::isNumeric(parts[2]) || !platform::isNumeric(parts[3])) {
            rows.clear();
            continue;
        }
        // Both fields have passed isNumeric above, which the dereferences of parseNumber rely on.
        rows.push_back({*date, static_cast<float>(*platform::parseNumber(parts[2])),
                        static_cast<float>(*platform::parseNumber(parts[3]))});
    }
    return rows;
}

// A callback that is not set is passed over, so the commands also run without a window.
void setcommand(const std::string& caption, bool enabled)
{
    if (runbutton.caption) {
        runbutton.caption(caption);
    }
    if (runbutton.enabled) {
        runbutton.enabled(enabled);
    }
}

void runpage(const std::function<void(int)>& page)
{
    if (page) {
        page(2);
    }
}

}  // namespace

void blockfilespad()
{
    store::storejournal& journal = importjournal();
    // A negative length counts as no records, and the division drops a partial record at the end.
    std::int64_t held = std::max<std::int64_t>(journal.length(store::dailyblockpath(1)), 0) /
                        static_cast<std::int64_t>(store::dailyblockrecordlength);
    if (held >= store::stockcount) {
        return;
    }
    store::Bytes empty = emptydailyrecord();
    for (int b = 1; b <= store::masterheader.lastblockfile; ++b) {
        std::string path = store::dailyblockpath(b);
        std::int64_t count = std::max<std::int64_t>(journal.length(path), 0) /
                             static_cast<std::int64_t>(store::dailyblockrecordlength);
        // A block file without a length starts with a zeroed record 1, the place of the date
        // slots; the empty stock records can then begin no earlier than record 2.
        if (journal.length(path) < 0) {
            journal.write(path, 1, store::Bytes(store::dailyblockrecordlength, 0));
            count = std::max<std::int64_t>(count, 1);
        }
        // Starting beyond count keeps existing records from being overwritten. With held 4000,
        // count 4001 and 4003 stocks, records 4002 and 4003 are written.
        for (std::int64_t k = std::max(held + 1, count + 1); k <= store::stockcount; ++k) {
            journal.write(path, k, empty);
        }
    }
}

void indexdatafileimport(const std::string& code)
{
    if (code.empty()) {
        return;
    }
    std::string path = settings::systemfolder + code + "Data.txt";
    if (!platform::fileExists(path)) {
        return;
    }
    auto number = platform::parseNumber(code);
    // A code that is no number ends like a code the stock master lacks, with -999.
    int slot = number ? store::stocklookup(static_cast<std::int32_t>(*number)) : -999;
    if (slot == -999) {
        return;
    }
    // Padding comes before the merge, which reads and rewrites record number slot in the block
    // files.
    blockfilespad();
    std::vector<dayrow> rows = dayrowsof(readtextlines(path));
    std::size_t n = rows.size();
    std::size_t k = 0;
    store::storejournal& journal = importjournal();
    int last = store::masterheader.lastblockfile;
    // With 12 block files this visits 10, 11 and 12; with two it visits 1 and 2. The row index k
    // runs on from one block to the next, so a row is used once.
    for (int b = std::max(last - 2, 1); b <= last && k < n; ++b) {
        std::string block = store::dailyblockpath(b);
        if (journal.length(block) < 0) {
            continue;
        }
        store::Bytes dates = journal.read(block, store::dailyblockrecordlength, 1);
        store::Bytes record = journal.read(block, store::dailyblockrecordlength, slot);
        store::FieldReader datesin(dates);
        store::FieldWriter out(record);
        bool mark = false;
        // The loop has no step of its own: c moves on through next, and stays where it is when a
        // row is passed over, so that the following row is compared with the same slot. For slots
        // of the 4th and 6th and rows of the 5th and 6th, the 4th is stepped over, the row of the
        // 5th is dropped at the slot of the 6th, and the row of the 6th is then stored there.
        for (int c = 1; c <= store::daysperblock && k < n;) {
            store::dailydateslot at = store::decodeDailyDateSlot(datesin, static_cast<std::size_t>(c - 1) * 20);
            const dayrow& row = rows[k];
            int next = c;
            // The file has no row for this day, so the stock's stored values for it stay as they
            // are.
            if (at.date < row.date) {
                next = c + 1;
            } else if (at.date == row.date) {
                store::encodeDailySlot(out, static_cast<std::size_t>(c - 1) * 20, row.day);
                ++k;
                mark = true;
                next = c + 1;
            } else {
                ++k;  // a row of a day the store does not hold is passed over
                mark = true;
            }
            // The changed record is written once, at the slot numbered 100 or when the rows run
            // out, rather than after each day.
            if (mark && (at.slot == 100 || k == n)) {
                journal.write(block, slot, record);
                break;
            }
            c = next;
        }
    }
}

void foreignorderimport()
{
    std::string path = settings::systemfolder + "ForeignCapitalOrder.txt";
    if (!platform::fileExists(path)) {
        return;
    }
    std::vector<orderrow> rows = orderrowsof(readtextlines(path));
    std::size_t n = rows.size();
    std::size_t k = 0;
    store::storejournal& journal = importjournal();
    int last = store::masterheader.lastblockfile;
    for (int b = std::max(last - 1, 1); b <= last && k < n; ++b) {
        std::string block = store::dailyblockpath(b);
        if (journal.length(block) < 0) {
            continue;
        }
        // The order figures belong to the day and not to a stock, so record 1 is both the source
        // of the dates and the record written back.
        store::Bytes dates = journal.read(block, store::dailyblockrecordlength, 1);
        store::FieldReader in(dates);
        store::FieldWriter out(dates);
        bool mark = false;
        for (int c = 1; c <= store::daysperblock; ++c) {
            std::size_t at = static_cast<std::size_t>(c - 1) * 20;
            store::dailydateslot slot = store::decodeDailyDateSlot(in, at);
            if (k < n && slot.date == rows[k].date) {
                // Bytes 12 to 19 of the slot take the two figures; the date and the rest of the
                // slot are left alone.
                out.single(at + 12, rows[k].first);
                out.single(at + 16, rows[k].second);
                ++k;
                mark = true;
            }
            if (mark && (slot.slot == 100 || k == n)) {
                journal.write(block, 1, dates);
                break;
            }
        }
    }
    journal.closefiles();
    // Reached only when the order file exists; without it the table of trading dates stays as
    // loaded.
    store::dailydatesload(1);
}

// An import that throws ends the loop, leaving the later codes untouched;
// foreignindicatorsfetchimport then rolls back the earlier ones.
void indexcodesimport()
{
    for (const char* code : indexcodes) {
        indexdatafileimport(code);
    }
}

void usindexfetchimport()
{
    failedpages.clear();  // only this run's pages are shown at its end
    setcommand("米指数", false);
    showtask("米指数を取得＆株価更新");
    // Gives the window a chance to paint the new caption and task text before the fetch begins.
    platform::notifier().yieldToEvents();
    settings::StockWebSite = 1;
    settings::registrygroupsave(20);
    runpage(indicatorfetchers.usindexupdate);
    store::storejournal& journal = importjournal();
    // Ends whatever the journal already holds, so the rollback below undoes the index imports
    // alone.
    journal.commit();
    try {
        for (const char* code : {"1051", "1052", "1053", "1054"}) {
            indexdatafileimport(code);
        }
        journal.commit();
    } catch (const std::exception&) {
        journal.rollback();
        throw;
    }
    if (runbutton.hidedatebox) {
        runbutton.hidedatebox();
    }
    setcommand("株価更新", true);
    showprogressbar(false);
    showtask("株価更新");
    failedpagesshow();
}

void foreignindicatorsfetchimport()
{
    failedpages.clear();
    setcommand("株価補充", false);
    showtask("海外指標の株価取得＆更新");
    // The US index step has to come first: it loads the daily series of the market index, from
    // which the exchange-rate step takes its start date and trading days.
    runpage(indicatorfetchers.usindexupdate);
    runpage(indicatorfetchers.fxrateupdate);
    runpage(indicatorfetchers.cmefuturesupdate);
    runpage(indicatorfetchers.foreignorderdownload);
    store::storejournal& journal = importjournal();
    journal.commit();
    try {
        // Both imports share one commit, so a failure in the order file also undoes the index
        // rows.
        indexcodesimport();
        foreignorderimport();
        journal.commit();
    } catch (const std::exception&) {
        journal.rollback();
        throw;
    }
    setcommand("株価更新", true);
    showprogressbar(false);
    showtask("株価更新");
    failedpagesshow();
}

}  // namespace qarn::download
