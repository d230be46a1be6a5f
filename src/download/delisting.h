#pragma once
// The record of stocks that stopped trading: the missing-day count of every stock without
// a price on a new day (qarn.del), the hand-back of a confirmed-deleted stock's data slot
// to a new stock, and the list of stocks without a price on the newest day.

#include <cstdint>
#include <string>

#include "platform/table.h"
#include "store/system_tables.h"

namespace qarn::download {

/// Adds one missing day to the qarn.del entry of every stock whose newest stored day has no
/// price (volume -1), creating entries with count 1 and flag 0 at the end.
void delistingcheck();
/// The code of the first entry confirmed deleted (-1) with more than 10 missing days,
/// removed from qarn.del; -999 when none qualifies.
std::int32_t delistedslottake();
/// -1 when the code was added with a new slot earlier in the running import, else 0.
int runaddedcontains(std::int32_t code);
/// Writes the application folder's K<yymmdd>.del listing the stocks without a price on
/// the newest day; writes nothing when there are none.
void delistingreport();

/// The block file and slot of the newest stored day by the master header.
struct newestdayslot {
    int blockfile = 0;
    int slot = 0;
};
newestdayslot neweststoredslot();

}  // namespace qarn::download
