#pragma once
// The ranking's place in the other windows: the price-update window's run steps and its
// 分析 button.

namespace qarn::app {

/// Installs the ranking run, the generation shift and the 分析 button's run in the
/// price-update window's hooks.
void rankinghooksinstall();

}  // namespace qarn::app
