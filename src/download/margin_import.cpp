/*
 * Writes weekly margin balances into fixed 12-byte slots of the margin block files. An import
 * turns the file's date into a trading week, finds or allocates that week's slot, stamps it in
 * record 1 and then fills it in each listed stock's record. Reads and writes go through the shared
 * importjournal(), so a failure at any step can be rolled back as a whole. The file written is the
 * one store::marginfilenumber names, so slot and file number must belong together.
 */
#include "download/margin_import.h"

#include <filesystem>

#include "common/text_split.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/margin_files.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::download {

namespace {

constexpr const char* noslotmessage = "更新信用データ日付のファイルが見つかりません。";

/// A slot through the store's allocation, which may write the next margin file and the
/// master header: both are kept first, behind one sync, so that a failed import can put
/// them back.
int allocateslot(platform::DateTime date)
{
    importjournal().gather();
    importjournal().keepfile(settings::systemfolder + "qarn.sys");
    importjournal().keepfile(store::marginblockpath(store::masterheader.newestmarginfile + 1));
    importjournal().closefiles();
    return store::marginslotallocate(date, -999);
}

// Slot 3 starts at byte (3 - 1) * 12 = 24 of record 1: the date takes bytes 24 to 31 and the slot
// number, as a float, 32 to 35.
void stampslot(int slot, platform::DateTime date)
{
    std::string path = store::marginblockpath(store::marginfilenumber);
    store::Bytes record = importjournal().read(path, store::marginrecordlength, 1);
    store::FieldWriter out(record);
    out.real(static_cast<std::size_t>(slot - 1) * 12, date);
    out.single(static_cast<std::size_t>(slot - 1) * 12 + 8, static_cast<float>(slot));
    importjournal().write(path, 1, record);
}

void importbalances(const std::vector<std::string>& lines, int slot, bool skipbadbalances)
{
    std::string path = store::marginblockpath(store::marginfilenumber);
    progresscount = 0;
    // At least 1, so that an empty list does not give a progress range of zero.
    progresstotal = std::max(static_cast<int>(lines.size()), 1);
    showprogressvalue(0);
    showprogressbar(true);
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        progressstep();
        if (isdateline(line)) {
            continue;
        }
        common::TextParts parts = common::textsplit(line, ",");
        showlabel(parts[1]);
        platform::notifier().yieldToEvents();
        // The code is converted before the skip test below, so skipbadbalances does not cover it.
        // A line for an unknown stock is passed over before its fields are counted.
        int code = static_cast<int>(pricevalue(parts[1], n, line));
        int dataslot = store::currentstockselect(code);
        if (dataslot == -999) {
            continue;
        }
        if (skipbadbalances && (parts.size() < 4 || !platform::isNumeric(parts[3]) || !platform::isNumeric(parts[4]))) {
            continue;
        }
        if (parts.size() < 4) {
            throw importfailure(errsubscript, atline("項目の数が違います。", n, line));
        }
        float first = pricevalue(parts[3], n, line);
        float second = pricevalue(parts[4], n, line);
        // The record is read, changed and written back whole, which keeps the other weeks' slots.
        // Within the slot the two balances sit at 0 and 4, and the last four bytes are set to 0.
        store::Bytes record = importjournal().read(path, store::marginrecordlength, dataslot);
        store::FieldWriter out(record);
        std::size_t at = static_cast<std::size_t>(slot - 1) * 12;
        out.single(at, first);
        out.single(at + 4, second);
        out.int32(at + 8, 0);
        importjournal().write(path, dataslot, record);
    }
}

}  // namespace

// A file dated Wednesday the 17th with 14 days back gives Wednesday the 3rd, then Sunday the 7th,
// and so Monday the 8th, or Tuesday the 9th if that Monday has no bar. The search uses stock 1001
// and leaves its bars and a moved store::newestdayindex behind, so a caller needing another
// stock's series must load it again.
platform::DateTime marginweekdate(platform::DateTime filedate, int daysback)
{
    int slot = store::currentstockselect(1001);
    if (slot == -999) {
        throw importfailure(errsubscript, "1001");
    }
    store::dailypriceloadbare(slot, filedate);
    platform::DateTime target = filedate - daysback;
    int i = store::newestdayindex;
    while (i > 1 && store::dailybars[i].date > target) {
        --i;
    }
    store::newestdayindex = i + 1;
    while (platform::weekday(target) != 1) {
        target += 1;
    }
    i = store::newestdayindex;
    while (i <= static_cast<int>(store::dailybars.size()) && store::dailybars[i].date <= target) {
        ++i;
    }
    if (i > static_cast<int>(store::dailybars.size())) {
        throw importfailure(errsubscript, "no trading day after the week's Sunday");
    }
    return store::dailybars[i].date;
}

// Only the file name counts, not its folder, and the X must be a capital.
int marginweekoffset(const std::string& path)
{
    return std::filesystem::path(path).filename().string().starts_with('X') ? 7 : 14;
}

// Allocates without looking for an existing slot of that date, and writes through the journal
// without committing it.
void margindatestamp(platform::DateTime date)
{
    int slot = allocateslot(date);
    if (slot == -999) {
        platform::notifier().message(platform::programtitle, noslotmessage, platform::MessageIcon::Warning);
        return;
    }
    stampslot(slot, date);
}

bool marginfileimport(const std::string& path, int daysback, bool skipbadbalances)
{
    store::storejournal& journal = importjournal();
    // Closes off earlier journal work, so that a rollback below undoes this import alone.
    journal.commit();
    try {
        showtask("信用残データ更新");
        std::vector<std::string> lines = readtextlines(path);
        if (lines.empty() || !isdateline(lines[0])) {
            throw importfailure(errtypemismatch, atline("日付ではありません。", 1, lines.empty() ? "" : lines[0]));
        }
        platform::DateTime week = marginweekdate(requiredlinedate(lines[0], 1), daysback);
        // A week that already has a slot is reused, so importing it again overwrites its balances
        // instead of taking a second slot.
        int slot = store::margindateslot(week, -999);
        if (slot == -999) {
            slot = allocateslot(week);
        }
        if (slot == -999) {
            journal.rollback();
            platform::notifier().message(platform::programtitle, noslotmessage, platform::MessageIcon::Warning);
            return false;
        }
        stampslot(slot, week);
        importbalances(lines, slot, skipbadbalances);
        journal.commit();
        showtask("株価更新");
        showprogressbar(false);
        return true;
    } catch (const std::exception&) {
        // Whatever the exception was, the files are put back before the message is shown, and the
        // caller sees only false.
        journal.rollback();
        platform::notifier().message(platform::programtitle, "信用データ更新ファイルが見つかりません。",
                                     platform::MessageIcon::Error);
        return false;
    }
}

}  // namespace qarn::download
