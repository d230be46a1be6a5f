#pragma once
// The day the real-time screening window shows: its date, the stocks received that day
// (this computer's block of the day summary, or every computer's), the titles and hits of
// its result file, and the registered stocks among the received ones; the first daily
// block file the screening reads from.
//
// A day's files are read only: a missing or unreadable summary or result file gives empty
// tables and creates nothing.

#include <optional>
#include <string>

#include "platform/dates.h"

namespace qarn::realtime {

/// "yyyy年mm月dd日".
std::string screeningdatetext(platform::DateTime value);

/// The date of slot 1 of the minute-bar file `name` (minute folder), 0 when the file is
/// missing or holds no date.
platform::DateTime dayfiledate(const std::string& name);

/// Loads the day of the minute-bar file named as dailyfile_Combo lists it ("qarnt0003.dat"):
/// its date, received stocks, hits and registered stocks, and the count of screened stocks.
void dayfileload(const std::string& name);

/// The received-stock table from the summary at `path`: every computer's block when
/// allcomputers, else the block of `computer` alone.
void receivedstocksload(const std::string& path, bool allcomputers, int computer);

/// The item names (the tabs' captions), titles (the title grids' frames) and hits of the
/// result file at `path`, the per-title counts and
/// the title grids' scroll maxima. A length that is not a multiple of the record counts
/// its whole records only.
void dayhitsload(const std::string& path);

/// The registered-stock table from the stored registered-stock file and the received
/// stocks; the automatic trading's per-stock values at their start.
void registeredstocksload();

/// The shown day's result file (settings folder, the day file's name with ".scr").
std::string shownresultpath();

/// 先頭ファイル: the first daily block file the screening reads from. Returns the message
/// to show, if any; a refused number leaves the stored one.
std::optional<std::string> firstfilechoose(int number);

/// The registered-stock path typed or picked (select_file): stored, and the day reloaded.
void registeredfilechange(const std::string& path);

}  // namespace qarn::realtime
