#pragma once
// Cutting texts into fields and taking characters out of them. Every search for a
// separator is an exact, case-sensitive comparison of characters. The half-width blank
// is " ", the full-width blank "　"; tabs are ordinary characters.
//
// A split writes parts 1..count into the caller's table and leaves the rows above count
// as they were; the table grows when it holds fewer than count rows. An empty separator
// never occurs, so the whole text is part 1.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table.h"

namespace qarn::common {

using TextParts = platform::Table<std::string>;

/// Cuts the text at every occurrence of the separator and returns the number of parts
/// (occurrences + 1): 'a,,b' at "," gives 'a', '', 'b'. With a separator of several
/// characters the search resumes one character after the start of each occurrence, so
/// later parts begin with the rest of the separator and overlapping occurrences count:
/// 'xabyabz' at "ab" gives 'x', 'by', 'bz' (callers test count > 1 to find a word).
int textsplit(std::string_view text, std::string_view separator, TextParts& parts);
/// The parts alone: a table of exactly count rows.
TextParts textsplit(std::string_view text, std::string_view separator);
/// The same parts as views into the text, from parts[0], in place of what parts held.
void textsplitviews(std::string_view text, std::string_view separator, std::vector<std::string_view>& parts);
/// The lines of bytes as textlineviews cuts them, each line's parts as textsplitviews cuts
/// it at a one-byte separator, found in one walk over the bytes: a long file of short
/// fields (a tick file) reads without a search call for every field.
class TextLineParts {
public:
    TextLineParts(std::string_view bytes, char separator);

    /// The next line's parts into parts, from parts[0]; false after the last line.
    bool next(std::vector<std::string_view>& parts);

private:
    static constexpr std::uint8_t partend = 1;
    static constexpr std::uint8_t lineend = 2;

    std::string_view bytes_;
    std::array<std::uint8_t, 256> kinds_{};  // by byte: 0, partend or lineend
    std::size_t start_ = 0;
};

/// Part n (1-based) of textsplit's cut, found without building the others; empty when
/// the text has fewer than n parts.
std::string_view textsplitpart(std::string_view text, std::string_view separator, int n);

/// As textsplit, with the separator matched whole: 'xabyabz' at "ab" gives 'x', 'y', 'z'.
int textsplitmulti(std::string_view text, std::string_view separator, TextParts& parts);

/// The non-empty pieces before the last separator, then the text after it (even empty):
/// ',a,,b,' at "," gives 'a', 'b', '' (count 3).
int textsplitnonempty(std::string_view text, std::string_view separator, TextParts& parts);

/// The text without any half-width or full-width blank.
std::string blankremove(std::string_view text);
/// The text before its first half-width blank ('AB CD' gives 'AB').
std::string textbeforeblank(std::string_view text);
/// The text with the parts textsplit cuts at the separator joined again: with a
/// one-character separator, the text without any occurrence of it ('a,b,c' gives 'abc').
std::string charremove(std::string_view text, std::string_view separator);
/// Same as charremove (a twin that once had room for more parts).
inline std::string charremovelong(std::string_view text, std::string_view separator)
{
    return charremove(text, separator);
}
/// Runs of half-width blanks, then of full-width blanks, become one blank; leading blanks
/// go and a trailing run stays as one blank: '  a   b  ' gives 'a b '.
std::string blankcollapse(std::string_view text);
/// The text without trailing half-width blanks.
std::string blanktrimright(std::string_view text);
/// The text without any "{" or "}".
std::string bracesremove(std::string_view text);
/// The text after the last separator ('C:\data\file.txt' at "\" gives 'file.txt'); a text
/// without the separator comes back whole.
std::string textafterlast(std::string_view text, std::string_view separator);

}  // namespace qarn::common
