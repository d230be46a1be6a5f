/*
 * Turns the grouping that braces give a formula into operator codes, so that the braces can then
 * go. One left-to-right pass follows the brace depth and rewrites a copy of the text in place,
 * asking isSignMinus about each '-' at depths 1 to 3. Each code is as long as the operator it
 * replaces, so byte positions stay valid throughout. Nothing is kept between calls; the name table
 * and the code tables are constant.
 */
#include "formula/depth_codes.h"

#include "common/text_split.h"

#include <array>

namespace qarn::formula {

namespace {

// Argument words after which a '-' is the sign of an offset that belongs to the word. The
// "10" forms are accepted as arguments by the term words too, so they are listed here as
// well; otherwise "dailyanalysistime10-1" would be cut apart as a subtraction.
constexpr std::array dateTimeVariableNames = {
    "buyselltime", "tcurrentday", "buyselltimex", "buyselltimey",
    "analysisdate1", "analysisdate2", "analysisdate3", "analysisdate4", "analysisdate5",
    "analysisdate6", "analysisdate7",
    "dailypmpointbtime", "dailypmpoint1time", "dailypmpoint2time", "dailypmpoint3time",
    "dailypmpointbvalue", "dailypmpointxbtime", "dailypmpointybtime",
    "dailypmpoint1value", "dailypmpointx1time", "dailypmpointy1time",
    "dailypmpoint2value", "dailypmpointx2time", "dailypmpointy2time",
    "dailypmpoint3value", "dailypmpointx3time", "dailypmpointy3time",
    "dailypmpointxbvalue", "dailypmpointybvalue", "dailypmpointx1value", "dailypmpointy1value",
    "dailypmpointx2value", "dailypmpointy2value", "dailypmpointx3value", "dailypmpointy3value",
    "dailyanalysistime1", "dailyanalysistime2", "dailyanalysistime3", "dailyanalysistime4",
    "dailyanalysistime5", "dailyanalysistime6", "dailyanalysistime7", "dailyanalysistime8",
    "dailyanalysistime9", "dailyanalysistime10",
    "dailyanalysistimex1", "dailyanalysistimex2", "dailyanalysistimex3", "dailyanalysistimex4",
    "dailyanalysistimex5", "dailyanalysistimex6", "dailyanalysistimex7", "dailyanalysistimex8",
    "dailyanalysistimex9", "dailyanalysistimex10",
    "dailyanalysistimey1", "dailyanalysistimey2", "dailyanalysistimey3", "dailyanalysistimey4",
    "dailyanalysistimey5", "dailyanalysistimey6", "dailyanalysistimey7", "dailyanalysistimey8",
    "dailyanalysistimey9", "dailyanalysistimey10",
    "dailyanalysisinterval1", "dailyanalysisinterval2", "dailyanalysisinterval3",
    "dailyanalysisinterval4", "dailyanalysisinterval5", "dailyanalysisinterval6",
    "dailyanalysisinterval7", "dailyanalysisinterval8", "dailyanalysisinterval9",
    "dailyanalysisinterval10",
    "dailyanalysisintervalx1", "dailyanalysisintervalx2", "dailyanalysisintervalx3",
    "dailyanalysisintervalx4", "dailyanalysisintervalx5", "dailyanalysisintervalx6",
    "dailyanalysisintervalx7", "dailyanalysisintervalx8", "dailyanalysisintervalx9",
    "dailyanalysisintervalx10",
    "dailyanalysisintervaly1", "dailyanalysisintervaly2", "dailyanalysisintervaly3",
    "dailyanalysisintervaly4", "dailyanalysisintervaly5", "dailyanalysisintervaly6",
    "dailyanalysisintervaly7", "dailyanalysisintervaly8", "dailyanalysisintervaly9",
    "dailyanalysisintervaly10",
};

// Depth codes of the one-character operators, indexed by depth 1 to 3.
char depthCode(char op, int depth)
{
    // The order here fixes the order inside each string of codes: a new operator needs its
    // character at the same index in all four.
    static constexpr std::string_view plain = "?^*/\\+-";
    static constexpr std::array<std::string_view, 3> codes = {"PBKWETH", "QCLXFUI", "RDNYGVJ"};
    // '/' at depth 2 has index 3 in plain, and codes[1][3] is 'X'. An op missing from plain or a
    // depth outside 1 to 3 would index out of range, so callers check both first.
    return codes[static_cast<std::size_t>(depth - 1)][plain.find(op)];
}

// Takes exactly three spellings. The coded forms mOD, mOd and moD don't match, so a word already
// coded is left alone, and neither does a tail shorter than three bytes.
bool isModWord(std::string_view three)
{
    return three == "MOD" || three == "Mod" || three == "mod";
}

// The coding pass: operators inside braces become their depth codes; the braces stay.
std::string codeOperators(std::string_view text)
{
    static constexpr std::array<std::string_view, 3> modCodes = {"mOD", "mOd", "moD"};
    std::string coded(text);
    int depth = 0;
    for (std::size_t i = 0; i < coded.size(); ++i) {
        char c = coded[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // A surplus '}' leaves the depth at 0 instead of making it negative: '1}+{2+3}'
            // becomes '1}+{2T3}'.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0) {
            continue;
        } else if (c == '?' || c == '^' || c == '*' || c == '/' || c == '\\' || c == '+') {
            if (depth <= 3) {
                coded[i] = depthCode(c, depth);
            }
        } else if (c == '-') {
            // A sign must stay '-', as it belongs to its operand: in '{f(5,-3)-2}' only the second
            // minus is coded, giving '{f(5,-3)H2}'.
            if (depth <= 3 && !isSignMinus(coded, i)) {
                coded[i] = depthCode(c, depth);
            }
        } else if ((c == 'm' || c == 'M') && isModWord(std::string_view(coded).substr(i, 3))) {
            // A MOD word deeper than three braces takes the depth-1 code, as it always has.
            coded.replace(i, 3, modCodes[static_cast<std::size_t>(depth <= 3 ? depth - 1 : 0)]);
            // With the loop's own step this passes all three letters of the word.
            i += 2;
        }
    }
    return coded;
}

}  // namespace

bool isSignMinus(std::string_view text, std::size_t position)
{
    // The position test also guards the read of the byte before; a '-' that opens the text gives
    // false.
    if (position > 0 && (text[position - 1] == ',' || text[position - 1] == '(')) {
        return true;
    }
    std::string_view before = text.substr(0, position);
    for (std::string_view name : dateTimeVariableNames) {
        if (before.ends_with(name)) {
            return true;
        }
    }
    return false;
}

std::string formulabracelevels(std::string_view text)
{
    // Coding has to come first, because the depth can be read only while the braces stand:
    // '{7-{4/2}}' is coded to '{7H{4X2}}' and leaves as '7H4X2'.
    return common::bracesremove(codeOperators(text));
}

}  // namespace qarn::formula
