#pragma once
// The manual orders of a screening of one stock: the buttons 手動取引, 手動返済 and 手動取消
// ask, then leave a request that the entry, exit or cancel formulas read and the next
// automatic pass turns into an order. A right click with Shift on 手動取引 records a holding
// by hand in the order program's holdings file; with Shift and Ctrl it pauses or resumes
// the automatic exits.

#include "platform/notifier.h"

namespace qarn::realtime {

void ManualDealEntryCommand_Click(platform::Notifier& notify);
void ManualDealExitCommand_Click(platform::Notifier& notify);
void ManualDealCancelCommand_Click(platform::Notifier& notify);
/// A press on 手動取引 (button 1 left, 2 right; shift state 1 Shift, 2 Ctrl, 4 Alt added up).
void ManualDealEntryCommand_MouseDown(int button, int shift, platform::Notifier& notify);

}  // namespace qarn::realtime
