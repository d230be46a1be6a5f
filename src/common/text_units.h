#pragma once
// Texts are UTF-8 in memory, but positions and lengths count characters, as on screen:
// every character (half-width or full-width) is one unit, whatever its byte length.
// Positions are 1-based. Byte lengths in code page 932 are platform::cp932Length.

#include <string>
#include <string_view>

namespace qarn::common {

/// Number of characters of the text.
std::size_t textlength(std::string_view text);
/// The first count characters (the whole text when it is shorter).
std::string textleft(std::string_view text, std::size_t count);
/// The last count characters (the whole text when it is shorter).
std::string textright(std::string_view text, std::size_t count);
/// count characters from the 1-based position start; fewer at the end of the text,
/// none when start lies past it. start 0 counts as 1.
std::string textmid(std::string_view text, std::size_t start, std::size_t count = std::string::npos);

}  // namespace qarn::common
