#pragma once
// Counting today's trading day into the daily block files during the session, once per
// session date, and reading a stock's last confirmed day.

#include "platform/dates.h"

namespace qarn::store {

/// The date of the newest stored day, as its block file's date slot holds it (0 when the
/// header counts no day).
platform::DateTime neweststoreddate();

/// Adds today's session date as the newest day (days used + 1, or a new block file after
/// 100 days), stamps its date slot and reloads the chart stock and the second stock. Does
/// nothing once done for this session date in this run; sets todayalreadystored when the
/// newest stored day is already today's session. The master header changes in memory only.
void tradingdayappend();

/// The stock's newest stored day, or the day before it once today's day was counted.
void lastdayprice(int dataslot, float& open, float& high, float& low, float& close, float& volume);

}  // namespace qarn::store
