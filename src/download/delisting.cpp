#include "download/delisting.h"

#include <span>

#include "common/session_time.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"

namespace qarn::download {

newestdayslot neweststoredslot()
{
    common::BlockSlot at = common::dayindextoblock(store::headerdaycount(store::masterheader),
                                                   store::masterheader.firstblockfile);
    return {at.blockfile, at.slot};
}

namespace {

std::string deletedpath() { return settings::systemfolder + "qarn.del"; }

/// The volumes of the newest stored day: its block file read once, whole, through the
/// import's journal (with the day the import is writing), not a record at a time; read
/// where the journal holds it in memory, as it does the file the import wrote.
class newestvolumes {
public:
    newestvolumes() : at_(neweststoredslot())
    {
        const std::string path = store::dailyblockpath(at_.blockfile);
        if (const std::string* held = importjournal().inmemory(path)) {
            bytes_ = std::span(reinterpret_cast<const std::uint8_t*>(held->data()), held->size());
            return;
        }
        const std::int64_t length = importjournal().length(path);
        if (length > 0) {
            file_.resize(static_cast<std::size_t>(length));
            importjournal().read(path, 1, file_);
        }
        bytes_ = file_;
    }
    newestvolumes(const newestvolumes&) = delete;  // bytes_ may point into file_
    newestvolumes& operator=(const newestvolumes&) = delete;

    /// -1 for a record the file does not hold, which reads as empty days.
    float of(int dataslot) const
    {
        const std::size_t start = static_cast<std::size_t>(dataslot - 1) * store::dailyblockrecordlength;
        if (dataslot < 1 || start + store::dailyblockrecordlength > bytes_.size()) {
            return -1;
        }
        store::FieldReader in(bytes_.subspan(start, store::dailyblockrecordlength));
        return store::decodeDailySlot(in, static_cast<std::size_t>(at_.slot - 1) * 20).volume;
    }

private:
    newestdayslot at_;
    store::Bytes file_;                   // the file read, where the journal does not hold it
    std::span<const std::uint8_t> bytes_;  // the file, valid while no change is made to it
};

/// Walks the stocks of the master in code order, each made the chart stock with its
/// progress shown at a steady pace, and hands over those whose newest stored day has no price.
template <typename Missing>
void eachstockwithoutprice(Missing missing)
{
    const newestvolumes volumes;
    for (int r = 2; r <= store::stockcount; ++r) {
        const store::stockmasterrecord row = store::stockmaster[r];
        int slot = store::currentstockselect(row.code);
        showstep(std::to_string(row.code), r, store::stockcount);
        if (volumes.of(slot) == -1) {
            missing(row);
        }
    }
    showlaststep();
}

}  // namespace

void delistingcheck()
{
    showtask("上場廃止銘柄チェック");
    showprogressvalue(0);
    bool changed = false;
    eachstockwithoutprice([&changed](const store::stockmasterrecord& row) {
        changed = true;
        int found = 0;
        for (int i = 1; i <= store::deletedcount; ++i) {
            if (store::deletedlist[i].code == row.code) {
                found = i;
                break;
            }
        }
        if (found != 0) {
            ++store::deletedlist[found].delistcheck1;
            return;
        }
        store::deletedlist.resize(static_cast<std::size_t>(store::deletedcount) + 1);
        store::deletedlist[++store::deletedcount] = {row.code, row.companyname, 1, 0};
    });
    if (changed) {
        store::deletedlistheader = {store::deletedcount, "", 0, 0};
        importjournal().replace(deletedpath(), store::stocklistfilebytes(store::deletedlist, store::deletedcount));
    }
}

std::int32_t delistedslottake()
{
    for (int i = 1; i <= store::deletedcount; ++i) {
        const store::stocklistentry& entry = store::deletedlist[i];
        if (entry.delistcheck2 != -1 || entry.delistcheck1 <= 10) {
            continue;
        }
        std::int32_t code = entry.code;
        store::deletedlist.rows().erase(store::deletedlist.rows().begin() + (i - 1));
        --store::deletedcount;
        store::deletedlist.resize(static_cast<std::size_t>(store::deletedcount));
        store::deletedlistheader = {store::deletedcount, "", 0, 0};
        importjournal().replace(deletedpath(), store::stocklistfilebytes(store::deletedlist, store::deletedcount));
        return code;
    }
    return -999;
}

int runaddedcontains(std::int32_t code)
{
    for (int i = 1; i <= runaddedcount; ++i) {
        if (runaddedlist[i].code == code) {
            return -1;
        }
    }
    return 0;
}

void delistingreport()
{
    showtask("上場廃銘柄チェック");
    showprogressvalue(0);
    platform::CalendarDate day = platform::calendarDate(platform::today());
    char name[16];
    std::snprintf(name, sizeof name, "K%02d%02d%02d.del", day.year % 100, day.month, day.day);
    std::string text;
    eachstockwithoutprice([&text](const store::stockmasterrecord& row) {
        if (text.empty()) {
            text = "上場廃止されたかあるいはデータが格納できませんでした";
        }
        text += "\r" + std::to_string(row.code) + "," + common::textbeforeblank(row.companyname);
    });
    importjournal().closefiles();
    if (!text.empty()) {
        if (!platform::writeFileAtomically(settings::appfolder + name, platform::cp932FromUtf8(text) + "\r\n")) {
            throw importfailure(errfileaccess, "ファイルに書き込めません。（" + settings::appfolder + name + "）");
        }
    }
}

}  // namespace qarn::download
