/*
 * Builds the fixed list of shortcut names, turns its rows into a shift state and key code, and
 * searches the key table both ways: from a command to the key name in a menu caption, and from a
 * key press to its command. Captions name a key by its row's position, while key presses are
 * matched on the codes stored in the row.
 */
#include "store/key_captions.h"

#include <algorithm>
#include <vector>

#include "common/text_split.h"
#include "store/system_tables.h"

namespace qarn::store {

namespace {

std::vector<std::string> makekeynames()
{
    std::vector<std::string> names;
    auto functionkeys = [&](const std::string& modifier) {
        for (int f = 1; f <= 12; ++f) {
            names.push_back(modifier + "F" + std::to_string(f));
        }
    };
    auto letters = [&](const std::string& modifier) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            names.push_back(modifier + letter);
        }
    };
    auto arrows = [&](const std::string& modifier) {
        for (const char* arrow : {"↑", "↓", "←", "→"}) {
            names.push_back(modifier + arrow);
        }
    };
    // The order of these calls is the row numbering: 1 to 36 F keys, 37 to 62 Ctrl with a letter,
    // 63 to 100 Shift+Ctrl, 101 to 116 arrows, 117 to 122 the rest. Moving one would give stored
    // rows other names.
    functionkeys("");
    functionkeys("Shift+");
    functionkeys("Ctrl+");
    letters("Ctrl+");
    functionkeys("Shift+Ctrl+");
    letters("Shift+Ctrl+");
    for (const char* modifier : {"", "Shift+", "Ctrl+", "Shift+Ctrl+"}) {
        arrows(modifier);
    }
    for (const char* key : {"PageUp", "PageDown", "Home", "End", "Space", "BackSpace"}) {
        names.emplace_back(key);
    }
    return names;
}

const std::vector<std::string>& keynames()
{
    static const std::vector<std::string> names = makekeynames();
    return names;
}

}  // namespace

// A row outside 1 to 122 throws std::out_of_range; row 0 wraps to a huge index.
std::string_view keyname(int row) { return keynames().at(static_cast<std::size_t>(row - 1)); }

std::int16_t keynametocode(std::string_view name)
{
    struct namedkey {
        std::string_view name;
        std::int16_t code;
    };
    static constexpr namedkey others[] = {
        {"←", 37}, {"↑", 38}, {"→", 39}, {"↓", 40}, {"PageUp", 33}, {"PageDown", 34},
        {"End", 35}, {"Home", 36}, {"Space", 32}, {"BackSpace", 8},
    };
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<std::int16_t>(name[0]);
    }
    for (int f = 1; f <= 12; ++f) {
        if (name == "F" + std::to_string(f)) {
            return static_cast<std::int16_t>(111 + f);
        }
    }
    for (const namedkey& key : others) {
        if (name == key.name) {
            return key.code;
        }
    }
    return 0;
}

keyfields keyrowfields(int row)
{
    const common::TextParts parts = common::textsplit(keyname(row), "+");
    const int count = static_cast<int>(parts.size());
    keyfields fields;
    if (count == 2) {
        fields.shiftstate = parts[1] == "Shift" ? 1 : 2;
    } else if (count == 3) {
        fields.shiftstate = 3;
    }
    // The parts count from 1, so the last is the key's own name: row 75, "Shift+Ctrl+A", gives
    // state 3 and code 65.
    fields.keycode = keynametocode(parts[count]);
    return fields;
}

std::string keycaptionmake(std::string_view caption, std::int16_t code)
{
    if (keycount == 0) {
        return std::string(caption);
    }
    // Without a tab, find gives npos and the whole caption is kept.
    const std::string own(caption.substr(0, caption.find('\t')));
    const int rows = std::min(keynamecount, static_cast<int>(keytable.size()));
    for (int r = 1; r <= rows; ++r) {
        if (keytable[r].commandcode == code) {
            return own + "\t" + std::string(keyname(r));
        }
    }
    return own;
}

std::int16_t keycommandlookup(std::int16_t keycode, std::int16_t shift)
{
    // The key-assignment dialog writes at most 200 rows; a damaged count reads no further.
    const int rows = std::min({keycount, maxkeyrows, static_cast<int>(keytable.size())});
    // The lowest row wins when two hold the same key; a zero or negative count yields 0.
    for (int r = 1; r <= rows; ++r) {
        if (keytable[r].keycode == keycode && keytable[r].shiftstate == shift) {
            return keytable[r].commandcode;
        }
    }
    return 0;
}

}  // namespace qarn::store
