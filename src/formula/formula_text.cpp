#include "formula/formula_text.h"

namespace qarn::formula {

namespace {

constexpr std::string_view fullWidthBlank = "\xE3\x80\x80";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string collapseRuns(std::string_view text, std::string_view blank)
{
    std::vector<std::string> parts = textsplit(text, blank);
    std::string collapsed;
    collapsed.reserve(text.size());
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!parts[i].empty()) {
            collapsed += parts[i];
            collapsed += blank;
        }
    }
    collapsed += parts.back();
    return collapsed;
}

}  // namespace

std::string removeremarks(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    bool inside = false;
    for (char c : text) {
        if (c == '"') {
            inside = !inside;
        } else if (!inside) {
            kept += c;
        }
    }
    return kept;
}

std::string blankremove(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            continue;
        }
        if (text.substr(i, fullWidthBlank.size()) == fullWidthBlank) {
            i += fullWidthBlank.size() - 1;
            continue;
        }
        kept += text[i];
    }
    return kept;
}

std::string blankcollapse(std::string_view text)
{
    return collapseRuns(collapseRuns(text, " "), fullWidthBlank);
}

std::vector<std::string> textsplit(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text) {
        if (!isContinuationByte(c)) {
            ++count;
        }
    }
    return count;
}

std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t n)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]) && ++seen == n) {
            return i;
        }
    }
    return text.size();
}

std::string_view leadingCharacters(std::string_view text, std::size_t n)
{
    return text.substr(0, byteOffsetOfCharacter(text, n + 1));
}

std::string asciiUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

}  // namespace qarn::formula
