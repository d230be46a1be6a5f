#pragma once
// The three minute-bar files of a stock's day (.dat prices and volume, .da1 order-book
// quantities, .da2 average, tick shares and quotes) as one update sees them: locked in
// their order, the stock's records read as far as a tick of the minute looks at them,
// changed in memory slot by slot and written back each in one write. Every record is read,
// changed and written back under the files' exclusive locks, so the chart and screening
// windows reading them see each update whole.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "store/minute_files.h"

namespace qarn::realtime {

class updateintent;

using slotcells = std::array<float, 5>;

// Minute slots of the session times (slot 1 is 09:00).
inline constexpr int slot1515 = 376;
inline constexpr int slot1625 = 446;
inline constexpr int slot1629 = 450;
inline constexpr int slot1630 = 451;
inline constexpr int slot2700 = 1081;
inline constexpr int slot2900 = 1201;
inline constexpr int slot3000 = 1261;
inline constexpr int slot3100 = 1321;
inline constexpr int slot3200 = 1381;
inline constexpr int slot3245 = 1426;
inline constexpr int slot3259 = 1440;

enum minutefile { datfile, da1file, da2file, minutefilekinds };

/// A tick's place in the files: checked before any file is opened. Throws
/// std::out_of_range for a slot outside 1 .. 1440 or a data slot outside the stock table.
void checkplace(int dataslot, int slot);

/// A volume the minute file holds; beyond the money range the file is damaged and the
/// update is abandoned before anything is written.
inline platform::Money storedmoney(float value)
{
    std::optional<platform::Money> m = platform::moneyFromDouble(value);
    if (!m) {
        throw std::out_of_range("stored volume beyond the money range");
    }
    return *m;
}

/// How an update's files are opened and locked: afresh, kept open between updates, kept
/// locked for a batch of live updates, or kept locked by a batched replay's held stock
/// across its write-backs.
enum class fileopening { fresh, kept, batched, held };

/// A file open for writing and locked exclusively until the object goes.
class lockedfile {
public:
    lockedfile(const std::string& path, std::size_t recordlength, fileopening how);
    ~lockedfile();
    lockedfile(const lockedfile&) = delete;
    lockedfile& operator=(const lockedfile&) = delete;
    platform::RecordFile* get() const { return file_.get(); }
    platform::RecordFile* operator->() const { return get(); }

private:
    std::shared_ptr<platform::RecordFile> file_;
};

using lockedptr = std::shared_ptr<lockedfile>;

/// The file locked for an update; a batched update's stays locked until its batch is
/// written, a held stock's until the stock is let go (lockskept).
lockedptr lockedfor(const std::string& path, std::size_t recordlength, fileopening how);
/// The record files kept locked, by path: for the pending batch of live updates
/// (fileopening::batched), or for a batched replay's held stock, qarn.rtw among them
/// (fileopening::held). Letting one go unlocks it.
std::map<std::string, lockedptr>& lockskept(fileopening how);

struct earliersums {
    platform::Money volume = 0;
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
    stockminutefiles(int number, int dataslot, int slot, fileopening how, int ahead = 0);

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
    void intend(updateintent& update) const;

    /// Writes the slots put, file by file in the lock order, each file's in one write from
    /// the first slot changed to the last (the slots between as read); a record the file
    /// did not hold is written whole. When a file's write fails, the earlier files' writes
    /// are put back, and putback() tells whether they all were.
    void write();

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

}  // namespace qarn::realtime
