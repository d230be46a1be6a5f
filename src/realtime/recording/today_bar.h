#pragma once
// Today's bar of a quote row's stock in the newest daily block file: written from the
// row's cells on every update, from a relayed quote message on computer No.1, and read
// back for the day files at closing. Before the first trade, in the 8 o'clock hour, the
// entry holds the best bid as its four prices and -1 as its volume. The entry is written
// only while it is today's (the trading day appended), never over another day's bar.

#include <array>
#include <string>

namespace qarn::realtime {

/// From the row's texts; the volume in shares is stored in thousands.
void todaybarstore(int dataslot, const std::string& open, const std::string& high, const std::string& low,
                   const std::string& close, const std::string& volume, const std::string& askprice,
                   const std::string& bidprice);
/// From a relayed message: the bar from 09:00 to 06:59 of the next morning, the best bid
/// in the 8 o'clock hour, nothing in the 7 o'clock hour.
void todaybarstorerelay(int dataslot, float open, float high, float low, float last, float volume, float askprice,
                        float bidprice);
/// The entry's open, high, low, close and volume (in shares) as texts; "0" five times when
/// the file does not hold the stock's record.
std::array<std::string, 5> todaybarread(int dataslot);

}  // namespace qarn::realtime
