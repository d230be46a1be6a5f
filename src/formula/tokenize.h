#pragma once
// Cutting a normalised formula into its operands and the operators between them.

#include <string>
#include <string_view>
#include <vector>

namespace qarn::formula {

/// Operands in formula order and the operator codes between them: operators[i] stands
/// between operands[i] and operands[i + 1]. There is always at least one operand.
struct TokenList {
    std::vector<std::string> operands;
    std::vector<std::string> operators;
};

/// Cuts the text (remarks dropped first) at every plain operator and depth code. Operands
/// are cut out unchanged, blanks included, and may be empty. A '-' directly after another
/// operator or at the start is the sign of the next operand ('3*-2' gives '3', '-2'); any
/// other operator directly after an operator is dropped ('+5' gives '5'). Operators beyond
/// character 9998 stay inside the last operand.
TokenList formulatokenize(std::string_view text);

}  // namespace qarn::formula
