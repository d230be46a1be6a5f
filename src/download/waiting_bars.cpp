#include "download/waiting_bars.h"

#include <filesystem>
#include <map>
#include <memory>

#include "download/quote_stores.h"
#include "platform/file_texts.h"
#include "settings/settings.h"
#include "store/stock_master.h"
#include "store/store_journal.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

/// The memory header as the running import found it; kept past an import whose changes
/// could not be put back, until one ends whole.
std::optional<store::stockmasterheader> heldheader;

struct waitingbar {
    platform::DateTime date = 0;
    heldday entry;
    store::dailyslot bar;
};

waitingbar waitingbarof(const platform::Bytes& record)
{
    const platform::FieldReader in(record);
    return {in.real(0), {in.int16(8), in.int16(10)}, store::decodeDailySlot(in, 12)};
}

/// The bar into its entry when the block file holds the stock's record and the entry's
/// date slot the bar's date.
void waitingbarwrite(platform::RecordFile& block, int dataslot, const waitingbar& waiting)
{
    if (waiting.entry.day < 1 || waiting.entry.day > store::daysperblock || !block.holds(dataslot)) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(waiting.entry.day - 1) * 20;
    platform::Bytes dateslot(20);
    block.readPart(1, at, dateslot);
    if (platform::dateOnly(store::decodeDailyDateSlot(platform::FieldReader(dateslot), 0).date) == waiting.date) {
        block.writePart(dataslot, at, dailyslotbytes(waiting.bar));
    }
}

/// Every waiting bar into its entry, then the file removed. Throws platform::FileError;
/// the file then stays, and writing it again leaves what writing it once does.
void waitingbarswrite()
{
    const std::string path = waitingbarspath();
    if (!platform::fileExists(path)) {
        return;
    }
    {
        const platform::RecordFile waiting(path, waitingbarrecordlength, platform::FileAccess::read);
        std::map<int, std::unique_ptr<platform::RecordFile>> blocks;  // locked until all are written
        for (std::int64_t n = 1; n <= waiting.recordCount(); ++n) {
            const waitingbar bar = waitingbarof(waiting.read(n));
            const std::string blockpath = store::dailyblockpath(bar.entry.blockfile);
            if (bar.date == 0 || !platform::fileExists(blockpath)) {
                continue;
            }
            std::unique_ptr<platform::RecordFile>& block = blocks[bar.entry.blockfile];
            if (!block) {
                block = std::make_unique<platform::RecordFile>(blockpath, store::dailyblockrecordlength,
                                                               platform::FileAccess::write);
                block->lockExclusive();
            }
            waitingbarwrite(*block, static_cast<int>(n), bar);
        }
    }
    std::error_code error;
    if (!std::filesystem::remove(path, error) && error) {
        throw platform::FileError(platform::unwrittentext(path, error));
    }
}

}  // namespace

std::optional<heldday> importheldday()
{
    if (!heldheader) {
        return std::nullopt;
    }
    return heldday{heldheader->lastblockfile, heldheader->daysinlastblock};
}

std::string waitingbarspath() { return settings::systemfolder + "qarnt.bar"; }

platform::Bytes waitingbarbytes(const heldday& entry, platform::DateTime date, const store::dailyslot& bar)
{
    platform::Bytes record(waitingbarrecordlength);
    platform::FieldWriter out(record);
    out.real(0, date);
    out.int16(8, static_cast<std::int16_t>(entry.blockfile));
    out.int16(10, static_cast<std::int16_t>(entry.day));
    store::encodeDailySlot(out, 12, bar);
    return record;
}

void todayholdbegin()
{
    if (!heldheader) {
        heldheader = store::masterheader;
    }
}

void todayholdend()
{
    if (!heldheader) {
        return;
    }
    if (store::headerdaycount(store::masterheader) < store::headerdaycount(*heldheader)) {
        store::masterheader.lastblockfile = heldheader->lastblockfile;
        store::masterheader.daysinlastblock = heldheader->daysinlastblock;
    }
    try {
        waitingbarswrite();
    } catch (const platform::FileError&) {
        return;  // the bars go on waiting, for the next import's end or the next start
    }
    heldheader.reset();
}

void waitingbarsfinish()
{
    const store::storelock lock;
    if (lock.held() && store::leftjournalsrollback() >= 0) {
        waitingbarswrite();
    }
}

}  // namespace qarn::download
