#include "formula/tokenize.h"

#include "formula/depth_codes.h"
#include "formula/formula_text.h"

namespace qarn::formula {

namespace {

// Operators are searched up to this character position only.
constexpr std::size_t lastOperatorPosition = 9998;

bool isOperatorLetter(char c)
{
    static constexpr std::string_view letters = "?^*/\\+PBKWETHQCLXFUIRDNYGVJ";
    return letters.find(c) != std::string_view::npos;
}

bool isModPattern(std::string_view three)
{
    return three == "mod" || three == "MOD" || three == "Mod" || three == "mOD" ||
           three == "mOd" || three == "moD";
}

// Length of the operator that starts at byte i, or 0 when none starts there.
std::size_t operatorLengthAt(std::string_view text, std::size_t i)
{
    char c = text[i];
    if ((c == 'm' || c == 'M') && isModPattern(text.substr(i, 3))) {
        return 3;
    }
    if (isOperatorLetter(c)) {
        return 1;
    }
    if (c == '-' && !isSignMinus(text, i)) {
        return 1;
    }
    return 0;
}

}  // namespace

TokenList formulatokenize(std::string_view formula)
{
    std::string text = removeremarks(formula);
    std::size_t searchEnd = byteOffsetOfCharacter(text, lastOperatorPosition + 1);
    TokenList tokens;
    std::size_t cut = 0;   // where the next operand begins
    bool signed_ = false;  // the next operand begins with the '-' just before cut
    for (std::size_t i = 0; i < searchEnd; ++i) {
        std::size_t length = operatorLengthAt(text, i);
        if (length == 0) {
            continue;
        }
        if (i > cut) {
            std::size_t begin = signed_ ? cut - 1 : cut;
            tokens.operands.emplace_back(text.substr(begin, i - begin));
            tokens.operators.emplace_back(text.substr(i, length));
            signed_ = false;
        } else {
            signed_ = text[i] == '-';
        }
        cut = i + length;
        i += length - 1;
    }
    std::size_t begin = signed_ ? cut - 1 : cut;
    tokens.operands.emplace_back(begin <= text.size() ? text.substr(begin) : std::string());
    return tokens;
}

}  // namespace qarn::formula
