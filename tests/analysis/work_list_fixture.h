#pragma once
// The stock lists of the stock-list window on a fresh settings folder, with a fixed
// today and scripted messages.

#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "chart/chart_state.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "store/system_tables.h"
#include "support/settings_folder.h"

namespace qarn::analysis {

class WorkListFixture : public testing::SettingsFolderTest {
protected:
    explicit WorkListFixture(platform::DateTime today) : clock{today} {}
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        resetanalysistables();
        store::resetsystemtables();
        chart::resetchartstate();
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetsystemtables();
        SettingsFolderTest::TearDown();
    }

    /// A code page 932 text file of the lines (each ended by CR LF) in the folder; its path.
    std::string file(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        testing::writeBytes(folder / name, platform::cp932FromUtf8(text));
        return (folder / name).string();
    }

    platform::FixedClock clock;
    platform::ScriptedNotifier notes;
    platform::NotifierScope scope{notes};
};

}  // namespace qarn::analysis
