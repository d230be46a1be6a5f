#pragma once
// The bench of the chart window's commands: cleared settings, store and chart state, a
// scripted notifier, a fixed today, a small stock master in memory and a host that
// records what the commands ask of the window.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/key_commands.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/temp_folder.h"

namespace qarn::chart::testing {

using qarn::testing::stockmasterset;

class RecordingHost : public commandhost {
public:
    struct Opened {
        std::int32_t code;
        platform::DateTime date;  // 0 for chartopen
        bool operator==(const Opened&) const = default;
    };

    void chartopen(std::int32_t code) override { opened.push_back({code, 0}); }
    void chartopendate(std::int32_t code, platform::DateTime date) override { opened.push_back({code, date}); }
    void pairdraw() override { pairs.emplace_back(store::currentstockindex, store::secondstockindex); }
    void pairmenuchecks() override { ++pairchecks; }
    void chartredraw() override { ++redraws; }
    void dailychartdraw() override { ++dailydraws; }
    bool serialdisplayshow() override
    {
        ++serialwindows;
        if (onserialwindow) {
            onserialwindow();
        }
        return false;
    }
    bool autodisplayrunning() override { return timeron; }
    void autodisplaytimer(bool on, int intervalms) override
    {
        timeron = on;
        interval = intervalms;
    }
    void toolbarbutton(int button, bool pressed) override { buttons.emplace_back(button, pressed); }
    void sidelistchanged() override { ++sidelistshows; }
    void openaddress(const std::string& address) override { addresses.push_back(address); }
    void otherchartspage(int keycode, bool scrolling) override { otherpages.emplace_back(keycode, scrolling); }

    std::vector<Opened> opened;
    std::vector<std::pair<int, int>> pairs;  // master rows of chart and second stock drawn
    std::vector<std::pair<int, bool>> buttons;
    std::vector<std::string> addresses;
    std::vector<std::pair<int, bool>> otherpages;  // key code, one bar
    std::function<void()> onserialwindow;
    int pairchecks = 0;
    int redraws = 0;
    int dailydraws = 0;
    int serialwindows = 0;
    int sidelistshows = 0;
    bool timeron = false;
    int interval = 0;
};

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() : scope_(notes), clock_(platform::dateSerial(2024, 1, 10))
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        resetchartstate();
        resetkeycommandactions();
        settings::settingsfolder = folder.path().string() + "/";
        // Opening a pair reads the price and trend-line files: from the test's folder too.
        settings::systemfolder = settings::pricefolder = settings::settingsfolder;
        settings::meigaralistshow_number = 32;
        settings::barsshown = 240;
        previous_ = setcommandhost(&host);
    }
    ~CommandsTest() override { setcommandhost(previous_); }

    /// Writes a group file in code page 932 with CR LF line ends.
    std::string groupfile(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        const std::string path = (folder / name).string();
        qarn::testing::writeBytes(path, platform::cp932FromUtf8(bytes));
        return path;
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> shown;
        for (const auto& s : notes.shown()) {
            shown.push_back(s.text);
        }
        return shown;
    }

    qarn::testing::TempFolder folder;
    platform::ScriptedNotifier notes;
    RecordingHost host;

private:
    platform::NotifierScope scope_;
    platform::FixedClock clock_;
    commandhost* previous_ = nullptr;
};

inline platform::DateTime day(int y, int m, int d) { return platform::dateSerial(y, m, d); }

}  // namespace qarn::chart::testing
