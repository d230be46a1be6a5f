#pragma once
// Pages that no page reader may take a row or a value from, for a page body cap of 1 MB:
// a body over the cap, a megabyte on one line, cells of 100,000 blanks, and bytes of
// neither code page 932 nor EUC-JP. Each with its name.

#include <string>
#include <utility>
#include <vector>

namespace qarn::testing {

inline std::vector<std::pair<const char*, std::string>> hostilepages()
{
    std::string oneline;
    for (int i = 0; i < (1 << 18) - 1; ++i) {
        oneline += "<td>";
    }
    std::string blanks = "<tr><td>" + std::string(100000, ' ') + "</td>\r\n";
    std::string notjapanese;
    for (int line = 0; line < 10; ++line) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            notjapanese += static_cast<char>(b);
            notjapanese += b % 3 == 0 ? ">" : "<";
        }
        notjapanese += "\r\n";
    }
    return {
        {"a body over the cap", std::string((1 << 20) + 16, 'x')},
        {"a 1 MB page on one line", oneline},
        {"cells of 100,000 blanks", blanks + blanks + blanks + blanks + blanks + blanks},
        {"bytes of neither code page 932 nor EUC-JP", notjapanese},
    };
}

}  // namespace qarn::testing
