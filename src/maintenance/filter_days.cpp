/*
 * Turns a folder of daily screening files into two text files. The date and hit count of a day
 * come from the file name alone; the files are not opened. The name-sorted list of days feeds both
 * a per-year table of hit counts and a scan for days on which the count has fallen well below a
 * peak. Both passes compare a day with those before it, so they rely on that order.
 */
#include "maintenance/filter_days.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/text_units.h"
#include "maintenance/text_files.h"
#include "platform/numbers.h"

namespace qarn::maintenance {

namespace {

namespace fs = std::filesystem;

// The date a year block is written for before any file was read.
const platform::DateTime nodayyet = platform::dateSerial(1960, 3, 30);

constexpr int hitclasses = 11;

bool lowered(std::string_view text, std::string_view ascii)
{
    return std::equal(text.begin(), text.end(), ascii.begin(), ascii.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

/// "k" + yyyymmdd + one character + a 4-digit count + anything + ".txt".
std::optional<screeningday> screeningfileday(const std::string& name)
{
    // The minimum of five characters keeps the substr calls in range and stops "k" and ".txt" from
    // overlapping.
    if (name.size() < 5 || !lowered(name.substr(0, 1), "k") || !lowered(name.substr(name.size() - 4), ".txt")) {
        return std::nullopt;
    }
    // Positions count from 1: k20240105_0123.txt has its date at 2 to 9, any character at 10 and
    // its count at 11 to 14.
    const std::string digits = common::textmid(name, 2, 8);
    const std::optional<platform::DateTime> date =
        digits.size() == 8 ? platform::parseDate(digits.substr(0, 4) + "/" + digits.substr(4, 2) + "/" + digits.substr(6, 2))
                           : std::nullopt;
    const std::optional<double> hits = platform::parseNumber(common::textmid(name, 11, 4));
    const std::optional<std::int32_t> whole = hits ? platform::toInt32(*hits) : std::nullopt;
    if (!date || !whole) {
        return std::nullopt;
    }
    return screeningday{*date, *whole};
}

// Classes run from 1, so 1 to 9 hits give 1, 10 gives 2, 99 gives 10, and 100 or more give 11.
// Slot 0 of the counts stays unused.
int hitclass(std::int32_t hits) { return hits >= 100 ? hitclasses : hits / 10 + 1; }

void yearblock(std::vector<std::string>& lines, platform::DateTime year, std::array<std::int64_t, hitclasses + 1>& counts)
{
    lines.push_back(std::to_string(platform::calendarDate(year).year));
    for (int c = 1; c < hitclasses; ++c) {
        lines.push_back(std::to_string((c - 1) * 10) + " ～ " + std::to_string(c * 10 - 1) + " ： " +
                        std::to_string(counts[c]));
    }
    lines.push_back("100 ～  ： " + std::to_string(counts[hitclasses]));
    // The caller reuses the array, so the next year must start from zero.
    counts.fill(0);
}

}  // namespace

std::vector<screeningday> screeningdays(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory order is unspecified; with yyyymmdd in the name, sorting by name puts the days in
    // date order.
    std::sort(names.begin(), names.end());
    std::vector<screeningday> days;
    for (const std::string& name : names) {
        if (const std::optional<screeningday> day = screeningfileday(name)) {
            days.push_back(*day);
        }
    }
    return days;
}

std::vector<std::string> filtercounttable(const std::vector<screeningday>& days)
{
    std::vector<std::string> lines;
    std::array<std::int64_t, hitclasses + 1> counts{};
    platform::DateTime previous = nodayyet;
    for (const screeningday& day : days) {
        if (previous != nodayyet && platform::calendarDate(previous).year != platform::calendarDate(day.date).year) {
            yearblock(lines, previous, counts);
        }
        // A day without hits enters no class, yet it still becomes previous and so can bring its
        // year a block.
        if (day.hits >= 1) {
            ++counts[hitclass(day.hits)];
        }
        previous = day.date;
    }
    // The last year has no later day to trigger its block. With no days at all this writes a 1960
    // block of zeros.
    yearblock(lines, previous, counts);
    return lines;
}

std::vector<std::string> filterdaylines(const std::vector<screeningday>& days, std::int32_t filtercount)
{
    std::vector<std::string> lines;
    std::int32_t peak = 0;
    int below = 0;
    for (const screeningday& day : days) {
        // Only a higher count resets below; a recovery that stays under the peak does not.
        if (day.hits >= filtercount && day.hits > peak) {
            peak = day.hits;
            below = 0;
        }
        // Float division keeps the half: with a peak of 125, a day of 62 is below 62.5 and counts.
        if (static_cast<float>(peak) / 2 > static_cast<float>(day.hits)) {
            ++below;
        }
        // The low days need not be consecutive. With filtercount 100, counts of 120, 50, 70, 55,
        // 40, 30 list the day of 30, the fourth under 60; the search then waits for a new peak.
        if (below >= 4) {
            lines.push_back(platform::formatDate(day.date));
            peak = 0;
            below = 0;
        }
    }
    return lines;
}

std::optional<std::string> filterdaysmake(const std::string& appfolder, const std::string& folder,
                                          std::int32_t filtercount)
{
    if (!fs::is_directory(folder)) {
        return folder + "のディレクトリがありません。";
    }
    const std::string simulation = appfolder + "simulation/";
    std::error_code error;
    fs::create_directories(simulation, error);
    const std::vector<screeningday> days = screeningdays(folder);
    // A failure here returns before the second file is written.
    if (std::optional<std::string> failure = writelines(simulation + "フィルター銘柄数.txt", filtercounttable(days))) {
        return failure;
    }
    return writelines(simulation + "新規売買シミュレーション対象日.txt", filterdaylines(days, filtercount));
}

}  // namespace qarn::maintenance
