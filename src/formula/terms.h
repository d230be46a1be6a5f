#pragma once
// The terms the engine knows by itself: numbers, the function words that name a function
// for the "?" operator, and the bounds Ｍａｘ(n) and Ｍｉｎ(n). The term chain
// (terms/term_chain.h) answers them through these.

#include "formula/context.h"

#include <optional>
#include <string_view>

namespace qarn::formula {

/// A text without "(" that is numeric: its value read as a 32-bit float and widened
/// ("0.1" gives 0.100000001490116); a number beyond the float range fails. Nothing for
/// other texts.
std::optional<TermOutcome> numericliteral(std::string_view term);

/// The function words Ａｂｓ, Ａｔｎ, Ｃｏｓ, Ｅｘｐ, Ｆｉｘ, Ｉｎｔ, Ｌｏｇ, Ｓｇｎ, Ｓｉｎ, Ｓｑｒ,
/// Ｔａｎ (the codes 1 to 11) and the bounds Ｍａｘ(n), Ｍｉｎ(n), each with exactly one
/// argument; a wrong argument count fails. Nothing for any other word.
std::optional<TermOutcome> functionwordterm(std::string_view term);

}  // namespace qarn::formula
