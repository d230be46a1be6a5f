#pragma once
// The day registers of the futures, currency and Dow rows rebuilt from the minute files,
// and the volumes of the parts of a futures trading day that the minute files split: a
// trading day opens with the evening session of the evening before and its day session
// opens before 09:00, while a minute file runs from 09:00 to 08:59 of the next morning.

#include <optional>

#include "platform/dates.h"

namespace qarn::realtime {

/// The first minute of the morning that belongs to the next trading day (06:15).
inline constexpr int slot3015 = 1276;

/// Sets the open, high and low (and, for the futures, the last) of every tracked row from
/// today's minute file and, from 2016/07/19 on, widens them by the minutes from 06:15 to
/// 08:59 of the previous minute file. Rows of other symbols keep theirs.
void futuresfxrestore();

/// The previous trading day's date by the master header: the date slot before the newest.
std::optional<platform::DateTime> previoustradingdate();

// Volumes in the minute files' unit (thousands); 0 when the stock has no minute there.
/// The evening session (16:29 to 06:00) of the previous minute file, when that file is the
/// previous trading day's.
float preveveningvolume(int dataslot);
/// 08:45 to 08:59 of the previous minute file, when that file is the previous trading day's.
float prevdaylatevolume(int dataslot);
/// 09:00 to 16:28 of today's minute file, plus (from 2016/07/19 on) the previous day's
/// 08:45 to 08:59 as prevdaylatevolume counts them.
float todaydaysessionvolume(int dataslot);

}  // namespace qarn::realtime
