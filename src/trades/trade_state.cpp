/*
 * Holds the window state shared across the trade code; resettradestate repeats the initial values.
 */
#include "trades/trade_state.h"

namespace qarn::trades {

std::int16_t currenttraderow = 0;
std::int16_t currentlocalno = 0;
std::int16_t tradetimesettings = 1;

void resettradestate()
{
    currenttraderow = 0;
    currentlocalno = 0;
    tradetimesettings = 1;
}

}  // namespace qarn::trades
