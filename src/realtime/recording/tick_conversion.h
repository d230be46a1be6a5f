#pragma once
// Recorded ticks made quick to replay. A stock's tick file (trades) and, on request, its
// quote-tick file (the quotes before each opening) are turned into tick<code>.dat in the
// system folder, 48-byte records in time order, the quotes merged in just before the first
// trade of each session. A day is then loaded from those files into replayticktable, stock
// after stock, each stock's record of the day's minute files emptied first, so that the
// caller can store the ticks again as if they arrived live.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::realtime {

/// One record of tick<code>.dat.
struct tickrecord {
    platform::DateTime date = 0;  // the calendar date
    platform::DateTime time = 0;  // the time of day
    float price = 0;
    float quantity = 0;  // thousands of shares; 0 for a quote
    float askprice = 0;
    float bidprice = 0;
    float askquantity = 0;
    float bidquantity = 0;
    float asktotal = 0;
    float bidtotal = 0;
};
inline constexpr std::size_t tickrecordlength = 48;

/// systemfolder + "tick" + code + ".dat".
std::string tickdatpath(const std::string& code);

/// Converts the stock's recorded ticks from 07:00 of the first day to the session of the
/// last day into tick<code>.dat, replacing it; mergequotes takes the quote-tick file in
/// too. The tick files are read from tickfolder (the tick-file folder when empty). Without
/// a tick file the old tick<code>.dat is only deleted.
void tickcsvconvert(const std::string& code, platform::DateTime first, platform::DateTime last, bool mergequotes,
                    const std::string& tickfolder = {});

/// The stocks of a replay and, for each, the record of tick<code>.dat its next day starts
/// from (1 at the start of a replay).
struct replaystocklist {
    platform::Table<std::int32_t> simstockcodes;
    platform::Table<std::int16_t> simstockslots;
    platform::Table<std::int32_t> simstockresume;
    int count() const { return static_cast<int>(simstockcodes.size()); }
    /// Appends a stock starting at record 1.
    void add(std::int32_t code, std::int16_t dataslot);
};

/// What a load tells its caller as it goes: the stock in hand (from 1) of the count and
/// the day; and, when set, the screening run's result file of the day's minute-file
/// number to be made anew.
struct replayloadcallbacks {
    std::function<void(int stock, int count, std::int32_t code, platform::DateTime day)> progress;
    std::function<void(int filenumber, platform::DateTime day)> resultfileinit;
};

/// Appends the day's ticks of every listed stock to replayticktable, from each stock's
/// resume record on, and moves the resume records past the day. Before a stock's first
/// tick of the day its record in that day's minute files is emptied. A day that no
/// minute file holds loads nothing. Lets events run once a stock and every 200 rows.
void tickreplayload(platform::DateTime day, replaystocklist& stocks, const replayloadcallbacks& callbacks);

}  // namespace qarn::realtime
