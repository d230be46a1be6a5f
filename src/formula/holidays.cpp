/*
 * Answers the business-day test from a set of dates held in one function-local static list. Each
 * lookup goes through currentholidays, which queries the file's time and size and parses the file
 * again only when these or the path differ from what the list recorded.
 */
#include "formula/holidays.h"

#include "common/number_helpers.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace qarn::formula {

namespace {

namespace fs = std::filesystem;

/// What the file held when it was last read, and what it was then.
struct HolidayList {
    std::string path;
    std::optional<fs::file_time_type> modified;  // nothing: the file was missing
    std::uintmax_t size = 0;
    std::set<platform::DateTime> dates;
};

HolidayList& holidaylist()
{
    // Shared by all callers and changed in place without a lock here, so concurrent lookups need
    // outside synchronisation.
    static HolidayList list;
    return list;
}

std::set<platform::DateTime> readholidays(const std::string& path)
{
    std::set<platform::DateTime> dates;
    const std::string bytes = platform::readFileBytes(path).value_or(std::string());  // missing: no holidays
    for (const std::string_view line : common::textlineviews(bytes)) {
        if (auto date = platform::parseDate(platform::utf8FromCp932Replacing(line))) {
            dates.insert(*date);
        }
    }
    return dates;
}

const std::set<platform::DateTime>& currentholidays()
{
    HolidayList& list = holidaylist();
    const std::string path = settings::appfolder + "Holiday.txt";
    std::error_code error;
    const auto modified = fs::last_write_time(path, error);
    // A failed time query counts as a missing file, which then gets size 0 and an empty set.
    const std::optional<fs::file_time_type> stamp = error ? std::nullopt : std::optional(modified);
    const std::uintmax_t size = stamp ? fs::file_size(path, error) : 0;
    // The path is compared too, because settings::appfolder can change; the initial empty path
    // makes the first call read the file.
    if (path != list.path || stamp != list.modified || size != list.size) {
        list.path = path;
        list.modified = stamp;
        list.size = size;
        list.dates = stamp ? readholidays(path) : std::set<platform::DateTime>{};
    }
    return list.dates;
}

}  // namespace

double holidaylookup(platform::DateTime date)
{
    // The match is exact, so a date carrying a time of day would not be found.
    return currentholidays().count(date) != 0 ? 0 : 1;
}

}  // namespace qarn::formula
