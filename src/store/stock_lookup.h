#pragma once
// Finding a stock by code (as the chart stock, the second stock, or silently) and a day
// among the chart stock's daily bars.

#include <cstdint>
#include <string>

#include "platform/dates.h"

namespace qarn::store {

/// The stop row of the binary search of stockmaster for the code.
int stockmasterstoprow(std::int32_t code);
/// The stockmaster row of the code, or -999 (code 1, the header, is never found). Changes
/// nothing.
int stockmasterrow(std::int32_t code);

/// The shown name of a master name: cut before its first blank, or its first 8 characters
/// when it has none.
std::string shortname(const std::string& companyname);

/// Makes the code the chart stock; returns its data slot, or shows
/// "銘柄コード：<code>が見つかりません。" and returns -999, changing nothing.
int currentstockselect(std::int32_t code);
/// The chart stock's trading unit as its financial-data record holds it, rounded to a whole
/// number: 1000 for a stock without a record, 0 for a unit no share count can hold.
std::int32_t currentfinanceunit();
/// Makes the code the second stock, silently; on a miss secondstockindex is left at the
/// row where the search stopped and -999 is returned.
int secondstockselect(std::int32_t code);
/// Fills the looked-up stock's values, silently; the chart and second stocks stay.
int stocklookup(std::int32_t code);
/// The data slot of the stock in that master row (2 to stockcount), or -999.
int masterrowslot(int row);
/// The data slot of the code in the other master, or -999; otherstockindex = stop row.
int otherstockslot(std::int32_t code);

/// The message of a code the stock master does not hold: "銘柄コード：<code>が見つかりません。".
std::string stocknotfoundmessage(std::int32_t code);

/// The warning of a date that a series does not reach: "日付：yyyy/mm/ddが見つかりません。".
std::string datenotfoundmessage(platform::DateTime date);

/// Index of the chart stock's bar with exactly that date (bars 1 to newestdayindex), or
/// shows "日付：yyyy/mm/ddが見つかりません。" and returns -999.
int dailydateindex(platform::DateTime date);
/// Index of the bar with that date, else of the last bar before it; -999 with the same
/// message when the date lies before the first bar.
int dailydateindexnear(platform::DateTime date);

/// Silent searches of the chart stock's daily bars. datesearchdaily: the bar with that
/// date, else the last bar before it, 1 before the first bar, newestdayindex after the
/// newest. datesearchdailyexact: the bar with exactly that date, or -999. Both give -999
/// when no bar is loaded.
int datesearchdaily(platform::DateTime date);
int datesearchdailyexact(platform::DateTime date);

}  // namespace qarn::store
