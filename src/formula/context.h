#pragma once
// Everything one user of the formula engine carries through its calls: the term lookup,
// the ok flag, the bar shifts of the term words, the order variables that script
// statements set and the findings of the last condition. A chart redraw and a screening
// each hold their own context, so neither disturbs the other.

#include "formula/channel_mode_cache.h"
#include "formula/evaluation_findings.h"
#include "formula/inputs.h"
#include "formula/macd_cache.h"
#include "formula/moving_average_cache.h"
#include "formula/mpoint_records.h"
#include "formula/operators.h"
#include "formula/ranking_reader.h"
#include "platform/table.h"
#include "store/lookback_bars.h"
#include "store/minute_bar_index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::formula {

struct EvaluationContext;

/// A formula that cannot be prepared: a text or a script beyond the engine's limits. The
/// message is for the user.
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the term lookup found for one operand.
struct TermOutcome {
    enum class Kind : std::uint8_t {
        Value,      // the term has a value (and, for Ｍａｘ/Ｍｉｎ, a bound for "?")
        Failed,     // a known word without a value: the formula fails with -999
        Untouched,  // no word it knows: the formula fails with -999 and the word is named
    };
    Kind kind = Kind::Untouched;
    double value = 0;
    FunctionMarker marker;

    static TermOutcome of(double value, FunctionMarker marker = std::nullopt)
    {
        return {Kind::Value, value, marker};
    }
    static TermOutcome failed() { return {Kind::Failed, -999, std::nullopt}; }
    static TermOutcome untouched() { return {}; }
};

class TermResolver;

/// What a lookup found out about an operand text once, kept with a compiled formula so
/// that evaluating it again skips the work. Only the resolver that made it reads it.
class PreparedTerm {
public:
    explicit PreparedTerm(const TermResolver& owner) : owner_(&owner) {}
    virtual ~PreparedTerm() = default;
    const TermResolver* owner() const { return owner_; }
    /// Why the term, as written (term), fails whatever the data: a word given an argument
    /// count it does not take; nothing when none is seen (the default).
    virtual std::optional<std::string> fault(std::string_view /*term*/) const { return std::nullopt; }

private:
    const TermResolver* owner_;
};

/// The term lookup: what a word such as 終値(0) is worth for the loaded stock.
class TermResolver {
public:
    virtual ~TermResolver() = default;
    /// The term's value at the bar offset (0 the newest bar, negative earlier ones). A term
    /// may set barOffset (the argument "tcurrentday" resets it to 0 for the rest of the
    /// formula and for the caller). Numbers never reach the lookup.
    virtual TermOutcome lookup(std::string_view term, std::int32_t& barOffset,
                               EvaluationContext& context) = 0;
    /// What can be worked out of the text before any evaluation; nothing by default.
    virtual std::shared_ptr<const PreparedTerm> prepare(std::string_view /*term*/,
                                                        EvaluationContext& /*context*/)
    {
        return nullptr;
    }
    /// The bars of each series the prepared term reads at bar offset 0; nothing when it
    /// cannot say (the default), so that a run loads the whole history.
    virtual std::optional<store::Lookback> lookback(const PreparedTerm& /*prepared*/) const
    {
        return std::nullopt;
    }
    /// The same value as lookup(term), from what prepare(term) made.
    virtual TermOutcome lookup(const PreparedTerm& /*prepared*/, std::string_view term,
                               std::int32_t& barOffset, EvaluationContext& context)
    {
        return lookup(term, barOffset, context);
    }
};

/// The variables that script statements set for the automatic-order side.
struct OrderVariables {
    std::int16_t entrymagnification = 0;
    std::int16_t analysistemp = 0;
    std::int16_t divisionnumber = 0;
    std::int16_t rodezozureva = 0;
    std::int16_t qarnanalysisskip = 0;
    std::int32_t newlimitpriceid = 0;
    std::int32_t paylimitpriceid = 0;
    std::int16_t fullpayment = 0;
    std::int16_t buysellindex = 0;
    double profitmargin = 0;
    double cutlossmargin = 0;
    double cutlossrate = 0;
    std::int16_t qarnautodealsimulation = 0;
};

/// What the last condition evaluation found, and its readable report lines. The report
/// tables are never cleared: a line that an evaluation does not write keeps an older text.
struct ConditionState {
    int conditiongroupnumber = 0;  // the OR group under test; after a hit the one that held
    int conditiongroupcount = 0;   // number of OR groups
    int conditionlinecount = 0;    // running report line number within the group
    float conditiontradeprice = 0; // price named by 買い値/売り値 in the group under test
    platform::Table<int> conditionreportcounts;          // by OR group: its last line number
    platform::Table<std::string> conditionholdlines;     // by line: holding comparisons
    platform::Table<platform::Table<std::string>> conditionreportlines;  // by group, line
    /// Set by a run that reads the report lines of few evaluations: the lines are then
    /// written only by conditionreportmake (condition.h), each as the newest evaluation
    /// that wrote it would have written it. The counts, the group and the trade price are
    /// set as always.
    bool reportdeferred = false;
    std::shared_ptr<struct DeferredReport> deferredreport;  // the lines waiting to be made
};

/// The value of one operand while the operators are applied.
struct OperandValue {
    double value = 0;
    FunctionMarker marker;
};

/// The bar of the last highest high and of the last lowest low that the base-series
/// extreme words found: its volume and its opposite price (low, high).
struct ExtremeCompanions {
    float highvolume = 0;
    float lowathigh = 0;
    float lowvolume = 0;
    float highatlow = 0;
};

struct EvaluationContext {
    /// A context whose lookup is the program's term chain.
    EvaluationContext();
    explicit EvaluationContext(TermResolver& resolver) : resolver(&resolver) {}

    TermResolver* resolver = nullptr;
    /// True after an evaluation that gave a value; false with the result -999.
    bool ok = true;
    /// Why the last evaluation failed when its formula could not be prepared (a script
    /// beyond its limits, a text too long); empty otherwise.
    std::string message;
    /// The warning of the term being looked up (a date before the first bar, a stored
    /// ranking file refused), kept here in place of a message box; the evaluator moves it
    /// into findings.
    std::string warning;
    /// The unknown words and the warnings met since the run or the draw last told them
    /// (tellfindings).
    EvaluationFindings findings;
    /// The bar shifts and real-time modes of the minute lookups: the word's own offset
    /// argument, the look-back of a routine that evaluates another over earlier bars.
    store::barindexmodes barindex;
    /// What the run that evaluates sets for the term lookup (ranking mode, marks, dates).
    FormulaInputs inputs;
    OrderVariables orders;
    ConditionState condition;
    /// Display texts of the numbered real-time analysis items, when a real-time screening
    /// has them loaded; the condition report shows them in place of the item word.
    const platform::Table<std::string>* realtimeitemtexts = nullptr;
    /// Work space of the evaluator, kept to spare an allocation per evaluation.
    std::vector<OperandValue> valueScratch;
    /// What the M-point searches of each series last found, read by the M-point words.
    MpointRecords mpoint;
    /// The stored ranking files the ranking words have read.
    RankingFileCache rankingfiles;
    /// Minute channel modes found so far, by series, period, touch setting and bar.
    ChannelModeCache channelmodes;
    /// Minute exponential averages and MACDs computed so far, by series, periods and bar.
    MacdCache macds;
    /// Minute simple moving averages computed so far, by series, period, mode and bar.
    MovingAverageCache movingaverages;
    /// The system clock as the clock words first read it in the running evaluation.
    std::optional<double> evaluationclock;
    ExtremeCompanions extremecompanions;
    /// Work space of the minute kagi words: the line, which no word reads back, and its
    /// turning values.
    platform::Table<float> kagiline;
    std::vector<float> kagiturns;
    /// Work space of the paired minute series: the values of series ２ and of the base.
    std::vector<float> pairingx;
    std::vector<float> pairingy;
};

}  // namespace qarn::formula
