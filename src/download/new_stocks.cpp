#include "download/new_stocks.h"

#include <algorithm>
#include <cstdio>

#include "download/delisting.h"
#include "download/download_tables.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/kana_index.h"
#include "store/margin_files.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"

namespace qarn::download {

namespace {

constexpr std::size_t minuterecordlength = 28800;
constexpr std::size_t minutesummarylength = 212;
constexpr std::size_t trendlinerecordlength = 320;
constexpr std::size_t realtimeworklength = 24;

std::string minutefilepath(int number, const std::string& extension)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return settings::minutefolder + "qarnt" + digits + extension;
}

store::Bytes emptydays(std::size_t length, int count)
{
    store::Bytes bytes(length, 0);
    store::FieldWriter out(bytes);
    for (int t = 0; t < count; ++t) {
        out.single(static_cast<std::size_t>(t) * 20 + 16, -1.0F);
    }
    return bytes;
}

store::Bytes emptysummary()
{
    store::Bytes bytes(minutesummarylength, 0);
    store::FieldWriter out(bytes);
    out.text(4, 16, "");
    out.single(20 + 4 * 4, -1.0F);
    return bytes;
}

void writeempty(const std::string& path, int slot, const store::Bytes& record)
{
    importjournal().write(path, slot, record);
}

/// Writes the record only where the file already reaches the slot.
void clearwhereheld(const std::string& path, int slot, const store::Bytes& record)
{
    if (importjournal().length(path) / static_cast<std::int64_t>(record.size()) >= slot) {
        importjournal().write(path, slot, record);
    }
}

void emptytrendandwork(int slot)
{
    writeempty(settings::systemfolder + "qarn.lin", slot, store::Bytes(trendlinerecordlength, 0));
    writeempty(settings::systemfolder + "qarnt.lin", slot, store::Bytes(trendlinerecordlength, 0));
    writeempty(settings::systemfolder + "qarn.rtw", slot, store::Bytes(realtimeworklength, 0));
}

void emptynewslot(int slot, int dayblockfile, importkind kind)
{
    writeempty(store::dailyblockpath(dayblockfile), slot, emptydays(store::dailyblockrecordlength, 100));
    int newest = settings::minutefilecount;
    writeempty(minutefilepath(newest, ".dat"), slot, emptydays(minuterecordlength, 1440));
    writeempty(minutefilepath(newest, ".da1"), slot, store::Bytes(minuterecordlength, 0));
    writeempty(minutefilepath(newest, ".da2"), slot, store::Bytes(minuterecordlength, 0));
    clearwhereheld(minutefilepath(newest, ".adm"), slot, emptysummary());
    if (kind == importkind::newday) {
        emptytrendandwork(slot);
    }
    writeempty(store::marginblockpath(store::masterheader.newestmarginfile), slot,
               store::Bytes(store::marginrecordlength, 0));
}

void emptyreusedslot(int slot, int dayblockfile, importkind kind)
{
    store::Bytes days = emptydays(store::dailyblockrecordlength, 100);
    for (int b = store::masterheader.firstblockfile; b <= dayblockfile; ++b) {
        clearwhereheld(store::dailyblockpath(b), slot, days);
    }
    store::Bytes minutes = emptydays(minuterecordlength, 1440);
    store::Bytes zeros(minuterecordlength, 0);
    store::Bytes summary = emptysummary();
    for (int m = 1; m <= settings::minutefilecount; ++m) {
        clearwhereheld(minutefilepath(m, ".dat"), slot, minutes);
        clearwhereheld(minutefilepath(m, ".da1"), slot, zeros);
        clearwhereheld(minutefilepath(m, ".da2"), slot, zeros);
        clearwhereheld(minutefilepath(m, ".adm"), slot, summary);
    }
    store::Bytes margins(store::marginrecordlength, 0);
    for (int f = store::masterheader.firstmarginfile; f <= store::masterheader.newestmarginfile; ++f) {
        clearwhereheld(store::marginblockpath(f), slot, margins);
    }
    if (kind == importkind::newday) {
        emptytrendandwork(slot);
    }
}

void sortstockmaster()
{
    showlabel("ｿｰﾄ中");
    platform::notifier().yieldToEvents();
    auto& rows = store::stockmaster.rows();
    std::stable_sort(rows.begin(), rows.begin() + store::stockcount,
                     [](const store::stockmasterrecord& a, const store::stockmasterrecord& b) {
                         return a.code < b.code;
                     });
}

void addedlistappend(const stockline& line)
{
    store::addedlist.resize(static_cast<std::size_t>(store::addedcount) + 1);
    store::addedlist[++store::addedcount] = {line.code, mastername(line.name), 0, 0};
    store::addedlistheader = {store::addedcount, "", 0, 0};
    importjournal().replace(settings::systemfolder + "qarn.add",
                            store::stocklistfilebytes(store::addedlist, store::addedcount));
}

std::int16_t sectorof(const stockline& line)
{
    return line.sector.empty() ? std::int16_t{0} : int16value(line.sector, 0, line.fields[0]);
}

void masterreload()
{
    // Reading the kana index rewrites it without the rows of stocks no longer in the master.
    importjournal().keepfile(settings::systemfolder + "qarn.ind");
    importjournal().closefiles();
    store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
    store::kanaindexload(settings::systemfolder, 1, settings::deleteshow_check);
}

void appendrecord(std::string& bytes, const store::Bytes& record)
{
    bytes.append(record.begin(), record.end());
}

}  // namespace

store::Bytes emptydailyrecord()
{
    return emptydays(store::dailyblockrecordlength, store::daysperblock);
}

std::string mastername(const std::string& name)
{
    return platform::utf8FromCp932(platform::cp932Field(name, 16));
}

int newstockadd(const stockline& line, int dayblockfile, importkind kind)
{
    std::int16_t sector = sectorof(line);
    std::int32_t taken = delistedslottake();
    int row = taken == -999 ? -999 : store::stockmasterrow(taken);
    int slot = 0;
    if (row == -999) {
        slot = store::stockcount + runaddedcount + 1;
        store::stockmasterrecord added;
        added.code = line.code;
        added.dataslot = static_cast<std::int16_t>(slot);
        added.listingcode = line.listingcode;
        added.companyname = mastername(line.name);
        added.sectorcode = sector;
        runaddedlist.resize(static_cast<std::size_t>(runaddedcount) + 1);
        runaddedlist[++runaddedcount] = added;
        emptynewslot(slot, dayblockfile, kind);
    } else {
        slot = store::currentstockselect(taken);
        store::stockmasterrecord& reused = store::stockmaster[row];
        reused.code = line.code;
        reused.listingcode = line.listingcode;
        reused.companyname = mastername(line.name);
        reused.sectorcode = sector;
        reused.listingtype = 0;
        ++reusedslotcount;
        sortstockmaster();
        emptyreusedslot(slot, dayblockfile, kind);
    }
    addedlistappend(line);
    return slot;
}

void newstocksfinish()
{
    std::string path = settings::systemfolder + "qarn.sys";
    if (runaddedcount > 0) {
        auto& added = runaddedlist.rows();
        std::stable_sort(added.begin(), added.begin() + runaddedcount,
                         [](const store::stockmasterrecord& a, const store::stockmasterrecord& b) {
                             return a.code < b.code;
                         });
        // Record 1 stays as the file holds it.
        std::string bytes;
        store::Bytes header = importjournal().read(path, store::stockmasterrecordlength, 1);
        appendrecord(bytes, header);
        int r = 2;
        int a = 1;
        while (r <= store::stockcount || a <= runaddedcount) {
            bool takemaster = a > runaddedcount ||
                              (r <= store::stockcount && store::stockmaster[r].code < runaddedlist[a].code);
            appendrecord(bytes, store::encodeStockMasterRecord(takemaster ? store::stockmaster[r++]
                                                                           : runaddedlist[a++]));
        }
        importjournal().replace(path, bytes);
        masterreload();
    }
    if (reusedslotcount != 0) {
        importjournal().replace(path, store::stockmasterfilebytes());
        masterreload();
    }
}

}  // namespace qarn::download
