#pragma once
// The tick recording's window-wide state beside the row table: the flags a tick sets for
// the chart redisplay, the feed's last tick, the early-morning
// thinning and the terminal rows' last line times. Created empty with the quote window;
// everything lives on the window's one thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::realtime {

/// The index futures 1005 .. 1009, whose volume counts across the night into the day.
inline constexpr std::array<std::int32_t, 5> indexfuturescodes = {1005, 1006, 1007, 1008, 1009};
bool isindexfutures(std::int32_t code);
/// The exchange rates 1061, 1062 and the Dow futures 1073, quoted without volume.
bool isexchangerate(std::int32_t code);
/// The codes that trade at night: the index futures and the exchange rates.
bool isnightcode(std::int32_t code);
/// The codes whose minute volume 0 is a real minute: the two indices and the rates.
bool iszerovolumecode(std::int32_t code);

/// The three trading-terminal rows that write at most one line per clock second.
enum terminalrow { terminalusdjpy, terminaleurjpy, terminaldowfutures, terminalrowcount };
/// The terminal row a feed symbol names, if any; an empty symbol names none, also when a
/// terminal symbol setting is empty.
std::optional<terminalrow> terminalrowof(const std::string& symbol);

/// The tick, quote-tick and evening lines are wanted (the feed setting).
bool tickoutput();

struct tickrecordingstate {
    /// The volume (thousands) stored from 08:00 on in the previous day's minute file, per
    /// index futures code: the day session's minutes are measured against it.
    std::array<platform::Money, indexfuturescodes.size()> prevdaylatevolume{};
    bool highlowquantities = false;  // the futures rows show order-book values in open, high, low
    bool tickpricechanged = false;   // the tick just written changed the row's price data
    bool shownpricechanged = false;  // a tick of the chart stock changed what the chart shows
    bool reshowpending = false;      // the chart is due for a redisplay
    platform::DateTime lastfeedtime = 0;  // the last tick taken from the feed
    bool earlytickheld = false;           // the current early-morning hour has its tick
    /// The clock times of the last tick line and the last evening line of each terminal row.
    std::array<platform::DateTime, terminalrowcount> lastticktime{};
    std::array<platform::DateTime, terminalrowcount> lasteveningtime{};
    /// What the evening volume file's records belong to: the trading day they were written
    /// on and, per board row from row 1, the code the row held then ("" unknown).
    platform::DateTime eveningday = 0;
    std::vector<std::string> eveningcodes;
};

extern tickrecordingstate tickstate;

/// The volume kept for an index futures code's previous-day early minutes.
platform::Money& prevdaylatevolumeheld(std::int32_t code);

/// The state as when the quote window loads, the tick files' bookkeeping with it.
void tickstatereset();

}  // namespace qarn::realtime
