#pragma once
// The order settings the screening window keeps without a control of their own: each is
// reached by a click on the control it belongs to, with the right button while Shift and
// Ctrl are held (the target prices also with the left button and Shift), asks for its
// value in a question or an input box, and shows its state in that control's caption.
// Each handler takes the mouse button (1 left, 2 right) and the shift state (1 Shift,
// 2 Ctrl, 4 Alt, added up) and does nothing for another combination.

#include "platform/notifier.h"

namespace qarn::realtime {

/// Frame4(0): the multiplier 1 .. 10 of the units of every order.
void Frame4_MouseDown(int button, int shift, platform::Notifier& notify);
/// Frame5(0): what a stop order does once its target is reached.
void Frame5_MouseDown(int button, int shift, platform::Notifier& notify);
/// Label5: the analysis interval of exit orders in seconds (0 the screening interval).
void Label5_MouseDown(int button, int shift, platform::Notifier& notify);
/// The new-order price options: on "成行" (index 1) any press clears the manual target
/// prices and the right button with Shift and Ctrl asks for the morning close-entry time;
/// on "指し値" (index 0) it asks for the W-limit mode, the left button with Shift alone for
/// the two target prices.
void autodealmarketOrderKbn_Option_MouseDown(int index, int button, int shift, platform::Notifier& notify);
/// The exit frame's "指し値" option: the W-limit mode of exit orders.
void autodealmarketOrderKbn2_Option_MouseDown(int index, int button, int shift, platform::Notifier& notify);
/// The doten check: reverse orders at market, and the last time of day for them; the
/// order options are saved at once.
void autoDealDoten_Check_MouseDown(int button, int shift, platform::Notifier& notify);
/// The once-check: new orders of a stock once a day instead of until its exit.
void autoDealOnly1Time_Check_MouseDown(int button, int shift, platform::Notifier& notify);
/// The simulation check, on the button's release: orders simulated until the window closes.
void autodealSimulation_Check_MouseUp(int button, int shift, platform::Notifier& notify);
/// deal_Frame(0): the analysis title whose hits cancel new orders.
void deal_Frame_MouseDown(int index, int button, int shift, platform::Notifier& notify);

}  // namespace qarn::realtime
