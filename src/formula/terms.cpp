#include "formula/terms.h"

#include "common/text_split.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <string>

namespace qarn::formula {

namespace {

constexpr std::array<std::string_view, 11> functionWords = {
    "Ａｂｓ", "Ａｔｎ", "Ｃｏｓ", "Ｅｘｐ", "Ｆｉｘ", "Ｉｎｔ", "Ｌｏｇ", "Ｓｇｎ", "Ｓｉｎ", "Ｓｑｒ", "Ｔａｎ",
};
constexpr std::string_view maxWord = "Ｍａｘ";
constexpr std::string_view minWord = "Ｍｉｎ";
constexpr std::size_t maxArguments = 10;

// The argument texts of a term: the text after the first "(" without the closing
// character, cut at ","; an argument that is not numeric reads as "0".
std::optional<common::TextParts> argumentsOf(std::string_view term, std::size_t paren)
{
    std::string_view list = term.substr(paren + 1);
    list = list.substr(0, list.empty() ? 0 : list.size() - 1);
    common::TextParts arguments = common::textsplit(list, ",");
    if (arguments.size() > maxArguments) {
        return std::nullopt;
    }
    for (std::string& argument : arguments) {
        if (!platform::isNumeric(argument)) {
            argument.assign(1, '0');  // (not = "0": a false -Wrestrict in GCC 12)
        }
    }
    return arguments;
}

// Ｍａｘ(n): n × 1000 + 0.1, Ｍｉｎ(n): n × 1000 + 0.2 (the fraction as a 32-bit float), with
// the sign in front for a negative n; the bound keeps the same amount to four decimals.
std::optional<TermOutcome> boundTerm(bool maximum, std::string_view argument)
{
    double n = platform::parseNumber(argument).value_or(0);
    auto single = platform::toSingle(n);
    if (!single) {
        return std::nullopt;
    }
    double fraction = static_cast<double>(maximum ? 0.1f : 0.2f);
    double thousands = n * 1000;
    double value = *single >= 0 ? thousands + fraction : -(std::fabs(thousands) + fraction);
    auto marker = platform::moneyFromDouble(value);
    if (!std::isfinite(value) || !marker) {
        return std::nullopt;
    }
    return TermOutcome::of(value, *marker);
}

}  // namespace

std::optional<TermOutcome> numericliteral(std::string_view term)
{
    if (term.find('(') != std::string_view::npos) {
        return std::nullopt;
    }
    auto number = platform::parseNumber(term);
    if (!number) {
        return std::nullopt;
    }
    auto single = platform::toSingle(*number);
    return single ? TermOutcome::of(static_cast<double>(*single)) : TermOutcome::failed();
}

std::optional<TermOutcome> functionwordterm(std::string_view term)
{
    std::size_t paren = term.find('(');
    if (paren == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view word = term.substr(0, paren);
    std::size_t code = 0;
    while (code < functionWords.size() && functionWords[code] != word) {
        ++code;
    }
    bool isFunction = code < functionWords.size();
    if (!isFunction && word != maxWord && word != minWord) {
        return std::nullopt;
    }
    auto arguments = argumentsOf(term, paren);
    if (!arguments || arguments->size() != 1) {
        return TermOutcome::failed();
    }
    if (isFunction) {
        return TermOutcome::of(static_cast<double>(code + 1));
    }
    return boundTerm(word == maxWord, (*arguments)[1]).value_or(TermOutcome::failed());
}

}  // namespace qarn::formula
