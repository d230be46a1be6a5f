/*
 * Compiles a condition text into groups of comparisons, evaluates them and records report lines.
 * preparecondition normalizes, splits and compiles the text; conditionevaluate then tries the
 * groups in order until one holds, which takes all of its items. Results travel through
 * context.condition, which carries the line counter, group number, trade price and report rows.
 * conditionreport writes a comparison's line at once or, with reportdeferred set, keeps it until
 * conditionreportmake runs. A kept line points back into its PreparedCondition, which has to stay
 * in place until then.
 */
#include "formula/condition.h"

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "formula/formula_text.h"
#include "formula/splitters.h"
#include "formula/tokenize.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qarn::formula {

namespace {

// ---- Values as the report writes them ---------------------------------------------------

// The value to four decimals, as money; a value the report cannot show throws.
std::int64_t showable(double value)
{
    // Two ways of being too large end in the same error: the conversion gives nothing, or
    // priceround overflows while rounding.
    auto fixed = platform::moneyFromDouble(value);
    try {
        if (fixed) {
            fixed = common::priceround(*fixed, 5);  // to four decimals, halves away from zero
        }
    } catch (const std::overflow_error&) {
        fixed.reset();
    }
    if (!fixed) {
        throw FormulaError("条件の値 " + platform::formatNumber(value) + " が大きすぎて表示できません。");
    }
    return *fixed;
}

// Appends the value to four decimals in its shortest form: 12.5, 0.1235, 0 for -0.00004.
void valueappend(std::string& text, double value)
{
    // The sign is taken from the rounded number, not from value, so -0.00004 gets no minus.
    // showable runs before anything is appended, so a throw leaves the text as it was.
    const std::int64_t fixed = showable(value);
    const std::int64_t magnitude = std::llabs(fixed);
    if (fixed < 0) {
        text += '-';
    }
    std::array<char, 24> digits{};
    // The returned view points into digits, which the next call overwrites, so each result has to
    // be used up before written is called again.
    const auto written = [&digits](std::int64_t number) {
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
    };
    text += written(magnitude / platform::moneyScale);
    // Adding the scale keeps the leading zeros: 12.05 is 120500 in fixed form, its fraction 500
    // becomes 10500, and dropping the 1 leaves 0500, which is shown as 05.
    const std::int64_t fraction = magnitude % platform::moneyScale;
    if (fraction != 0) {
        // The fraction's four digits with their leading zeros, its trailing ones dropped.
        const std::string_view decimals = written(fraction + platform::moneyScale).substr(1);
        text += '.';
        text += decimals.substr(0, decimals.find_last_not_of('0') + 1);
    }
}

// A value the report cannot show throws, as showable does; one well inside the money range
// always shows, and is passed without its rounding.
void showablecheck(double value)
{
    constexpr double surelyshowable = 1e14;  // its fixed-point value lies far below 2^63
    // Written as a negated less-than so that NaN, for which the comparison is false, also goes to
    // showable.
    if (!(std::abs(value) < surelyshowable)) {
        showable(value);
    }
}

enum class Pattern { Time, Date, DateTime };

// A value the report cannot show as a moment throws.
void momentshowable(double value)
{
    static const double first = platform::dateSerial(100, 1, 1);
    static const double last = platform::dateSerial(10000, 1, 1);
    // The range runs from the start of year 100 up to, but not including, the start of year 10000;
    // the negated form turns NaN away too.
    if (!(value >= first && value < last)) {
        throw FormulaError("条件の値 " + platform::formatNumber(value) + " は日時として表示できません。");
    }
}

std::string formatted(double value, Pattern pattern)
{
    momentshowable(value);
    switch (pattern) {
    case Pattern::Time: return platform::formatTime(value);
    case Pattern::Date: return platform::formatDate(value);
    case Pattern::DateTime: return platform::formatDateTime(value);
    }
    return {};
}

// ---- The item words whose values are shown again as a time or a date ----------------------

enum class Test { Found, NotSeconds, ResultKind, MPointArgument };

struct ItemWordRule {
    std::string_view word;
    Test test;
    Pattern pattern;  // unused by ResultKind, which finds its own
};

// Order matters, since momentPattern keeps the last match. The short 分足分析結果 is also found inside
// its Ｘ and Ｙ forms, but leaves a different remainder: for 分足分析結果Ｘ１(0) it leaves Ｘ１(0), whose
// third character is the bracket, and only the Ｘ entry, left with １(0), finds the 0.
constexpr std::array<ItemWordRule, 17> itemWordRules = {{
    {"分足取得時刻", Test::Found, Pattern::Time},
    {"分足時刻(", Test::Found, Pattern::Time},
    {"分足有効時刻(", Test::Found, Pattern::Time},
    {"分足有効時間(", Test::Found, Pattern::Time},
    {"分足無効時間(", Test::Found, Pattern::Time},
    {"分足最新更新時刻", Test::NotSeconds, Pattern::Time},
    {"分足現在時刻", Test::NotSeconds, Pattern::Time},
    {"分足手動取引時刻", Test::NotSeconds, Pattern::Time},
    {"分足取得日", Test::Found, Pattern::DateTime},
    {"分足現在日", Test::Found, Pattern::DateTime},
    {"分足分析結果", Test::ResultKind, Pattern::Time},
    {"分足分析結果Ｘ", Test::ResultKind, Pattern::Time},
    {"分足分析結果Ｙ", Test::ResultKind, Pattern::Time},
    {"分足ＭＰＯＩＮＴ値", Test::MPointArgument, Pattern::DateTime},
    {"分足ＭＰＯＩＮＴ値２", Test::MPointArgument, Pattern::DateTime},
    {"分足ＭＰＯＩＮＴ値Ｘ", Test::MPointArgument, Pattern::DateTime},
    {"分足ＭＰＯＩＮＴ値Ｙ", Test::MPointArgument, Pattern::DateTime},
}};

// The text between the word's first occurrence and its second one (or the end).
std::optional<std::string_view> textAfter(std::string_view side, std::string_view word)
{
    // Nothing means the word is absent, while a word at the very end gives an empty view. The view
    // points into side, which must not change while the view is in use.
    std::size_t found = side.find(word);
    if (found == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view after = side.substr(found + word.size());
    return after.substr(0, after.find(word));
}

// The first 20 characters after a word, cut at the separator.
common::TextParts leadingPieces(std::string_view after, std::string_view separator)
{
    return common::textsplit(common::textleft(after, 20), separator);
}

// 分足分析結果１(0,1) is a date, (0,2) a date and time; 分足分析結果１(0) a time.
std::optional<Pattern> resultKind(std::string_view after)
{
    // Pieces are numbered from 1. １(0,2) splits into １(0 and 2), so the second piece is tested by
    // its first character, the bracket still being attached; １(0) stays one piece with its 0 as
    // third character.
    common::TextParts pieces = leadingPieces(after, ",");
    if (pieces.size() >= 2) {
        if (pieces[2].starts_with("1")) {
            return Pattern::Date;
        }
        if (pieces[2].starts_with("2")) {
            return Pattern::DateTime;
        }
        return std::nullopt;
    }
    if (common::textmid(pieces[1], 3, 1) == "0") {
        return Pattern::Time;
    }
    return std::nullopt;
}

bool mpointArgumentShowsMoment(std::string_view after)
{
    // The third piece is compared whole, so it matches only when another comma follows: (0,5,2,1)
    // gives 2 and matches, (0,5,2) gives 2) and does not.
    common::TextParts pieces = leadingPieces(after, ",");
    return pieces.size() >= 3 &&
           (pieces[3] == "2" || pieces[3] == "8" || pieces[3] == "11" || pieces[3] == "14");
}

std::optional<Pattern> ruleMatch(const ItemWordRule& rule, std::string_view side)
{
    auto after = textAfter(side, rule.word);
    if (!after) {
        return std::nullopt;
    }
    switch (rule.test) {
    case Test::Found: return rule.pattern;
    case Test::NotSeconds:
        // With 秒 directly after it the text names a different word, so this rule gives no pattern.
        return after->starts_with("秒") ? std::nullopt : std::optional(rule.pattern);
    case Test::ResultKind: return resultKind(*after);
    case Test::MPointArgument:
        return mpointArgumentShowsMoment(*after) ? std::optional(rule.pattern) : std::nullopt;
    }
    return std::nullopt;
}

// The pattern of the last matching item word of a side that shows its value as a moment.
std::optional<Pattern> momentPattern(std::string_view side)
{
    std::optional<Pattern> pattern;
    // Table order decides, not the position in the side: 分足取得時刻 and 分足現在日 in one side give
    // DateTime whichever stands first. A rule that does not match leaves an earlier match
    // standing.
    for (const ItemWordRule& rule : itemWordRules) {
        if (auto match = ruleMatch(rule, side)) {
            pattern = match;
        }
    }
    return pattern;
}

// Appends "（12:00:00）" after a side shown as a moment.
void momentappend(std::string& text, std::optional<Pattern> pattern, double value)
{
    if (pattern) {
        text += "（";
        text += formatted(value, *pattern);
        text += "）";
    }
}

// A numbered real-time analysis item is shown under its own display text, from now on.
void applyRealtimeItemText(std::string& side, const EvaluationContext& context)
{
    if (!context.realtimeitemtexts) {
        return;
    }
    auto after = textAfter(side, "リアルタイム分析項目値(");
    if (!after) {
        return;
    }
    common::TextParts pieces = leadingPieces(*after, ")");
    // The text after the word must split into exactly two pieces at the bracket, as 3) does into 3
    // and an empty rest. The number is then rounded half to even, so 2.5 means item 2.
    auto number = pieces.size() == 2 ? platform::parseNumber(pieces[1]) : std::nullopt;
    if (!number) {
        return;
    }
    double item = platform::roundHalfEven(*number);
    const auto& texts = *context.realtimeitemtexts;
    // The range is tested on the double before the cast, because converting a value too large for
    // long long is undefined; contains then guards the table read.
    if (item >= 1 && item <= 1000 && texts.contains(static_cast<long long>(item)) &&
        !texts[static_cast<long long>(item)].empty()) {
        side = texts[static_cast<long long>(item)];
    }
}

// ---- Evaluation ---------------------------------------------------------------------------

// The words that make a side's value the trade price, as ConditionSide::tradepricewords
// marks them.
constexpr std::array<std::string_view, 2> tradepricewords = {"買い値", "売り値"};

double evaluateSide(const ConditionSide& side, EvaluationContext& context)
{
    // Each side starts at offset 0 in a variable of its own, so nothing carries over from one side
    // to the next.
    std::int32_t barOffset = 0;
    return formulaevaluate(side.formula, barOffset, context);
}

// A holding comparison that names 買い値 or 売り値 takes that side's value as the trade price.
void takeTradePrice(const ConditionItem& item, std::size_t m, double left, double right,
                    ConditionState& state)
{
    // Bit w stands for tradepricewords[w]. The last write stays, and the words are taken in order:
    // with 売り値 on the left and 買い値 on the right, the right value is written first and the left one
    // replaces it.
    for (std::size_t w = 0; w < tradepricewords.size(); ++w) {
        if ((item.sides[m].tradepricewords >> w & 1) != 0) {
            state.conditiontradeprice = static_cast<float>(left);
        }
        if ((item.sides[m + 1].tradepricewords >> w & 1) != 0) {
            state.conditiontradeprice = static_cast<float>(right);
        }
    }
}

bool itemHolds(PreparedCondition& condition, EvaluationContext& context, int g, int k)
{
    const ConditionItem& item =
        condition.groups[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(k - 1)];
    ConditionState& state = context.condition;
    // A lone operand has nothing to compare and does not hold. A chain a < b < c is two
    // comparisons, with b evaluated once as right side and again as left side, and it ends at the
    // first that fails.
    bool holds = item.sides.size() > 1;
    ++state.conditionlinecount;
    for (std::size_t m = 0; m + 1 < item.sides.size() && holds; ++m) {
        double left = evaluateSide(item.sides[m], context);
        double right = 0;
        // context.ok is read after each side. When the left side fails the right one is not
        // evaluated, and a failure of either ends the item without a report line.
        holds = context.ok;
        if (holds) {
            right = evaluateSide(item.sides[m + 1], context);
            holds = context.ok;
        }
        if (holds) {
            holds = formulacompare(left, item.operators[m], right);
            conditionreport(condition, context, g, k, static_cast<int>(m + 1), left, right,
                            item.operators[m], holds, state.conditionlinecount);
            if (holds) {
                takeTradePrice(item, m, left, right, state);
            }
        }
        ++state.conditionlinecount;
    }
    return holds;
}

bool groupHolds(PreparedCondition& condition, EvaluationContext& context, int g)
{
    ConditionState& state = context.condition;
    state.conditiongroupnumber = g;
    // Cleared for each group, so a price taken in a group that failed at a later item does not
    // survive into the next. When a group holds, the state is left as that group set it.
    state.conditiontradeprice = 0;
    state.conditionlinecount = 0;
    state.conditiongroupcount = static_cast<int>(condition.groups.size());
    int items = static_cast<int>(condition.groups[static_cast<std::size_t>(g - 1)].size());
    for (int k = 1; k <= items; ++k) {
        if (!itemHolds(condition, context, g, k)) {
            return false;
        }
    }
    return true;
}

}  // namespace

PreparedCondition compilecondition(std::string_view normalized)
{
    PreparedCondition condition;
    for (const std::string& group : formulaorsplit(normalized)) {
        // This reference and item below stay valid because each vector grows again only after the
        // work on its newest element is done.
        std::vector<ConditionItem>& items = condition.groups.emplace_back();
        for (const std::string& text : formulaandsplit(group)) {
            ComparisonSplit split = formulacomparesplit(text);
            ConditionItem& item = items.emplace_back();
            item.operators = std::move(split.operators);
            for (std::string& side : split.operands) {
                // Compiling and the word search both read side, so they have to come before
                // push_back moves it away.
                CompiledFormula formula = compileformula(formulatokenize(side));
                std::uint8_t words = 0;
                for (std::size_t w = 0; w < tradepricewords.size(); ++w) {
                    words |= static_cast<std::uint8_t>(contains(side, tradepricewords[w]) ? 1u << w : 0u);
                }
                item.sides.push_back({std::move(side), std::move(formula), words});
            }
        }
    }
    return condition;
}

PreparedCondition preparecondition(std::string_view text, EvaluationContext& context)
{
    ConditionTexts texts;
    bool hadStatements = false;
    try {
        std::string normalized = formulanormalize(text, context, &texts, hadStatements);
        PreparedCondition condition = compilecondition(common::blankremove(normalized));
        for (auto& group : condition.groups) {
            for (ConditionItem& item : group) {
                for (ConditionSide& side : item.sides) {
                    prepareoperands(side.formula, context);
                }
            }
        }
        condition.texts = std::move(texts);
        condition.hadStatements = hadStatements;
        return condition;
    } catch (const FormulaError& error) {
        // A fresh object carries only the error, so nothing half compiled is returned;
        // conditionevaluate then answers false with this text as its message. Exceptions other
        // than FormulaError pass through to the caller.
        PreparedCondition failed;
        failed.error = error.what();
        return failed;
    }
}

bool conditionevaluate(PreparedCondition& condition, EvaluationContext& context)
{
    // Assigned even when empty, which clears the message of an earlier evaluation.
    context.message = condition.error;
    if (!condition.error.empty()) {
        return false;
    }
    ConditionState& state = context.condition;
    int groups = static_cast<int>(condition.groups.size());
    // All counts are zeroed before the first group runs, because evaluation ends at the first
    // group that holds and the groups after it would otherwise keep the counts of an earlier
    // evaluation.
    for (int g = 1; g <= groups; ++g) {
        grownRow(state.conditionreportcounts, g) = 0;
    }
    for (int g = 1; g <= groups; ++g) {
        if (groupHolds(condition, context, g)) {
            return true;
        }
    }
    return false;
}

// ---- The report lines, written at once or kept until they are read -----------------------

// One comparison's line: the operands' texts as they stand when it is made.
struct ReportLine {
    // Not owned: the line's texts are read through this pointer when the line is made.
    PreparedCondition* condition = nullptr;
    int g = 0;
    int k = 0;
    int m = 0;
    double left = 0;
    double right = 0;
    // Also a view, so the operator text it refers to must live as long as the line is kept.
    std::string_view op;
    bool held = false;
    // The patterns are fixed when the comparison is reported, because applyRealtimeItemText may
    // afterwards replace the text they were found in.
    std::optional<Pattern> leftpattern;
    std::optional<Pattern> rightpattern;
};

// The newest line of each group and number, and of each holding line's number.
struct DeferredReport {
    // A later evaluation overwrites the slot of the same group and number, so repeated evaluations
    // keep one line per slot and build no text for those replaced.
    platform::Table<platform::Table<std::optional<ReportLine>>> lines;  // by group, line
    platform::Table<std::optional<ReportLine>> holds;                   // by line
};

namespace {

// The line's text after `lead`, made in one string.
std::string linetext(const ReportLine& line, std::string_view lead = {})
{
    ConditionTexts& texts = line.condition->texts;
    // conditionreport has already grown both cells, so fetching the second does not invalidate the
    // reference to the first.
    const std::string& left = conditiontext(texts, line.g, line.k, line.m);
    const std::string& right = conditiontext(texts, line.g, line.k, line.m + 1);
    constexpr std::size_t valuesroom = 64;  // both values, the operator and the blanks between
    std::string text;
    text.reserve(lead.size() + left.size() + right.size() + valuesroom);
    text += lead;
    text += left;
    text += " ： ";
    valueappend(text, line.left);
    momentappend(text, line.leftpattern, line.left);
    text += ' ';
    text += line.op;
    text += ' ';
    text += right;
    text += " ： ";
    valueappend(text, line.right);
    momentappend(text, line.rightpattern, line.right);
    return text;
}

void linewrite(ConditionState& state, const ReportLine& line, int n)
{
    // A holding line goes both to the hold lines and to its group's report. A failing one goes to
    // the report alone, under its lead, and leaves an earlier hold line of that number in place.
    if (line.held) {
        std::string text = linetext(line);
        grownRow(state.conditionholdlines, n) = text;
        grownRow(grownRow(state.conditionreportlines, line.g), n) = std::move(text);
    } else {
        grownRow(grownRow(state.conditionreportlines, line.g), n) = linetext(line, "ＮＧ項目：");
    }
}

// The pattern of an operand while lines are kept: found again only when its text changed.
std::optional<Pattern> keptMomentPattern(PreparedCondition& condition, int g, int k, int m, const std::string& text)
{
    using KeptPattern = PreparedCondition::KeptPattern;
    KeptPattern& kept = grownOperandCell(condition.momentpatterns, g, k, m);
    // The unseen mark is needed beside the text comparison: a new cell with an empty seen would
    // otherwise pass as already searched for an empty operand.
    if (kept.pattern == KeptPattern::unseen || kept.seen != text) {
        const std::optional<Pattern> found = momentPattern(text);
        kept.seen = text;
        kept.pattern = found ? static_cast<int>(*found) : KeptPattern::none;
    }
    // Found patterns are stored as their enum number, 0 or more, so a negative value here means
    // that none was found.
    return kept.pattern < 0 ? std::nullopt : std::optional(static_cast<Pattern>(kept.pattern));
}

}  // namespace

void conditionreport(PreparedCondition& condition, EvaluationContext& context, int g, int k,
                     int m, double left, double right, std::string_view op, bool held, int n)
{
    ConditionState& state = context.condition;
    // A failing line is counted before the checks below and a holding one only after them, so when
    // a value cannot be shown and a check throws, the failing line is counted but the holding line
    // is not.
    if (!held) {
        grownRow(state.conditionreportcounts, g) = n;
    }
    const bool deferred = state.reportdeferred;
    ReportLine line{&condition, g, k, m, left, right, op, held, std::nullopt, std::nullopt};
    conditiontext(condition.texts, g, k, m + 1);  // grown first: the references below stay valid
    std::string& leftText = conditiontext(condition.texts, g, k, m);
    // The pattern has to be found before applyRealtimeItemText runs, since the display text that
    // replaces the operand need not contain the item word.
    line.leftpattern = deferred ? keptMomentPattern(condition, g, k, m, leftText) : momentPattern(leftText);
    if (line.leftpattern) {
        momentshowable(left);
    }
    applyRealtimeItemText(leftText, context);
    std::string& rightText = conditiontext(condition.texts, g, k, m + 1);
    line.rightpattern = deferred ? keptMomentPattern(condition, g, k, m + 1, rightText) : momentPattern(rightText);
    if (line.rightpattern) {
        momentshowable(right);
    }
    applyRealtimeItemText(rightText, context);
    // Checked here even when the line is deferred, so that a value that cannot be shown throws
    // during the evaluation and not later, when the report is made.
    showablecheck(left);
    showablecheck(right);
    if (held) {
        grownRow(state.conditionreportcounts, g) = n;
    }
    if (!deferred) {
        linewrite(state, line, n);
        return;
    }
    if (!state.deferredreport) {
        state.deferredreport = std::make_shared<DeferredReport>();
    }
    grownRow(grownRow(state.deferredreport->lines, g), n) = line;
    if (held) {
        grownRow(state.deferredreport->holds, n) = line;
    }
}

void conditionreportmake(EvaluationContext& context)
{
    ConditionState& state = context.condition;
    // Moving the pointer out empties the state, so a second call without new lines does nothing
    // and the next deferred line starts a new report.
    const std::shared_ptr<DeferredReport> report = std::move(state.deferredreport);
    if (!report) {
        return;
    }
    for (long long g = 1; g <= static_cast<long long>(report->lines.size()); ++g) {
        const platform::Table<std::optional<ReportLine>>& lines = report->lines[g];
        for (long long n = 1; n <= static_cast<long long>(lines.size()); ++n) {
            if (lines[n]) {
                linewrite(state, *lines[n], static_cast<int>(n));
            }
        }
    }
    for (long long n = 1; n <= static_cast<long long>(report->holds.size()); ++n) {
        if (report->holds[n]) {
            grownRow(state.conditionholdlines, n) = linetext(*report->holds[n]);  // the newest holding line of n
        }
    }
}

}  // namespace qarn::formula
