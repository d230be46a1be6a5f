#pragma once
// The readers and writers of qarn.ini's sections, of qarnsim.ini and of the screening group
// file.
//
// A reader that meets a value it cannot use (empty, not a number, outside its type) keeps
// that key's default, goes on with the next key and names the key in its report. A writer
// reports what it could not write. Save modes: 0 writes the current values, 1 and 2 the
// standard sets (where a section has them), any other mode writes nothing.

#include <cstdint>

#include "settings/setting_value.h"

namespace qarn::settings {

SettingsReport businiload();
SettingsReport businisave(std::int16_t mode);
SettingsReport menucoloriniload();
SettingsReport menucolorinisave(std::int16_t mode);
SettingsReport chartcoloriniload();
SettingsReport chartcolorinisave(std::int16_t mode);
SettingsReport chartactioniniload();
/// Modes 1 and 2 also set veaw_number 3, barsshown 240, trendlineratio 1, move_number 0.
SettingsReport chartactioninisave(std::int16_t mode);
SettingsReport chartdisplayiniload();
/// Modes 1 and 2 write the built-in charts' standard set; the formula keys keep their values.
SettingsReport chartdisplayinisave(std::int16_t mode);
/// Also sets rankviewsortkey and rankviewsortorder.
SettingsReport rankinginiload();
/// Writes only with mode 0.
SettingsReport rankinginisave(std::int16_t mode);

/// The six main sections, in the order Bus, MenuColor, ChartCommonColor, ChartAction,
/// ChartDisplay, StockRanking.
SettingsReport inisectionsload();
SettingsReport inisectionssave(std::int16_t mode);

/// The minute items and minute composite charts 2 to 5 of [ChartDisplay]; saved only with mode 0.
SettingsReport minutecompositesettingsload();
SettingsReport minutecompositesettingssave(std::int16_t mode);

SettingsReport taxiniload();
SettingsReport taxinisave();

/// qarnsim.ini in the settings folder.
SettingsReport simulationiniload();
SettingsReport simulationinisave();

/// The file named by screeninggroupfile.
SettingsReport screeninggroupload();
SettingsReport screeninggroupsave();

}  // namespace qarn::settings
