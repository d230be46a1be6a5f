/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "settings/settings_hooks.h"

namespace qarn::settings {

SettingsHooks& settingshooks()
{
    static SettingsHooks hooks;
    return hooks;
}

}  // namespace qarn::settings
