#pragma once
// The calls the start-up, the main window and the shutdown make into the folders before
// this one, gathered here. Where that folder has not built the call yet the hook does
// nothing (or reports that it could not answer), and says what it waits for.

#include <cstdint>
#include <optional>
#include <string>

#include "settings/setting_value.h"

namespace qarn::app {

// ---- Settings -------------------------------------------------------------------------

/// Reads a registry settings group and remembers that it was read.
settings::SettingsReport registryload(std::int16_t group);
/// Writes a registry settings group.
settings::SettingsReport registrysave(std::int16_t group);
/// The logon is skipped at start-up (registry "Qarninidirnocheck").
bool logonskip();
void setlogonskip(bool skip);
/// Group 0's picture path made the settings file's, so the shutdown stores the latter.
void logopicturefromsettings();
/// The upper chart block's share as group 0 loaded it.
float mainchartshare();
/// The background picture named by registry group 0 ("LogoPicture").
std::string logopicture();
/// Group 10's chart kind as loaded, and the chart kind in use (saved as the default).
std::int16_t storedcharttype();
void setstoredcharttype(std::int16_t kind);
std::int16_t charttype();
void setcharttype(std::int16_t kind);
/// Group 10's second stock.
std::int32_t defaultsecondstockcode();
/// The folder of the download program (registry "VurizizApppath", default appfolder).
std::string downloadprogramfolder();

// ---- Price data -------------------------------------------------------------------------

/// Loads the chart stock's (second stock's) daily bars of the data slot up to the date.
void dailypriceload(int dataslot, double date);
void dailypriceloadsecond(int dataslot, double date);
void minutefilesprepare();
void minutebarload(int dataslot);
void minutebarloadsecond(int dataslot);
void minutebarloadx(int dataslot);
void minutebarloady(int dataslot);
/// The last filled week of the newest margin file, or the default; nothing while the
/// margin files cannot be examined.
std::optional<int> marginlastslot(int fallback);
void ramdiskcopyin();
void ramdiskcopyback(const std::string& ramdiskfolder);
void tickfilescopyin();
void tickfilescopyback();

// ---- Ranking, real-time, chart ------------------------------------------------------------

/// Loads qarn.rnk and lists the monthly ranking files by their header dates.
void rankingfilesprepare();
/// Ends the feed program when the real-time window started it.
void feedprocessend();
}  // namespace qarn::app
