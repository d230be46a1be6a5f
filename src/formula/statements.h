#pragma once
// Script blocks of an analysis formula: If condition Then statement Else statement EndIf.
// Each block is evaluated once, at bar offset 0, on the data loaded now; the statement of
// the chosen branch either sets an order variable (ENTRYMAGNIFICATION = 2) or defines a
// user variable (X = 5) whose value text replaces the name X wherever it stands as a whole
// word in the text outside the blocks. The blocks themselves are cut out of the text.

#include "formula/context.h"

#include <string>

namespace qarn::formula {

/// Rewrites the text in place and returns true when it held at least one complete block;
/// a text without one is left unchanged. The first block is found in any letter case,
/// later ones only as "If", "Then", "Else", "EndIf". Throws FormulaError beyond the limits:
/// 99 blocks, 3000 user variables, nine "=" in a statement, 32767 characters, or a value
/// that does not fit its order variable.
bool formulastatements(std::string& text, EvaluationContext& context);

/// True when formulastatements would find a block in the text (without running it).
bool hasstatementblock(std::string_view text);

/// Throws FormulaError when the text is longer than a formula may be (32767 characters).
void checkformulalength(std::string_view text);

}  // namespace qarn::formula
