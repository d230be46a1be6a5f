/*
 * Runs the If blocks of a formula and rewrites its text without them. Blocks are found from left
 * to right; for each one the condition is evaluated and the statement of the chosen branch is
 * carried out at once, setting an order variable or recording a user variable. ScriptRun carries
 * the recorded variables and the last compared values from block to block. Only after the last
 * block are the pieces outside joined and the user variables put in, so a definition also reaches
 * text that stands before its block.
 */
#include "formula/statements.h"

#include "common/text_split.h"
#include "common/text_units.h"
#include "formula/depth_codes.h"
#include "formula/evaluate.h"
#include "formula/formula_text.h"
#include "formula/splitters.h"
#include "formula/tokenize.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace qarn::formula {

namespace {

constexpr std::size_t maxFormulaCharacters = 32767;
constexpr std::size_t maxBlocks = 99;
constexpr std::size_t maxUserVariables = 3000;
constexpr std::size_t maxStatementParts = 10;

struct UserVariable {
    std::string name;
    std::string value;
};

// What one call works with besides the text.
struct ScriptRun {
    EvaluationContext& context;
    // In order of definition, duplicates included; the substitution at the end depends on this
    // order.
    std::vector<UserVariable> variables;
    // The two sides of the comparison evaluated last, for LEFTSIDEVALUE and RIGHTSIDEVALUE. After
    // the condition "1=2 or 5>3" they are 5 and 3. They are not reset between blocks.
    double leftSideValue = 0;
    double rightSideValue = 0;
};

// ---- Finding the blocks -------------------------------------------------------------

struct Block {
    std::size_t ifAt, thenAt, elseAt, endIfAt;  // byte offsets of the keywords
};

std::size_t findWord(std::string_view text, std::string_view word, std::size_t from,
                     bool ignoreCase)
{
    if (!ignoreCase) {
        return text.find(word, from);
    }
    // The offset found in the upper-case copy is used on the original text, which works only
    // because ASCII upper-casing keeps every byte in its place.
    std::string upperText = asciiUpper(text);
    return upperText.find(asciiUpper(word), from);
}

// The four keywords, each at its first occurrence from `from`, when they stand in order
// without overlapping ("ElsEndIf" read in any case would share its E).
std::optional<Block> findBlock(std::string_view text, std::size_t from, bool ignoreCase)
{
    // Each search starts at `from`, not behind the previous keyword, so an Else standing before
    // Then gives no block even if another Else follows.
    Block block{findWord(text, "If", from, ignoreCase), findWord(text, "Then", from, ignoreCase),
                findWord(text, "Else", from, ignoreCase),
                findWord(text, "EndIf", from, ignoreCase)};
    constexpr auto none = std::string_view::npos;
    if (block.ifAt == none || block.thenAt == none || block.elseAt == none ||
        block.endIfAt == none) {
        return std::nullopt;
    }
    // 2 and 4 are the lengths of "If" and of "Then" and "Else". Keywords may touch:
    // "IfThenElseEndIf" is a block with an empty condition and empty statements.
    if (block.thenAt < block.ifAt + 2 || block.elseAt < block.thenAt + 4 ||
        block.endIfAt < block.elseAt + 4) {
        return std::nullopt;
    }
    return block;
}

// ---- Condition --------------------------------------------------------------------------

double evaluateSide(std::string_view side, ScriptRun& run)
{
    // A fresh offset for each side, so nothing carries over from one evaluation to the next.
    std::int32_t barOffset = 0;
    return formulaevaluate(formulatokenize(side), barOffset, run.context);
}

bool itemHolds(std::string_view item, ScriptRun& run)
{
    ComparisonSplit split = formulacomparesplit(formulabracelevels(item));
    // An item without a comparison sign is false, even a number such as "5"; an empty condition
    // therefore takes the Else branch.
    if (split.operands.size() < 2) {
        return false;
    }
    // A chain holds when each neighbouring pair holds: "1<X<=9" tests 1<X, then X<=9, evaluating X
    // twice. The first pair that fails ends the loop and leaves its values in run.
    for (std::size_t k = 0; k + 1 < split.operands.size(); ++k) {
        run.leftSideValue = evaluateSide(split.operands[k], run);
        if (!run.context.ok) {
            return false;
        }
        run.rightSideValue = evaluateSide(split.operands[k + 1], run);
        if (!run.context.ok ||
            !formulacompare(run.leftSideValue, split.operators[k], run.rightSideValue)) {
            return false;
        }
    }
    return true;
}

bool conditionHolds(std::string_view condition, ScriptRun& run)
{
    // AND binds tighter than OR: "a=1 or b=2 and c=3" is a=1, or both others. Groups after the
    // first true one are not evaluated, so they do not change the side values.
    for (const std::string& group : formulaorsplit(condition)) {
        bool holds = true;
        for (const std::string& item : formulaandsplit(common::blankremove(group))) {
            if (!itemHolds(item, run)) {
                holds = false;
                break;
            }
        }
        if (holds) {
            return true;
        }
    }
    return false;
}

// ---- Statement ----------------------------------------------------------------------

using Int16Field = std::int16_t OrderVariables::*;
using Int32Field = std::int32_t OrderVariables::*;
using DoubleField = double OrderVariables::*;

struct OrderVariableEntry {
    std::string_view name;
    // The alternative held here selects the conversion in assignOrderVariable; a field of another
    // type needs its own branch there.
    std::variant<Int16Field, Int32Field, DoubleField> field;
};

// Names are in upper case because the lookup compares them with the upper-cased name from the
// statement.
const std::array<OrderVariableEntry, 13> orderVariableTable = {{
    {"ENTRYMAGNIFICATION", &OrderVariables::entrymagnification},
    {"ANALYSISTEMP", &OrderVariables::analysistemp},
    {"DIVISIONNUMBER", &OrderVariables::divisionnumber},
    {"RODEZOZUREVA", &OrderVariables::rodezozureva},
    {"QARNANALYSISSKIP", &OrderVariables::qarnanalysisskip},
    {"NEWLIMITPRICEID", &OrderVariables::newlimitpriceid},
    {"PAYLIMITPRICEID", &OrderVariables::paylimitpriceid},
    {"FULLPAYMENT", &OrderVariables::fullpayment},
    {"BUYSELLINDEX", &OrderVariables::buysellindex},
    {"PROFITMARGIN", &OrderVariables::profitmargin},
    {"CUTLOSSMARGIN", &OrderVariables::cutlossmargin},
    {"CUTLOSSRATE", &OrderVariables::cutlossrate},
    {"DADIVUDEDEALSIMULATION", &OrderVariables::qarnautodealsimulation},
}};

const OrderVariableEntry* orderVariableNamed(std::string_view name)
{
    for (const OrderVariableEntry& entry : orderVariableTable) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

[[noreturn]] void valueDoesNotFit(std::string_view name, double value)
{
    // This has to throw: the callers dereference the empty conversion result right after the call.
    throw FormulaError(std::string(name) + " に代入する値 " + platform::formatNumber(value) +
                       " が範囲を超えています。");
}

// A limit-price identifier given as a number is kept only within the ranges an order
// program accepts; any other number stores 0.
std::int32_t acceptedLimitPriceId(std::int32_t id)
{
    // For example 1000, 20 and -999 are kept, while 21, 500 and 50001 become 0.
    bool accepted = (id >= 1000 && id <= 50000) || (id >= -50000 && id <= -1000) ||
                    (id >= -20 && id <= 20) || id == 999 || id == -999;
    return accepted ? id : 0;
}

void assignOrderVariable(const OrderVariableEntry& entry, double value, bool givenAsNumber,
                         OrderVariables& orders)
{
    if (auto field = std::get_if<DoubleField>(&entry.field)) {
        orders.*(*field) = value;
    } else if (auto field = std::get_if<Int16Field>(&entry.field)) {
        auto whole = platform::toInt16(value);
        if (!whole) {
            valueDoesNotFit(entry.name, value);
        }
        orders.*(*field) = *whole;
    } else {
        auto whole = platform::toInt32(value);
        if (!whole) {
            valueDoesNotFit(entry.name, value);
        }
        // The filter applies to each 32-bit field, but only for a typed number: 500 stores 0,
        // whereas a LEFTSIDEVALUE of 500 is stored as 500.
        orders.*std::get<Int32Field>(entry.field) =
            givenAsNumber ? acceptedLimitPriceId(*whole) : *whole;
    }
}

void addUserVariable(ScriptRun& run, std::string name, std::string value)
{
    if (run.variables.size() == maxUserVariables) {
        throw FormulaError("If文で定義できる変数は " + std::to_string(maxUserVariables) +
                           " 個までです。");
    }
    run.variables.push_back({std::move(name), std::move(value)});
}

void executeStatement(std::string_view statement, ScriptRun& run)
{
    common::TextParts parts = common::textsplit(statement, "=");
    // Ten parts mean nine "=" signs. Only the first two parts are used below, so "X=1=2" gives X
    // the value "1".
    if (parts.size() > maxStatementParts) {
        throw FormulaError("If文の代入に「=」が多すぎます：" + std::string(statement));
    }
    // Parts count from 1: parts[1] is the text left of the first "=", parts[2] the text after it.
    const std::string& written = parts[1];
    const std::string writtenValue = parts.size() > 1 ? parts[2] : std::string();
    // Blanks are removed only to recognise a number or a side word; a user variable keeps the
    // value as written, blanks included.
    std::string value = common::blankremove(writtenValue);
    std::string valueWord = asciiUpper(value);
    std::optional<double> number = platform::parseNumber(value);
    std::optional<double> sideValue;
    if (valueWord == "LEFTSIDEVALUE") {
        sideValue = run.leftSideValue;
    } else if (valueWord == "RIGHTSIDEVALUE") {
        sideValue = run.rightSideValue;
    }

    const OrderVariableEntry* entry = orderVariableNamed(asciiUpper(common::blankremove(written)));
    // An order variable's name with any other value, such as "ENTRYMAGNIFICATION = Y", falls
    // through and defines a user variable of that name.
    if (entry && (number || sideValue)) {
        assignOrderVariable(*entry, number ? *number : *sideValue, number.has_value(),
                            run.context.orders);
        // This one is also recorded as a user variable, so its name is replaced by the value in
        // the text outside the blocks.
        if (entry->name == "QARNANALYSISSKIP") {
            addUserVariable(run, common::blankremove(written),
                            number ? writtenValue : platform::formatNumber(*sideValue));
        }
        return;
    }
    // Tested before blanks are removed, so a name made only of blanks gets through and is stored
    // empty; formulastatements skips it at the end.
    if (!written.empty() && !writtenValue.empty()) {
        addUserVariable(run, common::blankremove(written),
                        sideValue ? platform::formatNumber(*sideValue) : writtenValue);
    }
}

// ---- Substitution -------------------------------------------------------------------

bool isWordByte(unsigned char c)
{
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so Japanese letters count as parts
    // of a word.
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z') || c == '_';
}

// Whether the character that starts at byte i (or ends just before byte i when `before`)
// belongs to a word. The full-width blank separates words like the half-width one.
bool isWordCharacterAt(std::string_view text, std::size_t i, bool before)
{
    constexpr std::string_view fullWidthBlank = "\xE3\x80\x80";
    if (before) {
        // The blank is three bytes long, so going backwards the last three bytes are compared; i
        // >= 3 keeps i - 3 from wrapping around.
        return i > 0 && isWordByte(static_cast<unsigned char>(text[i - 1])) &&
               !(i >= 3 && text.substr(i - 3, 3) == fullWidthBlank);
    }
    return i < text.size() && isWordByte(static_cast<unsigned char>(text[i])) &&
           text.substr(i, 3) != fullWidthBlank;
}

// The spellings of the keywords that cut a formula inside words ("X>1ANDX<9" is "X>1",
// "X<9"), so that a word ends or begins where one of them stands.
constexpr std::string_view cuttingKeywords[] = {"and", "AND", "And", "or", "OR", "Or", "not", "Not", "NOT"};

bool keywordEndsAt(std::string_view text, std::size_t i)
{
    return std::any_of(std::begin(cuttingKeywords), std::end(cuttingKeywords), [&](std::string_view word) {
        // The size test comes first because i - word.size() would wrap around near the start of
        // the text.
        return i >= word.size() && text.substr(i - word.size(), word.size()) == word;
    });
}

bool keywordStartsAt(std::string_view text, std::size_t i)
{
    return std::any_of(std::begin(cuttingKeywords), std::end(cuttingKeywords),
                       [&](std::string_view word) { return text.substr(i, word.size()) == word; });
}

// Replaces every occurrence of the name that stands as a whole word (a name "A" leaves
// the A of "AND" alone, a name "X" is replaced in "1ANDX"), left to right, never inside a
// value just put in.
std::string substituteWholeWords(std::string_view text, const UserVariable& variable)
{
    // The name must not be empty: an empty one would match at every position without moving on,
    // and the loop would not end.
    std::string_view name = variable.name;
    // A side of the name that is not a word character needs no boundary: the name "+A" may
    // directly follow a letter.
    bool wordStart = isWordCharacterAt(name, 0, false);
    bool wordEnd = isWordCharacterAt(name, name.size(), true);
    std::string result;
    std::size_t copied = 0;
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at)) {
        std::size_t end = at + name.size();
        // For the name "A" in "AND", N follows and no keyword starts there, so it is kept. For "X"
        // in "1ANDX", the D before it ends "AND", so it is replaced. The same goes for "FORX",
        // where the splitter cuts at "OR" too.
        bool whole = !(wordStart && isWordCharacterAt(text, at, true) && !keywordEndsAt(text, at)) &&
                     !(wordEnd && isWordCharacterAt(text, end, false) && !keywordStartsAt(text, end));
        if (!whole) {
            ++at;
            continue;
        }
        result.append(text.substr(copied, at - copied));
        result += variable.value;
        // The search goes on in the source text, not in result, so a value that contains its own
        // name is not expanded again.
        copied = at = end;
    }
    result.append(text.substr(copied));
    return result;
}

}  // namespace

void checkformulalength(std::string_view text)
{
    if (common::textlength(text) > maxFormulaCharacters) {
        throw FormulaError("数式が長すぎます（" + std::to_string(maxFormulaCharacters) +
                           " 文字まで）。");
    }
}

// Makes the same first search as formulastatements, so the two agree on whether there is a block.
bool hasstatementblock(std::string_view text) { return findBlock(text, 0, true).has_value(); }

bool formulastatements(std::string& text, EvaluationContext& context)
{
    checkformulalength(text);
    ScriptRun run{context, {}, 0, 0};
    std::vector<std::string> segments;
    std::size_t scan = 0;
    std::optional<Block> block = findBlock(text, 0, true);
    while (block) {
        // Each block adds one segment, so the segment count is the block count. When the 100th
        // block throws, the text is unchanged, but order variables set by earlier blocks stay set.
        if (segments.size() == maxBlocks) {
            throw FormulaError("If文のブロックは " + std::to_string(maxBlocks) +
                               " 個までです。");
        }
        segments.push_back(text.substr(scan, block->ifAt - scan));
        // The views and offsets point into text, which must therefore stay unmodified until the
        // loop is done.
        std::string_view whole = text;
        // In "If 1=1 Then X=5 Else X=6 EndIf X+1" the keywords stand at 0, 7, 16 and 25. The
        // condition is " 1=1 ", the chosen statement " X=5 ", and scan becomes 30, leaving " X+1",
        // which ends as " 5 +1".
        bool holds = conditionHolds(whole.substr(block->ifAt + 2, block->thenAt - block->ifAt - 2), run);
        std::string_view chosen =
            holds ? whole.substr(block->thenAt + 4, block->elseAt - block->thenAt - 4)
                  : whole.substr(block->elseAt + 4, block->endIfAt - block->elseAt - 4);
        executeStatement(chosen, run);
        scan = block->endIfAt + 5;
        block = scan < text.size() ? findBlock(text, scan, false) : std::nullopt;
    }
    if (segments.empty()) {
        return false;
    }
    std::string joined;
    for (const std::string& segment : segments) {
        joined += segment;
    }
    if (scan < text.size()) {
        joined += text.substr(scan);
    }
    // The last definition first, so that a name defined twice ends with its last value and
    // an earlier name inside a later value is replaced in turn.
    for (auto variable = run.variables.rbegin(); variable != run.variables.rend(); ++variable) {
        if (!variable->name.empty()) {
            joined = substituteWholeWords(joined, *variable);
        }
    }
    // Assigned last, so an exception anywhere above leaves the caller's text as it was.
    text = std::move(joined);
    return true;
}

}  // namespace qarn::formula
