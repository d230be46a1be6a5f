#pragma once
// The run of the intraday polling window: the list of stocks to poll (the user's own
// file or one of six market lists built from the stock master and the kana index), the
// start of a run on a trading day, and the timer's tick, which from 09:00:00 to 16:00:00
// fetches the delayed-quote page of one stock or of a batch of up to 50, parses it and
// stores each quote into today's minute file and today's daily bar, pass after pass with
// a wait of about four minutes between passes.

#include <array>
#include <functional>
#include <string>

namespace qarn::download {

/// The list kinds of the window: items 0 to 5 poll the market list file of that index
/// (written into the system folder at each start), item 6 the user's own file.
inline constexpr int ownlistitem = 6;
inline constexpr std::array<const char*, 6> marketlistfiles = {
    "全銘柄.txt", "プライム銘柄.txt", "スタンダード銘柄.txt", "グロース銘柄.txt", "貸借銘柄.txt", "日経２２５銘柄.txt"};

/// true: a request names up to batchsize stocks; false: one stock per request.
extern bool batchmode;
/// Failed attempts of the current stock or batch.
extern int failcount;
/// Whole minutes still to wait before the next pass.
extern int waitminutes;
/// Seconds since midnight at the last tick that did not fetch.
extern float idletime;
/// Set once the window is closing: a tick whose page is still awaited stores nothing.
extern bool pollingclosing;

/// What a run shows and redraws in the window; a call not set does nothing.
struct pollingview {
    std::function<void(const std::string&)> codelabel;  // meigaracodelbl
    std::function<void(int)> progress;                   // ProgressBar1, 0 to 100
    /// Redraws the chart window; unset when no chart window opened the polling, and then
    /// the chart stock is not reloaded either.
    std::function<void()> chartredraw;
};
extern pollingview pollview;

/// Fills pollinglist from a list file: lines whose first field is a four-character
/// number, at most polllimit of them. The user's own file (ownlist) names codes only,
/// each looked up in the stock master (an unknown code is refused with a warning); a
/// market list brings its listing code and name. Throws when the file cannot be read.
void pollinglistload(const std::string& path, bool ownlist);
/// Writes the six market lists into the system folder: today's date, then one line per
/// listed stock not in the deleted list, in code order.
void marketlistsbuild();

/// Starts a run on the list of the item: loads the list, refuses a weekend and a day
/// whose confirmed prices are stored, asks for the trading date, rolls the minute files
/// on a new day and counts today into the daily block files. True when polling may begin.
bool pollingrunstart(int item, const std::string& ownlistpath);

/// One tick of the polling timer: the interval to the next tick in milliseconds, or
/// ended once the trading hours are over.
struct pollingtickoutcome {
    bool ended = false;
    int interval = 0;
};
pollingtickoutcome pollingtick();

/// Asks whether to redisplay the charts with the minutes already fetched, and on Yes
/// counts today into the daily block files unless its confirmed prices are stored.
void pollingredisplay();

/// What closing the window does beyond its own controls: reloads the chart stock's daily
/// series when today was counted in this run, deletes the page and quote work files and
/// copies the minute files back.
void pollingfinish();

/// Reloads the chart stock's daily series (with withminutes its minute series too) and
/// the second stock's, then redraws the chart through the redraw given; nothing without
/// one.
void chartstockreload(bool withminutes, const std::function<void()>& redraw);

/// Empties the run's state (tests).
void resetpollingrun();

}  // namespace qarn::download
