#pragma once
// The submenus 分足チャート専用表示機能(&C) and 初期表示日付(&V) of the chart window's 画面表示
// menu: the minute chart's view options, with check marks that show the options in force.
// The mouse on the captions Label7 and Label10 runs the minute prompts the menu offers
// (wired with the other captions here).

class QMenu;

namespace qarn::chart {

class chart_Form;

/// Adds both submenus to the view menu. Their items are named after their handlers
/// ("eveningview1" to "eveningview6", "meigara_viewdate1" and 2, "Closed_door_OldTChart",
/// "Long_Time_dir", ...).
void addminuteviewmenus(chart_Form& form, QMenu& view);

}  // namespace qarn::chart
