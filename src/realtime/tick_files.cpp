/*
 * Appends lines in code page 932 to the tick CSV files and forces them to disk in batches.
 * tickfileappend writes through the file that recordingappendfile hands out and notes the path in
 * the shared set unsynced; tickfilessync later syncs the noted paths on up to eight threads,
 * empties the set and closes the recording files. Failures of both go to the retry trace through
 * notetickfailure. The set has no lock, so appends, syncs and resets must not overlap.
 */
#include "realtime/tick_files.h"

#include <set>
#include <thread>
#include <vector>

#include "common/number_helpers.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/feed_traces.h"
#include "realtime/recording_files.h"
#include "store/ramdisk_copy.h"

namespace qarn::realtime {

namespace {

std::set<std::string> unsynced;

const std::string datetitles = "日付,時刻";
const std::string quotetitles =
    "売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,売り気配総数量（売買単位）,"
    "買い気配総数量（売買単位）";

}  // namespace

void notetickfailure(const std::string& reason) { retrytraceonce(tickfailuretext + reason); }

std::string ticktitles() { return datetitles + ",約定値,約定数量（千株）," + quotetitles; }

std::string quoteticktitles() { return datetitles + "," + quotetitles; }

std::string tickfilepath(std::string_view stem, const std::string& code)
{
    return store::tickfilefolder() + std::string(stem) + code + ".csv";
}

std::string ticknumber(double value, int digits)
{
    // A value that cannot be held as Money is written as 0.
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    return platform::formatNumber(platform::moneyToDouble(common::priceround(money.value_or(0), digits)));
}

bool tickfileappend(const std::string& path, const std::string& code, const std::string& name,
                    const std::string& titles, const std::string& line)
{
    platform::WriteResult result = platform::WriteResult::success();
    if (platform::AppendFile* file = recordingappendfile(path, result)) {
        const std::string opening =
            platform::cp932FromUtf8Replacing(code + "," + name + "\r\n" + titles + "\r\n");
        // With an empty line only the opening is handed over, so no blank row is added.
        const std::string text = line.empty() ? std::string() : platform::cp932FromUtf8Replacing(line + "\r\n");
        result = file->append(opening, text);
    }
    if (!result) {
        recordingfilesclose();
        notetickfailure(result.reason());
        return false;
    }
    // Reached only without a failure; the set holds a path once however many lines it receives.
    unsynced.insert(path);
    return true;
}

void tickfilessync()
{
    std::vector<std::string> paths(unsynced.begin(), unsynced.end());
    std::vector<platform::WriteResult> results(paths.size(), platform::WriteResult::success());
    // Synced side by side, so that the file system commits them together instead of once
    // for each file.
    constexpr std::size_t lanes = 8;
    std::vector<std::thread> threads;
    for (std::size_t lane = 0; lane < lanes && lane < paths.size(); ++lane) {
        threads.emplace_back([&paths, &results, lane] {
            // Lanes stride by eight: with ten paths lane 0 takes 0 and 8, lane 1 takes 1 and 9. No
            // two lanes share an element of results, so they need no lock.
            for (std::size_t i = lane; i < paths.size(); i += lanes) {
                if (!recordingappendsync(paths[i], results[i])) {
                    results[i] = platform::syncPath(paths[i]);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const platform::WriteResult& result : results) {
        if (!result) {
            notetickfailure(result.reason());
        }
    }
    unsynced.clear();
    recordingfilesclose();
}

void tickfilesreset()
{
    recordingfilesclose();
    unsynced.clear();
    feedtracesreset();
}

}  // namespace qarn::realtime
