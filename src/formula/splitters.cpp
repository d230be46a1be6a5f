/*
 * Cuts condition text into parts at keywords or comparison signs and tests a single comparison.
 * The four keyword splitters share one loop and differ only in spellings and in how far into the
 * text a cut may start. Text behind the last cut stays whole as the final part, so there is one
 * part more than there are cuts.
 */
#include "formula/splitters.h"

#include "formula/formula_text.h"

#include <algorithm>
#include <array>

namespace qarn::formula {

namespace {

using Spellings = std::array<std::string_view, 3>;

// Cuts at every occurrence of any spelling that starts before character position limit.
std::vector<std::string> keywordsplit(std::string_view text, const Spellings& spellings,
                                      std::size_t limit)
{
    // The limit counts characters while find works in bytes, so it is converted once here.
    std::size_t end = byteOffsetOfCharacter(text, limit);
    // One length serves all three spellings, so the spellings of a keyword must be equally long.
    std::size_t length = spellings[0].size();
    std::vector<std::string> parts;
    std::size_t cut = 0;
    while (true) {
        std::size_t found = std::string_view::npos;
        for (std::string_view spelling : spellings) {
            found = std::min(found, text.find(spelling, cut));
        }
        // Covers both no hit (npos) and a hit at or past the limit. Empty text therefore gives one
        // empty part.
        if (found >= end) {
            parts.emplace_back(text.substr(cut));
            return parts;
        }
        parts.emplace_back(text.substr(cut, found - cut));
        cut = found + length;
    }
}

constexpr std::size_t orAndLimit = 32767;
constexpr std::size_t notEndIfLimit = 9999;

}  // namespace

std::vector<std::string> formulaorsplit(std::string_view text)
{
    return keywordsplit(text, {"or", "OR", "Or"}, orAndLimit);
}

std::vector<std::string> formulaandsplit(std::string_view text)
{
    return keywordsplit(text, {"and", "AND", "And"}, orAndLimit);
}

std::vector<std::string> formulanotsplit(std::string_view text)
{
    return keywordsplit(text, {"not", "Not", "NOT"}, notEndIfLimit);
}

std::vector<std::string> formulaendifsplit(std::string_view text)
{
    return keywordsplit(text, {"EndIf", "endif", "ENDIF"}, notEndIfLimit);
}

ComparisonSplit formulacomparesplit(std::string_view text)
{
    std::size_t end = byteOffsetOfCharacter(text, notEndIfLimit);
    ComparisonSplit split;
    std::size_t cut = 0;
    while (true) {
        std::size_t found = text.find_first_of("=<>", cut);
        if (found >= end) {
            split.operands.emplace_back(text.substr(cut));
            return split;
        }
        // At the last character the pair is a single sign, which gives length 1. "5<=X<9" becomes
        // the operands "5", "X", "9" and the operators "<=", "<".
        std::string_view pair = text.substr(found, 2);
        std::size_t length = pair == "<>" || pair == "<=" || pair == ">=" ? 2 : 1;
        split.operands.emplace_back(text.substr(cut, found - cut));
        split.operators.emplace_back(text.substr(found, length));
        cut = found + length;
    }
}

bool formulacompare(double left, std::string_view op, double right)
{
    if (op == "=") {
        return left == right;
    }
    if (op == "<") {
        return left < right;
    }
    if (op == ">") {
        return left > right;
    }
    if (op == "<>") {
        return left != right;
    }
    if (op == "<=") {
        return left <= right;
    }
    if (op == ">=") {
        return left >= right;
    }
    return false;
}

}  // namespace qarn::formula
