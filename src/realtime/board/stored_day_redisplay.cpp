/*
 * Replays stored minute days on the chart by moving a cut-off slot through shared chart state and
 * asking the window to redraw after each move. The day list is a text file of dates; these are
 * matched against the date in the first slot of each shown minute file, which gives the file
 * numbers to step through. The bars themselves come from the minute table in memory, reloaded
 * before the first step. A separate check validates the day list beforehand and deletes it when
 * its first day is out of range.
 */
#include "realtime/board/stored_day_redisplay.h"

#include <filesystem>

#include "analysis/screening/analysis_days.h"
#include "chart/chart_state.h"
#include "chart/minute_view_options.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/feed/real_list.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"

namespace qarn::realtime {

bool feedacquiring = false;

namespace {

// The check and the replay both build their path from this number, so they look at the same list.
constexpr int redisplaydaysfile = 2;

/// The date of slot 1 of minute file n, "yyyy/mm/dd"; empty when the file holds none.
std::string minutefiledate(int number)
{
    const platform::RecordFile file(store::minutefilepath(settings::minutefolder, number, ".dat"),
                                    store::minuterecordlength, platform::FileAccess::read);
    if (!file.holds(1)) {
        return {};
    }
    const std::vector<platform::DateTime> times = store::minutedatetimes(file.read(1));
    return times.empty() ? std::string() : platform::formatDate(times.front());
}

// With 300 files and 5 shown this gives 296. It falls below 1 when more files are shown than
// exist, so the search clamps it.
int oldestshownfile() { return settings::minutefilecount - settings::DaytimeFileViewcount + 1; }

// Lines that don't parse as a date are dropped, and an unreadable list gives no dates.
// Reformatting each date lets callers compare them as plain strings with minutefiledate.
std::vector<std::string> datelines(const std::string& path)
{
    std::vector<std::string> dates;
    for (const std::string& line : analysis::datelistlines(path).value_or(std::vector<std::string>{})) {
        if (const std::optional<platform::DateTime> day = platform::parseDate(line)) {
            dates.push_back(platform::formatDate(*day));
        }
    }
    return dates;
}

/// Restores the view and the controls on every way out of the redisplay.
class redisplayscope {
public:
    explicit redisplayscope(const redisplaycontrols& window) : window_(window)
    {
        window_.enabletimer(false);
        window_.enablebutton(false);
    }
    ~redisplayscope()
    {
        chart::chartstate.replayview = false;
        window_.enabletimer(true);
        window_.enablebutton(true);
    }
    redisplayscope(const redisplayscope&) = delete;
    redisplayscope& operator=(const redisplayscope&) = delete;

private:
    // Held by reference, so the controls must outlive the scope.
    const redisplaycontrols& window_;
};

}  // namespace

std::vector<int> redisplayfiles()
{
    std::vector<int> files;
    const std::string path = analysis::analysisdayfile(redisplaydaysfile);
    if (std::filesystem::exists(path)) {
        int start = oldestshownfile();
        for (const std::string& date : datelines(path)) {
            for (int n = std::max(start, 1); n <= settings::minutefilecount; ++n) {
                if (minutefiledate(n) == date) {
                    files.push_back(n);
                    // The next search starts at this file, not after it: after a match in 298, a
                    // repeated date finds 298 again, while a date stored in 297 is no longer
                    // found. An unmatched date leaves the start where it was.
                    start = n;
                    break;
                }
            }
        }
    }
    if (files.empty()) {
        files.push_back(settings::minutefilecount);
    }
    return files;
}

void storeddayredisplay(const redisplaycontrols& window, float wait)
{
    // Tested before the scope exists, so a refusal leaves the timer and button untouched.
    if (feedacquiring) {
        platform::notifier().message("株ぽるてむ", redisplayrefused, platform::MessageIcon::Information);
        return;
    }
    const redisplayscope scope(window);
    // The base series may hold another stock's bars (the screening and the analyses load
    // theirs into it): the chart stock's days are read again before they are stepped.
    chart::minuteseriesreload();
    const std::vector<int> files = redisplayfiles();
    chart::chartstate.replayview = true;
    const int bars = settings::barsperday;
    for (int number : files) {
        store::minutedisplayday = number;
        for (int j = 1; j <= bars; ++j) {
            // Files and slots both count from 1: with 300 bars a day, slot 5 of file 3 is position
            // 605.
            const long long position = static_cast<long long>(number - 1) * bars + j;
            // Slots that are absent or have volume -1 are passed over without a redraw or a wait.
            if (!store::minutebars.contains(position) || store::minutebars[position].volume == -1) {
                continue;
            }
            chart::chartstate.replayslot = j;
            chart::chartstate.replaytime = store::minutebars[position].datetime;
            window.chartredraw();
            waitseconds(wait);
        }
    }
}

float redisplaywaitanswer(const std::string& answer)
{
    return static_cast<float>(platform::parseNumber(answer).value_or(0));
}

std::optional<std::string> redisplaydaycheck()
{
    const std::string path = analysis::analysisdayfile(redisplaydaysfile);
    if (!std::filesystem::exists(path)) {
        return std::nullopt;
    }
    const std::vector<std::string> dates = datelines(path);
    const std::string oldest = minutefiledate(oldestshownfile());
    // Year-first dates with fixed widths sort as text in calendar order. Only the first listed day
    // is compared; a list with no valid date is refused too.
    if (!dates.empty() && oldest <= dates.front()) {
        return std::string("株価再表示日付ファイル（rss_reshow_day.txt）を\r\nシステムファイルと同じディレクトリに作成しました。");
    }
    std::error_code ignored;
    // The error code form doesn't throw, so the message is returned even if the deletion fails.
    std::filesystem::remove(path, ignored);
    return std::string("株価再表示できるだけのファイルが読み込まれていません。\r\n一時的に表示する分足チャートの表示数を変更してください。");
}

}  // namespace qarn::realtime
