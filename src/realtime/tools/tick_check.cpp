/*
 * Scans a recorded tick file once, line by line, carrying only the previous accepted tick's second
 * of the day, and builds the report in memory for a single write at the end. tickcheckrun settles
 * the target day and the paths, then leaves the scan to tickcountcheck, whose message it passes
 * on.
 */
#include "realtime/tools/tick_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/tools/report_file.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/ramdisk_copy.h"

namespace qarn::realtime {

namespace {

/// The clock readings "hh:nn" after which a pause of the feed is the session's break.
constexpr std::array<int, 6> sessionbreaks = {15 * 60 + 9, 15 * 60 + 10, 15 * 60 + 15, 5 * 60 + 54, 5 * 60 + 55, 6 * 60};

// Compares whole minutes with the seconds cut off: a previous tick at 15:09:42 is 54582 seconds,
// minute 909, which is in the list.
bool afterbreak(int seconds)
{
    const int minute = seconds / 60;
    return std::find(sessionbreaks.begin(), sessionbreaks.end(), minute) != sessionbreaks.end();
}

/// The seconds since midnight of a time of day before 24:00.
std::optional<int> timeofdayseconds(std::string_view text)
{
    const std::optional<platform::DateTime> time = platform::parseTime(text);
    if (!time || *time >= 1.0) {
        return std::nullopt;
    }
    const platform::TimeOfDay parts = platform::timeOfDay(*time);
    return parts.hour * 3600 + parts.minute * 60 + parts.second;
}

}  // namespace

std::optional<std::string> tickcountcheck(const std::string& tickpath, const std::string& reportpath,
                                          platform::DateTime targetday, const std::function<void()>& onflagged)
{
    const std::optional<std::string> bytes = platform::readFileBytes(tickpath);
    if (!bytes) {
        return std::nullopt;
    }
    std::string report;
    std::int64_t count = 0;
    int previous = 0;
    common::TextParts parts;
    for (std::string_view line : common::textlineviews(*bytes)) {
        if (common::textsplit(line, ",", parts) < 2) {
            continue;
        }
        const std::optional<platform::DateTime> date = platform::parseDate(parts[1]);
        const std::optional<int> seconds = timeofdayseconds(parts[2]);
        if (!date || !seconds || *date < targetday) {
            continue;
        }
        ++count;
        // previous starts at 0, so a first counted tick from 00:01:00 on always lands here; count
        // > 1 keeps it out of the report, though onflagged still runs.
        if (*seconds >= previous + 60) {
            onflagged();
            if (count > 1 && !afterbreak(previous)) {
                report.append(line).append("\r\n");
            }
        }
        previous = *seconds;
    }
    // Only this sentence is converted to CP932; the copied lines are already the tick file's own
    // bytes.
    report += platform::cp932FromUtf8("対象日（" + platform::formatDate(targetday) + "）以降のＴＩＣＫ数は " +
                                      std::to_string(count) + " です。") +
              "\r\n";
    return reportreplace(reportpath, report);
}

std::optional<std::string> tickcheckrun(const std::function<void()>& onflagged)
{
    const platform::DateTime targetday =
        store::newestdayindex >= 1 ? platform::dateOnly(store::dailybars[store::newestdayindex].date) : 0;
    const std::string folder = settings::appfolder + "tick/";
    std::error_code error;
    // The error code form keeps a failure here from throwing; if the folder is still missing, the
    // report's write fails and gives the message.
    std::filesystem::create_directories(folder, error);
    return tickcountcheck(store::tickfilefolder() + "tick" + std::to_string(tickcheckcode) + ".csv",
                          folder + "tickcheck_" + platform::formatDateCompact(targetday) + ".txt", targetday, onflagged);
}

}  // namespace qarn::realtime
