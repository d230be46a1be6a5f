#pragma once
// The formula lines of the settings dialogs as field tables. A composite-chart set is six
// lines, each an enable check, an item name whose box holds the line's colour, a formula
// handed to the expression editor, a title and a scale mode, with the set's price-bar check
// and, on the minute sets, a previous-close flag. The original charts have the same lines
// with one title, scale mode and price-bar check per chart. The item rows of the price
// tables, the spread table, the ranking and the minute tables are the lines' name, formula
// and "選択..." alone.
//
// Control and key names follow from the set's prefixes: line 3 of the weekly set is row 2
// of complex2_check and has the key complex23_check; its title key is complex_title23, the
// key prefix's trailing set digit (none for the daily set) followed by the line number.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings_fields.h"

namespace qarn::settings {

inline constexpr const char* previousclosequestion = "前日終値線を抑止しますか？";

struct CompositeSet {
    std::string_view frame = {};            // "Frame33"
    std::string_view caption = {};          // "週足複合チャート"
    std::string_view controls = {};         // control prefix: "complex2"
    std::string_view keys = {};             // key prefix: "complex2"
    std::string_view formulahead = {};      // "週足複合チャート計算式"
    std::string_view pricebar = {};         // the price-bar check, its control and key alike
    std::string_view pricebarcaption = {};  // "週足チャート表示"
    std::string_view flag = {};        // the previous-close flag; empty where the set has none
    bool switchable = false;           // the gesture on the price-bar check switches the flag
    int scalebound = 3;                // highest accepted scale mode below 10: 4 on the minute sets
    std::int16_t exprmode = 6;
    int firstline = 1;                 // the number in the first title label ("チャート７名：")
};

/// The set's frame: its fields in pass order (checks, names, formulas, colours, titles,
/// price-bar check, flag, scale modes) and its six editor rows.
Frame compositeframe(const CompositeSet& set);

/// The three frames of the original charts (lines 1-2, 3-4 and 5-7).
std::span<const Frame> originalframes();

/// Rows of item name, formula and "選択..." in control arrays that may run over several frames.
struct ItemRows {
    std::string_view frame = {};
    std::string_view caption = {};
    std::string_view names = {};     // "kabudata1_txt"
    std::string_view formulas = {};  // "kabudata2_txt"
    std::string_view buttons = {};   // "kabudata_cmd"
    std::string_view titles = {};    // caption labels of the titles; empty for none
    std::string_view namekey = {};   // "daykoumoku": the key is it followed by the column number
    std::string_view formulakey = {};
    std::string_view titlekey = {};
    int firstrow = 0;  // the first row of the control arrays in this frame
    int count = 0;
    int firstkey = 1;  // the column number of the first row
    std::int16_t exprmode = 1;
    std::optional<std::int16_t> slot = {};  // the slot handed to the editor; nothing: the row
    bool numbered = false;             // a full-width row number before each row
    std::string_view formulahead = "データ選択項目";
};

Frame itemframe(const ItemRows& rows);

/// The scale-mode input box's prompt; the line for 4 only when bound is 4.
std::string scaleprompt(double bound);
/// A text that reads as a number from 0 to bound, 10 or 20.
bool scalemodeaccepted(std::string_view text, double bound);
/// What a scale-mode box holds after the prompt's answer: an empty answer (キャンセル
/// included) leaves it; an accepted one goes in as typed; anything else gives "0".
std::optional<std::string> scaleanswer(const std::optional<std::string>& answer, double bound);

/// A price-bar check's caption while the previous-close line is suppressed or not.
std::string previousclosecaption(std::string_view caption, bool suppressed);

}  // namespace qarn::settings
