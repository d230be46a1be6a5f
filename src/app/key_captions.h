#pragma once
// Shortcut-key names in menu captions: the caption of an item bound to a command code
// gets a tab and the name of the first key the key table assigns to that command.

#include <cstdint>
#include <string>
#include <string_view>

namespace qarn::app {

inline constexpr int keynamecount = 122;

/// The key-assignment dialog's key list: entry r names key-table row r (1-based).
std::string_view keyname(int row);

/// The caption cut before its first tab, then a tab and the name of the first key-table
/// row (1 to 122) carrying the code; the cut caption when none does. An empty key table
/// leaves the caption unchanged.
std::string keycaptionmake(std::string_view caption, std::int16_t code);

/// The command of the first key-table row (1 to keycount) with the key code and shift
/// state (1 Shift, 2 Ctrl, 3 both); 0 when none.
std::int16_t keycommandlookup(std::int16_t keycode, std::int16_t shift);

}  // namespace qarn::app
