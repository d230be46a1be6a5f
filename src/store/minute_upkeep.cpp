/*
 * Keeps the numbered day files of the minute set, and of the optional full-day set, complete,
 * copied and rolled. Preparing fills gaps from the price folder, and recreates a whole set as
 * empty days when a file is still missing or a summary is outdated. The sync functions copy
 * strictly newer files, from the minute folder to the price folder or to the newest days of the
 * full-day set. Rolling goes through rollnumberedset, while recreating the data files and
 * renumbering go through renameall, which undoes its finished renames on failure. Failures of
 * copies and renames reach the caller as FileError.
 */
#include "store/minute_upkeep.h"

#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "store/numbered_roll.h"
#include "common/instance_marker.h"
#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/screening_files.h"
#include "store/system_tables.h"

namespace qarn::store {

namespace {

using DateTime = platform::DateTime;
using FileError = platform::FileError;

bool exists(const std::string& path) { return platform::fileExists(path); }

// Strict comparison: files with equal write times count as in step, and nothing is copied.
bool newer(const std::string& a, const std::string& b) { return filewritetime(a) > filewritetime(b); }

void renamefile(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw FileError(platform::unwrittentext(to, error));
    }
}

/// The set is outdated when a data file of some day is missing, or a summary file is
/// missing, empty or of an older format.
bool setoutdated(const std::string& folder, int count)
{
    // All data files are looked for before any summary is opened, so a set with a gap is found
    // outdated without reading a record.
    for (std::string_view extension : minutedataextensions) {
        for (int i = 1; i <= count; ++i) {
            if (!exists(minutefilepath(folder, i, extension))) {
                return true;
            }
        }
    }
    for (int i = 1; i <= count; ++i) {
        const std::string path = minutefilepath(folder, i, ".adm");
        if (!exists(path)) {
            return true;
        }
        const platform::RecordFile summary(path, minutesummaryrecordlength, platform::FileAccess::read);
        // A summary with a higher version than this code's passes as current.
        if (decodeminutesummaryheader(summary.read(1)).version < minutesummaryversion) {
            return true;
        }
    }
    return false;
}

/// The trading day that number i of a set of `count` days is created with: the matching
/// day of the chart stock's daily series; 0 when the series is too short to reach it.
DateTime dayofnumber(int i, int count)
{
    // The highest number gets the newest day. With newestdayindex 300 and count 5, number 1 takes
    // row 296 and number 5 row 300.
    const int row = newestdayindex - count + i;
    // The contains test must come first: a series shorter than the set gives rows outside the
    // table, which may not be read.
    return dailybars.contains(row) && row <= newestdayindex ? platform::dateOnly(dailybars[row].date) : 0;
}

/// The four empty files of one day number at the given paths (dat, da1, da2, adm).
void writeemptyday(const std::array<std::string, 4>& paths, DateTime day)
{
    const platform::Bytes zeros = zerominuterecord();
    writeminutefile(paths[0], minutedaterecord(day), emptyminutepricerecord(), stockcount);
    writeminutefile(paths[1], zeros, zeros, stockcount);
    writeminutefile(paths[2], zeros, zeros, stockcount);
    writeminutefile(paths[3], encodeminutesummaryheader({}), defaultminutesummaryrecord(), stockcount);
}

// Files are matched to contents by position alone: writeemptyday writes the date record to index 0
// and the summary to index 3, so minutedayextensions has to keep the order .dat, .da1, .da2, .adm.
std::array<std::string, 4> daypaths(const std::string& folder, int number, std::string_view suffix = "")
{
    std::array<std::string, 4> paths;
    for (std::size_t e = 0; e < paths.size(); ++e) {
        paths[e] = minutefilepath(folder, number, minutedayextensions[e]) + std::string(suffix);
    }
    return paths;
}

// Every day is written empty, including days whose files were intact, so bars already in the set
// are lost.
void recreateset(const std::string& folder, int count)
{
    for (int i = 1; i <= count; ++i) {
        writeemptyday(daypaths(folder, i), dayofnumber(i, count));
    }
}

/// The screening result file of each day number 1 .. count, with its ten headers.
void recreatescreeningfiles(int count)
{
    for (int i = 1; i <= count; ++i) {
        platform::replaceFile(screeningfilepath(i), screeningplaceholderfile(dayofnumber(i, count)));
    }
}

// One missing file is enough to rewrite them all, and the results in the files that did exist are
// replaced by placeholders.
void ensurescreeningfiles(int count)
{
    for (int i = 1; i <= count; ++i) {
        if (!exists(screeningfilepath(i))) {
            recreatescreeningfiles(count);
            return;
        }
    }
}

// Preparing and syncing accept a full-day set as long as the minute set, but rolling needs a
// longer one. With 5 days in both, the set is prepared and synced but not rolled; with 20 against
// 5 it is rolled too.
bool fulldaysetinuse(bool rolling)
{
    const int full = settings::FullDaytimeFilecount;
    const int days = settings::minutefilecount;
    return !settings::fulldayminutefolder.empty() && (rolling ? full > days : full >= days);
}

/// Copies the minute set's day `from` over the full-day set's day `to` for each
/// extension where the minute set's file is newer.
void copynewerday(int from, int to, std::span<const std::string_view> extensions)
{
    for (std::string_view extension : extensions) {
        const std::string source = minutefilepath(settings::minutefolder, from, extension);
        const std::string target = minutefilepath(settings::fulldayminutefolder, to, extension);
        // Both files must exist: a missing target is not created here, and a missing source leaves
        // the target as it is.
        if (exists(source) && exists(target) && newer(source, target)) {
            copyover(source, target);
        }
    }
}

using Rename = std::pair<std::string, std::string>;

/// The roll of one minute set: the new day is empty and dated with the session date of now.
void rollset(const std::string& folder, int count)
{
    // Taken once before the roll starts, so the new day's date does not depend on how long the
    // renames take.
    const DateTime sessionday = common::sessiondatebefore0600(platform::now());
    numberedroll roll;
    roll.journal = "qarnroll.jnl";
    roll.what = "分足ファイル";
    // The folder is captured by reference, which holds because the roll is finished before rollset
    // returns.
    roll.paths = [&folder](int number, std::string_view suffix) {
        const std::array<std::string, 4> paths = daypaths(folder, number, suffix);
        return std::vector<std::string>(paths.begin(), paths.end());
    };
    roll.writenewday = [sessionday](const std::vector<std::string>& paths) {
        writeemptyday({paths[0], paths[1], paths[2], paths[3]}, sessionday);
    };
    rollnumberedset(roll, count);
}

}  // namespace

// The first failing copy ends the caller's loop by exception; files copied before it stay copied.
void copyover(const std::string& from, const std::string& to)
{
    const platform::WriteResult result = platform::copyFileKeepingTime(from, to);
    if (!result) {
        throw platform::FileError(result.reason());
    }
}

void minutefilesprepare()
{
    const int count = settings::minutefilecount;
    const std::string& minutes = settings::minutefolder;
    const std::string& prices = settings::pricefolder;
    for (int i = 1; i <= count; ++i) {
        for (std::string_view extension : minutedayextensions) {
            const std::string saved = minutefilepath(prices, i, extension);
            const std::string live = minutefilepath(minutes, i, extension);
            // Only gaps in the live set are filled, so an older saved copy cannot replace live
            // bars. The path comparison covers both settings naming the same folder.
            if (exists(saved) && !samefilepath(saved, live) && !exists(live)) {
                copyover(saved, live);
            }
        }
    }
    // Tested after the gaps were filled, since a single file still missing empties the entire set.
    // The screening files are rewritten along with it because their headers carry the same days.
    if (setoutdated(minutes, count)) {
        recreateset(minutes, count);
        recreatescreeningfiles(count);
        return;
    }
    ensurescreeningfiles(count);
}

void fulldayminuteprepare(int mode)
{
    if (!fulldaysetinuse(false)) {
        return;
    }
    const int count = settings::FullDaytimeFilecount;
    // Any mode other than 1 leaves an outdated set untouched and still sees to the screening
    // files, here up to the full-day count.
    if (mode == 1 && setoutdated(settings::fulldayminutefolder, count)) {
        recreateset(settings::fulldayminutefolder, count);
        recreatescreeningfiles(count);
        return;
    }
    ensurescreeningfiles(count);
}

void minutefilessync()
{
    // An instance that does not own the application folder copies nothing, so two running
    // instances do not both write the saved files.
    if (!common::ownsappfolder) {
        return;
    }
    for (int i = 1; i <= settings::minutefilecount; ++i) {
        for (std::string_view extension : minutedayextensions) {
            const std::string live = minutefilepath(settings::minutefolder, i, extension);
            const std::string saved = minutefilepath(settings::pricefolder, i, extension);
            if (exists(live) && exists(saved) && !samefilepath(live, saved) && newer(live, saved)) {
                copyover(live, saved);
            }
        }
    }
}

void fulldayminutesync()
{
    if (!fulldaysetinuse(false)) {
        return;
    }
    const int days = settings::minutefilecount;
    const int full = settings::FullDaytimeFilecount;
    // Both sets end on the same newest day, so numbers are matched from the end. With 5 and 20
    // days, day 5 goes to day 20 and day 4 to day 19.
    copynewerday(days, full, minutedayextensions);
    copynewerday(days - 1, full - 1, minutedayextensions);
}

void fulldayadmsync()
{
    if (!fulldaysetinuse(false)) {
        return;
    }
    static constexpr std::array<std::string_view, 1> summary = {".adm"};
    copynewerday(settings::minutefilecount, settings::FullDaytimeFilecount, summary);
}

void minutefilesroll() { rollset(settings::minutefolder, settings::minutefilecount); }

void fulldayminuteroll()
{
    if (fulldaysetinuse(true)) {
        rollset(settings::fulldayminutefolder, settings::FullDaytimeFilecount);
    }
}

namespace {

/// Does the renames in order; a missing file or a failing rename undoes those before it.
void renameall(const std::vector<Rename>& renames)
{
    std::vector<Rename> did;
    try {
        for (const Rename& rename : renames) {
            // Checked just before each rename rather than for the whole list up front, because a
            // later rename may start from a name that an earlier one creates.
            if (!exists(rename.first)) {
                throw FileError(rename.first);
            }
            renamefile(rename.first, rename.second);
            did.push_back(rename);
        }
    } catch (const FileError&) {
        // Undone newest first, since names are reused within a list. After 2 to 3 and 1 to 2, file
        // 2 must go back to 1 before 3 can return to 2.
        for (auto it = did.rbegin(); it != did.rend(); ++it) {
            // A failing undo step is passed over so that the remaining ones still run and the
            // caller gets the first error.
            std::error_code ignored;
            std::filesystem::rename(it->second, it->first, ignored);
        }
        throw;
    }
}

}  // namespace

bool minutedatafilesrecreate(const std::string& folder, int count)
{
    // Number 1 is the oldest day, so if the daily series reaches it, it reaches the others too. On
    // false nothing has been written.
    if (count < 1 || dayofnumber(1, count) == 0) {
        return false;
    }
    std::vector<std::string> staged;
    std::vector<Rename> renames;
    std::vector<std::string> aside;
    try {
        const platform::Bytes zeros = zerominuterecord();
        for (int i = 1; i <= count; ++i) {
            for (std::string_view extension : minutedataextensions) {
                const std::string path = minutefilepath(folder, i, extension);
                // Listed before it is written, so that a file left half written by a failure is
                // removed as well.
                staged.push_back(path + ".new");
                if (extension == ".dat") {
                    writeminutefile(staged.back(), minutedaterecord(dayofnumber(i, count)), emptyminutepricerecord(),
                                    stockcount);
                } else {
                    writeminutefile(staged.back(), zeros, zeros, stockcount);
                }
                // A day file that was missing has nothing to set aside; its new file simply takes
                // the name.
                if (exists(path)) {
                    renames.emplace_back(path, path + ".old");
                    aside.push_back(path + ".old");
                }
            }
        }
        // The old files aside first, then the new ones into place; undone together.
        std::vector<Rename> into;
        for (const std::string& path : staged) {
            // Cuts off the four characters of ".new" to get the final name.
            into.emplace_back(path, path.substr(0, path.size() - 4));
        }
        renames.insert(renames.end(), into.begin(), into.end());
        renameall(renames);
    } catch (...) {
        // By now renameall has moved finished renames back, so the new files are under their
        // ".new" names again and can be removed there.
        for (const std::string& path : staged) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        throw;
    }
    // The new set is already in place, so an old file that cannot be deleted does not turn the
    // result into a failure.
    for (const std::string& path : aside) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return true;
}

void minutesetrenumber(const std::string& folder, int count)
{
    if (count < 1) {
        return;
    }
    std::vector<Rename> renames;
    // Goes from the highest number down so that each target name has just been vacated; upwards,
    // day 1 would land on day 2 before that had moved.
    for (int n = count; n >= 1; --n) {
        for (std::string_view extension : minutedayextensions) {
            renames.emplace_back(minutefilepath(folder, n, extension), minutefilepath(folder, n + 1, extension));
        }
    }
    // The former last day, parked at count + 1, becomes day 1. With count 3 the moves are 3 to 4,
    // 2 to 3, 1 to 2, then 4 to 1.
    for (std::string_view extension : minutedayextensions) {
        renames.emplace_back(minutefilepath(folder, count + 1, extension), minutefilepath(folder, 1, extension));
    }
    // Every file of the set has to exist; one missing puts all names back and throws.
    renameall(renames);
}

}  // namespace qarn::store
