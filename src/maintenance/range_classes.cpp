/*
 * Counts the values of one column into twenty classes and writes the counts as text, one block per
 * run of rows of the same year and one block for the whole period. Each usable row is added to two
 * sets of counters; the year's set is written and cleared when the year changes, the other is
 * written once at the end. The rows should come in date order, since only neighbouring rows are
 * compared.
 */
#include "maintenance/range_classes.h"

#include <array>
#include <vector>

#include "analysis/statistics/text_fields.h"
#include "common/text_split.h"
#include "maintenance/tick_lines.h"
#include "platform/numbers.h"

namespace qarn::maintenance {

namespace {

constexpr int rangeclasses = 20;
constexpr int columnlimit = 100;

// The date a year block is written for before any row was read.
const platform::DateTime norowyet = platform::dateSerial(1960, 3, 30);

using classcounts = std::array<std::int64_t, rangeclasses + 1>;

// With width 50, 1 to 50 give class 1 and 51 gives class 2; 951 and above end in class 20, zero
// and negatives in class 1. The limits are tested on the double, so a huge value never reaches the
// cast.
int rangeclass(double range, std::int64_t width)
{
    const double c = platform::intFloor((range - 1) / static_cast<double>(width)) + 1;
    return c > rangeclasses ? rangeclasses : c < 1 ? 1 : static_cast<int>(c);
}

void classlines(textout& out, classcounts& counts, std::int64_t width)
{
    // Counting starts at 1; element 0 of the array stays unused.
    for (int c = 1; c < rangeclasses; ++c) {
        out.text(std::to_string((c - 1) * width + 1) + " ～ " + std::to_string(c * width) + " ： " +
                 std::to_string(counts[c]));
    }
    out.text(std::to_string((rangeclasses - 1) * width + 1) + " ～  ： " + std::to_string(counts[rangeclasses]));
    // Cleared here so that the next year's block starts from zero.
    counts.fill(0);
}

}  // namespace

std::optional<std::string> rangeclassreport(const std::string& path, std::int64_t width, std::int64_t column)
{
    if (width < 1) {
        return "値幅間隔に" + std::to_string(width) + "は指定できません。";
    }
    if (column < 1 || column > columnlimit) {
        return "値幅カラムに" + std::to_string(column) + "は指定できません。";
    }
    // Has to outlive the line views, which refer to the text it holds.
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(path, bytes);
    if (!lines) {
        return missingfile(path);
    }
    textout out;
    classcounts year{};
    classcounts whole{};
    platform::DateTime previous = norowyet;
    auto yearblock = [&] {
        out.text(std::to_string(platform::calendarDate(previous).year));
        classlines(out, year, width);
    };
    for (std::string_view line : *lines) {
        const analysis::TextFields fields(line);
        const std::optional<double> range = fields.number(static_cast<int>(column));
        const std::optional<platform::DateTime> date = fields.date(1);
        // Rows without a readable date or range, such as a heading, are skipped and don't affect
        // the year change.
        if (!range || !date) {
            continue;
        }
        // The finished year is written before this row is counted, so the row falls into the new
        // block.
        if (previous != norowyet && platform::calendarDate(previous).year != platform::calendarDate(*date).year) {
            yearblock();
        }
        const int c = rangeclass(*range, width);
        ++year[c];
        ++whole[c];
        previous = *date;
    }
    // No later row triggers the last year's block. With no usable row at all, this writes 1960 and
    // twenty zero counts.
    yearblock();
    out.text("全期間");
    classlines(out, whole, width);
    const std::string name = common::textafterlast(path, "/");
    return replacedfile(folderof(path) + name.substr(0, name.find('.')) + "値幅.txt", out.bytes());
}

}  // namespace qarn::maintenance
