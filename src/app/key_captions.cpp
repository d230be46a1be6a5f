#include "app/key_captions.h"

#include <algorithm>
#include <vector>

#include "store/system_tables.h"

namespace qarn::app {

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

std::string_view keyname(int row) { return keynames().at(static_cast<std::size_t>(row - 1)); }

std::string keycaptionmake(std::string_view caption, std::int16_t code)
{
    if (store::keycount == 0) {
        return std::string(caption);
    }
    const std::string own(caption.substr(0, caption.find('\t')));
    const int rows = std::min(keynamecount, static_cast<int>(store::keytable.size()));
    for (int r = 1; r <= rows; ++r) {
        if (store::keytable[r].commandcode == code) {
            return own + "\t" + std::string(keyname(r));
        }
    }
    return own;
}

std::int16_t keycommandlookup(std::int16_t keycode, std::int16_t shift)
{
    const int rows = std::min(store::keycount, static_cast<int>(store::keytable.size()));
    for (int r = 1; r <= rows; ++r) {
        if (store::keytable[r].keycode == keycode && store::keytable[r].shiftstate == shift) {
            return store::keytable[r].commandcode;
        }
    }
    return 0;
}

}  // namespace qarn::app
