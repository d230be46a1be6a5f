#pragma once
// Braces group a formula. Before they are removed, every operator inside braces is
// replaced in place by a code that names both the operator and its brace depth (1 to 3),
// so that a normalised formula carries its grouping in the codes alone:
//
//   operator  depth 0        1      2      3
//   ?         ?              P      Q      R      apply a numeric function
//   ^         ^              B      C      D      power
//   *         *              K      L      N      multiplication
//   /         /              W      X      Y      division
//   \         \              E      F      G      integer division
//   MOD       MOD Mod mod    mOD    mOd    moD    remainder
//   +         +              T      U      V      addition
//   -         -              H      I      J      subtraction
//
// '{1+{2*3}}' becomes '1T2L3'. Operators deeper than three braces keep their plain form.

#include <cstddef>
#include <string>
#include <string_view>

namespace qarn::formula {

/// Codes every operator inside braces by its depth, then removes the braces.
std::string formulabracelevels(std::string_view text);

/// True when the '-' at byte offset position is the sign of a number or of an argument
/// offset rather than a subtraction: it follows ',' or '(', or the text before it ends with
/// a date or time variable name such as "buyselltime" (also with a prefix, "wanalysisdate1").
bool isSignMinus(std::string_view text, std::size_t position);

}  // namespace qarn::formula
