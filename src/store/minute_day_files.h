#pragma once
// One stock's records of the minute-bar day files as the minute loader reads them: the cells
// of a record read in runs of slots, or taken where a file's mapping holds them, and the day
// files of one number, opened and looked at through what the passes keep of them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/mapped_file.h"
#include "platform/record_file.h"
#include "store/fields.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"

namespace qarn::store {

/// A stock's record of one data file as read: the cells of one run of its slots, taken
/// straight from the bytes (the file's own where it is mapped). The slots after the run,
/// and a record the file does not hold, read as the file's empty record (a .dat minute
/// without trades, zeros elsewhere); the slots before it are never asked for.
class RecordCells {
public:
    explicit RecordCells(bool datfile) : datfile_(datfile) {}

    /// Nothing read.
    void clear()
    {
        from_ = to_ = 0;
        mapped_ = nullptr;
    }

    /// Reads the slots from .. to - 1 of the data slot's record of the file (none when
    /// null), as far as they are not read yet; what is read stays one run. A record that
    /// the file's mapping holds is taken whole from it, without a read. `held`: the file
    /// holds the whole record, as it is known before a part of it is read.
    void read(const platform::RecordFile* file, const platform::MappedFile* map, int dataslot, int from, int to,
              bool held)
    {
        if (file == nullptr || dataslot < 1 || from >= to) {
            return;
        }
        if (from_ == to_) {
            mapped_ = map != nullptr ? map->record(dataslot, minuterecordlength) : nullptr;
            if (mapped_ != nullptr) {
                from_ = 0;
                to_ = minuteslotsperday;
                held_ = true;
                return;
            }
            from_ = to_ = from;
        }
        if (from == 0 && to == minuteslotsperday && from_ == to_) {
            held_ = file->readWhole(dataslot, buffer());
            to_ = to;
            return;
        }
        held_ = held;
        if (from < from_) {
            readslots(file, dataslot, from, from_);
            from_ = from;
        }
        if (to > to_) {
            readslots(file, dataslot, to_, to);
            to_ = to;
        }
    }

    /// The bytes of the record when it holds every slot from .. to - 1, else null: the
    /// cells of such a run are taken with minutecellat, without a check per cell.
    const std::uint8_t* heldrun(std::size_t from, std::size_t to) const
    {
        return held_ && from >= static_cast<std::size_t>(from_) && to <= static_cast<std::size_t>(to_) ? record()
                                                                                                        : nullptr;
    }

    /// Cell c of slot s alone.
    float cell(std::size_t s, std::size_t c) const
    {
        if (holds(s)) {
            return minutecellat(record(), s, c);
        }
        return datfile_ && c == datvolume ? -1.0f : 0.0f;
    }

    /// The slots up to the last one that traded or holds a quote (0 when none): the only
    /// ones whose other files' cells a bar takes. The record must be read whole.
    int quotedslots() const { return held_ ? minuterecordextent(record()).quoted : 0; }

private:
    const std::uint8_t* record() const { return mapped_ != nullptr ? mapped_ : bytes_.data(); }

    bool holds(std::size_t s) const
    {
        return held_ && s >= static_cast<std::size_t>(from_) && s < static_cast<std::size_t>(to_);
    }

    void readslots(const platform::RecordFile* file, int dataslot, int from, int to)
    {
        if (held_) {
            const auto offset = static_cast<std::size_t>(from) * minuteslotlength;
            file->readPart(dataslot, offset,
                           buffer().subspan(offset, static_cast<std::size_t>(to - from) * minuteslotlength));
        }
    }

    /// The record's own bytes, made at the first read that is not taken from a mapping:
    /// the day files of a pass are mapped as a rule.
    std::span<std::uint8_t> buffer()
    {
        if (bytes_.empty()) {
            bytes_.assign(minuterecordlength, 0);
        }
        return bytes_;
    }

    Bytes bytes_;
    const std::uint8_t* mapped_ = nullptr;  // the record in the file's mapping, when taken from there
    int from_ = 0;  // the run of slots read: from_ .. to_ - 1
    int to_ = 0;
    bool held_ = false;  // the file holds the record
    bool datfile_;
};

/// One day file's minutes of the stock.
struct StockDay {
    std::shared_ptr<const std::vector<platform::DateTime>> times;  // empty when the file has none
    RecordCells dat{true}, da1{false}, da2{false};
    bool read = false;  // the stock's day is taken up
    /// Its slots up to the last that traded or holds a quote: known once a read needed it.
    std::optional<int> quoted;
};

/// The paths of the day files of one number in one folder (.dat, .da1, .da2), as text and
/// as the file system is handed them.
struct DayPaths {
    std::array<std::string, 3> texts;
    std::array<std::filesystem::path, 3> paths;

    DayPaths(const std::string& folder, int number)
    {
        for (std::size_t f = 0; f < minutedataextensions.size(); ++f) {
            texts[f] = minutefilepath(folder, number, minutedataextensions[f]);
            paths[f] = texts[f];
        }
    }
};

struct SlotExtents;
struct LastSlots;

/// The day files of one number, opened read-only; null where a file is missing.
struct DayFiles {
    std::array<std::shared_ptr<const platform::RecordFile>, 3> data;  // .dat, .da1, .da2
    std::array<const platform::MappedFile*, 3> maps{};                // their mappings, where kept
    std::shared_ptr<const std::vector<platform::DateTime>> times;
    std::array<std::int64_t, 3> lengths{};  // the files' lengths as the pass found them
    std::shared_ptr<const DayPaths> paths;
    std::array<std::optional<platform::RecordFile::Stamp>, 3> stamps;  // as the pass found them
    LastSlots* lastslots = nullptr;  // what earlier passes found of the .dat file, if kept
    const SlotExtents* handed = nullptr;  // what readers just found of it, if handed
    platform::RecordFile::Stamp stamp;
    bool settled = false;  // lastslots may be taken

    /// With `kept`, the files are looked at through the files and mappings kept there, and
    /// with `older` the .dat file's records are looked up in, and added to, what passes
    /// keep of it.
    DayFiles(int number, MinuteFilesKept::Files* kept, bool older);

    /// The stock's records into the day: the slots from `from` on that its bars take, up to
    /// its last slot that traded or holds a quote (every slot when `whole`). That slot is
    /// found by reading the .dat record whole, or taken from what earlier passes found; a
    /// whole read of a day whose findings no pass keeps (the newest) leaves it to be found
    /// when a read needs it.
    void read(StockDay& day, int dataslot, int from, bool whole) const;
    /// Where the stock's minutes of the day end, unless it is known, from its .dat record
    /// read whole.
    void findquoted(StockDay& day, int dataslot) const;

private:
    /// Whether file f holds the stock's whole record: known from its length at the pass's
    /// start, looked at again only for a record beyond it (a file grown since).
    bool holds(std::size_t f, int dataslot) const;
    /// Where the stock's minutes end as earlier passes, or the readers just before this
    /// pass, found them with the file as it now is.
    std::optional<int> keptquoted(int dataslot) const;
    void keepquoted(int dataslot, int quoted) const;
};

/// The stock's minutes of day file `number`, read whole from the files as they are.
StockDay readstockday(int number, int dataslot);

}  // namespace qarn::store
