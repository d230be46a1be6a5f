#pragma once
// The bar lengths of the main charts to trade with, as the last M-point and Bollinger
// survey chose them: for the Nikkei 225 mini futures (read by the word
// "トレードメインチャート分足" through FormulaInputs), the CME Dow futures and the dollar.
// They keep their values until the next survey.

#include <cstdint>

namespace qarn::formula {

extern std::int16_t trademainminutes;
extern std::int16_t trademainminutesdow;
extern std::int16_t trademainminutesusd;

/// All three back to 0 (tests).
void resetmainchartminutes();

}  // namespace qarn::formula
