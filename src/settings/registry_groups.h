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

/// Empties every setting of the registry groups (called by resetsettings).
void registrysettingsclear();

}  // namespace qarn::settings
