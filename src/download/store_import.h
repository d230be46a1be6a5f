#pragma once
// Importing a price file of the system's own layout into the daily block files: a new
// trading day appended after the newest stored one, or corrections of days already
// stored. Each import is all-or-nothing: a failure puts every file it changed back.

#include <functional>
#include <string>

#include "download/price_file.h"
#include "platform/dates.h"

namespace qarn::download {

/// Appends the day of the file at importfilepath as the newest trading day (after a
/// one-level backup; a file of the newest stored day first restores that backup), adds
/// new stocks, records listing-code, name and sector changes, stamps a new margin week and
/// sets newestdaydate to the new day; thentoo runs last, as part of the same change of the
/// store. Throws importfailure after putting every file back.
/// Runs an import body as one change of the store: on a failure every file it changed
/// through importjournal is put back, the tables in memory are read again, and the failure
/// (an importfailure) says whether that worked.
void alltogether(const std::function<void()>& body);

void newdayimport(platform::DateTime& newestdaydate, const std::function<void()>& thentoo = {});

/// Writes the stock lines of the file at importfilepath into the stored days its date
/// lines select (the chart stock's daily bars must be loaded). A date that is not stored
/// shows "日付：<date>が見つかりません。" and fails the import like a malformed line, a file
/// without a price line fails too. Throws importfailure after putting every file back.
void storeddayimport();

/// The day-write rule: writes the line's day into day k of the stock's record of the
/// block file, carrying the previous day's prices when the stock did not trade.
void daywrite(const stockline& line, int dataslot, int blockfile, int k, int linenumber,
              const std::string& rawline);

}  // namespace qarn::download
