/*
 * Turns an exchange data file into daily-bar CSV text for one futures contract, in two ways. Both
 * makers pass each input line through cmedataline, which drops lines of other products, kinds or
 * unreadable values, and collect their output in memory. The target file is replaced only after
 * the whole input has been walked, so a missing input leaves an earlier result alone.
 * cmenikkeimake writes a date as soon as a complete line turns up, while cmenikkeimakeng holds a
 * date back until the next one appears. Both compare only neighbouring dates and so count on a
 * date's lines standing together.
 */
#include "maintenance/cme_file.h"

#include <array>
#include <vector>

#include "analysis/statistics/text_fields.h"
#include "maintenance/tick_lines.h"
#include "platform/numbers.h"

namespace qarn::maintenance {

namespace {

constexpr std::array<int, 5> valuefields = {9, 13, 15, 21, 22};
constexpr int volumeslot = 4;

/// The date of a data line of the product and line kind, "yyyy/mm/dd"; nothing for other
/// lines.
std::optional<std::string> cmedataline(const analysis::TextFields& fields, std::string_view product,
                                       std::string_view kind)
{
    if (fields.field(2) != product || fields.field(3) != kind) {
        return std::nullopt;
    }
    // Each of the five fields must read as a number here, because the code that follows
    // dereferences fields.number(f) without asking again.
    for (int f : valuefields) {
        if (!fields.number(f)) {
            return std::nullopt;
        }
    }
    const std::string& day = fields.field(1);
    // "20240105" becomes "2024/01/05". The std::min calls keep substr from starting past the end,
    // which would throw: "202" gives "202//" and is left to parseDate.
    const std::string date = day.substr(0, 4) + "/" + day.substr(std::min<std::size_t>(4, day.size()), 2) + "/" +
                             day.substr(std::min<std::size_t>(6, day.size()), 2);
    if (!platform::parseDate(date)) {
        return std::nullopt;
    }
    return date;
}

/// Walks the input's lines; the message when it is missing.
template <typename Online>
std::optional<std::string> cmelineswalk(const std::string& path, Online online)
{
    // Owns the text that the line views point into, so it has to live as long as the loop.
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(path, bytes);
    if (!lines) {
        return missingfile(path);
    }
    for (std::string_view line : *lines) {
        online(analysis::TextFields(line));
    }
    return std::nullopt;
}

/// A value of an "R" line: "NG" for zero, a price below 4000 in tens.
std::string ngvalue(const analysis::TextFields& fields, std::size_t slot)
{
    const int f = valuefields[slot];
    const double value = *fields.number(f);
    // Zero is tested first, since it would also pass the test for prices below 4000. A price of
    // 3950 is written as 39500, while 4000 and above and the volume keep the text they came with.
    if (value == 0) {
        return "NG";
    }
    if (slot != volumeslot && value < 4000) {
        return platform::formatNumber(value * 10);
    }
    return fields.field(f);
}

}  // namespace

std::optional<std::string> cmenikkeimake(const std::string& path, const std::string& product)
{
    textout out;
    std::string written = "1960/03/30";
    const std::optional<std::string> missing = cmelineswalk(path, [&](const analysis::TextFields& fields) {
        const std::optional<std::string> date = cmedataline(fields, product, "E");
        if (!date || *date == written) {
            return;
        }
        std::string line = *date;
        for (int f : valuefields) {
            // Leaves without touching written, so the next line of the same date still gets its
            // chance.
            if (*fields.number(f) == 0) {
                return;
            }
            line += "," + fields.field(f);
        }
        out.raw(line);
        written = *date;
    });
    if (missing) {
        return missing;
    }
    return replacedfile(folderof(path) + product + "CMEnikkei.csv", out.bytes());
}

std::optional<std::string> cmenikkeimakeng(const std::string& path)
{
    textout out;
    std::optional<std::string> helddate;
    std::array<std::string, valuefields.size()> held;
    auto heldng = [&] {
        for (const std::string& value : held) {
            if (value == "NG") {
                return true;
            }
        }
        return false;
    };
    auto heldline = [&] {
        std::string line = *helddate;
        for (const std::string& value : held) {
            line += "," + value;
        }
        return line;
    };
    const std::optional<std::string> missing = cmelineswalk(path, [&](const analysis::TextFields& fields) {
        const std::optional<std::string> date = cmedataline(fields, cmedollarproduct, "R");
        if (!date) {
            return;
        }
        // A held date with five real values is final. One with an "NG" is replaced whole by the
        // date's next line, even if that line has an "NG" too.
        if (helddate && *date == *helddate && !heldng()) {
            return;
        }
        if (helddate && *date != *helddate) {
            out.raw(heldline() + (heldng() ? ",ngng" : ""));
        }
        helddate = *date;
        for (std::size_t slot = 0; slot < valuefields.size(); ++slot) {
            held[slot] = ngvalue(fields, slot);
        }
    });
    if (missing) {
        return missing;
    }
    // No later date follows to push out the last one, so it is written here.
    if (helddate) {
        out.raw(heldline());
    }
    return replacedfile(folderof(path) + "CMEnikkei.csv", out.bytes());
}

}  // namespace qarn::maintenance
