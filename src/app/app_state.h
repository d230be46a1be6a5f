#pragma once
// The globals of the main window and the start-up: what the start-up learned (command
// line, logon, ownership of what it loaded) and what the shutdown needs to end cleanly.

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::app {

/// The stock named on the command line (0: none); opened when the start-up ends.
extern std::int32_t commandlinecode;
/// The settings folder named on the command line ("" when none or unusable).
extern std::string commandlinefolder;
/// The help contents page below the application folder.
extern std::string helpfilepath;
/// True while the start-up runs: the About window then serves as progress box.
extern bool startupbusy;
/// The settings folder the registry names when it could not be reached and the application
/// folder stands in for it this run ("" otherwise): saving the folder choice keeps it.
extern std::string unreachedsettingsfolder;
/// The logon settled the settings folder.
extern bool logonpassed;
/// The user name of the last logon with both boxes filled in ("" until then).
extern std::string logonusername;
/// Failed logon attempts in this run.
extern int logonfailures;
/// Each caption strip's share of the chart window (0.05 from the start-up on).
extern float captionshare;
/// The upper chart block's share as loaded, kept while a view enlarges one pane.
extern float savedchartshare;
/// Date of the market index's newest stored day.
extern platform::DateTime newestdaydate;
/// The chart defaults were loaded, so the shutdown may store them again.
extern bool chartdefaultsloaded;
/// Price source of the web download window: 1 or 2.
extern std::int16_t webpricesource;
/// The registry settings groups the start-up has read; the shutdown stores only these, so
/// that an early end never replaces stored settings with values that were never loaded.
extern std::set<std::int16_t> loadedregistrygroups;
/// The history was read from qarn.mem; only then does the shutdown write it back.
extern bool historyloaded;

/// Every global above as at process start (tests).
void resetappstate();

}  // namespace qarn::app
