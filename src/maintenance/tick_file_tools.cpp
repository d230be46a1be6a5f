/*
 * Splits tick files by month, joins monthly ones back together, and copies or filters them for
 * listed stocks. Work driven by a code list goes through one walker that calls a tool per code,
 * while joining finds its codes from the file names in the month folders. Dividing has two stages:
 * month files and remainders are written first, and only after a flush do the remainders replace
 * their tick files. Joining runs two passes, since the second reads the month files made by the
 * first. Folder arguments are joined to names as plain text, so they must end with a separator.
 */
#include "maintenance/tick_file_tools.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "common/heapsort.h"
#include "common/number_helpers.h"
#include "common/text_split.h"
#include "maintenance/tick_lines.h"
#include "platform/files.h"

namespace qarn::maintenance {

namespace fs = std::filesystem;

namespace {

/// The stamp of a tick file's data line; nothing for headers and times of 24:00 or later.
std::optional<tickstamp> tickdataline(std::string_view line, common::TextParts& parts)
{
    // The caller's parts buffer is refilled on each call, which spares a new one per line. Its
    // fields count from 1, so day and time are the first two.
    if (common::textsplit(line, ",", parts) < 2) {
        return std::nullopt;
    }
    return tickstampread(parts[1], parts[2]);
}

/// Everything the run replaced flushed to disk at once.
std::optional<std::string> flushed(const std::string& folder)
{
    const platform::WriteResult result = platform::syncFileSystem(folder);
    return result ? std::nullopt : std::optional(result.reason());
}

std::string unreadable(const std::string& path) { return path + "を読み込めませんでした。"; }

/// Calls the tool for each code line of the list, the progress shown per line; stops at
/// the tool's first message. numericcode: the first field must be numeric as well as four
/// characters long.
std::optional<std::string> codelistwalk(const std::string& listpath, bool numericcode, const tickprogress& progress,
                                         const std::function<std::optional<std::string>(const std::string&)>& tool)
{
    std::string bytes;
    // The views point into bytes, which must therefore live as long as the lines are used. A list
    // that cannot be read ends the walk without a message.
    const std::optional<std::vector<std::string_view>> lines = filelineviews(listpath, bytes);
    if (!lines) {
        return std::nullopt;
    }
    const double total = static_cast<double>(std::max<std::size_t>(lines->size(), 1));
    common::TextParts parts;
    int done = 0;
    for (std::string_view line : *lines) {
        // Counted before the code is tested, so skipped lines move the progress too: the third of
        // four lines shows 75.
        ++done;
        common::textsplit(line, ",", parts);
        const std::string& code = parts[1];
        if (numericcode ? !codefield(code) : code.size() != 4) {
            continue;
        }
        progress(code, done / total * 100);
        if (std::optional<std::string> failure = tool(code)) {
            return failure;
        }
    }
    return std::nullopt;
}

bool listgiven(const std::string& listpath)
{
    std::error_code error;
    return !listpath.empty() && fs::is_regular_file(listpath, error);
}

/// A tick file's remaining lines, written beside it, wait there until the month files are
/// on disk; only then do they replace it.
struct pendingtick {
    std::string pending;
    std::string source;
};

// The remainder lies in the same folder as its tick file, so the later rename stays within one
// folder. A leftover such as tick1234.csv.divided is passed over by tickcodelist, which would read
// .div as its code.
std::string pendingpath(const std::string& source) { return source + ".divided"; }

/// Writes the month files of the code and the pending remainders of its tick files, none
/// flushed yet. The month files replaced come first in `pending`'s order of kinds.
std::optional<std::string> tickfilemove(const std::string& appfolder, const std::string& code,
                                        platform::DateTime divisiondate, std::vector<pendingtick>& pending)
{
    const std::string month = platform::formatDateCompact(divisiondate).substr(0, 6);
    // Days are compared with this as text, so formatDate must give texts that sort in day order.
    const std::string last = platform::formatDate(divisiondate);
    for (const char* kind : tickkinds) {
        const std::string source = appfolder + "tick/" + kind + code + ".csv";
        std::string bytes;
        const std::optional<std::vector<std::string_view>> lines = filelineviews(source, bytes);
        if (!lines) {
            // A stock need not have a file of each kind: an absent one is skipped, but one that
            // exists and cannot be read stops the move.
            if (fs::exists(source)) {
                return unreadable(source);
            }
            continue;
        }
        const std::string target = appfolder + month + "/" + kind + code + ".csv";
        // A month file from an earlier division keeps its lines; the new ones follow them
        // without a second header.
        const std::optional<std::string> kept = platform::readFileBytesOrEmpty(target);
        if (!kept) {
            return unreadable(target);
        }
        // An empty month file counts as new, so it receives the header lines as well.
        const bool appending = !kept->empty();
        textout remaining;
        textout moved;
        // Never cleared within a file. With a division date of 2007/03/31, a tick of 2007/04/02
        // with adjusted hour 09 sets it, and a following one with adjusted hour 25 then goes to
        // the remainder too.
        bool later = false;
        common::TextParts parts;
        for (std::string_view line : *lines) {
            const std::optional<tickstamp> stamp = tickdataline(line, parts);
            if (!stamp) {
                // A line without a stamp stays in the tick file in any case and is copied only
                // into a month file that starts out empty.
                remaining.raw(line);
                if (!appending) {
                    moved.raw(line);
                }
                continue;
            }
            // Ticks after midnight or before the open stay with the month until the first
            // tick of trading hours after the date; from there on the file is in time order.
            later = later || (platform::formatDate(stamp->day) > last && adjustedhour(stamp->seconds) < "24");
            (later ? remaining : moved).raw(line);
        }
        // A month file that already ends with the lines to move took them in a division cut
        // off before its tick file was replaced: it stays as it is.
        const bool taken = appending && (moved.empty() || kept->ends_with(moved.bytes()));
        // A new month file is written even when it holds nothing but headers.
        if (!taken) {
            // Not flushed here; pendingcommit flushes before a tick file is replaced.
            if (std::optional<std::string> failure =
                    replacedfile(target, *kept + moved.bytes(), platform::Lasting::bycaller)) {
                return failure;
            }
        }
        if (std::optional<std::string> failure =
                replacedfile(pendingpath(source), remaining.bytes(), platform::Lasting::bycaller)) {
            return failure;
        }
        // Entered only once both writes have succeeded, so the commit never renames a remainder
        // that was not written. If the remainder's write fails, the tick file still holds its
        // lines and the next run finds them already at the end of the month file.
        pending.push_back({pendingpath(source), source});
    }
    return std::nullopt;
}

/// The month files and the remainders reach the disk together, then the remainders replace
/// their tick files, which reach it in turn. Whatever a fault stops, a month file is never
/// short of lines that have left their tick file, and a division run again adds none twice.
std::optional<std::string> pendingcommit(const std::string& appfolder, const std::vector<pendingtick>& pending)
{
    if (pending.empty()) {
        return std::nullopt;
    }
    if (std::optional<std::string> failure = flushed(appfolder)) {
        return failure;
    }
    for (const pendingtick& tick : pending) {
        // If a rename fails, this tick file and those after it are still whole, and their month
        // files already hold the moved lines. A new run recognises those lines and only writes the
        // remainders again.
        if (!platform::renameFile(tick.pending, tick.source)) {
            return unwrittenfile(tick.source);
        }
    }
    return flushed(appfolder);
}

}  // namespace

std::optional<std::string> tickfiledivide(const std::string& appfolder, const std::string& code,
                                          platform::DateTime divisiondate)
{
    std::vector<pendingtick> pending;
    const std::optional<std::string> failure = tickfilemove(appfolder, code, divisiondate, pending);
    // Runs even after a failure, so that the kinds already moved are completed. The move's own
    // failure is reported ahead of one from the commit.
    const std::optional<std::string> committed = pendingcommit(appfolder, pending);
    return failure ? failure : committed;
}

std::optional<std::string> tickdivision(const std::string& appfolder, const std::string& listpath,
                                        platform::DateTime divisiondate, const tickprogress& progress)
{
    // For 2007/03/31 this is the folder 200703 under appfolder. It must exist beforehand, because
    // the division does not create it.
    const std::string monthfolder = appfolder + platform::formatDateCompact(divisiondate).substr(0, 6);
    std::error_code error;
    if (!fs::is_directory(monthfolder, error)) {
        return monthfolder + "のディレクトリが作成されていません。";
    }
    // No list means nothing to do, and is not reported as a failure.
    if (!listgiven(listpath)) {
        return std::nullopt;
    }
    // The files divided before a failure are still committed.
    std::vector<pendingtick> pending;
    // One pending list collects the files of all codes, so the whole run needs one flush before
    // the renames and one after.
    const std::optional<std::string> failure = codelistwalk(listpath, true, progress, [&](const std::string& code) {
        return tickfilemove(appfolder, code, divisiondate, pending);
    });
    const std::optional<std::string> committed = pendingcommit(appfolder, pending);
    return failure ? failure : committed;
}

std::vector<std::string> monthfolderlist(const std::string& folder)
{
    std::vector<std::string> months;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, because the error-code form then yields
    // the end iterator.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The name must also form a real date with day 01 added: 200703 passes, 200713 does not.
        if (name.size() == 6 && entry.is_directory(error) &&
            platform::parseDate(name.substr(0, 4) + "/" + name.substr(4, 2) + "/01")) {
            months.push_back(name);
        }
    }
    // For yyyymm names text order is time order, and tickjoin relies on it when it appends month
    // after month.
    std::sort(months.begin(), months.end());
    return months;
}

// Collects the distinct numeric codes, in ascending order, from the names of the folder's files
// that start with the prefix. The prefix also keeps kinds of file apart: 200703tick matches
// 200703tick1234.csv but not the day file 20070301tick1234.csv.
std::vector<std::string> tickcodelist(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> codes;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length test comes first because the code is cut eight characters before the end; a
        // shorter name would make that position wrap around.
        if (name.size() < 8 || !entry.is_regular_file(error) || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        // From tick1234.csv this takes 1234, the four characters ahead of the last four.
        const std::string code = name.substr(name.size() - 8, 4);
        if (platform::isNumeric(code)) {
            codes.push_back(code);
        }
    }
    // The sort hands out positions counted from 1, hence the -1 on each index.
    common::heapsort(static_cast<long long>(codes.size()),
                     [&](long long i, long long j) { return codes[i - 1] > codes[j - 1]; },
                     [&](long long i, long long j) { std::swap(codes[i - 1], codes[j - 1]); });
    // std::unique drops only neighbouring duplicates, so it depends on the sort above.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// Splits the month folder's tick file into one file per day, adds the evening ticks to their days,
// and then strings the days together into one month file. Without a tick file the evening file is
// not looked at.
std::optional<std::string> tickmonthjoin(const std::string& monthfolder, const std::string& code)
{
    const std::string dayfile = monthfolder + "tick" + code + ".csv";
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(dayfile, bytes);
    if (!lines) {
        return fs::exists(dayfile) ? std::optional(unreadable(dayfile)) : std::nullopt;
    }
    // Holds the tick file's days in order of first appearance, and the month file is built from
    // these. The map beside it also takes in days found only in the evening file.
    std::vector<platform::DateTime> days;
    std::map<platform::DateTime, std::string> contents;
    common::TextParts parts;
    for (std::string_view line : *lines) {
        const std::optional<tickstamp> stamp = tickdataline(line, parts);
        if (!stamp) {
            continue;
        }
        // The day is entered before the hour is tested, so a day whose ticks are all too late
        // still gets its place and its file.
        auto [at, added] = contents.try_emplace(stamp->day);
        if (added) {
            days.push_back(stamp->day);
        }
        // Adjusted hour 15 is still taken and 16 is not; the evening file's ticks are added below
        // whatever their hour.
        if (std::stoi(adjustedhour(stamp->seconds)) <= 15) {
            at->second.append(line).append("\r\n");
        }
    }
    auto daypath = [&](platform::DateTime day) {
        return monthfolder + platform::formatDateCompact(day) + "tick" + code + ".csv";
    };
    const std::string eveningfile = monthfolder + "eveningtick" + code + ".csv";
    std::string evening;
    if (const std::optional<std::vector<std::string_view>> eveninglines = filelineviews(eveningfile, evening)) {
        for (std::string_view line : *eveninglines) {
            const std::optional<tickstamp> stamp = tickdataline(line, parts);
            if (!stamp) {
                continue;
            }
            // For a day already in the map the evening lines follow those kept from the tick file,
            // which puts them into the month file as well.
            auto [at, added] = contents.try_emplace(stamp->day);
            if (added) {
                // An evening without its day is appended to the day file as it stands.
                const std::optional<std::string> old = platform::readFileBytesOrEmpty(daypath(stamp->day));
                if (!old) {
                    return unreadable(daypath(stamp->day));
                }
                at->second = *old;
            }
            at->second.append(line).append("\r\n");
        }
    } else if (fs::exists(eveningfile)) {
        return unreadable(eveningfile);
    }
    std::string month;
    for (const auto& [day, content] : contents) {
        if (std::optional<std::string> failure = replacedfile(daypath(day), content, platform::Lasting::bycaller)) {
            return failure;
        }
    }
    // Without one stamped line in the tick file there is no first day to name a month file after,
    // so none is written.
    if (days.empty()) {
        return std::nullopt;
    }
    for (platform::DateTime day : days) {
        month += contents[day];
    }
    // The month in the name comes from the first tick's day, not from the folder. The second pass
    // searches by the folder's month, so it finds the file only when the two agree.
    return replacedfile(monthfolder + platform::formatDateCompact(days.front()).substr(0, 6) + "tick" + code + ".csv",
                    month, platform::Lasting::bycaller);
}

// Adds a month file's stamped lines behind whatever the stock's file in the root already holds,
// then replaces that file as a whole. It does not sort, so the caller must bring the months in
// time order.
std::optional<std::string> tickmonthappend(const std::string& root, const std::string& month, const std::string& code)
{
    const std::string monthfile = root + month + "/" + month + "tick" + code + ".csv";
    std::string bytes;
    const std::optional<std::vector<std::string_view>> lines = filelineviews(monthfile, bytes);
    if (!lines) {
        return fs::exists(monthfile) ? std::optional(unreadable(monthfile)) : std::nullopt;
    }
    const std::string target = root + "tick" + code + ".csv";
    std::optional<std::string> joined = platform::readFileBytesOrEmpty(target);
    // A target that exists but cannot be read stops here; going on would replace it with this
    // month alone.
    if (!joined) {
        return unreadable(target);
    }
    common::TextParts parts;
    for (std::string_view line : *lines) {
        if (tickdataline(line, parts)) {
            joined->append(line).append("\r\n");
        }
    }
    return replacedfile(target, *joined, platform::Lasting::bycaller);
}

std::optional<std::string> tickjoin(const std::string& root, const tickprogress& progress)
{
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        return missingfile(root);
    }
    const std::vector<std::string> months = monthfolderlist(root);
    // Each month counts once in each of the two passes. With three months the total is 6, so the
    // second month of the first pass shows about 17.
    const double total = static_cast<double>(std::max<std::size_t>(months.size(), 1)) * 2;
    int done = 0;
    for (const std::string& month : months) {
        const std::string folder = root + month + "/";
        for (const std::string& code : tickcodelist(folder, "tick")) {
            progress(code, done / total * 100);
            if (std::optional<std::string> failure = tickmonthjoin(folder, code)) {
                return failure;
            }
        }
        ++done;
    }
    // Starts only when the first pass is through, since the files searched for here are the month
    // files it writes.
    for (const std::string& month : months) {
        for (const std::string& code : tickcodelist(root + month + "/", month + "tick")) {
            progress(code, done / total * 100);
            if (std::optional<std::string> failure = tickmonthappend(root, month, code)) {
                return failure;
            }
        }
        ++done;
    }
    // The writes of both passes were left unflushed, and this one flush covers them.
    return flushed(root);
}

std::optional<std::string> tickfileselect(const std::string& appfolder, const std::string& code,
                                          const std::string& root, platform::DateTime today)
{
    const platform::CalendarDate now = platform::calendarDate(today);
    std::error_code error;
    fs::create_directories(appfolder + code, error);
    // The months run from 2007/01 up to and including today's. With today in 2008/02 that is all
    // twelve of 2007 and the first two of 2008.
    for (int year = 2007; year <= now.year; ++year) {
        for (int month = 1; month <= 12 && year * 100 + month <= now.year * 100 + now.month; ++month) {
            const std::string yyyymm = std::to_string(year * 100 + month);
            const std::string source = root + yyyymm + "/tick" + code + ".csv";
            // Months without a file for the code are passed over, and no folder is made for them.
            if (!fs::is_regular_file(source, error)) {
                continue;
            }
            const std::string folder = appfolder + code + "/" + yyyymm;
            fs::create_directories(folder, error);
            const platform::WriteResult copied = platform::copyFileKeepingTime(source, folder + "/tick" + code + ".csv");
            if (!copied) {
                return copied.reason();
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> tickselection(const std::string& appfolder, const std::string& listpath,
                                         const std::string& root, platform::DateTime today,
                                         const tickprogress& progress)
{
    std::error_code error;
    // The root is tested before the list is opened, so a wrong root gives one message instead of a
    // run that copies nothing.
    if (!fs::is_directory(root, error)) {
        return missingfile(root);
    }
    return codelistwalk(listpath, true, progress,
                        [&](const std::string& code) { return tickfileselect(appfolder, code, root, today); });
}

std::optional<std::string> monthlyfilter(const std::string& appfolder, const std::string& listpath,
                                         const tickprogress& progress)
{
    if (!listgiven(listpath)) {
        return std::nullopt;
    }
    // With false passed here, a first field of any four bytes counts as a code, numeric or not.
    return codelistwalk(listpath, false, progress, [&](const std::string& code) -> std::optional<std::string> {
        // The folder is fixed, so the tool touches only this month's kehaitick files.
        const std::string path = appfolder + "200703/kehaitick" + code + ".csv";
        std::string bytes;
        const std::optional<std::vector<std::string_view>> lines = filelineviews(path, bytes);
        if (!lines) {
            return fs::exists(path) ? std::optional(unreadable(path)) : std::nullopt;
        }
        textout kept;
        common::TextParts parts;
        for (std::string_view line : *lines) {
            common::textsplit(line, ",", parts);
            // A first field of ten characters is taken as a date: 2007/03/15 stays and 2007/04/02
            // is dropped. A first field of another length, as in a header, keeps its line.
            if (parts[1].size() != 10 || parts[1].compare(0, 7, "2007/03") == 0) {
                kept.raw(line);
            }
        }
        // Written without the bycaller mode used elsewhere, as no flush follows at the end of this
        // run.
        return replacedfile(path, kept.bytes());
    });
}

}  // namespace qarn::maintenance
