#pragma once
// A minute-bar data file read stock after stock by one caller.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/kept_file.h"
#include "platform/mapped_file.h"
#include "platform/record_file.h"
#include "store/minute_files.h"

namespace qarn::store {

class MinuteFilesKept;

/// One data file opened and mapped once, and for a .dat file its record 1's date-times
/// decoded once when asked, for reading many stocks' records of it in a row: each read
/// gives what readminutestock gives for the stock, as the file is at that moment. Given
/// `kept`, the file is looked at through the mapping a pass keeps there while it maps the
/// file as it now is (no page of it is mapped in again), else through one of its own.
class minutestockreader {
public:
    minutestockreader(const std::string& path, bool datfile, std::shared_ptr<MinuteFilesKept> kept = nullptr);

    /// The date-times of record 1 (.dat only; empty when not read), read at the first ask.
    const std::vector<platform::DateTime>& datetimes();
    minutedayrecord record(int dataslot);
    /// The same into `slots`, whose storage is used again.
    void record(int dataslot, minutedayrecord& slots);
    /// Slots 1 .. count (at most 1440) of the record alone into `slots`.
    void record(int dataslot, minutedayrecord& slots, int count);
    /// Slots 1 .. count (at most 1440) of the record where they lie: the record as the file
    /// stores it where this processor lays floats out so, else read into `slots` as record
    /// reads them. The stored record stays in view until the next read or take.
    minuterecordview recordview(int dataslot, minutedayrecord& slots, int count);
    /// Where the stock's minutes of a .dat file end ({0, 0} when it holds none); only the
    /// cells from the end back to them are read. Given `kept`, what it found is told there
    /// (for a pass while HandedExtents lives).
    minuteextent extent(int dataslot);
    /// Reads on from the file that `found` (a look at the path) names: the one open while it
    /// is the same, else that file opened anew; nothing found, a file without records.
    void take(const std::optional<platform::FileIdentity>& found);

private:
    /// The stock's record as stored (when not mapped, read anew into record_); null when
    /// the file does not hold it.
    const std::uint8_t* stored(int dataslot);

    bool datfile_;
    std::string path_;
    platform::KeptFile file_{minuterecordlength, platform::FileAccess::read};  // closed when the file is missing
    platform::RecordFile::Stamp stamp_;  // at the last take, given `kept`: the open .dat file's, the others' looks
    std::shared_ptr<MinuteFilesKept> kept_;
    const platform::MappedFile* map_ = nullptr;  // the kept or own mapping; null when it cannot be mapped
    std::optional<std::vector<platform::DateTime>> datetimes_;
    platform::Bytes record_;
};

}  // namespace qarn::store
