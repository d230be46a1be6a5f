#pragma once
// The registry settings groups: numbered sets of settings kept in the per-user settings
// store under the application "QARN", moved by registrygroupload and registrygroupsave.
//
// Each key is read with its own default. A stored value that does not convert to its
// form, or that its control would refuse, gives the default and is named in the report.
// The vendor login of group 3 is neither read nor written: its keys stay on disk as they are.

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/setting_value.h"

namespace qarn::settings {

inline constexpr std::string_view registryapplication = "QARN";

/// The per-user section of a settings folder: the part after a part that is exactly
/// "USERID" or "userid", when that part is not empty; otherwise "Common".
std::string registryusersection(std::string_view folder);

/// Reads the group's keys into their settings; numbers without a group do nothing.
SettingsReport registrygroupload(std::int16_t settingsgroup);
/// Writes the group's keys from their settings; load-only groups and numbers without a
/// group do nothing.
SettingsReport registrygroupsave(std::int16_t settingsgroup);

/// Where the main window goes after group 0 or 1 is loaded: the stored normal state with
/// its measures when WindowState is 0 and the window is in its normal state now (state 0),
/// otherwise maximised. The stored Top key holds the left edge and Left the top edge.
struct MainWindowPlacement {
    bool maximised = true;
    float left = 0;  // twips
    float top = 0;
    float width = 0;
    float height = 0;
};
MainWindowPlacement mainwindowplacement(std::int16_t currentwindowstate);

/// Empties every setting of the registry groups (called by resetsettings).
void registrysettingsclear();

}  // namespace qarn::settings
