#pragma once
// The minute-bar day files: qarnt####.dat (prices), .da1 (order-book quantities), .da2
// (average price, tick counts, quotes) and .adm (summary rows); the screening result files
// .scr beside them are in screening_files.h. Record k of a data file holds the 1440
// minutes (09:00 to 08:59 of the next calendar day) of the stock with data slot k; record
// 1 of the .dat file holds the minutes' date-times. Names, record layouts and the templates a new set is written from.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"
#include "platform/record_file.h"

namespace qarn::store {

constexpr int minuteslotsperday = 1440;
constexpr std::size_t minuteslotlength = 20;
constexpr std::size_t minuterecordlength = 28800;
constexpr std::size_t minutesummaryrecordlength = 212;
constexpr float minutesummaryversion = 5.0f;

/// The four files of one day number, in the order the upkeep handles them.
constexpr std::array<std::string_view, 4> minutedayextensions = {".dat", ".da1", ".da2", ".adm"};
/// The three data files of one day number.
constexpr std::array<std::string_view, 3> minutedataextensions = {".dat", ".da1", ".da2"};

/// folder + "qarnt" + the number in four digits + extension (".dat", ".scr", ...).
std::string minutefilepath(const std::string& folder, int number, std::string_view extension);

/// True when two file paths name the same file as the program compares them: equal after
/// conversion to upper case.
bool samefilepath(std::string_view a, std::string_view b);

/// One minute of one stock: five cells whose meaning depends on the file.
struct minuteslot {
    std::array<float, 5> cells{};
};
// Cells of a .dat slot.
enum DatCell { datopen, dathigh, datlow, datclose, datvolume };
// Cells of a .da1 slot.
enum Da1Cell { da1askquantity, da1asktotal, da1bidquantity, da1bidtotal };
// Cells of a .da2 slot.
enum Da2Cell { da2averageprice, da2pricetick, da2volumetick, da2askprice, da2bidprice };

using minutedayrecord = std::vector<minuteslot>;  // slots 1 .. 1440 at [0 .. 1439]

/// The slots of one stock record where they lie, read cell by cell: decoded rows, or the
/// record's bytes as a file stores them where this processor lays its floats out as they
/// are stored (little-endian, minutestockreader::recordview), so that they need no copy.
class minuterecordview {
public:
    minuterecordview() = default;
    // Implicit: rows are looked at where they are.
    minuterecordview(const minutedayrecord& rows)
        : bytes_(reinterpret_cast<const std::uint8_t*>(rows.data())), slots_(rows.size())
    {
        static_assert(sizeof(minuteslot) == minuteslotlength);
    }
    minuterecordview(const std::uint8_t* stored, std::size_t slots) : bytes_(stored), slots_(slots) {}

    std::size_t size() const { return slots_; }
    /// Cell c of slot i (0 .. size() - 1).
    float cell(std::size_t i, std::size_t c) const
    {
        float value = 0;
        std::memcpy(&value, bytes_ + i * minuteslotlength + c * sizeof value, sizeof value);
        return value;
    }

private:
    const std::uint8_t* bytes_ = nullptr;
    std::size_t slots_ = 0;
};

/// The date-time of slot s (1 .. 1440) of trading day `day`: 09:00 plus s - 1 minutes, so
/// that slots 901 on fall on the next calendar day.
platform::DateTime minuteslottime(platform::DateTime day, int slot);
/// The slot of a clock time h:m of the trading day (h 9 .. 23), or of the next calendar
/// day before 09:00 (h 0 .. 8).
int minuteslotofclock(int hour, int minute);

/// Minutes since midnight of a date-time (0 .. 1439), at minute resolution.
int minuteofday(platform::DateTime value);

/// Record 1 of a .dat file for trading day `day`.
platform::Bytes minutedaterecord(platform::DateTime day);
/// The 1440 date-times of a .dat record 1.
std::vector<platform::DateTime> minutedatetimes(std::span<const std::uint8_t> record);
/// A .dat stock record without any trade: prices 0, volume -1.
platform::Bytes emptyminutepricerecord();
/// Record 1 and the stock records of .da1 and .da2 files as created: all zeros.
platform::Bytes zerominuterecord();

/// The five cells of slot s (1 .. 1440) of a stock record as stored, and their change in
/// place: what a writer of one minute touches without decoding the whole record.
std::array<float, 5> minuteslotcells(std::span<const std::uint8_t> record, int slot);
void minuteslotcellsput(std::span<std::uint8_t> record, int slot, const std::array<float, 5>& cells);

/// Cell c of slot s (0 .. 1439) of a stock record as stored, taken straight from its
/// little-endian bytes; the record is read whole.
inline float minutecellat(const std::uint8_t* record, std::size_t s, std::size_t c)
{
    const std::uint8_t* bytes = record + s * minuteslotlength + c * 4;
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return std::bit_cast<float>(bits);
}

/// The five cells of slot s (0 .. 1439) of a stock record, as minutecellat takes them.
inline minuteslot minuteslotat(const std::uint8_t* record, std::size_t s)
{
    minuteslot slot;
    for (std::size_t c = 0; c < slot.cells.size(); ++c) {
        slot.cells[c] = minutecellat(record, s, c);
    }
    return slot;
}

/// Where a stock's minutes of a .dat record end: its last slot (1 .. 1440) with a trade
/// (volume not -1), and its last that traded or holds a quote (a close not 0); 0 when none.
struct minuteextent {
    int traded = 0;
    int quoted = 0;
};
/// The extent of a whole record, found from its end back: only the cells after the last
/// quote and trade are read.
minuteextent minuterecordextent(const std::uint8_t* record);

minutedayrecord decodeminutedayrecord(std::span<const std::uint8_t> record);
platform::Bytes encodeminutedayrecord(const minutedayrecord& record);
/// A stock's record when the file does not hold it: a .dat record reads as no trade,
/// a .da1 or .da2 record as zeros.
minutedayrecord emptyminutedayrecord(bool datfile);

/// Record 1 of a .adm file.
struct minutesummaryheader {
    std::int16_t rowcount = 0;
    std::array<std::int16_t, 101> computerrows{};  // element 0 not used
    float version = minutesummaryversion;
};
minutesummaryheader decodeminutesummaryheader(std::span<const std::uint8_t> record);
platform::Bytes encodeminutesummaryheader(const minutesummaryheader& header);
/// Writes the row counts of the header into a record 1 as read, its other bytes kept.
void putminutesummarycounts(std::span<std::uint8_t> record, const minutesummaryheader& header);
/// A stock's row of a .adm file: its code, its 16-character name (blanks kept) and the
/// previous trading day's open, high, low, close and volume.
struct minutesummaryrow {
    std::int32_t code = 0;
    std::string name;
    std::array<float, 5> previous{};
};
/// Rows of one computer block in a .adm file; row n of block k is record (k - 1) x 300 + n + 1.
constexpr int summaryblockrows = 300;
minutesummaryrow decodeminutesummaryrow(std::span<const std::uint8_t> record);
/// A summary row as created: code 0, blank name, prices 0, volume -1.
platform::Bytes defaultminutesummaryrecord();

/// The stock's record (data slot) of one data file and, for a .dat file, the date-times
/// of its record 1. A missing file or a file too short for the record reads as empty.
struct minutefileread {
    std::vector<platform::DateTime> datetimes;  // .dat only; empty when not read
    minutedayrecord slots;
};
minutefileread readminutestock(const std::string& path, int dataslot, bool datfile);

/// Writes a whole data or summary file: `first` as record 1, then `rest` for records
/// 2 .. recordcount. Written to a temporary file beside it and renamed over the old one,
/// so a failure never leaves the file half-written. Throws platform::FileError.
void writeminutefile(const std::string& path, std::span<const std::uint8_t> first,
                     std::span<const std::uint8_t> rest, int recordcount);

/// The last-write time of a file as a comparable count of nanoseconds.
std::int64_t filewritetime(const std::string& path);

}  // namespace qarn::store
