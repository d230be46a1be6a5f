#pragma once
// Boxes that take stock codes: digits straight from the keyboard while the desktop's input
// method is on, and a code that arrives full-width all the same read as its digits.

class QLineEdit;

namespace qarn::common {

/// Makes the box a code box (codes true): the input method stays off while the box has the
/// focus, its hints ask for Latin digits without prediction, and full-width digits that
/// arrive all the same (committed by an input method, typed, pasted, set) become ASCII as
/// they come, so that every reader of the box reads "２２０１" as 2201. What the user gives is
/// converted within the box's undo history: one Ctrl+Z takes back the conversion and the edit
/// that brought the digits (a drop, like a text set, starts the history afresh). With codes
/// false the box is given back to the input method, for a box that takes readings at other
/// times.
void codeboxset(QLineEdit& box, bool codes = true);

}  // namespace qarn::common
