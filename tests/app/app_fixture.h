#pragma once
// A fresh application folder and settings store for the start-up and shutdown tests:
// QARN_HOME and XDG_CONFIG_HOME point at temporary folders, every global of the folders
// the start-up fills is emptied, and a scripted notifier answers the questions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/history.h"
#include "app/startup.h"
#include "common/instance_marker.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/registry.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace qarn::testing {

inline void resetstartupglobals() { resetprogramstate(); }

/// Records what the start-up asked of the windows, in order.
class RecordingWindows : public app::StartupWindows {
public:
    std::vector<std::string> calls;
    std::vector<std::string> progress;
    bool logonanswer = true;
    std::vector<std::int32_t> opened;

    void statuspanelshide() override { calls.push_back("statuspanelshide"); }
    void windowplace() override {}
    void logoshow() override { calls.push_back("logoshow"); }
    bool logonshow() override
    {
        calls.push_back("logonshow");
        app::logonpassed = logonanswer;
        return logonanswer;
    }
    void mainwindowfocus() override {}
    void progressshow() override { calls.push_back("progressshow"); }
    void progresstext(const std::string& text) override { progress.push_back(text); }
    void progressclose() override { calls.push_back("progressclose"); }
    void busypointer(bool) override {}
    void splashpictureload() override { calls.push_back("splashpictureload"); }
    void serialformload() override {}
    void tradeformsload() override {}
    void mainmenukeycaptions() override { calls.push_back("mainmenukeycaptions"); }
    void historymenusbuild() override { calls.push_back("historymenusbuild"); }
    void multistartmenusenable(bool appmenus, bool usermenus) override
    {
        calls.push_back(std::string("menus ") + (appmenus ? "app" : "-") + (usermenus ? " user" : " -"));
    }
    void downloadmenusshow() override { calls.push_back("downloadmenusshow"); }
    void statusbarshow(bool shown) override { calls.push_back(shown ? "statusbar shown" : "statusbar hidden"); }
    void commandlinestockopen(std::int32_t code) override { opened.push_back(code); }
    void settingsdialogshow() override { calls.push_back("settingsdialogshow"); }
};

class AppHomeTest : public ::testing::Test {
protected:
    AppHomeTest()
        : homeenv_("QARN_HOME", home.path().c_str()), configenv_("XDG_CONFIG_HOME", config.path().c_str()),
          notifierscope_(notifier)
    {
        resetstartupglobals();
        platform::setRegistryFolder(config / "qarn");
    }
    ~AppHomeTest() override
    {
        platform::setRegistryFolder({});
        resetstartupglobals();
    }

    /// The stored setting that makes the next start show the logon window.
    static void logonrequired() { platform::registry().setValue("QARN", "Common", "Qarninidirnocheck", "False"); }
    std::string homefolder() const { return home.path().string() + "/"; }
    app::StartupResult start(const std::string& commandline = "")
    {
        return app::startuprun(windows, commandline, "/usr/lib/qarn");
    }
    /// The file as UTF-8 text (it is stored in code page 932).
    std::string textof(const std::filesystem::path& file) const { return platform::utf8FromCp932(readBytes(file)); }

    TempFolder home;
    TempFolder config;
    platform::ScriptedNotifier notifier;
    RecordingWindows windows;

private:
    ScopedEnv homeenv_;
    ScopedEnv configenv_;
    platform::NotifierScope notifierscope_;
};

}  // namespace qarn::testing
