#pragma once
// The ranking's place in the other windows: the price-update window's run steps and its
// 分析 button, the stock menus' ランキング銘柄 and the chart caption's ranking pop-up.

class QWidget;

namespace qarn::app {

/// Installs the ranking run, the generation shift and the 分析 button's run in the
/// price-update window's hooks, the viewer as the pickers' ranking pick (owned by the
/// main window) and the newest generation as the chart caption's ranking source.
void rankinghooksinstall(QWidget& mainwindow);

}  // namespace qarn::app
