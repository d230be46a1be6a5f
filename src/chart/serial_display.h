#pragma once
// The rules of the serial display window (serial_Form) without the window: its captions
// by mode, the seconds box, and what each confirming button leaves for its caller.

#include <string>

namespace qarn::chart {

/// The window caption and the file label of the mode (comparemode).
std::string serialdisplaycaption(bool compare);
std::string serialdisplaylabel(bool compare);
/// The file dialog's filter: 検索... offers text and CSV files, the double-click text only.
std::string serialdisplayfilter(bool compare, bool withcsv);

/// The seconds box on losing the focus: a number stays (made positive), anything else or
/// a value above 100 becomes the current setting. Returns the text the box keeps and
/// sets adminimovetimer to it as a whole number (halves to even).
std::string secondscheck(const std::string& text);

/// The three confirming buttons: 手動表示 stops the automatic display, 自動表示 starts it,
/// 選択 confirms the file to revise (noting whether it is the file last displayed, letter
/// case counting). Each stores the path in the mode's file setting, sets the mode's
/// position to 0 and marks the file confirmed.
enum class serialconfirm { manual, automatic, choose };
void serialdisplayconfirm(serialconfirm how, const std::string& path);

/// A path picked in the file dialog goes into the mode's file setting at once, without
/// confirming it; an empty one (cancelled) changes nothing.
void serialdisplaybrowsed(const std::string& path);

}  // namespace qarn::chart
