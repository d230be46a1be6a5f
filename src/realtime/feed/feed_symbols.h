#pragma once
// The symbol under which the quote feed knows an instrument: a stock code with its market
// suffix (".T", ".OS", ".Q", ".OJ" from the market list of rsspri.txt), the indices, the
// index futures with the Nikkei 225 mini's contract month, and the exchange rates and Dow
// futures from the spreadsheet or the trading terminal.

#include <cstdint>
#include <string>

#include "platform/dates.h"

namespace qarn::realtime {

/// The feed symbol of the code; monthly 1 takes the Nikkei 225 mini's monthly contract.
/// Building code 1005 sets minifuturessymbol and minifuturessymbolnoted. Reads the clock.
std::string rsssymbolbuild(std::int32_t code, std::int16_t monthly);

/// The Nikkei 225 mini's quarterly contract symbol at the moment: the current contract
/// until 15:15 of the day before the second Friday of a contract month (the night after
/// midnight counting as that day's evening), the next one from then on.
/// 13 June 2024 10:00 gives "169060019.OS", 15:15 "169090019.OS".
std::string minifuturescontract(platform::DateTime moment);

}  // namespace qarn::realtime
