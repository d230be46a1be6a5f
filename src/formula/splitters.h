#pragma once
// Taking conditions apart: at the keywords OR, AND, NOT and EndIf, and at the comparison
// signs of one item; and testing one comparison. Keywords are plain substrings in exactly
// three spellings each ("or", "OR", "Or"; "and", "AND", "And"; "not", "Not", "NOT";
// "EndIf", "endif", "ENDIF"), found also inside longer words. Parts are cut out verbatim:
// blanks stay and empty parts count.

#include <string>
#include <string_view>
#include <vector>

namespace qarn::formula {

std::vector<std::string> formulaorsplit(std::string_view text);
std::vector<std::string> formulaandsplit(std::string_view text);
/// NOT and EndIf are seen only when they start before character 9999.
std::vector<std::string> formulanotsplit(std::string_view text);
std::vector<std::string> formulaendifsplit(std::string_view text);

/// The sides of a comparison item and the signs between them: operators[i] stands between
/// operands[i] and operands[i + 1]. Signs are "=", "<>", "<", "<=", ">", ">="; any other
/// run of signs is read one character at a time ("==" gives "=", an empty side and "=").
struct ComparisonSplit {
    std::vector<std::string> operands;
    std::vector<std::string> operators;
};
ComparisonSplit formulacomparesplit(std::string_view text);

/// True when the comparison holds; false for any other operator text. Exact, no tolerance.
bool formulacompare(double left, std::string_view op, double right);

}  // namespace qarn::formula
