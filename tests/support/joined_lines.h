#pragma once
// The lines of a file or a report built from blocks of lines, one after another.

#include <initializer_list>
#include <string>
#include <vector>

namespace qarn::testing {

inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> blocks)
{
    std::vector<std::string> lines;
    for (const std::vector<std::string>& block : blocks) {
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return lines;
}

/// The text of the lines, each ended by eol.
inline std::string linestext(const std::vector<std::string>& lines, const std::string& eol = "\r\n")
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + eol;
    }
    return text;
}

}  // namespace qarn::testing
