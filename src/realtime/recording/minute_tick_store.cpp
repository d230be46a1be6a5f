#include "realtime/recording/minute_tick_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <stdexcept>
#include <vector>

#include "chart/chart_state.h"
#include "common/session_time.h"
#include "download/quote_stores.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "realtime/recording/recording_files.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/update_intent.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

using platform::Money;
using slotcells = std::array<float, 5>;

enum minutefile { datfile, da1file, da2file, minutefilekinds };

/// A tick's place in the files: checked before any file is opened.
void checkplace(int dataslot, int slot)
{
    if (slot < 1 || slot > store::minuteslotsperday) {
        throw std::out_of_range("minute slot " + std::to_string(slot) + " outside 1 .. 1440");
    }
    if (dataslot < 2 || !store::realtimeworktable.contains(dataslot)) {
        throw std::out_of_range("data slot " + std::to_string(dataslot) + " outside the stock table");
    }
}

/// A volume the minute file holds; beyond the money range the file is damaged and the
/// update is abandoned before anything is written.
Money storedmoney(float value)
{
    std::optional<Money> m = platform::moneyFromDouble(value);
    if (!m) {
        throw std::out_of_range("stored volume beyond the money range");
    }
    return *m;
}

/// How an update opens its files: the live recording keeps them open between updates, and
/// the updates of a batch hold their locks until the batch is written.
/// How an update's files are opened and locked: afresh, kept open between updates, kept
/// locked for a batch of live updates, or kept locked by a batched replay's held stock
/// across its write-backs.
enum class fileopening { fresh, kept, batched, held };

using recordfileptr = std::shared_ptr<platform::RecordFile>;

/// The file open for writing and locked exclusively.
recordfileptr lockforwriting(const std::string& path, std::size_t recordlength, fileopening how)
{
    if (how != fileopening::fresh) {
        return recordinglockedfile(path, recordlength);
    }
    auto file = std::make_shared<platform::RecordFile>(path, recordlength, platform::FileAccess::write);
    file->lockExclusive();
    return file;
}

/// A file open for writing and locked exclusively until the object goes.
class lockedfile {
public:
    lockedfile(const std::string& path, std::size_t recordlength, fileopening how)
        : file_(lockforwriting(path, recordlength, how))
    {
    }
    ~lockedfile()
    {
        try {
            file_->unlock();
        } catch (const platform::FileError&) {
            recordingfilesclose();  // closing the files releases their locks
        }
    }
    lockedfile(const lockedfile&) = delete;
    lockedfile& operator=(const lockedfile&) = delete;
    platform::RecordFile* get() const { return file_.get(); }
    platform::RecordFile* operator->() const { return get(); }

private:
    recordfileptr file_;
};

using lockedptr = std::shared_ptr<lockedfile>;

/// The record files the pending batch of live updates holds locked, by path.
std::map<std::string, lockedptr> batchlocks;
/// The record files a batched replay's held stock holds locked, qarn.rtw among them, by path.
std::map<std::string, lockedptr> heldlocks;

/// The file locked for an update; a batched update's stays locked until its batch is
/// written, a held stock's until the stock is let go.
lockedptr lockedfor(const std::string& path, std::size_t recordlength, fileopening how)
{
    if (how != fileopening::batched && how != fileopening::held) {
        return std::make_shared<lockedfile>(path, recordlength, how);
    }
    lockedptr& kept = (how == fileopening::batched ? batchlocks : heldlocks)[path];
    if (!kept) {
        kept = std::make_shared<lockedfile>(path, recordlength, how);
    }
    return kept;
}

/// What the minutes before a tick's minute hold, summed.
struct earliersums {
    Money volume = 0;
    float pricecounts = 0;
    float tickcounts = 0;
};

/// The three files of one day number, locked in the order .dat, .da1, .da2, with the
/// stock's records as far as a tick of the minute looks at them: .dat and .da2 from 09:00
/// to the minute (.dat to 16:30 from 16:25 on, where the evening opening's rules look
/// at it), .da1 the minute's slot. A record a file does not hold reads as a day without trades.
class stockminutefiles {
public:
    /// `ahead`: the slots after those a tick of the minute looks at read as well, for the
    /// ticks after it.
    stockminutefiles(int number, int dataslot, int slot, fileopening how, int ahead = 0)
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
                readfrom_[f] = 1;
                readto_[f] = store::minuteslotsperday;
                continue;
            }
            const auto [first, last] = tickreach(f, slot);
            readfrom_[f] = first;
            readto_[f] = first - 1;
            readslots(f, first, readahead(last));
        }
    }

    /// Reads on, under the locks still held, what a tick of the minute looks at beyond the
    /// slots read so far: a stock kept in memory between its ticks reads its records as far
    /// as its ticks go, each slot once.
    void extend(int slot)
    {
        for (int f = 0; f < minutefilekinds; ++f) {
            const auto [first, last] = tickreach(f, slot);
            if (first < readfrom_[f]) {
                readslots(f, first, readfrom_[f] - 1);
            }
            if (last > readto_[f]) {
                readslots(f, readto_[f] + 1, readahead(last));
            }
        }
    }

    slotcells cells(minutefile f, int slot) const
    {
        if (slot < readfrom_[f] || slot > readto_[f]) {
            throw std::logic_error("minute slot " + std::to_string(slot) + " was not read");
        }
        // Straight from the bytes: a tick sums the cells of every earlier minute of its day.
        return store::minuteslotat(record(f).data(), static_cast<std::size_t>(slot - 1)).cells;
    }
    void put(minutefile f, int slot, const slotcells& cells)
    {
        if (std::ranges::find(changed_[f], slot) == changed_[f].end()) {
            // the slot as read, kept for putting a write back
            if (slot >= readfrom_[f] && slot <= readto_[f]) {
                const std::span<const std::uint8_t> read = record(f).subspan(slotoffset(slot), store::minuteslotlength);
                std::ranges::copy(read, original(f).begin() + static_cast<std::ptrdiff_t>(slotoffset(slot)));
            }
            changed_[f].push_back(slot);
        }
        store::minuteslotcellsput(record(f), slot, cells);
        if (f != da1file && slot <= sums_.upto) {
            sums_ = {};  // a minute summed has changed: sum afresh
        }
    }
    float volume(int slot) const { return cells(datfile, slot)[store::datvolume]; }
    /// True when a tick of the minute finds every slot it looks at read.
    bool reaches(int slot) const
    {
        for (int f = 0; f < minutefilekinds; ++f) {
            if (slot < readfrom_[f] || slot > readto_[f]) {
                return false;
            }
        }
        return true;
    }

    /// The volume, price ticks and volume ticks of the traded minutes from `first` to
    /// before `slot`, summed in slot order. The sums so far are kept for the next tick of a
    /// stock held in memory, so that each minute is added once while none before changes;
    /// the result is the same as summing afresh.
    earliersums earlier(int first, int slot) const
    {
        if (sums_.first != first || sums_.upto >= slot) {
            sums_ = {first, first - 1, {}};
        }
        earliersums total = sums_.total;
        if (sums_.upto + 1 < slot) {
            for (const minutefile f : {datfile, da2file}) {  // every slot summed was read
                cells(f, sums_.upto + 1);
                cells(f, slot - 1);
            }
        }
        const std::uint8_t* dat = record(datfile).data();
        const std::uint8_t* da2 = record(da2file).data();
        for (int s = sums_.upto + 1; s < slot; ++s) {
            const auto at = static_cast<std::size_t>(s - 1);
            const float volume = store::minutecellat(dat, at, store::datvolume);
            if (volume != -1) {
                total.volume += storedmoney(volume);
                total.pricecounts += store::minutecellat(da2, at, store::da2pricetick);
                total.tickcounts += store::minutecellat(da2, at, store::da2volumetick);
            }
        }
        sums_ = {first, std::max(slot - 1, first - 1), total};
        return total;
    }

    void setvolume(int slot, float volume)
    {
        slotcells c = cells(datfile, slot);
        c[store::datvolume] = volume;
        put(datfile, slot, c);
    }

    /// The writes of the slots put among the update's steps, as write() makes them.
    void intend(updateintent& update) const
    {
        for (int f = 0; f < minutefilekinds; ++f) {
            if (const std::optional<filewrite> w = writeof(f)) {
                update.recordwrite(paths_[f], store::minuterecordlength, dataslot_, w->at, record(f).subspan(w->at, w->length));
            }
        }
    }

    /// Writes the slots put, file by file in the lock order, each file's in one write from
    /// the first slot changed to the last (the slots between as read); a record the file
    /// did not hold is written whole. When a file's write fails, the earlier files' writes
    /// are put back, and putback() tells whether they all were.
    void write()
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
                written_.emplace_back(file, !held_[f]   ? file->write(dataslot_, part)
                                            : w->standing ? file->writePart(dataslot_, w->at, part, standing(f, *w))
                                                          : file->writePart(dataslot_, w->at, part));
            }
        } catch (const platform::FileError&) {
            putback_ = putback(written_);
            throw;
        }
    }

    /// Puts back the last write() of the three files, when what had to follow it failed;
    /// false when a put-back failed.
    bool undo() { return putback_ = putback(written_); }
    /// False once putting back a write failed.
    bool putback() const { return putback_; }

    /// After a whole update: the files hold the records as changed, so the next write goes
    /// from the slots put after it, and every record is one the files hold.
    void written()
    {
        for (int f = 0; f < minutefilekinds; ++f) {
            changed_[f].clear();
            held_[f] = true;
        }
        written_.clear();
    }

    fileopening how() const { return how_; }

private:
    using writes = std::vector<std::pair<platform::RecordFile*, platform::RecordFile::Overwritten>>;

    /// The writes put back, the last first; false when one failed, which leaves the rest to
    /// the update's intent.
    static bool putback(const writes& written)
    {
        try {
            for (auto w = written.rbegin(); w != written.rend(); ++w) {
                w->first->putBack(w->second);
            }
            return true;
        } catch (const platform::FileError&) {
            return false;
        }
    }

    /// Where a file's write goes: the whole record when the file did not hold it, else the
    /// slots from the first changed to the last; nothing when none changed.
    struct filewrite {
        std::size_t at = 0;
        std::size_t length = 0;
        bool standing = false;  // the bytes there were read
    };
    std::optional<filewrite> writeof(int f) const
    {
        if (!held_[f]) {
            return filewrite{0, store::minuterecordlength, false};
        }
        if (changed_[f].empty()) {
            return std::nullopt;
        }
        const auto [first, last] = std::minmax_element(changed_[f].begin(), changed_[f].end());
        if (*last - *first > 1 && (*first + 1 < readfrom_[f] || *last - 1 > readto_[f])) {
            throw std::logic_error("minute slots between the changed ones were not read");
        }
        const std::size_t at = slotoffset(*first);
        return filewrite{at, slotoffset(*last + 1) - at, *first >= readfrom_[f] && *last <= readto_[f]};
    }

    /// The bytes the file holds where a write goes, all of which were read: the slots
    /// between the changed ones as the record holds them, the changed ones as read.
    platform::Bytes standing(int f, const filewrite& w) const
    {
        const std::span<const std::uint8_t> part = record(f).subspan(w.at, w.length);
        platform::Bytes bytes(part.begin(), part.end());
        for (const int slot : changed_[f]) {
            const std::size_t at = slotoffset(slot);
            std::copy_n(original(f).begin() + static_cast<std::ptrdiff_t>(at), store::minuteslotlength,
                        bytes.begin() + static_cast<std::ptrdiff_t>(at - w.at));
        }
        return bytes;
    }

    /// The slots a tick of the minute looks at in file f.
    static std::pair<int, int> tickreach(int f, int slot)
    {
        if (f == da1file) {
            return {slot, slot};
        }
        return {1, f == datfile && slot >= slot1625 ? std::max(slot, slot1630) : slot};
    }

    int readahead(int last) const { return std::min(last + ahead_, store::minuteslotsperday); }

    /// Reads slots first to last of file f into the record.
    void readslots(int f, int first, int last)
    {
        if (last < first) {
            return;
        }
        for (const int slot : changed_[f]) {
            if (slot >= first && slot <= last) {
                throw std::logic_error("minute slot " + std::to_string(slot) + " was put before it was read");
            }
        }
        const std::size_t at = slotoffset(first);
        (*files_[f])->readPart(dataslot_, at, record(f).subspan(at, slotoffset(last + 1) - at));
        readfrom_[f] = std::min(readfrom_[f], first);
        readto_[f] = std::max(readto_[f], last);
    }

    std::span<std::uint8_t> record(int f) const { return {records_[f].get(), store::minuterecordlength}; }
    std::span<std::uint8_t> original(int f) const { return {originals_[f].get(), store::minuterecordlength}; }
    static std::size_t slotoffset(int slot) { return static_cast<std::size_t>(slot - 1) * store::minuteslotlength; }

    int dataslot_;
    fileopening how_;
    int ahead_;
    std::array<std::string, minutefilekinds> paths_;
    std::array<lockedptr, minutefilekinds> files_;
    std::array<bool, minutefilekinds> held_{};
    // The records as changed, and the slots changed as read (for putting a write back
    // without reading it again). Only the slots read or put are ever looked at, so the
    // buffers are not cleared first.
    using recordbuffers = std::array<std::unique_ptr<std::uint8_t[]>, minutefilekinds>;
    static recordbuffers newbuffers()
    {
        return {std::make_unique_for_overwrite<std::uint8_t[]>(store::minuterecordlength),
                std::make_unique_for_overwrite<std::uint8_t[]>(store::minuterecordlength),
                std::make_unique_for_overwrite<std::uint8_t[]>(store::minuterecordlength)};
    }
    recordbuffers records_ = newbuffers();
    recordbuffers originals_ = newbuffers();
    std::array<int, minutefilekinds> readfrom_{};
    std::array<int, minutefilekinds> readto_{};
    std::array<std::vector<int>, minutefilekinds> changed_;
    writes written_;  // what the last write() overwrote
    bool putback_ = true;
    struct summedminutes {
        int first = 0;  // the earliest minute summed, 0 before any sum
        int upto = 0;   // the last minute summed
        earliersums total;
    };
    mutable summedminutes sums_;
};

/// A stock's tick run as an update leaves it in the table, and as qarn.rtw held it.
struct tickrunchange {
    int dataslot = 0;
    float before = 0;
};

/// The stocks' tick runs written to qarn.rtw from their table entries, in one write from
/// the first stock's record to the last (the records between as the file holds them). The
/// file holds what the table held before the runs changed, which is what a write that
/// fails half-way puts back.
void tickrunswrite(std::span<const tickrunchange> runs, fileopening how)
{
    const lockedptr file = lockedfor(store::realtimeworkpath(), store::realtimeworkrecordlength, how);
    const auto [first, last] = std::ranges::minmax(runs, {}, &tickrunchange::dataslot);
    platform::Bytes standing = runs.size() == 1
                                   ? platform::Bytes(store::realtimeworkrecordlength)
                                   : (*file)->readRecords(first.dataslot, last.dataslot - first.dataslot + 1);
    platform::Bytes records = standing;
    for (const tickrunchange& run : runs) {
        const auto at = static_cast<std::ptrdiff_t>((run.dataslot - first.dataslot) * store::realtimeworkrecordlength);
        store::realtimeworkrecord entry = store::realtimeworktable[run.dataslot];
        std::ranges::copy(store::encoderealtimeworkrecord(entry), records.begin() + at);
        entry.tickrun = run.before;
        std::ranges::copy(store::encoderealtimeworkrecord(entry), standing.begin() + at);
    }
    (*file)->write(first.dataslot, records, standing);
}

/// The runs written back as they were; false when they cannot be.
bool tickrunsputback(std::span<const tickrunchange> runs, fileopening how)
{
    for (const tickrunchange& run : runs) {
        store::realtimeworktable[run.dataslot].tickrun = run.before;
    }
    try {
        tickrunswrite(runs, how);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

/// The files cut back to their lengths before the lines, the last first; false when one
/// cannot be.
bool linesunappend(std::span<const tickfileline> lines, std::span<const intendedline> intended)
{
    bool putback = true;
    for (std::size_t i = lines.size(); i-- > 0;) {
        putback = tickfileunappend(lines[i].path, intended[i].lengthbefore) && putback;
    }
    return putback;
}

/// Today's bars of an update in the last daily block file, locked for the update: each
/// stock's entry the file holds as today's, the bytes it gets and those it holds, for
/// putting it back; a stock without such an entry is left out, as a bar stored alone is.
class todaybarwrites {
public:
    /// The entries' writes among the update's steps.
    todaybarwrites(std::span<const todaybarentry> bars, fileopening how, updateintent& update)
    {
        if (bars.empty() || !download::lastdaycounted()) {
            return;
        }
        const std::string path = download::lastblockpath();
        file_ = lockedfor(path, store::dailyblockrecordlength, how);
        const platform::DateTime today = common::sessiondatebefore0600(platform::now());
        for (const todaybarentry& bar : bars) {
            const std::optional<std::size_t> at = download::lastdayentry(*file_->get(), bar.dataslot, today);
            if (!at) {
                continue;
            }
            entry e{bar.dataslot, *at, download::dailyslotbytes(bar.day), {}};
            e.standing.resize(e.bytes.size());
            (*file_)->readPart(bar.dataslot, *at, e.standing);
            update.recordwrite(path, store::dailyblockrecordlength, bar.dataslot, *at, e.bytes);
            entries_.push_back(std::move(e));
        }
    }

    void write()
    {
        for (const entry& e : entries_) {
            written_.push_back((*file_)->writePart(e.dataslot, e.at, e.bytes, e.standing));
        }
    }
    /// The entries written put back, the last first; false when one cannot be.
    bool putback()
    {
        try {
            for (auto w = written_.rbegin(); w != written_.rend(); ++w) {
                (*file_)->putBack(*w);
            }
            return true;
        } catch (const platform::FileError&) {
            return false;
        }
    }

private:
    struct entry {
        int dataslot = 0;
        std::size_t at = 0;
        platform::Bytes bytes;
        platform::Bytes standing;
    };
    lockedptr file_;
    std::vector<entry> entries_;
    std::vector<platform::RecordFile::Overwritten> written_;
};

/// The steps of one update, or of a batch of them, under one intent, in their order: the
/// tick lines that go with them (a file's lines in one), the stocks' minutes in their
/// three files, the stocks' tick runs and today's bars. A step that fails puts back those
/// made before it; where that fails too, the intent stands to make them whole.
void writewhole(std::span<stockminutefiles* const> files, std::span<const tickfileline> lines,
                std::span<const tickrunchange> runs, std::span<const todaybarentry> bars, fileopening how)
{
    updateintent update;
    std::vector<intendedline> intended;
    intended.reserve(lines.size());
    for (const tickfileline& line : lines) {
        intended.push_back(tickfileintend(update, line));
    }
    for (const stockminutefiles* stock : files) {
        stock->intend(update);
    }
    for (const tickrunchange& run : runs) {
        update.recordwrite(store::realtimeworkpath(), store::realtimeworkrecordlength, run.dataslot, 0,
                           store::encoderealtimeworkrecord(store::realtimeworktable[run.dataslot]));
    }
    todaybarwrites todaybars(bars, how, update);
    update.begin();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const platform::WriteResult appended = tickfileappend(lines[i], intended[i]); !appended) {
            update.abandon(linesunappend(lines.first(i), intended));
            throw platform::FileError(appended.reason());  // noted once with the append's reason
        }
    }
    std::size_t written = 0;
    bool runswritten = false;
    try {
        for (; written < files.size(); ++written) {
            files[written]->write();
        }
        if (!runs.empty()) {
            tickrunswrite(runs, how);
            runswritten = true;
        }
        todaybars.write();
        update.end();
    } catch (const platform::FileError&) {
        bool putback = todaybars.putback() && (written == files.size() || files[written]->putback());
        for (std::size_t i = written; i-- > 0;) {
            putback = files[i]->undo() && putback;
        }
        if (runswritten) {
            putback = tickrunsputback(runs, how) && putback;
        }
        update.abandon(linesunappend(lines, intended) && putback);
        throw;
    }
}

template <typename T>
std::span<const T> oneornone(const std::optional<T>& value)
{
    return value ? std::span(&*value, 1) : std::span<const T>();
}

/// One update's steps: the tick line that goes with it, the minute's three files, the
/// stock's tick run and today's bar when given.
void writewhole(stockminutefiles& files, const std::optional<tickfileline>& line,
                const std::optional<tickrunchange>& run, const std::optional<todaybarentry>& bar = {})
{
    stockminutefiles* const stock = &files;
    writewhole(std::span(&stock, 1), oneornone(line), oneornone(run), oneornone(bar), files.how());
}

/// Writes the tick line, the minute, the tick run and today's bar; a failure puts the run
/// back as it was read.
void writeback(stockminutefiles& files, int dataslot, float runbefore, const std::optional<tickfileline>& line = {},
               const std::optional<todaybarentry>& bar = {})
{
    try {
        writewhole(files, line, tickrunchange{dataslot, runbefore}, bar);
    } catch (...) {
        store::realtimeworktable[dataslot].tickrun = runbefore;
        throw;
    }
}

/// The stock whose day records a batched replay keeps in memory between its ticks. Its
/// files, and qarn.rtw, stay open between its write-backs as the recording keeps them
/// (opened afresh once replaced or removed), until the batched run ends; they stay locked
/// (heldlocks) until the stock is let go.
struct heldstock {
    /// The slots read beyond a tick's minute, so that the ticks of the next minutes find
    /// them read.
    static constexpr int readahead = 30;

    heldstock(int number, int slot, int minute)
        : folder(settings::minutefolder), filenumber(number), dataslot(slot),
          files(number, slot, minute, fileopening::held, readahead), runbefore(store::realtimeworktable[slot].tickrun)
    {
    }
    /// True when the tick's files are this stock's: its day file in the minute folder.
    bool holds(int number, int slot) const
    {
        return dataslot == slot && filenumber == number && folder == settings::minutefolder;
    }
    std::string folder;  // the minute folder the files lie in
    int filenumber;
    int dataslot;
    stockminutefiles files;
    float runbefore;  // the tick run as qarn.rtw holds it, once the files are made whole
};

bool batching = false;
std::unique_ptr<heldstock> held;

/// Writes the held stock back and lets it go, its files' locks too, whatever the write
/// comes to.
void heldwriteback()
{
    const std::unique_ptr<heldstock> stock = std::move(held);
    // released before the stock's own files, as an update lets qarn.rtw go before them
    const struct heldlocksrelease {
        ~heldlocksrelease() { heldlocks.clear(); }
    } release;
    if (stock) {
        // a failure leaves the stock's day as before the ticks since its last write-back
        writeback(stock->files, stock->dataslot, stock->runbefore);
    }
}

/// Writes the held stock back and keeps it in memory with its files locked; a failure lets
/// it go as heldwriteback does.
void heldflush()
{
    if (!held) {
        return;
    }
    try {
        writeback(held->files, held->dataslot, held->runbefore);
    } catch (...) {
        held.reset();
        heldlocks.clear();
        throw;
    }
    held->files.written();
    held->runbefore = store::realtimeworktable[held->dataslot].tickrun;
}

/// The files of the stock's day as held in memory, read as far as a tick of the minute
/// looks at them; another stock held is written back first.
stockminutefiles& heldfiles(int filenumber, int dataslot, int minute)
{
    if (!held || !held->holds(filenumber, dataslot)) {
        heldwriteback();
        held = std::make_unique<heldstock>(filenumber, dataslot, minute);
    } else {
        held->files.extend(minute);
    }
    return held->files;
}

/// The live updates of one batch not yet written: each stock's records as they change, its
/// tick run as qarn.rtw holds it, and each tick file's lines; the minute files stay locked
/// meanwhile (batchlocks).
struct livebatch {
    struct stock {
        int dataslot = 0;
        float runbefore = 0;
        std::unique_ptr<stockminutefiles> files;
    };
    std::vector<stock> stocks;
    std::map<std::pair<int, int>, std::size_t> stockat;  // (file number, data slot) -> stock
    std::vector<tickfileline> lines;
    std::map<std::string, std::size_t> lineat;  // tick file -> its lines
    std::map<int, todaybarentry> bars;          // data slot -> the stock's last bar
};

bool liveopen = false;  // a batch of live updates is being taken
std::unique_ptr<livebatch> live;

/// Writes the pending batch of live updates whole and lets it go, whatever the write comes
/// to; a failure leaves every stock of it as before the batch, its tick runs too.
void livebatchwrite()
{
    const std::map<std::string, lockedptr> locks = std::exchange(batchlocks, {});  // released at the end
    if (!live) {
        return;
    }
    const std::unique_ptr<livebatch> batch = std::move(live);
    std::vector<stockminutefiles*> files;
    std::vector<tickrunchange> runs;
    for (const livebatch::stock& s : batch->stocks) {
        files.push_back(s.files.get());
        runs.push_back({s.dataslot, s.runbefore});
    }
    std::vector<todaybarentry> bars;
    for (const auto& [dataslot, bar] : batch->bars) {
        bars.push_back(bar);
    }
    try {
        writewhole(files, batch->lines, runs, bars, fileopening::kept);
    } catch (...) {
        for (const tickrunchange& run : runs) {
            store::realtimeworktable[run.dataslot].tickrun = run.before;
        }
        throw;
    }
}

/// The stock's records held by the batch of live updates, read at its first update there;
/// the batch is written first when the tick's minute lies beyond what was read.
stockminutefiles& livefiles(int filenumber, int dataslot, int slot)
{
    if (live) {
        const auto found = live->stockat.find({filenumber, dataslot});
        if (found != live->stockat.end()) {
            stockminutefiles& held = *live->stocks[found->second].files;
            if (held.reaches(slot)) {
                return held;
            }
            liveupdateswrite();
        }
    }
    auto files = std::make_unique<stockminutefiles>(filenumber, dataslot, slot, fileopening::batched);
    if (!live) {
        live = std::make_unique<livebatch>();
    }
    live->stockat[{filenumber, dataslot}] = live->stocks.size();
    live->stocks.push_back({dataslot, store::realtimeworktable[dataslot].tickrun, std::move(files)});
    return *live->stocks.back().files;
}

/// The tick line after the batch's earlier lines of its file.
void liveline(const tickfileline& line)
{
    const auto [at, added] = live->lineat.try_emplace(line.path, live->lines.size());
    if (added) {
        live->lines.push_back(line);
        return;
    }
    std::string& lines = live->lines[at->second].line;
    if (!line.line.empty()) {
        lines = lines.empty() ? line.line : lines + "\r\n" + line.line;
    }
}

/// Every store but a batched live update first writes what is held in memory.
void pendingwriteback()
{
    liveupdateswrite();
    heldwriteback();
}

/// The differences between the stores.
struct foldrules {
    int firstsumslot = 1;             // the earliest minute whose volume counts as earlier
    bool dayrangeopening = false;     // an untraded 09:00 minute takes the tick's day range
    Money* latevolume = nullptr;      // an index future's volume of the previous day's early minutes
};

/// What a tick made of its minute, before the session rules.
struct foldedminute {
    slotcells dat{};
    slotcells da1{};
    slotcells da2{};
    bool newminute = false;   // the minute held no trade before
    float previous = 0;       // the price before this tick, 0 when the day has none
    Money tickquantity = 0;
    Money earliervolume = 0;
};

/// The stored close of the minute when it holds trades, else of the newest earlier one.
float previousprice(const stockminutefiles& files, int slot)
{
    for (int s = slot; s >= 1; --s) {
        if (files.volume(s) != -1) {
            return files.cells(datfile, s)[store::datclose];
        }
    }
    return 0;
}

/// Consecutive up ticks as a positive count, down ticks as a negative one; a turn first
/// comes back to 0.
float tickrunstep(float run, float price, float previous)
{
    if (previous == 0) {
        return 0;
    }
    if (price > previous) {
        return run < 0 ? 0 : run + 1;
    }
    if (price < previous) {
        return run > 0 ? 0 : run - 1;
    }
    return run;
}

foldedminute foldtick(const stockminutefiles& files, const minutetick& tick, const foldrules& rules, float& tickrun)
{
    const int m = tick.slot;
    const float p = tick.price;
    foldedminute out;
    const slotcells stored = files.cells(datfile, m);
    const slotcells storedextra = files.cells(da2file, m);
    out.newminute = stored[store::datvolume] == -1;
    if (!out.newminute) {
        out.dat = {stored[store::datopen], std::max(stored[store::dathigh], p), std::min(stored[store::datlow], p), p, 0};
    } else if (m == 1 && rules.dayrangeopening) {
        out.dat = {tick.open, tick.high, tick.low, p, 0};
    } else {
        out.dat = {p, p, p, p, 0};
    }
    out.previous = previousprice(files, m);
    tickrun = tickrunstep(tickrun, p, out.previous);

    const earliersums sums = files.earlier(rules.firstsumslot, m);
    Money earlier = sums.volume;
    const float pricecounts = sums.pricecounts;
    const float tickcounts = sums.tickcounts;
    if (rules.latevolume && rules.firstsumslot > 1) {
        *rules.latevolume = earlier;
    } else if (rules.latevolume) {
        earlier += *rules.latevolume;
    }
    const Money storedvolume = out.newminute ? 0 : storedmoney(stored[store::datvolume]);
    const Money minutevolume = tick.volume ? *tick.volume - earlier : storedvolume;
    out.tickquantity = minutevolume - storedvolume;
    out.earliervolume = earlier;
    const float volume = static_cast<float>(platform::moneyToDouble(minutevolume));
    out.dat[store::datvolume] = volume;
    const float average =
        !out.newminute && volume != 0
            ? static_cast<float>((stored[store::datvolume] * storedextra[store::da2averageprice] +
                                  platform::moneyToDouble(out.tickquantity) * p) /
                                 volume)
            : p;
    out.da1 = {tick.askquantity, tick.asktotal, tick.bidquantity, tick.bidtotal,
               files.cells(da1file, m)[4]};
    out.da2 = {average, tick.pricecount - pricecounts, tick.tickcount - tickcounts, tick.askprice, tick.bidprice};
    return out;
}

void putminute(stockminutefiles& files, int slot, const foldedminute& minute)
{
    files.put(datfile, slot, minute.dat);
    files.put(da1file, slot, minute.da1);
    files.put(da2file, slot, minute.da2);
}

/// The untraded 09:00 minute (quotes only) is dropped once a later minute is stored.
void dropuntradedopening(stockminutefiles& files, int slot)
{
    if (slot >= 2 && files.volume(1) == 0) {
        files.setvolume(1, -1);
    }
}

/// The live rules of the afternoon close and the evening opening: the minutes after the
/// close keep their prices without volume (the rates with volume 0); the quotes of the
/// minutes before the evening opening go into the 16:30 minute as its prices.
void liveafternoon(stockminutefiles& files, std::int32_t code, int& slot, foldedminute& minute)
{
    const bool rate = isexchangerate(code);
    if (slot > slot1515 && slot < slot1625) {
        minute.dat[store::datvolume] = rate ? 0.0f : -1.0f;
    } else if (slot >= slot1625 && slot < slot1630 && rate) {
        minute.dat[store::datvolume] = 0;
    } else if (slot >= slot1625 && slot < slot1630) {
        const float bid = minute.da2[store::da2bidprice];
        minute.dat = {bid, bid, bid, bid, -1};
        slot = slot1630;
    }
    if (slot >= slot1630 && files.volume(slot1630) == 0 && !iszerovolumecode(code)) {
        files.setvolume(slot1630, -1);
    }
}

/// The replay's rules around the close and the evening opening.
void replayafternoon(stockminutefiles& files, int slot, foldedminute& minute, const replaysessionslots& bounds)
{
    if (slot > bounds.close && slot < bounds.preevening) {
        minute.dat[store::datvolume] = -1;
    }
    if (slot >= bounds.evening && files.volume(bounds.preevening) != -1) {
        files.setvolume(bounds.preevening, -1);
    }
}

/// The quotes alone into the 09:00 minute, a minute without trades at the price, and the
/// files written, with today's bar when given.
void openingquotesput(stockminutefiles& files, const minutetick& quotes, float price,
                      const std::optional<todaybarentry>& todaybar)
{
    foldedminute minute;
    minute.dat = {price, price, price, price, -1};
    minute.da1 = {quotes.askquantity, quotes.asktotal, quotes.bidquantity, quotes.bidtotal,
                  files.cells(da1file, 1)[4]};
    minute.da2 = {0, 0, 0, quotes.askprice, quotes.bidprice};
    putminute(files, 1, minute);
    writewhole(files, {}, {}, todaybar);
}

bool ischartstock(std::int32_t code) { return code == store::currentstockcode; }

/// The early-morning minutes of a night code go into the previous day's file, and from
/// 05:00 to 08:00 only one tick an hour is kept. True when this tick is kept.
bool earlymorningkept(int slot, const stockminutefiles& files)
{
    if (slot == slot2900 || slot == slot3000 || slot == slot3100 || slot == slot3200) {
        tickstate.earlytickheld = false;
    }
    if (slot >= slot2900 && slot <= slot3200 &&
        (files.cells(datfile, slot)[store::datclose] != 0 || tickstate.earlytickheld)) {
        tickstate.earlytickheld = true;
        return false;
    }
    return true;
}

/// Clears the prices of the newest file's 09:00 minute once the index futures trade
/// before it (its volume stays).
void clearopeningprices(int dataslot)
{
    platform::RecordFile file(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"),
                              store::minuterecordlength, platform::FileAccess::write);
    file.lockExclusive();
    if (!file.holds(dataslot)) {
        return;
    }
    platform::Bytes record = file.read(dataslot);
    const slotcells opening = store::minuteslotcells(record, 1);
    if (opening[store::datclose] != 0) {
        store::minuteslotcellsput(record, 1, {0, 0, 0, 0, opening[store::datvolume]});
        file.writePart(dataslot, 0, std::span(record).first(store::minuteslotlength));
    }
}

/// The date of the newest minute file, from its first date slot.
platform::DateTime newestminutedate()
{
    platform::RecordFile file(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"),
                              store::minuterecordlength, platform::FileAccess::read);
    std::array<std::uint8_t, 8> first{};
    if (file.readFrom(1, first) < first.size()) {
        return 0;
    }
    return platform::dateOnly(platform::FieldReader(first).real(0));
}

}  // namespace

std::optional<minutetick> minutetickfromtexts(const minuteticktexts& texts)
{
    minutetick tick;
    float slot = 0;
    float shares = 0;
    const std::pair<const std::string*, float*> fields[] = {
        {texts.slot, &slot},
        {texts.open, &tick.open},
        {texts.high, &tick.high},
        {texts.low, &tick.low},
        {texts.price, &tick.price},
        {texts.volume, &shares},
        {texts.pricecount, &tick.pricecount},
        {texts.tickcount, &tick.tickcount},
        {texts.askquantity, &tick.askquantity},
        {texts.asktotal, &tick.asktotal},
        {texts.bidquantity, &tick.bidquantity},
        {texts.bidtotal, &tick.bidtotal},
        {texts.askprice, &tick.askprice},
        {texts.bidprice, &tick.bidprice},
    };
    for (const auto& [text, value] : fields) {
        if (text == nullptr) {
            continue;
        }
        const std::optional<double> number = platform::parseNumber(*text);
        if (!number) {
            return std::nullopt;
        }
        *value = static_cast<float>(*number);
    }
    tick.slot = platform::toInt16(slot).value_or(0);
    if (texts.volume != nullptr) {
        tick.volume = platform::moneyFromDouble(shares / 1000.0f);
    }
    return tick;
}

liveminutestored liveminuteupdate(std::int32_t code, int dataslot, const minutetick& tick, const ticklinefor& tickline,
                                  const std::optional<todaybarentry>& todaybar)
{
    heldwriteback();
    checkplace(dataslot, tick.slot);
    int slot = tick.slot;
    const bool early = isnightcode(code) && slot >= slot2700 && slot <= slot3259 &&
                       platform::dateOnly(platform::now()) == newestminutedate();
    // The early-morning minutes go to the day before's files on their own.
    const bool batched = liveopen && !early;
    if (!batched) {
        liveupdateswrite();
    }
    if (early && slot >= slot3245 && isindexfutures(code)) {
        clearopeningprices(dataslot);
    }
    std::unique_ptr<stockminutefiles> own;
    stockminutefiles& files =
        batched ? livefiles(settings::minutefilecount, dataslot, slot)
                : *(own = std::make_unique<stockminutefiles>(
                        early ? settings::minutefilecount - 1 : settings::minutefilecount, dataslot, slot,
                        fileopening::kept));
    if (early && !earlymorningkept(slot, files)) {
        return {};
    }
    foldrules rules;
    rules.firstsumslot = early ? slot3200 : 1;
    rules.dayrangeopening = !isnightcode(code);
    rules.latevolume = isindexfutures(code) ? &prevdaylatevolumeheld(code) : nullptr;
    float& tickrun = store::realtimeworktable[dataslot].tickrun;
    const float runbefore = tickrun;
    float run = tickrun;
    foldedminute minute = foldtick(files, tick, rules, run);

    const bool chart = ischartstock(code);
    if (minute.newminute) {
        tickstate.tickpricechanged = true;
        if (chart) {
            tickstate.shownpricechanged = true;
            tickstate.reshowpending = true;
        }
    }
    if (tick.price != minute.previous) {
        tickstate.tickpricechanged = true;
    }
    if (chart && chart::chartstate.minutechart.chartshownprice != tick.price) {
        tickstate.shownpricechanged = true;
    }
    if (!iszerovolumecode(code)) {
        dropuntradedopening(files, slot);
    }
    liveafternoon(files, code, slot, minute);
    putminute(files, slot, minute);
    tickrun = run;
    const liveminutestored stored{true, minute.tickquantity, minute.earliervolume, minute.dat[store::datvolume]};
    const std::optional<tickfileline> line = tickline ? tickline(stored) : std::nullopt;
    if (!batched) {
        writeback(files, dataslot, runbefore, line, todaybar);
    } else {
        if (line) {
            liveline(*line);
        }
        if (todaybar) {
            live->bars.insert_or_assign(todaybar->dataslot, *todaybar);
        }
    }
    if (minute.tickquantity == 0 && minute.earliervolume != 0) {
        tickstate.tickpricechanged = false;
        if (chart) {
            tickstate.shownpricechanged = false;
        }
    }
    return stored;
}

void preopenquotestore(int dataslot, const minutetick& quotes, const std::optional<todaybarentry>& todaybar)
{
    pendingwriteback();
    checkplace(dataslot, 1);
    stockminutefiles files(settings::minutefilecount, dataslot, 1, fileopening::kept);
    openingquotesput(files, quotes, quotes.bidprice, todaybar);
}

void todaybarwrite(const todaybarentry& bar)
{
    pendingwriteback();
    updateintentmakestanding();  // an update left standing by a failure first, before the lock
    updateintent update;
    todaybarwrites todaybar(std::span(&bar, 1), fileopening::fresh, update);
    todaybar.write();  // one write: no intent needed
}

namespace {

/// A tick with a price of 0 stores nothing.
std::optional<minutetick> traded(std::optional<minutetick> tick)
{
    return tick && tick->price != 0 ? tick : std::nullopt;
}

/// The recorded tick as numbers; nothing when a text is no number or the price is 0.
std::optional<minutetick> recordedvalues(const recordedtick& t)
{
    return traded(minutetickfromtexts(
        {.slot = &t.slot, .open = &t.price, .high = &t.price, .low = &t.price, .price = &t.price,
         .volume = &t.volume, .pricecount = &t.ticknumber, .tickcount = &t.ticknumber,
         .askquantity = &t.askquantity, .asktotal = &t.asktotal, .bidquantity = &t.bidquantity,
         .bidtotal = &t.bidtotal, .askprice = &t.askprice, .bidprice = &t.bidprice}));
}

/// The replayed tick as numbers, each float as its text reads back; the slot and the tick
/// number, whole numbers, as they are.
std::optional<minutetick> recordedvalues(const replaytick& row)
{
    minutetick tick;
    float shares = 0;
    const std::pair<float, float*> fields[] = {
        {row.price, &tick.price},           {row.cumulativevolume, &shares},  {row.bestask, &tick.askprice},
        {row.bestbid, &tick.bidprice},      {row.askquantity, &tick.askquantity}, {row.bidquantity, &tick.bidquantity},
        {row.asktotal, &tick.asktotal},     {row.bidtotal, &tick.bidtotal},
    };
    for (const auto& [value, field] : fields) {
        const std::optional<float> read = platform::singleTextValue(value);
        if (!read) {
            return std::nullopt;
        }
        *field = *read;
    }
    tick.open = tick.high = tick.low = tick.price;
    tick.pricecount = tick.tickcount = static_cast<float>(row.ticknumber);
    tick.slot = row.minuteslot;
    tick.volume = platform::moneyFromDouble(shares / 1000.0f);
    return traded(tick);
}

/// The tick folded into the stock's files with the replay's session rules, if any.
void recordedfold(stockminutefiles& files, const minutetick& tick, float& tickrun, const replaysessionslots* bounds)
{
    foldedminute minute = foldtick(files, tick, foldrules{}, tickrun);
    if (bounds) {
        dropuntradedopening(files, tick.slot);
        replayafternoon(files, tick.slot, minute, *bounds);
    }
    putminute(files, tick.slot, minute);
}

/// The replay's store; without bounds, no session rules.
void recordedstore(int filenumber, int dataslot, const std::optional<minutetick>& tick,
                   const replaysessionslots* bounds)
{
    if (!tick) {
        return;
    }
    liveupdateswrite();
    checkplace(dataslot, tick->slot);
    float& tickrun = store::realtimeworktable[dataslot].tickrun;
    if (batching) {
        recordedfold(heldfiles(filenumber, dataslot, tick->slot), *tick, tickrun, bounds);
        return;
    }
    stockminutefiles files(filenumber, dataslot, tick->slot, fileopening::fresh);
    const float runbefore = tickrun;
    recordedfold(files, *tick, tickrun, bounds);
    writeback(files, dataslot, runbefore);
}

}  // namespace

bool relayquotestore(const lanquotemessage& quote, const std::optional<todaybarentry>& todaybar)
{
    pendingwriteback();
    const std::array<float, 13>& v = quote.values;
    minutetick tick;
    tick.slot = quote.minuteslot;
    tick.open = v[0];
    tick.high = v[1];
    tick.low = v[2];
    tick.price = v[3];
    tick.volume = platform::moneyFromDouble(static_cast<double>(v[4]) / 1000);
    tick.pricecount = v[5];
    tick.tickcount = v[6];
    tick.askquantity = v[7];
    tick.asktotal = v[8];
    tick.bidquantity = v[9];
    tick.bidtotal = v[10];
    tick.askprice = v[11];
    tick.bidprice = v[12];
    const bool beforeopening = common::hourplus24upto6(platform::formatTime(platform::now()).substr(0, 2)) < "09";
    if (!beforeopening && tick.price == 0) {
        return false;
    }
    const int slot = beforeopening ? 1 : tick.slot;
    checkplace(quote.dataslot, slot);
    stockminutefiles files(settings::minutefilecount, quote.dataslot, slot, fileopening::fresh);
    if (beforeopening) {
        openingquotesput(files, tick, 0, todaybar);
        return true;
    }
    foldrules rules;
    rules.dayrangeopening = true;
    float tickrun = 0;  // the sender keeps the stock's run
    foldedminute minute = foldtick(files, tick, rules, tickrun);
    dropuntradedopening(files, tick.slot);
    replayafternoon(files, tick.slot, minute, replaysessionslots{});
    putminute(files, tick.slot, minute);
    writewhole(files, {}, {}, todaybar);
    return true;
}

void minutestorebatched(const std::function<void()>& run)
{
    if (batching) {
        run();
        return;
    }
    batching = true;
    // The record files kept open for the held stocks are closed however the run ends.
    struct filesclosing {
        ~filesclosing() { recordingfilessecondend(); }
    } const closing;
    try {
        run();
    } catch (...) {
        batching = false;
        try {
            heldwriteback();
        } catch (...) {  // the run's own failure is the one to report
        }
        throw;
    }
    batching = false;
    heldwriteback();
}

void minutestorewriteback() { heldwriteback(); }

void minutestoreflush() { heldflush(); }

void liveupdatesbatched(const std::function<void()>& run)
{
    if (liveopen) {
        run();
        return;
    }
    liveopen = true;
    tickfilesbatchwriter(liveupdateswrite);
    try {
        run();
    } catch (...) {
        liveopen = false;
        tickfilesbatchwriter(nullptr);
        liveupdateswrite();
        throw;
    }
    liveopen = false;
    tickfilesbatchwriter(nullptr);
    liveupdateswrite();
}

void liveupdateswrite()
{
    try {
        livebatchwrite();
    } catch (const platform::FileError& error) {
        recordingfilesclose();
        notetickfailure(platform::usertext(error));
    }
}

void minutetickstore(int filenumber, int dataslot, const recordedtick& tick)
{
    const replaysessionslots session;
    recordedstore(filenumber, dataslot, recordedvalues(tick), &session);
}

void minutetickstorefx(int filenumber, int dataslot, const recordedtick& tick)
{
    recordedstore(filenumber, dataslot, recordedvalues(tick), nullptr);
}

void minutetickstoresim(int filenumber, int dataslot, const recordedtick& tick, const replaysessionslots& slots)
{
    recordedstore(filenumber, dataslot, recordedvalues(tick), &slots);
}

void minuterowstore(const replaytick& row)
{
    const replaysessionslots session;
    recordedstore(row.minutefile, row.dataslot, recordedvalues(row), &session);
}

void minuterowstorefx(const replaytick& row)
{
    recordedstore(row.minutefile, row.dataslot, recordedvalues(row), nullptr);
}

void minuterowstoresim(const replaytick& row, const replaysessionslots& slots)
{
    recordedstore(row.minutefile, row.dataslot, recordedvalues(row), &slots);
}

}  // namespace qarn::realtime
