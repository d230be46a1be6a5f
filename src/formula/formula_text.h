#pragma once
// Small text rules the formula language shares: remarks, blanks, plain splits and
// character counting. Formula texts are UTF-8 in memory; every keyword, operator and sign
// of the language is ASCII, so byte searches find them, while limits and "the first n
// characters" count characters as the user sees them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::formula {

/// The text without its remarks: the parts between pairs of double quotes are dropped
/// with both quotes; after an odd last quote everything is dropped.
std::string removeremarks(std::string_view text);

/// The text without any half-width or full-width (U+3000) blank.
std::string blankremove(std::string_view text);

/// Runs of half-width blanks become one blank, then runs of full-width blanks likewise;
/// leading blanks go, a trailing run leaves one blank.
std::string blankcollapse(std::string_view text);

/// Cuts the text at every occurrence of the separator (exact, left to right, without
/// overlaps). Empty parts count; a text without the separator is one part.
std::vector<std::string> textsplit(std::string_view text, std::string_view separator);

/// True when the text holds the word anywhere (exact, case-sensitive).
inline bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

/// Number of characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view text);

/// The first n characters of a UTF-8 text (the whole text when it is shorter).
std::string_view leadingCharacters(std::string_view text, std::size_t n);

/// The byte offset at which character number n (counted from 1) starts, or the text's size
/// when it has fewer characters. A match starting below this offset starts before
/// character position n.
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t n);

/// ASCII letters in upper case; other characters unchanged.
std::string asciiUpper(std::string_view text);

}  // namespace qarn::formula
