#pragma once
// The key list of the key table (row r is the r-th key name) and shortcut-key names in
// menu captions: the caption of an item bound to a command code gets a tab and the name of
// the first key the key table assigns to that command.

#include <cstdint>
#include <string>
#include <string_view>

namespace qarn::store {

inline constexpr int keynamecount = 122;

/// The key-assignment dialog's key list: entry r names key-table row r (1-based).
std::string_view keyname(int row);

/// The Windows virtual-key code of a key's own name ("F1", "A", "←", "PageUp", ...);
/// 0 for any other name. Names are compared exactly.
std::int16_t keynametocode(std::string_view name);

struct keyfields {
    std::int16_t shiftstate = 0;  ///< 0 none, 1 Shift, 2 Ctrl, 3 both
    std::int16_t keycode = 0;
};
/// The shift state and key code that key-table row r (1 to 122) stands for.
keyfields keyrowfields(int row);

/// The caption cut before its first tab, then a tab and the name of the first key-table
/// row (1 to 122) carrying the code; the cut caption when none does. An empty key table
/// leaves the caption unchanged.
std::string keycaptionmake(std::string_view caption, std::int16_t code);

/// The most key-table rows a key is looked up in.
inline constexpr int maxkeyrows = 200;

/// The command of the first key-table row (1 to keycount, at most maxkeyrows) with the key
/// code and shift state (1 Shift, 2 Ctrl, 3 both); 0 when none. The one lookup of a key
/// press for every window that takes keys.
std::int16_t keycommandlookup(std::int16_t keycode, std::int16_t shift);

}  // namespace qarn::store
