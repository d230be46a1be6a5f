#include "formula/terms/term_chain.h"

#include "formula/terms.h"
#include "formula/terms/bare_words.h"
#include "formula/terms/term_word_lists.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace qarn::formula {

namespace {

constexpr std::string_view sweepword = "simulationvariableparm1";

// Both bar shifts are 0 whenever no term is being looked up: cleared before a word's
// handler runs and on every way out, the error path included.
class ShiftsCleared {
public:
    explicit ShiftsCleared(store::barindexmodes& modes) : modes_(modes) { clear(); }
    ~ShiftsCleared() { clear(); }
    ShiftsCleared(const ShiftsCleared&) = delete;
    ShiftsCleared& operator=(const ShiftsCleared&) = delete;

private:
    void clear()
    {
        modes_.argshift = 0;
        modes_.loopshift = 0;
    }
    store::barindexmodes& modes_;
};

TermOutcome failedkeeping(double value) { return {TermOutcome::Kind::Failed, value, std::nullopt}; }

TermOutcome applyokrule(const TermCall& call, double value)
{
    switch (call.word.ok) {
    case OkRule::standard:
        return value == -999 ? TermOutcome::failed() : TermOutcome::of(value, call.marker);
    case OkRule::volume:
        return value == -999 || value == -1 ? failedkeeping(value) : TermOutcome::of(value);
    case OkRule::aside:
        return value == -999 ? TermOutcome::failed() : TermOutcome::of(call.aside);
    case OkRule::always: return TermOutcome::of(value, call.marker);
    case OkRule::zerofails: return value == 0 ? failedkeeping(0) : TermOutcome::of(value, call.marker);
    case OkRule::custom:
        return call.ok == false ? failedkeeping(value) : TermOutcome::of(value, call.marker);
    }
    return TermOutcome::failed();
}

// The frame that every stage runs for a word it knows: the count check, the call, the
// error path and the ok rule. (The term comes before the offset and the context, so that
// it is handed over in registers: one written to the stack in halves and read back whole
// stalls every call.)
TermOutcome callword(const TermWord& row, const TermArguments& arguments, std::string_view term,
                     std::int32_t barOffset, EvaluationContext& context)
{
    if (!row.counts.accepts(arguments.count)) {
        return failedkeeping(0);  // the operand's value stays as the evaluator started it
    }
    TermCall call{context, arguments, barOffset, row, term, 0, std::nullopt, std::nullopt};
    double value = 0;
    try {
        value = row.handler(call);
    } catch (const std::exception&) {
        return TermOutcome::failed();
    }
    if (!std::isfinite(value) || !std::isfinite(call.aside)) {
        return TermOutcome::failed();  // a floating-point fault
    }
    return applyokrule(call, value);
}

}  // namespace

ResolvedTerm::ResolvedTerm(const TermChain& chain, std::string_view term, std::uint8_t mode,
                           bool keepcopy)
    : PreparedTerm(chain), rankingseriesmode(mode)
{
    auto rewritten = termrewrite(term, mode);
    if (rewritten || keepcopy) {
        copy = rewritten ? std::move(*rewritten) : std::string(term);
        text = copy;
    } else {
        text = term;
    }
    std::size_t paren = text.find('(');
    if (paren == std::string_view::npos) {
        if (auto number = numericliteral(text)) {
            form = Form::literal;
            literal = *number;
        } else {
            form = text == sweepword ? Form::sweep : Form::bare;
        }
        if (const auto* found = form == Form::bare ? chain.find(text) : nullptr) {
            row = found->second;
        }
        return;
    }
    form = Form::call;
    word = text.substr(0, paren);
    currentday = currentdayseries(text);
    ArgumentTexts arguments = argumenttexts(text, paren);
    daily = formulaargsdaily(arguments);
    dailyplain = !daily.failed && !daily.namesword();
    if (const auto* found = chain.find(word)) {
        stage = found->first;
        row = found->second;
    }
    if (!stage || *stage >= TermStage::formulatermstage3) {
        minute = formulaargsminute(word, arguments);
        minutenumbers = minute->numbers();
    }
    if (stage == TermStage::formulatermstage10) {
        plain = plainarguments(arguments);
    }
}

namespace {

// The counts a row takes, as a message names them: "2個", "1個か2個".
std::string takencounts(const ArgumentCounts& counts)
{
    std::string named;
    for (int count = 1; count <= maxtermarguments; ++count) {
        if (counts.accepts(count)) {
            named += (named.empty() ? "" : "か") + std::to_string(count) + "個";
        }
    }
    return named;
}

}  // namespace

std::optional<std::string> ResolvedTerm::fault(std::string_view term) const
{
    if (row == nullptr) {
        return std::nullopt;
    }
    const std::string taken = "（" + std::string(row->word) + "の引数は" + takencounts(row->counts) + "）。";
    if (form == Form::bare) {
        return "「" + std::string(term) + "」に引数がありません" + taken;
    }
    // The count the stage's frame checks: that of the list its resolver cut.
    const int count = *stage <= TermStage::formulatermvalue2   ? daily.count
                      : *stage == TermStage::formulatermstage10 ? plain->count
                                                                : minute->count;
    if (row->counts.accepts(count)) {
        return std::nullopt;
    }
    return "「" + std::string(term) + "」の引数の数が合っていません" + taken;
}

void TermChain::addwords(TermStage stage, std::span<const TermWord> words)
{
    auto& rows = rows_[static_cast<std::size_t>(stage) - 1];
    for (const TermWord& word : words) {
        rows.push_back(std::make_unique<TermWord>(word));
        index_.try_emplace(rows.back()->word, stage, rows.back().get());
    }
}

const std::pair<TermStage, const TermWord*>* TermChain::find(std::string_view word) const
{
    auto found = index_.find(word);
    return found == index_.end() ? nullptr : &found->second;
}

TermOutcome TermChain::evaluate(const ResolvedTerm& term, std::int32_t& barOffset,
                                EvaluationContext& context) const
{
    ShiftsCleared cleared(context.barindex);
    switch (term.form) {
    case ResolvedTerm::Form::literal: return term.literal;
    case ResolvedTerm::Form::sweep: return TermOutcome::of(context.inputs.simulationsweepvalue);
    case ResolvedTerm::Form::bare: return TermOutcome::untouched();
    case ResolvedTerm::Form::call: break;
    }
    // A word of stages 3 to 9 whose arguments are numbers alone has nothing to resolve.
    if (term.dailyplain && term.minutenumbers && term.stage && *term.stage >= TermStage::formulatermstage3 &&
        *term.stage <= TermStage::formulatermstage9) {
        return callword(*term.row, *term.minutenumbers, term.text, barOffset, context);
    }
    ArgumentScope scope{context, barOffset, term.currentday};
    TermArguments arguments;
    // Stages 1 and 2 resolve the daily way; a failure there fails even a minute word. A
    // list of plain numbers cannot fail and acts on nothing: a later word skips it.
    const bool beyonddaily = !term.stage || *term.stage > TermStage::formulatermvalue2;
    if (!(beyonddaily && term.dailyplain) && !term.daily.resolve(scope, arguments)) {
        return TermOutcome::failed();
    }
    if (term.stage && *term.stage <= TermStage::formulatermvalue2) {
        return callword(*term.row, arguments, term.text, barOffset, context);
    }
    if (!term.minutenumbers && !term.minute->resolve(scope, arguments)) {
        return TermOutcome::failed();
    }
    if (term.stage && *term.stage <= TermStage::formulatermstage9) {
        return callword(*term.row, term.minutenumbers ? *term.minutenumbers : arguments, term.text, barOffset,
                        context);
    }
    if (term.stage == TermStage::formulatermstage10 && term.plain->resolve(scope, arguments)) {
        return callword(*term.row, arguments, term.text, barOffset, context);
    }
    return TermOutcome::untouched();  // the end of the chain: a word no stage knows
}

namespace {

// Bars back from the newest that argument i (from 1) of the list stands for: a count or an
// offset, whole and within the series' reach; nothing for a text beyond that. An offset the
// term leaves out moves nothing back.
std::optional<int> barsof(const ArgumentList& arguments, int i, bool offset)
{
    if (i == 0 || (offset && i > arguments.count)) {
        return offset ? 0 : 1;
    }
    if (i > arguments.count || i > maxtermarguments) {
        return std::nullopt;
    }
    const double value = arguments.first[static_cast<std::size_t>(i - 1)].number;
    const double bars = std::ceil(offset ? -value : value);
    if (!(bars > -1e6 && bars < 1e6)) {
        return std::nullopt;
    }
    return std::max(static_cast<int>(bars), offset ? 0 : 1);
}

store::Lookback minutereach(store::MinuteSeries series, int bars)
{
    store::Lookback reach;
    reach.minutes[static_cast<std::size_t>(series)] = bars;
    return reach;
}

}  // namespace

std::optional<store::Lookback> TermChain::lookback(const PreparedTerm& prepared) const
{
    const auto& term = static_cast<const ResolvedTerm&>(prepared);
    if (term.form != ResolvedTerm::Form::call) {
        return store::Lookback{};  // a number, the sweep value or an untouched text
    }
    if (term.daily.namesword() || (term.minute && term.minute->namesword())) {
        return std::nullopt;
    }
    if (!term.row) {
        return store::Lookback{};  // no stage knows it: it counts as 0
    }
    const TermReach& reach = term.row->reach;
    if (reach.series == TermReach::Series::none) {
        return store::Lookback{};
    }
    // The numbers the word is called with: the daily resolver's for stages 1 and 2, the
    // minute one's for stages 3 to 9, the plain split's for stage 10.
    const ArgumentList* arguments = term.stage <= TermStage::formulatermvalue2   ? &term.daily
                                    : term.stage == TermStage::formulatermstage10 ? &*term.plain
                                    : term.minute                                 ? &*term.minute
                                                                                  : nullptr;
    if (reach.series == TermReach::Series::unknown || arguments == nullptr) {
        return std::nullopt;
    }
    const auto period = barsof(*arguments, reach.period, false);
    const auto offset = barsof(*arguments, reach.offset, true);
    const auto pairs = reach.pairs == 0 ? std::optional<int>(0) : barsof(*arguments, reach.pairs, false);
    if (!period || !offset || !pairs) {
        return std::nullopt;
    }
    const int bars = *period + *pairs + *offset + reach.before;
    switch (reach.series) {
    case TermReach::Series::daily: return store::Lookback{.daily = bars, .second = reach.second};
    case TermReach::Series::weekly: return store::Lookback{.weekly = bars, .second = reach.second};
    case TermReach::Series::monthly: return store::Lookback{.monthly = bars, .second = reach.second};
    case TermReach::Series::weeklymargin: return store::Lookback{.weekly = bars, .margin = true, .second = reach.second};
    case TermReach::Series::monthlymargin:
        return store::Lookback{.monthly = bars, .margin = true, .second = reach.second};
    case TermReach::Series::minute: return minutereach(store::MinuteSeries::base, bars);
    case TermReach::Series::minutex: return minutereach(store::MinuteSeries::x, bars);
    case TermReach::Series::minutey: return minutereach(store::MinuteSeries::y, bars);
    case TermReach::Series::minutesecond: return minutereach(store::MinuteSeries::second, bars);
    default: return std::nullopt;
    }
}

TermOutcome TermChain::lookup(std::string_view term, std::int32_t& barOffset, EvaluationContext& context)
{
    ResolvedTerm resolved(*this, term, context.inputs.rankingseriesmode, false);
    return evaluate(resolved, barOffset, context);
}

std::shared_ptr<const PreparedTerm> TermChain::prepare(std::string_view term, EvaluationContext& context)
{
    return std::make_shared<const ResolvedTerm>(*this, term, context.inputs.rankingseriesmode, true);
}

TermOutcome TermChain::lookup(const PreparedTerm& prepared, std::string_view term, std::int32_t& barOffset,
                              EvaluationContext& context)
{
    // Made by this chain, so a ResolvedTerm; made for another ranking mode, it is redone.
    if (prepared.owner() != this) {
        return lookup(term, barOffset, context);
    }
    const auto& resolved = static_cast<const ResolvedTerm&>(prepared);
    if (resolved.rankingseriesmode != context.inputs.rankingseriesmode) {
        return lookup(term, barOffset, context);
    }
    return evaluate(resolved, barOffset, context);
}

EvaluationContext::EvaluationContext() : resolver(&programtermchain()) {}

TermChain& programtermchain()
{
    static TermChain chain = [] {
        TermChain words;
        addprogramwords(words);
        return words;
    }();
    return chain;
}

}  // namespace qarn::formula
