#pragma once
// Keeping the minute-bar day files in existence and in step: preparing the set (restoring
// missing files from the price folder, re-creating an incomplete or outdated set),
// writing it back to the price folder, copying its newest days into the long-term
// (full-day) set, and rolling both sets at a new trading day. A failing file operation
// throws platform::FileError and passes to the caller.

#include <string>

namespace qarn::store {

/// Copies `from` over `to`, keeping its modification time; throws platform::FileError when
/// it cannot.
void copyover(const std::string& from, const std::string& to);

/// Makes sure every file of day numbers 1 .. minutefilecount exists and is current.
void minutefilesprepare();
/// mode 1: checks the full-day set and re-creates it when missing or outdated; any mode:
/// re-creates the screening result files when one of them is missing.
void fulldayminuteprepare(int mode);
/// Copies every day file of the minute folder that is newer than its price-folder copy
/// over that copy (only the running copy that owns the application folder).
void minutefilessync();
/// Copies the two newest days of the minute set over the two newest of the full-day set
/// where the minute set's file is newer.
void fulldayminutesync();
/// The same for the newest day's summary file alone.
void fulldayadmsync();
/// Starts a new trading day: number 1 goes, the others move down one number, the newest
/// number becomes an empty day dated with the session date of now (before 06:00 the
/// previous day). All or nothing: a failure leaves the set as it was, and a roll that a
/// crash interrupted is rolled back by the next start (the store's journal).
void minutefilesroll();
/// The same roll in the full-day set (only when it has more days than the minute set).
void fulldayminuteroll();

/// The three data files (.dat, .da1, .da2) of day numbers 1 .. count made anew and empty,
/// day n dated with the chart stock's day count - n before its newest: written beside the
/// set, then moved into place all or nothing. False, writing nothing, when the chart
/// stock's series holds fewer than count days.
bool minutedatafilesrecreate(const std::string& folder, int count);
/// Every day file (.dat, .da1, .da2, .adm) of numbers 1 .. count one number up, number
/// count becoming 0001. All or nothing: a file missing or a rename failing undoes the
/// renames done and throws platform::FileError naming the file.
void minutesetrenumber(const std::string& folder, int count);

}  // namespace qarn::store
