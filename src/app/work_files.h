#pragma once
// The folders and work files the start-up makes sure of: the settings folder can be
// reached, the data folders under the application folder exist, and the trend-line files
// and the real-time work file hold one empty record per stock. Each tests first and acts
// only when something is missing.

#include <string>

#include "settings/setting_value.h"

namespace qarn::app {

inline constexpr std::size_t trendlinerecordlength = 320;

/// True when settingsfolder can be reached. Otherwise settingsfolder becomes appfolder for
/// this run, the stored setting is kept, and the user is told which folder is used.
bool settingsfoldercheck();
/// Saves registry group 4 (the settings folder and the logon switch); after a fallback it
/// names the user's own folder, not the application folder standing in for it.
settings::SettingsReport folderchoicesave();

/// nikkei/ with database/, company/, finance/ and guide/ when nikkei/ is missing.
void nikkeifolderscreate();
/// yahoo/ when it is missing.
void yahoofoldercreate();
/// simulation/ and tick/ when tick/ is missing.
void tickfolderscreate();
/// rank/ when it is missing.
void rankfoldercreate();

/// qarn.lin and qarnt.lin in systemfolder, each stockcount zero records of 320 bytes, when
/// missing; an existing file is left as it is.
void trendlinefilescreate();
/// qarn.rtw in systemfolder, stockcount zero records of 24 bytes, when missing; then the
/// in-memory real-time work table is stockcount zero rows.
void realtimeworkfilecreate();

}  // namespace qarn::app
