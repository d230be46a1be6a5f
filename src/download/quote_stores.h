#pragma once
// Storing a polled quote: the parser's work files hold the stock's quote, and these
// procedures write it into the stock's record of today's minute-bar day file (one minute
// slot) and of the last daily block file (the newest stored day). Each writes one record
// in place under an exclusive lock, because the real-time recording writes the same
// files. A quote the files do not hold, or whose minute slot, data slot or day count lies
// outside its file, stores nothing.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/record_file.h"
#include "store/daily_blocks.h"

namespace qarn::download {

/// The quote of dailyupdate.txt into its minute of today's minute file: the first poll of
/// a minute starts the bar from the nearest earlier close (the day's open, high and low
/// before any), later polls widen it; the minute's volume is the cumulative volume less
/// that of the earlier minutes.
void minuteslotupdate(int dataslot);
/// The quote of dailyupdate2.txt as today's stored day.
void todaybarupdate(int dataslot);

/// Writes the day as the stock's newest stored day of the last daily block file, in place
/// under an exclusive lock; nothing when the file does not hold the stock's record or the
/// master's day count lies outside the block.
void newestdaystore(int dataslot, const store::dailyslot& day);
/// The same for a quote of today: written only when the newest stored day is the trading
/// day (before 06:00 the day before), so that a day not yet appended keeps the bar of the
/// day before.
void todayentrystore(int dataslot, const store::dailyslot& day);

/// The last daily block file, the master's.
std::string lastblockpath();
/// True when the master's day count of the last block lies inside the block.
bool lastdaycounted();
/// Where the newest stored day of the stock lies in its record of the last block file
/// open, as the stores above write it: nothing when the file does not hold the record, the
/// master's day count lies outside the block or, with a date given, that day's date slot
/// holds another date.
std::optional<std::size_t> lastdayentry(const platform::RecordFile& file, int dataslot, platform::DateTime date);
/// The 20 bytes of a stored day.
platform::Bytes dailyslotbytes(const store::dailyslot& day);

}  // namespace qarn::download
