#pragma once
// The argument resolvers of the term stages. A term's argument list is cut out of its text
// and each argument prepared once: a number stays a number, a named argument word
// (simulationbuy1, analysisdate2-3, tcurrentday …) becomes a word whose number is worked
// out from the context at every evaluation, any other text reads as 0. Stages 1 and 2
// resolve through formulaargsdaily, stages 3 to 9 through formulaargsminute, stage 10
// through plainarguments.
//
// A resolver that cannot resolve a list (a "(" as the text's last character, a suffix that
// is not a number, more than ten arguments at the minute stages) fails the term at the
// first stage that uses it, with -999 and ok false.

#include "formula/context.h"
#include "formula/terms/term_words.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qarn::formula {

/// tcurrentday's series, by the term's first two characters.
enum class CurrentDaySeries : std::int32_t { daily = 1, weekly = 2, monthly = 3, second = 4 };

/// Where the argument words of one term are worked out.
struct ArgumentScope {
    EvaluationContext& context;
    /// The caller's bar offset: tcurrentday resets it to 0.
    std::int32_t& barOffset;
    CurrentDaySeries series = CurrentDaySeries::daily;
};

/// One prepared argument: a number, or a named word worked out per evaluation.
struct ArgumentWord {
    /// The word's number, or nothing when it cannot be worked out (the term fails).
    using Value = std::optional<double> (*)(const ArgumentWord& word, ArgumentScope& scope);
    Value value = nullptr;  // none: the argument is the number below
    double number = 0;      // the number, or the suffix added to the word's value
    std::int16_t index = 0; // which mark, condition or listed date (from 0)
    std::int16_t back = 0;  // bars back from a listed date
    std::string_view text;  // the text as written for a number, "0" for a text read as 0
    /// The number rounded to 16 bits once, when it fits (wholeknown).
    std::int16_t whole = 0;
    bool wholeknown = false;
    /// One more whole number a minute word reads (a clock time in seconds, a step).
    std::int32_t key = 0;

    std::optional<double> evaluate(ArgumentScope& scope) const
    {
        return value ? value(*this, scope) : std::optional<double>(number);
    }
};

/// A term's arguments as one resolver prepared them. The texts point into the term text.
struct ArgumentList {
    int count = 0;
    /// The resolver fails on this term whatever the data.
    bool failed = false;
    std::array<ArgumentWord, maxtermarguments> first{};
    /// Arguments beyond the tenth (the daily resolver keeps them: their words still act).
    std::vector<ArgumentWord> more;

    void add(const ArgumentWord& word);
    /// Works out every argument in order into the stage's numbers; false at the first
    /// that cannot be.
    bool resolve(ArgumentScope& scope, TermArguments& out) const;
    /// Whether an argument is a named word, worked out at each evaluation.
    bool namesword() const;
    /// The stage's numbers of a list that cannot fail and names no word: what resolve
    /// gives at every evaluation, worked out once. Nothing for any other list.
    std::optional<TermArguments> numbers() const;
};

/// The text between the first "(" (at paren) and the term's last character, which is
/// dropped whatever it is; nothing when the "(" is the last character.
std::optional<std::string_view> argumenttext(std::string_view term, std::size_t paren);

/// One argument as cut from the term, with its number when it is one.
struct ArgumentText {
    std::string_view text;
    std::optional<double> number;
};

/// A term's arguments cut at "," (empty parts kept, "()" is one empty argument), read once
/// for all the resolvers on the term's way.
struct ArgumentTexts {
    /// The "(" is the term's last character: no resolver can cut the list.
    bool malformed = false;
    int count = 0;
    std::array<ArgumentText, maxtermarguments> first{};
    std::vector<ArgumentText> more;  // beyond the tenth

    void add(const ArgumentText& argument);
    /// Argument i, from 0.
    const ArgumentText& at(int i) const;
};
ArgumentTexts argumenttexts(std::string_view term, std::size_t paren);

// The pieces the resolvers build their lists of.

/// A number argument (rounded to 16 bits once when it fits), or a text read as 0.
ArgumentWord numberword(const ArgumentText& argument);
/// A text read as 0.
ArgumentWord zeroword();
/// A number the resolver worked out of the text alone.
ArgumentWord constantword(double value);
/// A named word: its value function with the suffix, index, bars back and key it reads.
constexpr ArgumentWord namedword(ArgumentWord::Value value, double number = 0, int index = 0,
                                 int back = 0, std::int32_t key = 0)
{
    return {value, number, static_cast<std::int16_t>(index), static_cast<std::int16_t>(back), {}, 0, false, key};
}
/// A word that fails the term whatever the data (a suffix that is no number).
ArgumentWord failingword();
/// The suffix of a word: nothing when it is empty (0), the number, or failure.
struct Suffix {
    bool ok = true;
    double value = 0;
};
Suffix suffixof(std::string_view rest);

/// The daily argument resolver of stages 1 and 2: numbers stay; the simulation marks
/// (simulationbuy1 … msimulationsell3) and analysis dates (analysisdate1 with a suffix or
/// a listed date, wanalysisdate1, manalysisdate1 … 7) as the last argument;
/// simulationvariableparm1 and tcurrentday (with a suffix) anywhere; anything else is 0.
ArgumentList formulaargsdaily(const ArgumentTexts& texts);

/// The minute argument resolver of stages 3 to 9 for a term whose name is `word`: numbers
/// stay; clock times and the named moments (the open position, the economic-indicator
/// announcements, the analysis results, the M-points, tcurrentday) become minutes after
/// 09:00 or bar offsets (minute_arguments.cpp); anything else reads as 0. More than ten
/// arguments fail.
ArgumentList formulaargsminute(std::string_view word, const ArgumentTexts& texts);

/// Stage 10's own split: numbers stay as written, other texts read as "0"; more than ten
/// arguments fail.
ArgumentList plainarguments(const ArgumentTexts& texts);

/// The series of tcurrentday in the term: 週間 weekly, 月間 monthly, 第二 second stock.
CurrentDaySeries currentdayseries(std::string_view term);

/// The bar offset, in the series, of the minute data's current day: the day of the last
/// raw slot of day minutedisplayday, which carries the next calendar date (so a past day
/// points at the following trading day when there is one). The daily and second-stock
/// series add inputs.minutedayoffset. A date before the first bar is recorded in
/// context.warning and gives -999 - newestdayindex + shift. Nothing on a run-time error.
std::optional<std::int16_t> tcurrentdayoffset(CurrentDaySeries series, EvaluationContext& context);

}  // namespace qarn::formula
