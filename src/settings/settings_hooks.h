#pragma once
// What the settings dialogs ask of windows built after them. The main window sets the
// hooks at start-up; a hook that is not set does nothing.

#include <cstdint>
#include <functional>
#include <string>

namespace qarn::settings {

/// One row of a settings dialog as the expression editor edits it: the use (exprmode 1 to
/// 4 and 6 to 9), the row's slot, and its display name, formula and title or chart name.
struct ExpressionRow {
    std::int16_t exprmode = 1;
    std::int16_t slot = 0;
    std::string name;
    std::string formula;
    std::string title;
};

struct SettingsHooks {
    /// Shows the expression editor modally for the row and leaves in it what the editor
    /// handed back (the row unchanged after キャンセル).
    std::function<void(ExpressionRow& row)> expressionedit;
};

/// The hooks in use.
SettingsHooks& settingshooks();

}  // namespace qarn::settings
