#pragma once
// The feed window's report buttons: tick確認 (the tick gap check), 持株情報 (the holdings
// change file) and Ｍポイント (the M-point and Bollinger survey).

namespace qarn::realtime {

/// Installs the three buttons' calls into the quote window's commands.
void feedtoolcommandsinstall();

}  // namespace qarn::realtime
