#include "store/realtime_work.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/kept_file.h"
#include "platform/mapped_cuts.h"
#include "settings/settings.h"
#include "store/fields.h"
#include "store/minute_loader.h"

namespace qarn::store {

std::string realtimeworkpath() { return settings::systemfolder + "qarn.rtw"; }

Bytes encoderealtimeworkrecord(const realtimeworkrecord& record)
{
    Bytes bytes(realtimeworkrecordlength, 0);
    FieldWriter writer(bytes);
    writer.single(0, record.tickrun);
    for (std::size_t i = 0; i < record.values.size(); ++i) {
        writer.int32(4 + 4 * i, record.values[i]);
    }
    return bytes;
}

realtimeworkrecord decoderealtimeworkrecord(std::span<const std::uint8_t> record)
{
    const FieldReader reader(record);
    realtimeworkrecord result;
    result.tickrun = reader.single(0);
    for (std::size_t i = 0; i < result.values.size(); ++i) {
        result.values[i] = reader.int32(4 + 4 * i);
    }
    return result;
}

void rtwcountersreset()
{
    const std::size_t count = static_cast<std::size_t>(std::max(stockcount, 0));
    realtimeworktable.reset(count);
    std::string bytes = platform::readFileBytes(realtimeworkpath()).value_or("");
    bool changed = false;
    for (std::size_t k = 2; k <= count; ++k) {
        const std::size_t at = (k - 1) * realtimeworkrecordlength;
        if (at + realtimeworkrecordlength > bytes.size()) {
            break;  // records the file does not hold read as zeros
        }
        const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data() + at);
        realtimeworkrecord record = decoderealtimeworkrecord({start, realtimeworkrecordlength});
        if (record.tickrun != 0) {
            record.tickrun = 0;
            const Bytes encoded = encoderealtimeworkrecord(record);
            bytes.replace(at, encoded.size(), std::string(encoded.begin(), encoded.end()));
            changed = true;
        }
        realtimeworktable[static_cast<long long>(k)] = record;
    }
    if (changed) {
        replaceFile(realtimeworkpath(), bytes);
    }
}

void rtwrecordread(std::int16_t slot)
{
    if (!realtimeworktable.contains(slot)) {
        return;
    }
    const RecordFile file(realtimeworkpath(), realtimeworkrecordlength, FileAccess::read);
    realtimeworktable[slot] = decoderealtimeworkrecord(file.read(slot));
}

namespace {

/// What the last rtwrecordsread took from the file: its bytes and the records decoded from
/// them. A record whose bytes are the same at the next read is taken from here instead of
/// being decoded again: each pass over recorded data reads the file, of which the run's
/// write-back changed one record. The next read goes into `reading`, so that neither
/// buffer is made anew.
struct recordsread {
    Bytes bytes;
    Bytes reading;
    std::vector<realtimeworkrecord> records;
};
recordsread lastread;

/// The file as rtwrecordsread last found it, kept open and mapped: each pass over recorded
/// data reads it again, which the mapping shows as it now is, written in place or not,
/// without a read. The path is looked at first without its time stamps (KeptFile), so that
/// the run's write-back of a record after the look costs no update of the file's inode.
platform::KeptFile keptwork{realtimeworkrecordlength, FileAccess::read};
HeldLook keptworklook;  // keptwork's last look at the path
platform::CutsSeen keptworkcuts;

/// The file kept at the path as it is now. While the day files' looks are held, the run
/// writes the file in place alone (through other descriptors, which the mapping shows), so
/// that a look of the same generation is taken again while the mapping holds every record
/// asked for: a file that has grown since, or was found cut under the mapping, is looked at
/// again.
void keptworktake(const std::string& path, long long count)
{
    if (keptworklook.current(path) && keptwork.file()) {
        const platform::MappedFile* map = keptwork.map();
        if (map != nullptr && !map->cut() && map->record(count, realtimeworkrecordlength) != nullptr) {
            return;
        }
    }
    keptwork.takeAt(path);
    keptworklook.made(path);
}

/// The first `count` records of the file into `bytes`, those it does not hold as zeros.
void recordsfill(long long count, Bytes& bytes)
{
    keptworktake(realtimeworkpath(), count);
    const platform::MappedFile* map = keptwork.map();
    const RecordFile& file = *keptwork.file();
    bytes.assign(static_cast<std::size_t>(count) * realtimeworkrecordlength, 0);
    if (map == nullptr) {
        file.readFrom(1, bytes);
        return;
    }
    for (long long k = 1; k <= count; ++k) {
        const auto at = static_cast<std::size_t>(k - 1) * realtimeworkrecordlength;
        const std::span<std::uint8_t> into = std::span(bytes).subspan(at, realtimeworkrecordlength);
        const std::uint8_t* record = map->record(k, realtimeworkrecordlength);
        if (record == nullptr) {
            file.readFrom(k, into);  // past the mapping's whole records: the part of one it holds
            break;
        }
        std::copy_n(record, realtimeworkrecordlength, into.begin());
    }
    // A cut under the mapping read as zeros: what was read is not the file's.
    keptworkcuts.look([](auto stop) { stop(keptwork.map(), realtimeworkpath()); });
}

}  // namespace

void rtwrecordsread()
{
    const auto count = static_cast<long long>(realtimeworktable.size());
    if (count < 1) {
        return;
    }
    Bytes& bytes = lastread.reading;
    recordsfill(count, bytes);
    if (lastread.bytes.size() != bytes.size()) {
        lastread.bytes.clear();
        lastread.records.assign(static_cast<std::size_t>(count), {});
    }
    const std::span<const std::uint8_t> last(lastread.bytes);
    for (long long k = 1; k <= count; ++k) {
        const auto at = static_cast<std::size_t>(k - 1) * realtimeworkrecordlength;
        const auto record = std::span<const std::uint8_t>(bytes).subspan(at, realtimeworkrecordlength);
        realtimeworkrecord& decoded = lastread.records[static_cast<std::size_t>(k - 1)];
        if (last.empty() || !std::ranges::equal(record, last.subspan(at, realtimeworkrecordlength))) {
            decoded = decoderealtimeworkrecord(record);
        }
        realtimeworktable[k] = decoded;
    }
    std::swap(lastread.bytes, lastread.reading);
}

}  // namespace qarn::store
