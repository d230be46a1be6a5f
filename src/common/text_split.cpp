/*
 * Cuts texts at separators by one shared walk, which hands each part in order to a callback that
 * stores, joins or filters it. The step given to that walk decides where the search resumes after
 * an occurrence: one character on for textsplit and what builds on its cut, past the whole
 * separator for textsplitmulti and blankcollapse. Functions that need a single piece scan the text
 * directly, and TextLineParts cuts lines and parts together, keeping its place between calls.
 * Parts handed out as views point into the caller's bytes, which must outlive them.
 */
#include "common/text_split.h"

#include "common/text_units.h"

namespace qarn::common {

namespace {

constexpr std::string_view halfBlank = " ";
constexpr std::string_view fullBlank = "　";

// The first occurrence of a non-empty separator at or after `from`. A one-byte separator,
// the comma of every CSV line, is looked for as a character: the search for a text
// compares the rest of the separator, nothing here, at every comma.
std::size_t separatorAt(std::string_view text, std::string_view separator, std::size_t from)
{
    return separator.size() == 1 ? text.find(separator.front(), from) : text.find(separator, from);
}

// Walks the parts of a split. After an occurrence, the search and the next part resume
// `step` bytes after its start. onPart(part, last) is called for every part in order.
template <typename OnPart>
void walkParts(std::string_view text, std::string_view separator, std::size_t step, OnPart onPart)
{
    std::size_t partStart = 0;
    // An empty separator has to skip the loop: its step is 0, so the search would find it at the
    // same place forever.
    if (!separator.empty()) {
        for (std::size_t found = separatorAt(text, separator, 0); found != std::string_view::npos;
             found = separatorAt(text, separator, partStart)) {
            onPart(text.substr(partStart, found - partStart), false);
            // With step 1, 'xabyabz' at "ab" is found at 1 and 4, so the parts start at 0, 2 and
            // 5. The step is at most the separator's length, which keeps partStart within the text
            // for substr.
            partStart = found + step;
        }
    }
    onPart(text.substr(partStart), true);
}

// Bytes of the separator's first character: textsplit resumes one character on.
std::size_t firstCharacterBytes(std::string_view separator)
{
    return textleft(separator, 1).size();
}

// The part is copied, so the rows do not depend on the text afterwards. The text must not itself
// view a row of parts, since rows are overwritten while the walk still reads it.
void storePart(TextParts& parts, int index, std::string_view part)
{
    if (!parts.contains(index)) {
        parts.resize(static_cast<std::size_t>(index));
    }
    parts[index] = std::string(part);
}

int splitInto(std::string_view text, std::string_view separator, std::size_t step, TextParts& parts)
{
    int count = 0;
    walkParts(text, separator, step, [&](std::string_view part, bool) { storePart(parts, ++count, part); });
    return count;
}

// The textsplit parts joined with nothing between them.
std::string splitJoined(std::string_view text, std::string_view separator)
{
    // Only the separator's first character drops out at each occurrence: 'xabyabz' at "ab" gives
    // 'xbybz'.
    std::string joined;
    walkParts(text, separator, firstCharacterBytes(separator),
              [&](std::string_view part, bool) { joined += part; });
    return joined;
}

// One pass of blankcollapse: a non-empty part that is not the last one is followed by
// one blank.
std::string collapsed(std::string_view text, std::string_view blank)
{
    std::string result;
    walkParts(text, blank, blank.size(), [&](std::string_view part, bool last) {
        result += part;
        // Leading and repeated blanks show up as empty parts and add nothing. In 'a  ' the 'a' is
        // not the last part, so one trailing blank stays.
        if (!part.empty() && !last) {
            result += blank;
        }
    });
    return result;
}

}  // namespace

int textsplit(std::string_view text, std::string_view separator, TextParts& parts)
{
    return splitInto(text, separator, firstCharacterBytes(separator), parts);
}

void textsplitviews(std::string_view text, std::string_view separator, std::vector<std::string_view>& parts)
{
    parts.clear();
    walkParts(text, separator, firstCharacterBytes(separator),
              [&](std::string_view part, bool) { parts.push_back(part); });
}

TextLineParts::TextLineParts(std::string_view bytes, char separator) : bytes_(bytes)
{
    // The line ends are entered after the separator and so take precedence if it is CR or LF
    // itself.
    kinds_[static_cast<unsigned char>(separator)] = partend;
    kinds_[static_cast<unsigned char>('\r')] = lineend;
    kinds_[static_cast<unsigned char>('\n')] = lineend;
}

bool TextLineParts::next(std::vector<std::string_view>& parts)
{
    const char* const begin = bytes_.data();
    const char* const stop = begin + bytes_.size();
    const char* at = begin + start_;
    // Bytes that close with a line end leave start_ equal to their size, so no empty line is
    // reported after it. An empty line in between gives one empty part.
    if (at >= stop) {
        return false;
    }
    parts.clear();
    const char* part = at;
    for (; at < stop; ++at) {
        const std::uint8_t kind = kinds_[static_cast<unsigned char>(*at)];
        if (kind == lineend) {
            break;
        }
        if (kind == partend) {
            parts.emplace_back(part, static_cast<std::size_t>(at - part));
            part = at + 1;
        }
    }
    parts.emplace_back(part, static_cast<std::size_t>(at - part));
    // CR LF counts as one line end, or its LF would yield an extra empty line: in "a,b\r\nc" the
    // first call stops at 3 and sets start_ to 5. The bound is tested first, so a CR in last place
    // reads nothing beyond the bytes.
    const bool crlf = at + 1 < stop && at[0] == '\r' && at[1] == '\n';
    start_ = static_cast<std::size_t>(at - begin) + (crlf ? 2 : 1);
    return true;
}

TextParts textsplit(std::string_view text, std::string_view separator)
{
    TextParts parts;
    textsplit(text, separator, parts);
    return parts;
}

std::string_view textsplitpart(std::string_view text, std::string_view separator, int n)
{
    if (n < 1) {
        return {};
    }
    const std::size_t step = firstCharacterBytes(separator);
    auto nextOccurrence = [&](std::size_t from) {
        return separator.empty() ? std::string_view::npos : separatorAt(text, separator, from);
    };
    std::size_t partStart = 0;
    for (int part = 1; part < n; ++part) {
        const std::size_t found = nextOccurrence(partStart);
        if (found == std::string_view::npos) {
            // The caller cannot tell a missing part from an empty one by its length.
            return {};
        }
        partStart = found + step;
    }
    const std::size_t end = nextOccurrence(partStart);
    return text.substr(partStart, end == std::string_view::npos ? end : end - partStart);
}

int textsplitmulti(std::string_view text, std::string_view separator, TextParts& parts)
{
    // Occurrences cannot overlap here: 'aaa' at "aa" gives '', 'a', where textsplit gives '', '',
    // 'a'.
    return splitInto(text, separator, separator.size(), parts);
}

int textsplitnonempty(std::string_view text, std::string_view separator, TextParts& parts)
{
    // The row to be written next; it moves on only after a non-empty part, so the last part lands
    // right behind the kept ones and the result is at least 1.
    int count = 1;
    walkParts(text, separator, firstCharacterBytes(separator), [&](std::string_view part, bool last) {
        if (last) {
            storePart(parts, count, part);
        } else if (!part.empty()) {
            storePart(parts, count++, part);
        }
    });
    return count;
}

std::string blankremove(std::string_view text)
{
    return splitJoined(splitJoined(text, halfBlank), fullBlank);
}

std::string textbeforeblank(std::string_view text)
{
    // Without a blank, find gives npos and substr keeps the whole text.
    return std::string(text.substr(0, text.find(halfBlank)));
}

std::string charremove(std::string_view text, std::string_view separator)
{
    return splitJoined(text, separator);
}

std::string blankcollapse(std::string_view text)
{
    // Each pass merges blanks of its own width only, so a run that alternates between the two
    // widths stays as it is.
    return collapsed(collapsed(text, halfBlank), fullBlank);
}

std::string blanktrimright(std::string_view text)
{
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string bracesremove(std::string_view text)
{
    return splitJoined(splitJoined(text, "{"), "}");
}

std::string textafterlast(std::string_view text, std::string_view separator)
{
    // An empty separator would be found at start again and again without moving on.
    if (separator.empty()) {
        return std::string(text);
    }
    // Repeatedly keeping what follows the first occurrence.
    std::size_t start = 0;
    // Searching forward past whole separators differs from a search from the end when occurrences
    // overlap: 'aaa' at "aa" gives 'a', not ''.
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        start = found + separator.size();
    }
    return std::string(text.substr(start));
}

}  // namespace qarn::common
