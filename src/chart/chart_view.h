#pragma once
// The rules of the chart window's view menus that do not need the window: the display-days
// items, the split factor asked for, and the placement of the main window on the screen.

#include <optional>
#include <string>
#include <string_view>

namespace qarn::chart {

/// The caption of display-days item i for the unit: i x unit in full-width digits, "日(&",
/// the digit i and ")"; "６０日(&1)" for item 1 of the unit 60.
std::string displaydayscaption(int item, int unit);
/// The unit typed into the display-days box: a number from 2 to 100, else none.
std::optional<int> displaydaysunit(std::string_view answer);
/// Sets barsshown to item x unit and moveday to barsshown x (move_number + 1) / 2, halves
/// to even.
void displaydaysapply(int item, int unit);

/// The split ratio typed into the split-factor box: a number from 1 to 1000, else nothing
/// (the load then applies no ratio).
std::optional<float> splitratioanswer(std::string_view answer);

/// Where the main window goes for a placement item 1 to 8, within the work area.
struct windowrect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const windowrect&) const = default;
};
windowrect windowplacement(int item, const windowrect& workarea);

}  // namespace qarn::chart
