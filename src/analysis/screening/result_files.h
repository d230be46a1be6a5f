#pragma once
// What a screening leaves behind: the numbered result list of an analysis day (the day's
// hits with the day's ranking values merged in), and the hit-day file qarnana.day: 48-byte
// records of little-endian 16-bit integers, record 1 the stock count at the last reset
// (bytes 2-47 kept), record n the hitdayrecord of data slot n (analysis_tables.h).

#include <set>
#include <string>
#include <vector>

#include "analysis/screening/analysis_days.h"
#include "platform/dates.h"
#include "platform/files.h"

namespace qarn::analysis {

/// Writes the day's numbered list from the lines of its result list (as the list file would
/// read back): without a ranking table the same lines; with one a heading line
/// ("銘柄コード,銘柄名,終値,日付" + the table's fields 5 to 12, or an empty line when the
/// table has no line before its first row) before the first stock line, each stock line
/// followed by the eight values of its row, and stock lines without a row left out.
platform::WriteResult resultrankmerge(const std::vector<std::string>& result, const std::string& numberedpath,
                                      const std::string& rankingpath, platform::Lasting lasting = platform::Lasting::now);

/// Flushes each file and then each folder that holds one to disk, once each and side by
/// side: the files a run replaced with Lasting::bycaller (those removed again since left out).
[[nodiscard]] platform::WriteResult flushwritten(const std::vector<std::string>& files);

/// The dates whose "not found" warning was shown already in this run: each is shown once.
using DateWarnings = std::set<platform::DateTime>;

/// Shows the warning of a date that is not a trading day, once for a set of warnings.
void datewarning(platform::DateTime date, DateWarnings& shown);

/// qarnana.day as a run changes it: read once, reset and recorded in memory (and in
/// hitdaytable) as hitdayfileput does, written once at the end. Its dates are recorded on
/// the market calendar.
class HitDayFile {
public:
    explicit HitDayFile(const MarketCalendar& calendar);
    /// Every record of the master's stocks to zeros, hitdaytable to stockcount records.
    void reset();
    /// The first hit dates of the work list as slot k (1 to 7); false when k is out of
    /// range or the work list cannot be read.
    bool record(const std::string& worklistpath, int k);
    /// The same from the work list's lines, as its file holds them (k from 1 to 7).
    void recordlines(const std::vector<std::string>& lines, int k);
    [[nodiscard]] platform::WriteResult write(platform::Lasting lasting = platform::Lasting::now) const;

private:
    std::string bytes_;
    const MarketCalendar& calendar_;
};

/// Slot 0: resets qarnana.day and hitdaytable to stockcount records of zeros. Slot 1 to 7:
/// records the first hit date (field 4) of every known stock of the work list as the day,
/// week and month index in the market calendar (-999 for a day it does not
/// hold, with its warning once per date). A line whose field 4 is not a date ends the
/// recording there; the lines before it stay recorded. False when the file could not be
/// written (or the work list read).
bool hitdayfileput(const std::string& worklistpath, int slot);

/// The path of qarnana.day.
std::string hitdayfilepath();

}  // namespace qarn::analysis
