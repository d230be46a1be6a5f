/*
 * Turns a day's result file into marks keyed by bar start. The format file is read first, because
 * its columns and names decide how each result line is taken apart; the time of a matching line is
 * then floored to its bar and stored as whole minutes. Lookups convert a bar's date-time to the
 * same whole minutes, so a mark is found only when the bars have the length the marks were loaded
 * with.
 */
#include "minutechart/sound_markers.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "platform/numbers.h"

namespace qarn::minutechart {

namespace {

/// What the line-format file names: the columns (from 1) of the time and of the name in a
/// result line, and the analyses to mark.
struct soundformat {
    long long timecolumn = 0;
    long long namecolumn = 0;
    std::vector<std::string> names;
};

std::optional<long long> wholenumber(const std::string& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    // The bound keeps the cast below in range, as converting a double too large for long long is
    // undefined; NaN would pass the comparison and needs isfinite.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e9) {
        return std::nullopt;
    }
    return static_cast<long long>(platform::roundHalfEven(*value));
}

/// The last line whose first two fields are numbers.
soundformat formatof(const std::vector<std::string>& lines)
{
    soundformat format;
    for (const std::string& line : lines) {
        const common::TextParts fields = common::textsplit(line, ",");
        if (fields.size() < 2) {
            continue;
        }
        const auto time = wholenumber(fields[1]);
        const auto name = wholenumber(fields[2]);
        if (!time || !name) {
            continue;
        }
        format.timecolumn = *time;
        format.namecolumn = *name;
        // Each qualifying line replaces the one before it completely. The names start at the third
        // field; a line of just two numbers leaves the list empty, and the load then gives no
        // marks.
        format.names.assign(fields.rows().begin() + 2, fields.rows().end());
    }
    return format;
}

const std::string* fieldat(const common::TextParts& fields, long long column)
{
    // The pointer looks into fields and must not outlive it; null stands for a column the line
    // does not have.
    return fields.contains(column) ? &fields[column] : nullptr;
}

/// The bar start of a result time "hh:nn[:ss]" in the file of the day: before 06:00 and
/// past 23 on the next calendar day; nothing for a time that is no clock time.
std::optional<long long> resultminute(const std::string& time, platform::DateTime day, int minutesperbar)
{
    const common::TextParts parts = common::textsplit(time, ":");
    if (parts.size() < 2) {
        return std::nullopt;
    }
    auto hour = wholenumber(parts[1]);
    const std::optional<double> minutes = platform::parseNumber(parts[2]);
    if (!hour || !minutes) {
        return std::nullopt;
    }
    const double minute = *minutes;
    if (*hour < 0 || minute < 0 || minute >= 60) {
        return std::nullopt;
    }
    long long date = static_cast<long long>(platform::dateOnly(day));
    // The two branches exclude each other, so "25:10" becomes 01:10 of the next day and does not
    // gain a second day for lying before 06:00.
    if (*hour > 23) {
        *hour -= 24;
        ++date;
    } else if (*hour < 6) {
        ++date;
    }
    // Still past 23 here means that an hour of 48 or more was written.
    if (*hour > 23) {
        return std::nullopt;
    }
    // At 5 minutes per bar 09:07 gives floor(7 / 5) x 5 = 5, so the result is the day's number x
    // 1440 + 545. Seconds take no part.
    const long long barminute = static_cast<long long>(std::floor(minute / minutesperbar)) * minutesperbar;
    return date * 1440 + *hour * 60 + barminute;
}

}  // namespace

// A time of day is a binary fraction, and 09:05, or 545 / 1440, has no exact form; rounding gives
// 545 again where cutting off could give 544.
long long minuteserial(platform::DateTime value) { return std::llround(value * 1440); }

int soundresultmarks::markof(platform::DateTime bartime) const
{
    const auto found = marks_.find(minuteserial(bartime));
    return found == marks_.end() ? 0 : found->second;
}

soundresultmarks soundresultmarksload(const std::string& folder, platform::DateTime day, int minutesperbar)
{
    soundresultmarks marks;
    // The names are joined without a separator, so the folder has to end in one.
    const std::filesystem::path formatpath = folder + soundformatfilename;
    const std::filesystem::path resultpath = folder + platform::formatDateCompact(day) + soundresultfilesuffix;
    std::error_code error;
    // A bar length of 0 would make resultminute divide by zero.
    if (minutesperbar < 1 || !std::filesystem::is_regular_file(formatpath, error) ||
        !std::filesystem::is_regular_file(resultpath, error)) {
        return marks;
    }
    const soundformat format = formatof(common::textfilelines(formatpath));
    if (format.names.empty()) {
        return marks;
    }
    for (const std::string& line : common::textfilelines(resultpath)) {
        const common::TextParts fields = common::textsplit(line, ",");
        const std::string* name = fieldat(fields, format.namecolumn);
        const std::string* time = fieldat(fields, format.timecolumn);
        if (name == nullptr || time == nullptr) {
            continue;
        }
        // The search goes on after a match, but add keeps the first mark, so a name listed twice
        // counts by its first place.
        for (std::size_t k = 0; k < format.names.size(); ++k) {
            if (*name != format.names[k]) {
                continue;
            }
            if (const auto minute = resultminute(*time, day, minutesperbar)) {
                marks.add(*minute, k % 2 == 0 ? -1 : 1);  // names 1, 3, ... give -1
            }
        }
    }
    return marks;
}

}  // namespace qarn::minutechart
