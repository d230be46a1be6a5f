#pragma once
// Every menu item's text whole. A menu gives an item the width of its text without its
// access-key marker ("&"), while the style cuts the text in the middle ("…") to that room
// counting a marker that ends a run of one script: in "株価更新(&U)..." the marker follows
// Japanese and its key is Latin. The item's margins held the lack at the default font; from
// 11 points on, the longest item of a menu read "株価更新…)...". Each item is given the room
// its markers take too.

class QApplication;

namespace qarn::platform {

/// Sets the application's style to its own, with every menu item (the menu bar's menus,
/// their submenus, context menus) as wide as its text needs to be drawn whole.
void menuitemroomkeep(QApplication& application);

}  // namespace qarn::platform
