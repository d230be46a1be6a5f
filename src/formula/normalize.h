#pragma once
// Preparing a formula text: remarks dropped, script blocks applied, operators inside
// braces coded by depth and the braces removed.

#include "formula/context.h"
#include "platform/table.h"

#include <string>
#include <string_view>

namespace qarn::formula {

/// Each comparison operand of a condition as the user wrote it (blanks collapsed, braces
/// and plain operators kept), by OR group, AND item and operand, all counted from 1; the
/// condition report shows these texts.
using ConditionTexts = platform::Table<platform::Table<platform::Table<std::string>>>;

/// Row number row (from 1) of a table that grows on demand; rows above stay as they were.
template <typename Row>
Row& grownRow(platform::Table<Row>& table, long long row)
{
    if (static_cast<long long>(table.size()) < row) {
        table.resize(static_cast<std::size_t>(row));
    }
    return table[row];
}

/// The cell of operand m of item k of group g in a table by group, item and operand, made
/// when missing.
template <typename Cell>
Cell& grownOperandCell(platform::Table<platform::Table<platform::Table<Cell>>>& table, long long g,
                       long long k, long long m)
{
    return grownRow(grownRow(grownRow(table, g), k), m);
}

/// The entry of operand m of item k of group g, made when missing.
inline std::string& conditiontext(ConditionTexts& texts, long long g, long long k, long long m)
{
    return grownOperandCell(texts, g, k, m);
}

/// The normalised formula. Runs the script blocks (with their effects on the order
/// variables of the context); when texts is given, stores the operands of the condition in
/// it, at the positions of this condition (other entries keep what they held). Throws
/// FormulaError for a text or script beyond the limits.
std::string formulanormalize(std::string_view text, EvaluationContext& context,
                             ConditionTexts* texts = nullptr);

/// True when the text holds a script block that formulanormalize would run: a condition
/// of such a text is prepared anew on the data of each evaluation.
bool formulahasstatements(std::string_view text);

/// As formulanormalize, and tells whether the text held script blocks.
std::string formulanormalize(std::string_view text, EvaluationContext& context,
                             ConditionTexts* texts, bool& hadStatements);

}  // namespace qarn::formula
