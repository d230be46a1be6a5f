#pragma once
// The stock lists of the stock-list window on a fresh settings folder, with a fixed
// today and scripted messages.

#include "analysis/analysis_tables.h"
#include "chart/chart_state.h"
#include "platform/clock.h"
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

    platform::FixedClock clock;
    platform::ScriptedNotifier notes;
    platform::NotifierScope scope{notes};
};

}  // namespace qarn::analysis
