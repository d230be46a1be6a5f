/*
 * Turns the fixed-size records of the minute-bar day files into rows of floats and back, and reads
 * one stock's record at a time from an open or mapped file. A reader first takes the file as a
 * look at its path finds it, and that step settles the mapping, the stamp and whether cached
 * date-times still hold. Its reads then go through one lookup that yields either the stored bytes
 * or null, and null becomes an empty record. Bytes from the lookup may lie in a buffer the reader
 * uses again, so they last only until its next read.
 */
#include "store/minute_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/file_texts.h"
#include "platform/files.h"
#include "store/minute_loader.h"
#include "store/minute_stock_reader.h"

namespace qarn::store {

using Bytes = platform::Bytes;
using DateTime = platform::DateTime;
using FieldReader = platform::FieldReader;
using FieldWriter = platform::FieldWriter;

// Nothing is put between folder and name, so the folder must already end in its separator. Number
// 7 gives qarnt0007, and a number above 9999 keeps all its digits.
std::string minutefilepath(const std::string& folder, int number, std::string_view extension)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return folder + "qarnt" + digits + std::string(extension);
}

bool samefilepath(std::string_view a, std::string_view b)
{
    // With both ends given, std::equal returns false for texts of different length instead of
    // reading past the shorter one. Only a to z are folded; other bytes must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        return upper(x) == upper(y);
    });
}

DateTime minuteslottime(DateTime day, int slot)
{
    // The hour may pass 23: slot 901 gives 900 / 60 + 9 = 24, a full day added to the date, which
    // is midnight of the next calendar day.
    const int hour = (slot - 1) / 60 + 9;
    const int minute = (slot - 1) % 60;
    return day + (hour * 3600.0 + minute * 60.0) / 86400.0;
}

int minuteslotofclock(int hour, int minute)
{
    // Hours before 9 belong to the end of the trading day, hence the 15 hours from 09:00 to
    // midnight: 23:59 is slot 900, 00:00 slot 901 and 08:59 is 23 * 60 + 59 + 1 = 1440.
    return hour >= 9 ? (hour - 9) * 60 + minute + 1 : (hour + 15) * 60 + minute + 1;
}

int minuteofday(DateTime value)
{
    const double fraction = value - std::floor(value);
    // A time such as 09:01 is a binary fraction that can come out just under 541 minutes, and
    // floor alone would then give 540; the small addition prevents that. It can also lift the last
    // instant of a day to 1440, which the remainder brings back to 0.
    return static_cast<int>(std::floor(fraction * 1440.0 + 1e-6)) % 1440;
}

Bytes minutedaterecord(DateTime day)
{
    Bytes record(minuterecordlength, 0);
    FieldWriter writer(record);
    for (int s = 1; s <= minuteslotsperday; ++s) {
        const std::size_t at = static_cast<std::size_t>(s - 1) * minuteslotlength;
        // Each 20-byte slot holds the date-time as an 8-byte real, then the slot number as a
        // 4-byte float; its last 8 bytes stay zero.
        writer.real(at, minuteslottime(day, s));
        writer.single(at + 8, static_cast<float>(s));
    }
    return record;
}

std::vector<DateTime> minutedatetimes(std::span<const std::uint8_t> record)
{
    FieldReader reader(record);
    std::vector<DateTime> times(minuteslotsperday);
    for (int s = 0; s < minuteslotsperday; ++s) {
        const DateTime time = reader.real(static_cast<std::size_t>(s) * minuteslotlength);
        // A time outside the date range (a damaged file) reads as none.
        times[static_cast<std::size_t>(s)] = platform::isDateValue(time) ? time : 0;
    }
    return times;
}

std::array<float, 5> minuteslotcells(std::span<const std::uint8_t> record, int slot)
{
    FieldReader reader(record);
    // Slots count from 1 here, while minutecellat counts from 0: slot 1 starts at byte 0 and slot
    // 1440 at 28780.
    const std::size_t at = static_cast<std::size_t>(slot - 1) * minuteslotlength;
    std::array<float, 5> cells{};
    for (std::size_t c = 0; c < cells.size(); ++c) {
        cells[c] = reader.single(at + c * 4);
    }
    return cells;
}

void minuteslotcellsput(std::span<std::uint8_t> record, int slot, const std::array<float, 5>& cells)
{
    FieldWriter writer(record);
    const std::size_t at = static_cast<std::size_t>(slot - 1) * minuteslotlength;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        writer.single(at + c * 4, cells[c]);
    }
}

minutedayrecord emptyminutedayrecord(bool datfile)
{
    minutedayrecord record(minuteslotsperday);
    if (datfile) {
        for (minuteslot& slot : record) {
            // Volume is what marks a minute as untraded, so a zero here would make
            // minuterecordextent count the slot as a trade.
            slot.cells[datvolume] = -1;
        }
    }
    return record;
}

Bytes emptyminutepricerecord() { return encodeminutedayrecord(emptyminutedayrecord(true)); }

Bytes zerominuterecord() { return Bytes(minuterecordlength, 0); }

namespace {

/// Slots 1 .. count of decodeminutedayrecord into `slots`, whose storage is used again.
void decodeminutedayrecordinto(std::span<const std::uint8_t> record, minutedayrecord& slots,
                               int count = minuteslotsperday)
{
    // The length is checked once and the cells taken straight from their bytes: a screening
    // pass decodes three records of every stock it visits.
    if (record.size() < minuterecordlength) {
        throw std::out_of_range("a minute record of " + std::to_string(record.size()) + " bytes");
    }
    // A count outside 0 to 1440 is brought into that range. Rows left from an earlier stock need
    // no clearing, since every slot kept by the resize is overwritten below.
    slots.resize(static_cast<std::size_t>(std::clamp(count, 0, minuteslotsperday)));
    if constexpr (std::endian::native == std::endian::little && sizeof(minuteslot) == minuteslotlength) {
        // An empty vector may hand out a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (!slots.empty()) {
            std::memcpy(slots.data(), record.data(), slots.size() * minuteslotlength);  // the stored layout
        }
    } else {
        for (std::size_t s = 0; s < slots.size(); ++s) {
            slots[s] = minuteslotat(record.data(), s);
        }
    }
}

}  // namespace

minuteextent minuterecordextent(const std::uint8_t* record)
{
    // A slot without a trade or a quote holds a close of 0 and a volume of -1: the two
    // cells' bytes are compared with those first, the cells themselves only where they
    // differ (a close of -0 is no quote either).
    static_assert(datvolume == datclose + 1);
    // The first four bytes are a close of 0, the last four the float -1 in little-endian order.
    // Both sides of the later comparison are copied from bytes in stored order, so it works
    // whatever the processor's byte order.
    static constexpr auto bare = std::bit_cast<std::uint64_t>(std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0, 0x80, 0xbf});
    const auto traded = [record](int s) { return minutecellat(record, static_cast<std::size_t>(s - 1), datvolume) != -1; };
    const auto quoted = [&](int s) {
        std::uint64_t cells = 0;
        std::memcpy(&cells, record + static_cast<std::size_t>(s - 1) * minuteslotlength + datclose * 4, sizeof cells);
        // Differing bytes alone do not prove a quote, so the values decide. A record of all zeros
        // has volume 0 in every slot and therefore counts as traded up to slot 1440.
        return cells != bare && (traded(s) || minutecellat(record, static_cast<std::size_t>(s - 1), datclose) != 0);
    };
    // The slots after the last quote are as a rule as a record is emptied: skipped a run
    // of such slots at a time.
    constexpr int run = 32;
    // The pattern covers whole slots, so open, high and low must be zero as well for a run to be
    // skipped. A run that differs only there is left to the slot-by-slot search, which looks at
    // close and volume alone.
    static const std::array<std::uint8_t, run * minuteslotlength> emptyslots = [] {
        std::array<std::uint8_t, run * minuteslotlength> bytes{};
        for (std::size_t s = 0; s < run; ++s) {
            std::memcpy(bytes.data() + s * minuteslotlength + datclose * 4, &bare, sizeof bare);
        }
        return bytes;
    }();
    minuteextent extent;
    int s = minuteslotsperday;
    // 1440 is 45 runs of 32. With the last quote in slot 100, 41 runs are skipped and s stops at
    // 128, as slots 97 to 128 hold the quote; the next loop then steps down to 100.
    while (s >= run && std::memcmp(record + static_cast<std::size_t>(s - run) * minuteslotlength, emptyslots.data(),
                                   emptyslots.size()) == 0) {
        s -= run;
    }
    while (s >= 1 && !quoted(s)) {
        --s;
    }
    extent.quoted = s;
    // The search goes on from the last quoted slot because a traded slot always counts as quoted
    // too, so traded can never exceed quoted.
    while (s >= 1 && !traded(s)) {
        --s;
    }
    extent.traded = s;
    return extent;
}

minutedayrecord decodeminutedayrecord(std::span<const std::uint8_t> record)
{
    minutedayrecord slots;
    decodeminutedayrecordinto(record, slots);
    return slots;
}

Bytes encodeminutedayrecord(const minutedayrecord& record)
{
    Bytes bytes(minuterecordlength, 0);
    FieldWriter writer(bytes);
    // Rows beyond 1440 are dropped, and slots missing from a shorter record stay zero. For a .dat
    // record that means volume 0, not the -1 of an untraded minute, so such a record should come
    // with all its rows.
    for (std::size_t s = 0; s < record.size() && s < static_cast<std::size_t>(minuteslotsperday); ++s) {
        for (std::size_t c = 0; c < 5; ++c) {
            writer.single(s * minuteslotlength + c * 4, record[s].cells[c]);
        }
    }
    return bytes;
}

minutesummaryheader decodeminutesummaryheader(std::span<const std::uint8_t> record)
{
    FieldReader reader(record);
    minutesummaryheader header;
    header.rowcount = reader.int16(0);
    for (std::size_t g = 0; g < header.computerrows.size(); ++g) {
        // The 101 two-byte counts fill bytes 2 to 203, which puts the version at 204.
        header.computerrows[g] = reader.int16(2 + 2 * g);
    }
    header.version = reader.single(204);
    return header;
}

Bytes encodeminutesummaryheader(const minutesummaryheader& header)
{
    Bytes bytes(minutesummaryrecordlength, 0);
    // The counts go through the same function that updates an existing record, so both ways of
    // writing share one layout.
    putminutesummarycounts(bytes, header);
    FieldWriter(bytes).single(204, header.version);
    return bytes;
}

void putminutesummarycounts(std::span<std::uint8_t> record, const minutesummaryheader& header)
{
    FieldWriter writer(record);
    writer.int16(0, header.rowcount);
    for (std::size_t g = 0; g < header.computerrows.size(); ++g) {
        writer.int16(2 + 2 * g, header.computerrows[g]);
    }
}

minutesummaryrow decodeminutesummaryrow(std::span<const std::uint8_t> record)
{
    FieldReader reader(record);
    minutesummaryrow row;
    row.code = reader.int32(0);
    row.name = reader.text(4, 16);
    for (std::size_t v = 0; v < row.previous.size(); ++v) {
        // Five floats from byte 20 on, after the 4-byte code and the 16-byte name; the volume is
        // the last, at byte 36.
        row.previous[v] = reader.single(20 + 4 * v);
    }
    return row;
}

Bytes defaultminutesummaryrecord()
{
    Bytes bytes(minutesummaryrecordlength, 0);
    FieldWriter writer(bytes);
    writer.text(4, 16, "");
    // This is the volume cell, previous[4] of the decoded row.
    writer.single(36, -1.0f);
    return bytes;
}

minutefileread readminutestock(const std::string& path, int dataslot, bool datfile)
{
    minutestockreader reader(path, datfile);
    minutefileread result;
    result.slots = reader.record(dataslot);
    result.datetimes = reader.datetimes();
    return result;
}

minutestockreader::minutestockreader(const std::string& path, bool datfile, std::shared_ptr<MinuteFilesKept> kept)
    : datfile_(datfile), path_(path), kept_(std::move(kept)), record_(minuterecordlength, 0)
{
    // The reader is usable even when the file is missing: take then leaves it closed and its reads
    // give empty records.
    take(file_.look(path_));
}

void minutestockreader::take(const std::optional<platform::FileIdentity>& found)
{
    if (!found) {
        file_.close();
        map_ = nullptr;
        datetimes_.reset();
        return;
    }
    // When this returns true, the cached date-times are dropped, and the next call of datetimes
    // reads record 1 again.
    if (file_.take(path_, *found)) {
        datetimes_.reset();
    }
    if (kept_) {
        // Written in place since the last take, the .dat file is another to the passes, which
        // take where its stocks' minutes end by its time; the book's and the quotes' files
        // are told by the look, as the passes look at theirs, without a look at the open file.
        stamp_ = datfile_ ? file_.file()->stamp() : platform::RecordFile::Stamp{*found, 0};
    }
    // The stamp must be set before this, as the kept mapping is asked for by path and stamp. If
    // neither source gives a mapping, stored reads through the file instead.
    map_ = kept_ ? kept_->mapping(path_, stamp_) : nullptr;
    if (map_ == nullptr) {
        map_ = file_.map();  // made anew once the file's length changed
    }
}

const std::vector<platform::DateTime>& minutestockreader::datetimes()
{
    if (!datetimes_) {
        // Made before the read, so that a missing file or a .da1 or .da2 file leaves an empty list
        // that is not tried again until take resets it.
        datetimes_.emplace();
        if (datfile_ && file_.file()) {
            Bytes first(minuterecordlength, 0);
            file_.file()->readWhole(1, first);  // a short file gives zero date-times
            *datetimes_ = minutedatetimes(first);
        }
    }
    return *datetimes_;
}

const std::uint8_t* minutestockreader::stored(int dataslot)
{
    // Once there is a mapping it alone decides: a record it does not hold gives null, without a
    // read of the file. Otherwise the record is read into record_, overwriting the one before.
    if (map_ != nullptr) {
        return map_->record(dataslot, minuterecordlength);
    }
    return file_.file() && dataslot >= 1 && file_.file()->readWhole(dataslot, record_) ? record_.data() : nullptr;
}

minutedayrecord minutestockreader::record(int dataslot)
{
    minutedayrecord slots;
    record(dataslot, slots);
    return slots;
}

void minutestockreader::record(int dataslot, minutedayrecord& slots) { record(dataslot, slots, minuteslotsperday); }

void minutestockreader::record(int dataslot, minutedayrecord& slots, int count)
{
    const std::uint8_t* bytes = stored(dataslot);
    if (bytes != nullptr) {
        decodeminutedayrecordinto(std::span(bytes, minuterecordlength), slots, count);
    } else {
        // The empty record is made at full length and then cut, so a caller gets the same number
        // of slots whether or not the file holds the stock.
        slots = emptyminutedayrecord(datfile_);
        slots.resize(static_cast<std::size_t>(std::clamp(count, 0, minuteslotsperday)));
    }
}

minuterecordview minutestockreader::recordview(int dataslot, minutedayrecord& slots, int count)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (const std::uint8_t* bytes = stored(dataslot)) {
            // The view only points at the bytes, so it must be used before the reader's next read
            // or take. On the path below it points into the caller's slots instead and depends on
            // their lifetime.
            return {bytes, static_cast<std::size_t>(std::clamp(count, 0, minuteslotsperday))};
        }
    }
    record(dataslot, slots, count);
    return slots;
}

minuteextent minutestockreader::extent(int dataslot)
{
    const std::uint8_t* bytes = stored(dataslot);
    if (bytes == nullptr) {
        return {};
    }
    const minuteextent found = minuterecordextent(bytes);
    if (kept_) {
        // Only the quoted end is handed on, filed under the stamp of the last take, so it is tied
        // to the state of the file it was found in.
        kept_->extentfound(path_, stamp_, dataslot, found.quoted);
    }
    return found;
}

void writeminutefile(const std::string& path, std::span<const std::uint8_t> first,
                     std::span<const std::uint8_t> rest, int recordcount)
{
    const auto text = [](std::span<const std::uint8_t> record) {
        return std::string_view(reinterpret_cast<const char*>(record.data()), record.size());
    };
    int written = 0;
    const platform::WriteResult result =
        platform::writeFileAtomically(path, [&]() -> std::optional<std::string_view> {
            // At least one record is written even for a count of 0 or less. A count of 3 yields
            // first, rest, rest, and then the end.
            if (written >= std::max(recordcount, 1)) {
                return std::nullopt;
            }
            return text(written++ == 0 ? first : rest);
        });
    if (!result) {
        throw platform::FileError(result.reason());
    }
}

std::int64_t filewritetime(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw platform::FileError(platform::unreadtext(path));
    }
    // The seconds are widened to 64 bits before the multiplication, which would overflow a 32-bit
    // type.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

}  // namespace qarn::store
