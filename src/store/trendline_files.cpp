/*
 * Moves trend lines between the fixed ten-line record of a stock and the tables of the chart stock
 * and the second stock. The public functions only choose a file, a table and a count; one shared
 * reader and one shared writer do the work. A data slot below 1 reads as no lines and writes
 * nothing.
 */
#include "store/trendline_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "settings/settings.h"
#include "store/fields.h"
#include "store/record_file_cache.h"

namespace qarn::store {
namespace {

constexpr std::size_t recordlength = 320;
constexpr std::size_t linelength = 32;
constexpr int linesperrecord = 10;

using TrendLineRecord = std::array<std::uint8_t, recordlength>;

std::size_t lineoffset(int line) { return static_cast<std::size_t>(line - 1) * linelength; }

// Ten rows from the stock's record; the count is the last row with a start date.
int readtrendlines(const std::string& file, int dataslot, TrendLineTable& lines)
{
    const RecordFile& records = cachedrecordfile(settings::systemfolder + file, recordlength);
    TrendLineRecord record;
    // A record that cannot be read whole is treated as ten empty lines, so the count becomes 0.
    if (dataslot < 1 || !records.readWhole(dataslot, record)) {
        record.fill(0);
    }
    FieldReader in(record);
    lines.resize(linesperrecord);
    int count = 0;
    for (int i = 1; i <= linesperrecord; ++i) {
        const std::size_t at = lineoffset(i);
        const trendline line{in.real(at), in.int64(at + 8), in.real(at + 16), in.int64(at + 24)};
        lines[i] = line.startdate != 0 ? line : trendline{};
        if (line.startdate != 0) {
            count = i;
        }
    }
    return count;
}

// Rows count-9 (or 1) to count into lines 1, 2, ... of a record written whole at the slot.
void writetrendlines(const std::string& file, int dataslot, const TrendLineTable& lines, int count)
{
    if (dataslot < 1) {
        return;
    }
    TrendLineRecord record{};
    FieldWriter out(record);
    const int first = std::max(1, count - (linesperrecord - 1));
    for (int row = first; row <= count; ++row) {
        const std::size_t at = lineoffset(row - first + 1);
        const trendline& line = lines[row];
        out.real(at, line.startdate);
        out.int64(at + 8, line.startprice);
        out.real(at + 16, line.enddate);
        out.int64(at + 24, line.endprice);
    }
    RecordFile(settings::systemfolder + file, recordlength, FileAccess::write).write(dataslot, record);
}

}  // namespace

void trendlineload(int dataslot)
{
    dailytrendlinecount = readtrendlines("qarn.lin", dataslot, dailytrendlines);
    minutetrendlinecount = readtrendlines("qarnt.lin", dataslot, minutetrendlines);
}

void trendlineloadsecond(int dataslot)
{
    secondtrendlinecount = readtrendlines("qarn.lin", dataslot, secondtrendlines);
}

void trendlinesave(int dataslot) { writetrendlines("qarn.lin", dataslot, dailytrendlines, dailytrendlinecount); }

// Writes to the same file as trendlinesave: if both stocks have the same slot, the later save
// replaces the earlier one's whole record.
void trendlinesave2(int dataslot) { writetrendlines("qarn.lin", dataslot, secondtrendlines, secondtrendlinecount); }

void timetrendlinesave(int dataslot)
{
    writetrendlines("qarnt.lin", dataslot, minutetrendlines, minutetrendlinecount);
}

}  // namespace qarn::store
