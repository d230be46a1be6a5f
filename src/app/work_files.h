#pragma once
// The folders and work files the start-up makes sure of: the settings folder can be
// reached, the data folders under the application folder exist, and the trend-line files
// and the real-time work file hold one empty record per stock. Each tests first and acts
// only when something is missing.

#include <string>
#include <vector>

#include "settings/setting_value.h"

namespace qarn::app {

inline constexpr std::size_t trendlinerecordlength = 320;

/// True when settingsfolder can be reached. Otherwise settingsfolder becomes appfolder for
/// this run, the stored setting is kept, and the user is told which folder is used.
bool settingsfoldercheck();
/// Saves registry group 4 (the settings folder and the logon switch); after a fallback it
/// names the user's own folder, not the application folder standing in for it.
settings::SettingsReport folderchoicesave();

/// A row of the data folders below appfolder that the start makes: its folders, in order,
/// when its test folder is missing. step is the start's step that makes the row (the one
/// its failure report names).
struct datafolderrow {
    int step;
    std::string testfolder;
    std::vector<std::string> folders;
};
/// The start's rows, in order: nikkei/ with database/, company/, finance/ and guide/;
/// yahoo/; simulation/ and tick/ when tick/ is missing; rank/. Every installation holds
/// them, the sample too.
const std::vector<datafolderrow>& datafolderrows();
/// Makes the row's folders when its test folder is missing. A folder of the row that is
/// already there is left alone; one that cannot be made is an error.
void datafoldersensure(const datafolderrow& row);

/// qarn.lin and qarnt.lin in systemfolder, each stockcount zero records of 320 bytes, when
/// missing; an existing file is left as it is.
void trendlinefilescreate();
/// qarn.rtw in systemfolder, stockcount zero records of 24 bytes, when missing; then the
/// in-memory real-time work table is stockcount zero rows.
void realtimeworkfilecreate();

}  // namespace qarn::app
