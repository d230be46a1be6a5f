#pragma once
// Screening conditions: OR groups of AND items, each item a comparison or a chain of
// comparisons (a<b<=c) between formula expressions. The first group whose items all hold
// decides; every comparison that could be evaluated leaves a readable report line in the
// context's ConditionState.

#include "formula/context.h"
#include "formula/evaluate.h"
#include "formula/normalize.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::formula {

struct ConditionSide {
    std::string text;  // as cut from the prepared condition (no blanks, operators coded)
    CompiledFormula formula;
    /// Which of the trade-price words 買い値 (bit 0) and 売り値 (bit 1) the text names.
    std::uint8_t tradepricewords = 0;
};

struct ConditionItem {
    std::vector<ConditionSide> sides;
    std::vector<std::string> operators;  // operators[m] compares sides[m] and sides[m + 1]
};

struct PreparedCondition {
    std::vector<std::vector<ConditionItem>> groups;  // OR groups of AND items
    /// The operands as written, for the report.
    ConditionTexts texts;
    /// Why preparation failed; empty when it succeeded.
    std::string error;
    /// The text held script blocks, resolved on the data loaded while preparing.
    bool hadStatements = false;
    /// While the report lines are deferred: how each operand text shows its value as a
    /// moment, with the text it was found in.
    struct KeptPattern {
        static constexpr int unseen = -2;  // no text looked at yet
        static constexpr int none = -1;    // the text shows no moment
        std::string seen;
        int pattern = unseen;
    };
    /// By group, item and operand, all counted from 1.
    platform::Table<platform::Table<platform::Table<KeptPattern>>> momentpatterns;
};

/// Splits a normalised condition without blanks into groups, items and compiled sides.
PreparedCondition compilecondition(std::string_view normalized);

/// Normalises (storing the operand texts for the report), removes the blanks and compiles.
/// A text beyond the limits keeps its message in error.
PreparedCondition preparecondition(std::string_view text, EvaluationContext& context);

/// True when one OR group holds with all its items; both sides of every comparison are
/// evaluated at bar offset 0. Sets the ConditionState of the context: the group that held
/// (or the last one tried), the trade price named by 買い値 or 売り値, the report lines. A
/// failed preparation gives false with its message in context.message. Throws FormulaError
/// when a report value cannot be shown (beyond ±9.2e14, or a date outside the years 100 to
/// 9999).
bool conditionevaluate(PreparedCondition& condition, EvaluationContext& context);

/// Writes the report line of one evaluated comparison: group g, item k, left operand m
/// (all from 1), both values, the operator, whether it held, and the line number n. With
/// the context's reportdeferred set, makes every check the line's writing makes (it throws
/// as it would) and keeps the values for conditionreportmake instead.
void conditionreport(PreparedCondition& condition, EvaluationContext& context, int g, int k,
                     int m, double left, double right, std::string_view op, bool held, int n);

/// Writes the report lines kept while reportdeferred was set, as they would have been
/// written. Call it before a line is read, and before a condition whose lines are kept is
/// prepared again or destroyed.
void conditionreportmake(EvaluationContext& context);

}  // namespace qarn::formula
