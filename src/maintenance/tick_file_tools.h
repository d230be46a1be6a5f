#pragma once
// The tools over the tick files of the tick folder: the division of each stock's files at a
// date into the month folder (the later lines stay), the join of month folders back into
// one file per stock with each day's evening after its day, the selection of a stock's
// monthly files out of an archive, and the filter that keeps one month of pre-open quotes.
// Every file is replaced through a temporary file and a rename.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"

namespace qarn::maintenance {

/// The code in work and the share of the list done, in percent.
using tickprogress = std::function<void(const std::string& code, double percent)>;

/// The kinds of tick files of a stock, in the order the division takes them.
inline constexpr const char* tickkinds[] = {"tick", "eveningtick", "kehaitick"};

/// Divides the three tick files of the code at the date: the lines up to the date go to
/// the month folder appfolder + yyyymm, the later ones stay in appfolder + "tick/". A month
/// file that is there already keeps its lines and receives the new ones after them, unless
/// it ends with them already (a division cut off before its tick file was replaced). The
/// month files are on disk before any tick file is replaced. Returns the message of a file
/// that could not be read or written.
std::optional<std::string> tickfiledivide(const std::string& appfolder, const std::string& code,
                                          platform::DateTime divisiondate);

/// The division of every code of the list, the month files of all flushed to disk at once
/// before the tick files are replaced; the message when the month folder is missing or a
/// file failed (the stocks before it divided). A missing list does nothing.
std::optional<std::string> tickdivision(const std::string& appfolder, const std::string& listpath,
                                        platform::DateTime divisiondate, const tickprogress& progress);

/// The month folders (yyyymm) directly under the folder, in ascending order.
std::vector<std::string> monthfolderlist(const std::string& folder);

/// The codes (the four characters before a four-character extension) of the folder's files
/// whose name begins with the prefix, each once, ascending.
std::vector<std::string> tickcodelist(const std::string& folder, const std::string& prefix);

/// Builds the day files yyyymmdd + "tick" + code + ".csv" of the month folder (the ticks up
/// to hour 15, then that date's evening ticks) and the month file yyyymm + "tick" + code +
/// ".csv" of the day files in their order. The caller flushes the files to disk.
std::optional<std::string> tickmonthjoin(const std::string& monthfolder, const std::string& code);

/// Appends the data lines of the month file of the code to root + "tick" + code + ".csv".
/// The caller flushes the file to disk.
std::optional<std::string> tickmonthappend(const std::string& root, const std::string& month, const std::string& code);

/// The whole join under the root: every month folder's day and month files, then every
/// month appended in order to the root's tick files.
std::optional<std::string> tickjoin(const std::string& root, const tickprogress& progress);

/// Copies the monthly tick files of the code, from 2007/01 to the month of today, out of
/// the archive root into appfolder + code + "/" + yyyymm.
std::optional<std::string> tickfileselect(const std::string& appfolder, const std::string& code,
                                          const std::string& root, platform::DateTime today);

/// The selection for every code of the list; the message when the root is missing or a
/// copy failed.
std::optional<std::string> tickselection(const std::string& appfolder, const std::string& listpath,
                                         const std::string& root, platform::DateTime today,
                                         const tickprogress& progress);

/// Keeps in appfolder + "200703/kehaitick" + code + ".csv" of every code of the list only
/// the lines of 2007/03 and those whose first field is no date of ten characters.
std::optional<std::string> monthlyfilter(const std::string& appfolder, const std::string& listpath,
                                         const tickprogress& progress);

}  // namespace qarn::maintenance
