#pragma once
// Shortcut-key names in menu captions: the caption of an item bound to a command code
// gets a tab and the name of the first key the key table assigns to that command.

#include <array>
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

/// An item of the stock-selection menus that shows its key: menu index (57 stands for the
/// two group items, told apart by code), command code, design caption.
struct KeyCaptionItem {
    int menuindex;
    std::int16_t code;
    std::string_view caption;
};
inline constexpr std::array<KeyCaptionItem, 8> stockmenukeyitems = {{
    {10, 1000, "証券コード(&C)"},
    {20, 1100, "業種(&I)"},
    {30, 1200, "社名(&N)"},
    {50, 1300, "銘柄検索(&F)..."},
    {57, 1310, "連続表示グループ(&S)..."},
    {57, 1320, "比較表示グループ(&C)..."},
    {60, 1400, "選択銘柄(&P)..."},
    {70, 1500, "ランキング銘柄(&R)..."},
}};

}  // namespace qarn::app
