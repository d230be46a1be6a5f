#pragma once
// Importing a price file of the system's own layout into the daily block files: a new
// trading day appended after the newest stored one, or corrections of days already
// stored. Each import is all-or-nothing: a failure puts every file it changed back.

#include <functional>
#include <string>
#include <vector>

#include "download/price_file.h"
#include "platform/dates.h"
#include "store/store_journal.h"

namespace qarn::download {

/// The journal of the running import (qarn.jnl in the system folder).
store::storejournal& importjournal();

/// Rolls back every journal an earlier run left and, when one was, reads the system
/// tables again: what memory holds then matches the store. The caller holds the store lock.
/// True when there was a journal to roll back.
bool leftchangesrollback();

/// The date of the newest day qarn.sys counts (0 when none).
platform::DateTime neweststoredday();

/// Runs an import body as one change of the store: a journal left by an earlier run is
/// rolled back first; on a failure every file the body changed through importjournal is
/// put back, the tables in memory are read again, and the failure (an importfailure) says
/// whether that worked.
void alltogether(const std::function<void()>& body);

/// Appends the day of the file at importfilepath as the newest trading day (after a
/// one-level backup; a file of the newest stored day first restores that backup), adds
/// new stocks, records listing-code, name and sector changes, stamps a new margin week and
/// sets newestdaydate to the new day; thentoo runs last, as part of the same change of the
/// store. Throws importfailure after putting every file back.
void newdayimport(platform::DateTime& newestdaydate, const std::function<void()>& thentoo = {});
/// The same over the lines of that file as readtextlines read them, so that a caller who
/// read them already does not read the file again.
void newdayimport(const std::vector<std::string>& lines, platform::DateTime& newestdaydate,
                  const std::function<void()>& thentoo = {});

/// Writes the stock lines of the file at importfilepath into the stored days its date
/// lines select (the chart stock's daily bars must be loaded). A date that is not stored
/// shows "日付：<date>が見つかりません。" and fails the import like a malformed line, a file
/// without a price line fails too. Throws importfailure after putting every file back.
void storeddayimport();
/// The same over the lines of that file as readtextlines read them.
void storeddayimport(const std::vector<std::string>& lines);

/// The day-write rule: writes the line's day into day k of the stock's record of the
/// block file, carrying the previous day's prices when the stock did not trade.
void daywrite(const stockline& line, int dataslot, int blockfile, int k, int linenumber,
              const std::string& rawline);

}  // namespace qarn::download
