#pragma once
// Housekeeping of the web download run: one-generation copies of the system files it is
// about to change, kept in the old folder under the application folder, and the removal
// of its page work files at the end of a run.

namespace qarn::download {

/// Copies qarn.fin and 企業url.txt of the system folder to the backup folder.
void financefilesbackup();
/// Copies 銘柄情報.txt, qarn.ind, qarn.sys, 株式分割.txt, qarn.acc and qarn.acf of the system
/// folder to the backup folder.
void systemfilesbackup();
/// A copy or deletion that fails is added to housekeepingfailures and does not stop the run.
///
/// Deletes the page work files of the yahoo folder; the price file YahooHtm.txt, the
/// settlement file and the new-listing file stay.
void workfilescleanup();

}  // namespace qarn::download
