#pragma once
// The state of the price-update window that its import run and the procedures it calls
// share: the file being imported, the progress counters, the stocks added during one
// import, the opri code list, the automatic mode, and the window's status controls as
// callbacks (empty in tests and when no window is shown).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"
#include "platform/table.h"
#include "store/system_tables.h"

namespace qarn::download {

/// The file the run imports; a converter points it at qarndata.txt.
extern std::string importfilepath;
/// The price file as chosen for this run.
extern std::string chosenfilepath;
/// The folder of the chosen file, ending in "/" (empty for a bare file name).
extern std::string chosenfolder;
/// Lines read and line count of the file a converter or an import is reading.
extern int progresscount;
extern int progresstotal;

/// Stocks given a new data slot during the running import, rows 1 to runaddedcount.
extern platform::Table<store::stockmasterrecord> runaddedlist;
extern int runaddedcount;
/// Data slots reused during the running import.
extern int reusedslotcount;

/// A code of qarnopri.txt and its mark (-1 marked, 0 not).
struct opricoderow {
    std::int32_t code = 0;
    std::int16_t marked = 0;
};
extern platform::Table<opricoderow> opricodelist;
extern int opricodecount;

/// The window's automatic mode: 0 none, 2 import yahoo/YahooHtm.txt and close, 10 the
/// US-index update and close. Set by the web download run around its two calls.
extern std::int16_t updateautomode;
/// -1 while a web download reservation is armed: the import then shows no end message.
extern std::int16_t reservationactive;

/// Lines an import passed over as malformed, each "<file> <n>行目：<line>", written to the
/// import report at the end of the run.
extern std::vector<std::string> refusedlines;

/// The date range of the web-history pages as the query texts: "1983", "01", "01" and
/// today's "yyyy", "mm", "dd". Set by the preparing operations.
struct historyrangetexts {
    std::string startyear, startmonth, startday;
    std::string endyear, endmonth, endday;
};
extern historyrangetexts historyrange;
/// The trading days later than the store's newest day, newest first (one row each).
extern platform::Table<platform::DateTime> newtradingdays;
/// The market index's volume of each day of newtradingdays (same row), 0 until fetched.
extern platform::Table<double> indexvolumes;
/// Day index of the chart stock's bars: margin weeks after its date count as new.
extern int marginreferenceday;
/// The margin weeks later than marginreferenceday, newest first.
extern platform::Table<platform::DateTime> newmarginweeks;
/// The web pages that could not be fetched since the list was last shown, each
/// "<address>：<reason>".
extern std::vector<std::string> failedpages;

/// The price-update window's status controls as the run drives them.
struct runview {
    std::function<void(const std::string&)> caption;
    std::function<void(const std::string&)> label;     // Label1
    std::function<void(int)> progress;                   // ProgressBar1, 0 to 100
    std::function<void(bool)> progressshown;
    std::function<void(const std::string&)> updateday;  // update_day_Label
    // The analysis-date box and the option 別ファイル, for the ranking run.
    std::function<std::string()> analysisday;
    std::function<void(const std::string&)> analysisdayset;
    std::function<void(bool)> analysisdayenabled;
    std::function<bool()> separatefiles;
};
extern runview importview;

/// "株ぽるてむ（<task>）" in the window caption.
void showtask(std::string_view task);
/// The caption text itself.
void showcaption(const std::string& caption);
void showlabel(const std::string& text);
/// "株価更新日付：" and the date as "yyyy/mm/dd" in the update-date label.
void showupdateday(platform::DateTime date);
/// count / total x 100 as a 32-bit float, cut to 0..100 as a progress bar shows it.
int progresspercent(int count, int total);
/// The progress bar at progresspercent(count, total).
void showprogress(int count, int total);
void showprogressvalue(int value);
void showprogressbar(bool shown);
/// One more line read: progresscount + 1 and the bar follows it.
void progressstep();
/// A step of a run over the stocks: the label's text and the bar at count of total, shown
/// and the window's events let through at a steady pace (platform::RepaintPace), not at
/// every step, since a repaint costs far more than a stock.
void showstep(const std::string& label, int count, int total);
/// The last step given to showstep shown now, due or not: at the end of a run over the stocks.
void showlaststep();

/// Empties every value above (tests).
void resetdownloadtables();

}  // namespace qarn::download
