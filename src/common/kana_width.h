#pragma once
// Half-width forms of Japanese text, as the kana readings of company names are kept and
// as stock codes are read.

#include <string>
#include <string_view>

namespace qarn::common {

/// The text with hiragana and full-width katakana as half-width katakana (ガ: ｶﾞ), the
/// long-vowel mark, the Japanese punctuation and sound marks as their half-width forms, the
/// full-width letters, digits and signs as ASCII and the full-width blank as " ". Every
/// other character is kept as it is.
std::string halfwidthkana(std::string_view utf8);

/// The text with the full-width digits ０ to ９ as ASCII digits and every other character as
/// it is: a code an input method committed or a user pasted full-width (２２０１) reads as
/// the code it means (2201).
std::string halfwidthdigits(std::string_view utf8);

}  // namespace qarn::common
