/*
 * Sorts instrument codes and feed symbols into the groups the tick writer branches on, and holds
 * the one tickstate that carries flags and last line times from update to update.
 */
#include "realtime/recording/tick_state.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "realtime/recording/tick_files.h"
#include "settings/settings.h"

namespace qarn::realtime {

tickrecordingstate tickstate;

bool isindexfutures(std::int32_t code) { return code >= 1005 && code <= 1009; }

bool isexchangerate(std::int32_t code) { return code == 1061 || code == 1062 || code == 1073; }

bool isnightcode(std::int32_t code) { return isindexfutures(code) || isexchangerate(code); }

bool iszerovolumecode(std::int32_t code) { return code == 1001 || code == 1004 || isexchangerate(code); }

platform::Money& prevdaylatevolumeheld(std::int32_t code)
{
    if (!isindexfutures(code)) {
        throw std::out_of_range("no early volume for code " + std::to_string(code));
    }
    // The codes run without gaps from 1005, so the offset is the index: 1007 gives 2. The check
    // above keeps it inside the five elements.
    return tickstate.prevdaylatevolume[static_cast<std::size_t>(code - indexfuturescodes.front())];
}

std::optional<terminalrow> terminalrowof(const std::string& symbol)
{
    const settings::realtimesettingsrecord& r = settings::realtimesettings;
    if (symbol.empty()) {
        return std::nullopt;  // an empty setting names no terminal row
    }
    // The first match wins when two settings hold the same symbol.
    if (symbol == r.TickersymbolUSDJPY) {
        return terminalusdjpy;
    }
    if (symbol == r.TickersymbolEURJPY) {
        return terminaleurjpy;
    }
    if (symbol == r.TickersymbolDOWFUTURES) {
        return terminaldowfutures;
    }
    return std::nullopt;
}

bool tickoutput() { return settings::realtimesettings.RealPutTickDataSwitch != 0; }

void tickstatereset()
{
    tickstate = {};
    // Writes a batch still held and waits for the running sync before it forgets the files.
    tickfilesreset();
}

}  // namespace qarn::realtime
