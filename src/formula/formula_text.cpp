/*
 * Scans formula text byte by byte, which suits UTF-8 because no byte of a multi-byte character
 * equals an ASCII one.
 */
#include "formula/formula_text.h"

namespace qarn::formula {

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

std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t n)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx, so any other byte starts a character. In
        // "aあb" character 3 starts at byte 4; n = 0 matches nothing and gives the size.
        bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++seen == n) {
            return i;
        }
    }
    return text.size();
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
