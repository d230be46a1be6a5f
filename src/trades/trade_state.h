#pragma once
// The trade journal window's state, read by the trade money and the journal displays.

#include <cstdint>

namespace qarn::trades {

/// Index of the opening row of the trade on show; 0 until a trade has been shown.
extern std::int16_t currenttraderow;
/// localno of the closing row on show, so that currenttraderow + currentlocalno is its index.
extern std::int16_t currentlocalno;
/// The check box "売買時の課税、手数料で計算": 1 = each row's own tax method and fee table
/// are used, any other value the settings' (capitalgain_tax, feetablechoice).
extern std::int16_t tradetimesettings;

/// Back to the state of a window never opened, the check box checked (tests).
void resettradestate();

}  // namespace qarn::trades
