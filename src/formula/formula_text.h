#pragma once
// Text rules of the formula language beside the common text helpers. Formula texts are
// UTF-8 in memory; every keyword, operator and sign of the language is ASCII, so byte
// searches find them, while the language's position limits count characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace qarn::formula {

/// The text without its remarks: the parts between pairs of double quotes are dropped
/// with both quotes; after an odd last quote everything is dropped.
std::string removeremarks(std::string_view text);

/// True when the text holds the word anywhere (exact, case-sensitive).
inline bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

/// The byte offset at which character number n (counted from 1) starts, or the text's size
/// when it has fewer characters: a match starting below it starts before character n.
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t n);

/// ASCII letters in upper case; other characters unchanged.
std::string asciiUpper(std::string_view text);

}  // namespace qarn::formula
