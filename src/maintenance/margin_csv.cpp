/*
 * Writes the margin CSV files under credit/ in two ways. The export makes each stock's file anew:
 * it loads the stock into the shared store::marginbars and formats those bars as week lines. The
 * append adds the weeks of an update file to the files already there, gathering the new texts in
 * memory before the first is written. Both use the same headline and line format, stored in CP932,
 * and marginblocksbuild reads the files back.
 */
#include "maintenance/margin_csv.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/text_split.h"
#include "download/margin_import.h"
#include "download/price_file.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

// The column order must agree with weekline, and marginrowsread takes the columns by position, so
// a change here concerns all three.
constexpr const char* headline = "年月日,売り残,買い残\r\n";

std::string creditfolder()
{
    return settings::appfolder + "credit/";
}

std::string weekline(const std::string& date, const std::string& sell, const std::string& buy)
{
    return date + "," + sell + "," + buy + "\r\n";
}

// Bars count from 1, so the first has no bar before it to compare. The comparison is with the
// neighbouring bar, whether or not that one was written out.
bool repeatsprevious(int i)
{
    return i >= 2 && store::marginbars[i].sellbalance == store::marginbars[i - 1].sellbalance &&
           store::marginbars[i].buybalance == store::marginbars[i - 1].buybalance;
}

/// The week lines of the loaded stock: from its first week with a balance on, without the
/// two newest weeks where they only repeat the week before (not yet published).
std::string weeklines()
{
    const int n = static_cast<int>(store::marginbars.size());
    int first = 1;
    while (first <= n && store::marginbars[first].sellbalance == 0 && store::marginbars[first].buybalance == 0) {
        ++first;
    }
    std::string lines;
    for (int i = first; i <= n; ++i) {
        // Of 10 weeks, week 9 is dropped when it equals week 8, and week 10 when it equals week 9;
        // equal neighbours further back stay. The first week with a balance is never dropped,
        // since a week before it can only be 0 and 0.
        if (i >= n - 1 && repeatsprevious(i)) {
            continue;
        }
        const store::marginbar& week = store::marginbars[i];
        lines += weekline(platform::formatDate(week.date), platform::formatSingle(week.sellbalance),
                          platform::formatSingle(week.buybalance));
    }
    return lines;
}

// The code becomes part of a file name in margincsvappend, so exactly four ASCII digits pass and
// nothing else.
bool fourdigits(const std::string& code)
{
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Gives nothing when all stocks are done, else the reason of the first failure; files written
// before it keep their new content.
std::optional<std::string> margincsvexport(const toolprogress& progress)
{
    const std::string folder = creditfolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return folder + "：" + error.message();
    }
    for (int row = 2; row <= store::stockcount; ++row) {
        const store::stockmasterrecord& stock = store::stockmaster[row];
        // Has to come before weeklines, which takes no argument and reads whatever stock is
        // loaded.
        store::dailypriceloadnomonthly(stock.dataslot, platform::today());
        const std::string code = std::to_string(stock.code);
        if (progress) {
            progress(code, static_cast<float>(row) / static_cast<float>(store::stockcount) * 100.0F);
        }
        const std::string path = folder + code + ".csv";
        const std::string weeks = weeklines();
        if (weeks.empty()) {
            // A stock without a balance gets no file, and one left by an earlier run goes, so that
            // its old weeks are not read again. Removing a file that does not exist is no error.
            std::filesystem::remove(path, error);
            continue;
        }
        const std::string text = code + ",\"" + store::shortname(stock.companyname) + "\"\r\n" + headline + weeks;
        if (platform::WriteResult written = platform::writeFileAtomically(path, platform::cp932FromUtf8(text)); !written) {
            return written.reason();
        }
    }
    return std::nullopt;
}

margincsvappendoutcome margincsvappend(const std::string& path, const toolprogress& progress)
{
    margincsvappendoutcome outcome;
    const std::string folder = creditfolder();
    // Each file's new text, kept until the whole update file has been read.
    std::map<std::string, std::string> files;
    try {
        const std::vector<std::string> lines = download::readtextlines(path);
        // A stock line takes its week from the last date line above it, so the file has to open
        // with one.
        if (lines.empty() || !download::isdateline(lines[0])) {
            throw download::importfailure(download::errtypemismatch, "no date line");
        }
        const int daysback = download::marginweekoffset(path);
        std::string week;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            if (progress) {
                progress({}, static_cast<float>(n + 1) / static_cast<float>(lines.size()) * 100.0F);
            }
            if (download::isdateline(line)) {
                week = platform::formatDate(
                    download::marginweekdate(download::requiredlinedate(line, static_cast<int>(n + 1)), daysback));
                continue;
            }
            common::TextParts fields = common::textsplit(line, ",");
            if (fields.size() < 4) {
                continue;
            }
            if (!fourdigits(fields[1])) {
                // Kept for the caller to see; the remaining lines are still taken.
                outcome.refused.push_back(line);
                continue;
            }
            if (progress) {
                progress(fields[1], static_cast<float>(n + 1) / static_cast<float>(lines.size()) * 100.0F);
            }
            const std::string target = folder + fields[1] + ".csv";
            // Adds an entry only when the code first turns up, so the stored file is read once. A
            // stock listed under two date lines gets both week lines appended to the same text in
            // memory.
            auto [file, added] = files.try_emplace(target);
            if (added) {
                const std::optional<std::string> stored = platform::readFileBytesOrEmpty(target);
                if (!stored) {
                    throw download::importfailure(download::errfileaccess, target);
                }
                file->second = stored->empty() ? platform::cp932FromUtf8(fields[1] + ",\"" + fields[2] + "\"\r\n" + headline)
                                               : *stored;
            }
            file->second += platform::cp932FromUtf8(weekline(week, fields[3], fields[4]));
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // Reached only when the whole update file was read, so a bad date line leaves the CSV
        // files as they were. Writing then goes file by file: if one fails, those before it keep
        // their new weeks.
        for (const auto& [target, text] : files) {
            if (!platform::writeFileAtomically(target, text)) {
                throw download::importfailure(download::errfileaccess, target);
            }
        }
    } catch (const std::exception&) {
        // Every failure above ends in this one message. The outcome goes back without finished
        // being set, but with the lines refused so far.
        platform::notifier().message(platform::programtitle, "信用データ更新ファイルが見つかりません。",
                                     platform::MessageIcon::Error);
        return outcome;
    }
    outcome.finished = true;
    return outcome;
}

}  // namespace qarn::maintenance
