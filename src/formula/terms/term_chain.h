#pragma once
// The term lookup: the chain of ten stages through which every operand of every formula
// passes. Stage 1 rewrites the bare aliases and, in a ranking run, every text into its
// 週間/月間 form, and answers numbers and simulationvariableparm1; a word with arguments
// is answered by the one stage whose table holds it, after the argument resolvers of the
// stages on its way have run (the daily one at stages 1 and 2, the minute one at 3 to 9,
// the plain split at 10): the first of them that fails fails the term. A word that no
// stage knows ends the chain with the operand untouched, so that it counts as 0.
//
// The words live in the stages' tables (term_words.h), filled from the program's word
// lists (term_word_lists.h); tests build a chain with words of their own.

#include "formula/context.h"
#include "formula/terms/term_arguments.h"
#include "formula/terms/term_words.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qarn::formula {

/// The ten stages, by the names of their procedures.
enum class TermStage : std::uint8_t {
    formulatermvalue = 1,
    formulatermvalue2,
    formulatermstage3,
    formulatermstage4,
    formulatermstage5,
    formulatermstage6,
    formulatermstage7,
    formulatermstage8,
    formulatermstage9,
    formulatermstage10,
};
constexpr int termstagecount = 10;

/// An operand text as the chain sees it in one ranking mode: rewritten, its word found and
/// its arguments prepared for each resolver on the word's way. Everything in it points into
/// its text (its own copy, or the caller's), so it is neither copied nor moved.
class ResolvedTerm final : public PreparedTerm {
public:
    /// With keepcopy false the text is only viewed, unless a rewrite made a new one: the
    /// caller keeps the term alive while this lives.
    ResolvedTerm(const class TermChain& chain, std::string_view term, std::uint8_t rankingseriesmode,
                 bool keepcopy);
    ResolvedTerm(const ResolvedTerm&) = delete;
    ResolvedTerm& operator=(const ResolvedTerm&) = delete;

    enum class Form : std::uint8_t {
        literal,     // a number: its value (or failure beyond the 32-bit float range)
        sweep,       // simulationvariableparm1
        bare,        // any other text without "(": untouched
        call,        // a word with arguments
    };

    std::uint8_t rankingseriesmode;
    Form form = Form::bare;
    TermOutcome literal;
    std::string copy;       // the text, when held here
    std::string_view text;  // as the stages see it
    std::string_view word;
    /// The stage whose table holds the word, and its row; none when no stage knows it. A
    /// text without arguments that names a word has its row but no stage: it stays untouched.
    std::optional<TermStage> stage;
    const TermWord* row = nullptr;
    CurrentDaySeries currentday = CurrentDaySeries::daily;
    ArgumentList daily;                 // stages 1 and 2
    bool dailyplain = false;            // the daily list holds plain numbers only
    std::optional<ArgumentList> minute; // stages 3 to 9, when the word lies beyond stage 2
    std::optional<TermArguments> minutenumbers;  // what the minute list resolves to, when it names no word
    std::optional<ArgumentList> plain;  // stage 10, for its words

    /// A word called with an argument count its row does not take, or a word of the tables
    /// written without arguments, as a message names it.
    std::optional<std::string> fault(std::string_view term) const override;
};

class TermChain final : public TermResolver {
public:
    /// A chain without words; add them with addwords.
    TermChain() = default;

    /// Adds words to a stage's table. A word already known to a stage keeps its first row.
    void addwords(TermStage stage, std::span<const TermWord> words);
    void addwords(TermStage stage, std::initializer_list<TermWord> words)
    {
        addwords(stage, std::span<const TermWord>(words.begin(), words.size()));
    }

    /// The stage and row of a word, when a stage knows it.
    const std::pair<TermStage, const TermWord*>* find(std::string_view word) const;

    TermOutcome lookup(std::string_view term, std::int32_t& barOffset,
                       EvaluationContext& context) override;
    std::shared_ptr<const PreparedTerm> prepare(std::string_view term,
                                                EvaluationContext& context) override;
    TermOutcome lookup(const PreparedTerm& prepared, std::string_view term, std::int32_t& barOffset,
                       EvaluationContext& context) override;

    /// From the word's row and the term's arguments: nothing for a word that does not say,
    /// or for a named argument (a run's marks and dates, tcurrentday), which can point
    /// anywhere in the history.
    std::optional<store::Lookback> lookback(const PreparedTerm& prepared) const override;

    /// The value of a term resolved by this chain.
    TermOutcome evaluate(const ResolvedTerm& term, std::int32_t& barOffset,
                         EvaluationContext& context) const;

private:
    // Rows are kept apart from the index, whose views and pointers must stay put.
    std::array<std::vector<std::unique_ptr<TermWord>>, termstagecount> rows_;
    std::unordered_map<std::string_view, std::pair<TermStage, const TermWord*>> index_;
};

/// The program's chain, with every word of the program's word lists.
TermChain& programtermchain();

}  // namespace qarn::formula
