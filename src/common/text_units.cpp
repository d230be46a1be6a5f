/*
 * Converts character counts to byte offsets in UTF-8 by stepping over continuation bytes, so that
 * a cut never falls inside a well-formed character.
 */
#include "common/text_units.h"

namespace qarn::common {

namespace {

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Byte offset of the character after the first count characters (text.size() when shorter).
std::size_t byteOffset(std::string_view text, std::size_t count)
{
    // For 'あb' and count 1 the offset is 3. It never exceeds text.size(), which keeps the substr
    // calls of textleft and textmid in range.
    std::size_t offset = 0;
    for (; count > 0 && offset < text.size(); --count) {
        ++offset;
        while (offset < text.size() && isContinuation(text[offset])) {
            ++offset;
        }
    }
    return offset;
}

}  // namespace

std::size_t textlength(std::string_view text)
{
    std::size_t count = 0;
    for (char byte : text) {
        count += isContinuation(byte) ? 0 : 1;
    }
    return count;
}

std::string textleft(std::string_view text, std::size_t count)
{
    return std::string(text.substr(0, byteOffset(text, count)));
}

std::string textright(std::string_view text, std::size_t count)
{
    std::size_t length = textlength(text);
    // The comparison comes first because the unsigned subtraction would wrap; length 5 and count 2
    // start at character 4.
    return length <= count ? std::string(text) : textmid(text, length - count + 1);
}

std::string textmid(std::string_view text, std::size_t start, std::size_t count)
{
    std::size_t begin = byteOffset(text, start > 0 ? start - 1 : 0);
    std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, byteOffset(rest, count)));
}

}  // namespace qarn::common
