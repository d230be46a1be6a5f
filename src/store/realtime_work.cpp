#include "store/realtime_work.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "settings/settings.h"
#include "store/fields.h"
#include "store/record_file_cache.h"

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

/// The first `count` records of the file into `bytes`, those it does not hold as zeros.
void recordsfill(const RecordFile& file, long long count, Bytes& bytes)
{
    bytes.resize(static_cast<std::size_t>(count) * realtimeworkrecordlength);
    const std::size_t got = file.readFrom(1, bytes);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), 0);
}

}  // namespace

void rtwrecordsread()
{
    const auto count = static_cast<long long>(realtimeworktable.size());
    if (count < 1) {
        return;
    }
    // Kept open: every pass over recorded data reads the file again.
    const RecordFile& file = cachedrecordfile(realtimeworkpath(), realtimeworkrecordlength);
    Bytes& bytes = lastread.reading;
    recordsfill(file, count, bytes);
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
