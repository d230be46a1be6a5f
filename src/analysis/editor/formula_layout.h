#pragma once
// A stored formula is one line. For editing it is laid out into lines: a line break after
// the words And, Or, Not and EndIf (written back in one spelling with one blank, at the end
// of the line) and after each comment in double quotes, with runs of blanks collapsed.
// Flattening takes every line break out again, so that a line ending in "And " runs
// straight into the next line's text. Line breaks are CR LF.
//
//   Or/And step   'a AND b or c'      -> 'a And \r\nb Or \r\nc'
//   comment step  'x"note"y'           -> 'x"note"\r\ny'
//   EndIf step    'x endif  y'         -> 'x EndIf \r\ny'
//
// Each use lays a formula out with its own steps (formulalayout).

#include <string>
#include <string_view>

namespace qarn::analysis {

std::string orandstep(std::string_view text);
/// Splits at Not and lays each part out with the Or/And step.
std::string notstep(std::string_view text);
std::string commentstep(std::string_view text);
std::string endifstep(std::string_view text);

/// The editing form of a stored formula for the editor's use (exprmode 0 to 10):
///   0        Or/And, comment, trailing blank
///   1        comment
///   2-4, 6-9 comment, EndIf
///   5        Not (with Or/And), comment, EndIf, trailing blank
///   10       Or/And, comment, EndIf, trailing blank
/// Another use gives the text unchanged.
std::string formulalayout(int exprmode, std::string_view stored);

/// The stored form of the formula box's text: every CR, then every LF removed; blanks stay.
std::string formulaflatten(std::string_view boxtext);

}  // namespace qarn::analysis
