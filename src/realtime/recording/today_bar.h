#pragma once
// Today's bar of a quote row's stock in the newest daily block file: written from the
// row's cells on every update, from a relayed quote message on computer No.1, and read
// back for the day files at closing. Before the first trade, in the 8 o'clock hour, the
// entry holds the best bid as its four prices and -1 as its volume. The entry is written
// only while it is today's (the trading day appended), never over another day's bar. An
// update that stores a minute writes the bar among its steps (update_steps.h), so that
// a kill or a failure leaves the two together as before or as after the update.

#include <array>
#include <optional>
#include <string>

#include "store/daily_blocks.h"

namespace qarn::realtime {

/// Today's entry of a stock as an update writes it.
struct todaybarentry {
    int dataslot = 0;
    store::dailyslot day;
};

/// The entry from the row's texts: the five prices and the volume (in shares, stored in
/// thousands) when all are numbers, else in the 8 o'clock hour the best bid; nothing
/// otherwise.
std::optional<todaybarentry> todaybarof(int dataslot, const std::string& open, const std::string& high,
                                        const std::string& low, const std::string& close, const std::string& volume,
                                        const std::string& bidprice);
/// The entry from a relayed message: the bar from 09:00 to 06:59 of the next morning, the
/// best bid in the 8 o'clock hour, nothing in the 7 o'clock hour.
std::optional<todaybarentry> todaybarofrelay(int dataslot, float open, float high, float low, float last, float volume,
                                             float bidprice);

/// The entry's open, high, low, close and volume (in shares) as texts; "0" five times when
/// the file does not hold the stock's record.
std::array<std::string, 5> todaybarread(int dataslot);

}  // namespace qarn::realtime
