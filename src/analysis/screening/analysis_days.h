#pragma once
// The date lists of the analysis-day dialog: the trading days (those of the market index,
// loaded as the chart stock) from a start date to an end date, one "yyyy/mm/dd" line
// each, ended by CR LF, in the file of the dialog's mode. A caller learns that the user
// confirmed from the file being there.

#include <optional>
#include <string>
#include <vector>

#include "indicators/series.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "store/price_tables.h"

namespace qarn::analysis {

struct analysisdaytexts {
    std::string caption;
    std::string startlabel;
    std::string endlabel;
};
/// The captions of a mode 0 to 3 (mode 0's for any other).
analysisdaytexts analysisdaycaptions(int mode);

/// The file of a mode: 0 appfolder + "analysis_day", 1 and 2 the real-time update and
/// redisplay days, 3 the real-time analysis days of analysisdaysystem; "" outside 0 to 3.
std::string analysisdayfile(int mode);

/// Loads the market index (1001) as of today as the chart stock; the first and the newest
/// trading day, or nothing when the store holds none.
struct tradingdayrange {
    platform::DateTime first = 0;
    platform::DateTime newest = 0;
};
std::optional<tradingdayrange> marketdaysload();

/// The market index's days, weeks and months as marketdaysload last loaded them (none when
/// the store holds no index): what a screening counts its runs from and records its hit
/// dates on, whatever stocks were loaded since.
struct MarketCalendar {
    store::BarTable days;
    store::BarTable weeks;
    store::BarTable months;

    indicators::Series daily() const { return {days, static_cast<int>(days.size())}; }
    indicators::Series weekly() const { return {weeks, static_cast<int>(weeks.size())}; }
    indicators::Series monthly() const { return {months, static_cast<int>(months.size())}; }
};
const MarketCalendar& marketcalendar();

/// The two date boxes (0 start, 1 end) after box i lost the focus: a text that is not a
/// date becomes today's date; a start after the end (as texts) sets both to the newest
/// day; else box i is clamped into the trading days.
struct analysisdayboxes {
    std::string start;
    std::string end;
};
analysisdayboxes analysisdayvalidate(analysisdayboxes boxes, int i, const tradingdayrange& days);

/// Writes the trading days of the loaded chart stock from start to end into the mode's
/// file (an empty range gives an empty file).
platform::WriteResult analysisdaywrite(int mode, platform::DateTime start, platform::DateTime end);
/// Removes the mode's file (a cancelled dialog).
void analysisdayremove(int mode);

/// The lines of a date-list file as texts; nothing when it cannot be read.
std::optional<std::vector<std::string>> datelistlines(const std::string& path);

}  // namespace qarn::analysis
