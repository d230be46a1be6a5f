#pragma once
// Half-width forms of Japanese text, as the kana readings of company names are kept.

#include <string>
#include <string_view>

namespace qarn::common {

/// The text with hiragana and full-width katakana as half-width katakana (ガ: ｶﾞ), the
/// long-vowel mark, the Japanese punctuation and sound marks as their half-width forms, the
/// full-width letters, digits and signs as ASCII and the full-width blank as " ". Every
/// other character is kept as it is.
std::string halfwidthkana(std::string_view utf8);

}  // namespace qarn::common
