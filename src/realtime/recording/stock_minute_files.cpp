/*
 * Locks a stock's three minute-bar files, reads the part of its records an update needs and writes
 * the changed slots back. The constructor takes the locks and fills the records in memory, where
 * callers then change slots. Both intend() and write() derive their ranges from writeof, so the
 * announced writes match those made as long as no slot is put in between. Locks of batched and
 * held updates live in two maps that outlast a single update.
 */
#include "realtime/recording/stock_minute_files.h"

#include <string>

#include "realtime/recording/recording_files.h"
#include "realtime/recording/update_intent.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/realtime_work.h"

namespace qarn::realtime {

void checkplace(int dataslot, int slot)
{
    if (slot < 1 || slot > store::minuteslotsperday) {
        throw std::out_of_range("minute slot " + std::to_string(slot) + " outside 1 .. 1440");
    }
    // A data slot below 2 is refused whatever the table contains.
    if (dataslot < 2 || !store::realtimeworktable.contains(dataslot)) {
        throw std::out_of_range("data slot " + std::to_string(dataslot) + " outside the stock table");
    }
}

namespace {

/// The file open for writing and locked exclusively.
std::shared_ptr<platform::RecordFile> lockforwriting(const std::string& path, std::size_t recordlength,
                                                     fileopening how)
{
    if (how != fileopening::fresh) {
        return recordinglockedfile(path, recordlength);
    }
    // A fresh opening bypasses the files kept open, so the file closes when its last owner lets it
    // go.
    std::shared_ptr<platform::RecordFile> file = recordingwritefile(path, recordlength);
    file->lockExclusive();
    return file;
}

std::map<std::string, lockedptr> batchlocks;
std::map<std::string, lockedptr> heldlocks;

}  // namespace

lockedfile::lockedfile(const std::string& path, std::size_t recordlength, fileopening how)
    : file_(lockforwriting(path, recordlength, how))
{
}

lockedfile::~lockedfile()
{
    // The file may also be among those kept open, where dropping this pointer would not close it,
    // so the lock is released explicitly.
    try {
        file_->unlock();
    } catch (const platform::FileError&) {
        recordingfilesclose();  // closing the files releases their locks
    }
}

std::map<std::string, lockedptr>& lockskept(fileopening how)
{
    return how == fileopening::batched ? batchlocks : heldlocks;
}

lockedptr lockedfor(const std::string& path, std::size_t recordlength, fileopening how)
{
    if (how != fileopening::batched && how != fileopening::held) {
        return std::make_shared<lockedfile>(path, recordlength, how);
    }
    // The lookup makes a null entry for a new path; if locking throws, it stays null and the next
    // call tries again.
    lockedptr& kept = lockskept(how)[path];
    if (!kept) {
        kept = std::make_shared<lockedfile>(path, recordlength, how);
    }
    return kept;
}

stockminutefiles::stockminutefiles(int number, int dataslot, int slot, fileopening how, int ahead)
    : dataslot_(dataslot), how_(how), ahead_(ahead)
{
    // An intent a failed update left standing is made before the files are locked here
    // (making it locks them on descriptors of its own), and they are read as it leaves them.
    updateintentmakestanding();
    for (int f = 0; f < minutefilekinds; ++f) {
        paths_[f] = store::minutefilepath(settings::minutefolder, number, store::minutedataextensions[f]);
        files_[f] = lockedfor(paths_[f], store::minuterecordlength, how);
        held_[f] = (*files_[f])->holds(dataslot);
        if (!held_[f]) {
            const platform::Bytes empty = f == datfile ? store::emptyminutepricerecord() : store::zerominuterecord();
            std::ranges::copy(empty, record(f).begin());
            // The whole day counts as read, so extend() finds nothing more to fetch for a record
            // the file does not hold.
            readfrom_[f] = 1;
            readto_[f] = store::minuteslotsperday;
            continue;
        }
        const auto [first, last] = tickreach(f, slot);
        readfrom_[f] = first;
        // The range starts empty and readslots widens it: for .dat at slot 446 the reach is 1 to
        // 451, so without read-ahead readto_ goes from 0 to 451.
        readto_[f] = first - 1;
        readslots(f, first, readahead(last));
    }
}

void stockminutefiles::intend(updateintent& update) const
{
    for (int f = 0; f < minutefilekinds; ++f) {
        if (const std::optional<filewrite> w = writeof(f)) {
            update.recordwrite(paths_[f], store::minuterecordlength, dataslot_, w->at, record(f).subspan(w->at, w->length));
        }
    }
}

void stockminutefiles::write()
{
    written_.clear();
    try {
        for (int f = 0; f < minutefilekinds; ++f) {
            platform::RecordFile* file = files_[f]->get();
            const std::optional<filewrite> w = writeof(f);
            if (!w) {
                continue;
            }
            if (!held_[f]) {
                store::dayfilelooksrenew();  // the file grows by the record
            }
            const std::span<const std::uint8_t> part = record(f).subspan(w->at, w->length);
            // Where every slot of the part was read, the bytes about to be overwritten are
            // supplied from memory.
            written_.emplace_back(file, !held_[f]   ? file->write(dataslot_, part)
                                        : w->standing ? file->writePart(dataslot_, w->at, part, standing(f, *w))
                                                      : file->writePart(dataslot_, w->at, part));
        }
    } catch (const platform::FileError&) {
        // The write that failed never reached written_, so only the earlier files are put back:
        // when .da2 fails, .da1 and then .dat.
        putback_ = putback(written_);
        throw;
    }
}

}  // namespace qarn::realtime
