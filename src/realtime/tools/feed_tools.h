#pragma once
// The feed window's report buttons: tick確認 (the tick gap check), 分析値 (the analysis-value
// file), 持株情報 (the holdings change file) and Ｍポイント (the M-point and Bollinger survey).

namespace qarn::realtime {

/// Installs the four buttons' calls into the quote window's commands.
void feedtoolcommandsinstall();

}  // namespace qarn::realtime
