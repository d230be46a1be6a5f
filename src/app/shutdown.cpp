/*
 * Runs the shutdown as a fixed sequence of guarded steps: history, registry groups, feed process,
 * RAM disk copy back, then the instance markers. A step that throws a standard exception adds its
 * label and text to one shared list, and the next step still runs. The list is shown in a single
 * message at the end and returned.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/history.h"
#include "app/neighbours.h"
#include "app/startup.h"
#include "common/instance_marker.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::app {

namespace {

/// Saves a registry group only when the start-up had read it.
void groupsave(std::int16_t group, std::vector<std::string>& failures)
{
    if (loadedregistrygroups.count(group) == 0) {
        return;
    }
    const settings::SettingsReport report = registrysave(group);
    for (const std::string& line : report.unwritten) {
        failures.push_back(line);
    }
}

}  // namespace

std::vector<std::string> shutdownrun(const std::function<void()>& windowkeep)
{
    std::vector<std::string> failures;
    auto run = [&failures](const char* what, const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            failures.push_back(std::string(what) + "：" + platform::usertext(error));
        }
    };
    run("履歴", [] {
        // Stays false when the start-up ended before step 38, for instance at the logon.
        if (historyloaded) {
            historysave(settings::systemfolder);
        }
    });
    run("レジストリ", [&] {
        // Calling an empty function would throw and skip the save of group 0 below.
        if (windowkeep) {
            windowkeep();
        }
        groupsave(0, failures);
    });
    run("レジストリ", [&] {
        if (!chartdefaultsloaded) {
            return;
        }
        // Type 0 is not kept: with a stored type of 35 it becomes 35, with a stored 0 it becomes
        // 40.
        if (charttype() == 0) {
            setcharttype(storedcharttype() != 0 ? storedcharttype() : 40);
        }
        groupsave(10, failures);
    });
    for (std::int16_t group : {17, 15, 19, 20}) {
        // One run per group, so a throw in 17 does not keep 15, 19 and 20 from being saved.
        run("レジストリ", [&] { groupsave(group, failures); });
    }
    run("リアルタイム", feedprocessend);
    if (!settings::ramdiskfolder.empty()) {
        run("ＲＡＭディスク", [] { ramdiskcopyback(settings::ramdiskfolder); });
        run("ＲＡＭディスク", tickfilescopyback);
    }
    run("qarn.act", [] { common::instanceflagclose(settings::appfolder); });
    run("qarnuser.act", [] { common::instancemarkerrelease(settings::settingsfolder); });
    if (!failures.empty()) {
        std::string text = "終了処理で次のエラーが発生しました。";
        for (const std::string& line : failures) {
            text += "\r\n" + line;
        }
        platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Error);
    }
    return failures;
}

}  // namespace qarn::app
