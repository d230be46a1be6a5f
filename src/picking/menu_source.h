#pragma once
// What the menus of every window show from the main window's tables: the history of shown
// stocks and the names of the keys assigned to commands. The main window installs it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::picking {

/// One stock of the history of shown stocks.
struct HistoryEntry {
    std::int32_t code = 0;
    std::string caption;  ///< short name, "（", code, "）"
};

struct MenuSource {
    /// The history of shown stocks, newest first.
    std::function<std::vector<HistoryEntry>()> history;
    /// The caption with the name of the key assigned to the command code after a tab (the
    /// caption cut before its first tab when no key is assigned).
    std::function<std::string(std::string_view caption, std::int16_t code)> keycaption;
};

/// The source in use; empty parts show no history and leave captions as they are.
MenuSource& menusource();

}  // namespace qarn::picking
