#pragma once
// A fresh settings folder for the tests of the settings store: the settings globals are
// emptied, settingsfolder points at a temporary folder and appfolder at "/app/".

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "support/temp_folder.h"

namespace qarn::testing {

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        settings::appfolder = "/app/";
        settings::settingsfolder = folder.path().string() + "/";
    }
    void TearDown() override { settings::resetsettings(); }

    std::filesystem::path ini() const { return folder / "qarn.ini"; }

    TempFolder folder;
};

}  // namespace qarn::testing
