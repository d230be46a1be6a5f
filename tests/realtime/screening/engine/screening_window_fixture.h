/*
 * Prepares the process-wide state that the screening window reads: system tables, window, view and
 * scheduler state, and the folder names in the settings. SetUp clears that state first, then fills
 * the stock master and points the folders at the fixture's own temporary directories before the
 * day files are written. A test adds what it needs through the helpers: summaries beside the day
 * files, hit results and a registered-stock list in the settings folder. TearDown clears the same
 * globals, so one test's state does not reach the next.
 */
#pragma once
// The real-time screening window's day without its widgets: a stock master, three
// minute-bar day files with their summaries in a temporary minute folder, the result files
// in a temporary settings folder, and a fixed clock on a weekday of the newest day.

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/screening_files.h"
#include "store/system_tables.h"
#include "summary_fixture.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"
#include "support/temp_folder.h"

namespace qarn::realtime::testday {

/// Wednesday 16 December 2026, the newest day file's date.
inline const platform::DateTime windowday = platform::dateSerial(2026, 12, 16);

inline platform::DateTime on(int hour, int minute, int second = 0)
{
    return windowday + platform::timeSerial(hour, minute, second);
}

class ScreeningWindowDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::minutesettings(3, 3, 5);
        store::resetsystemtables();
        screeningwindowreset();
        screeningviewreset();
        schedulerstate = {};
        testing::stockmasterset({{1001}, {1301, 1, 10, "極洋", 0}, {1332, 2, 20, "日本 水産", 4},
                                 {1333, 3, 20, "マルハ", 5}, {7203, 1, 30, "トヨタ"}});
        settings::minutefolder = testing::folderOf(minutes);
        settings::settingsfolder = testing::folderOf(settingsdir);
        settings::systemfolder = testing::folderOf(settingsdir);
        settings::pricefolder = testing::folderOf(settingsdir);  // the trading day the load appends
        settings::realtimesettings.RealComputerNumber = 1;
        // Day n falls on windowday - 3 + n, so files 1, 2 and 3 are dated 14, 15 and 16 December;
        // results() dates its files by the same sum.
        for (int n = 1; n <= 3; ++n) {
            files.date(n, windowday - 3 + n);
        }
        files.write();
    }
    void TearDown() override
    {
        screeningwindowreset();
        screeningviewreset();
        schedulerstate = {};
        settings::resetsettings();
        store::resetsystemtables();
        store::resetminutetables();
    }

    std::string summary(int day, const std::map<int, std::vector<testing::SummaryRow>>& blocks)
    {
        // The day is appended as it stands: day 1 gives qarnt0001.adm, and a two-digit day would
        // make the name one character longer.
        return testing::summarywrite(minutes.path() / ("qarnt000" + std::to_string(day) + ".adm"), blocks);
    }
    // The name is joined directly to the folder, so settingsfolder has to end in a separator.
    std::string resultpath(int day) const { return settings::settingsfolder + "qarnt000" + std::to_string(day) + ".scr"; }
    /// Day file `day`'s result file: its ten titles and the hits (code, title 0 .. 9, time).
    void results(int day, const std::vector<std::tuple<std::int32_t, int, platform::DateTime>>& hits)
    {
        store::screeninganalyses items;
        store::screeninganalyses titles;
        // The texts are numbered from 1 but stored from index 0, so index 3 holds 見出し4.
        for (int k = 1; k <= 10; ++k) {
            items[static_cast<std::size_t>(k - 1)] = "項目 " + std::to_string(k);
            titles[static_cast<std::size_t>(k - 1)] = "見出し" + std::to_string(k);
        }
        // The file is started before the first row is appended; an empty hit list leaves it with
        // what this call writes.
        store::screeningfileinit(resultpath(day), windowday - 3 + day, items, titles);
        for (const auto& [code, title, time] : hits) {
            store::screeningresultrecord row;
            row.code = code;
            row.name = "銘柄";
            row.titlenumber = static_cast<std::int16_t>(title);
            row.hittime = time;
            store::screeningrowappend(resultpath(day), row);
        }
    }
    std::string registeredfile(const std::string& text)
    {
        const auto path = settingsdir.path() / "登録.txt";
        testing::writeBytes(path, platform::cp932FromUtf8(text));
        return path.string();
    }

    // The declaration order matters: files is built on minutes and scope on notifier, and members
    // are destroyed in reverse order.
    testing::TempFolder minutes;
    testing::TempFolder settingsdir;
    testing::MinuteDayFiles files{minutes, 6};
    platform::FixedClock clock{on(10, 0)};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

}  // namespace qarn::realtime::testday
