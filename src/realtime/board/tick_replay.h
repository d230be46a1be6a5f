#pragma once
// The quote window's "株価更新": the recorded ticks of the chosen days (rss_update_day.txt,
// else today) of the stocks of a stock list file stored again into the minute files as if
// they arrived live, in one of three display modes: 1 the chart shown at every tick, the
// window's timer stepping through the ticks; 2 the chart shown at each redisplay interval
// of the ticks' own clock; 3 the chart shown once after all ticks are stored.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "realtime/board/feed_schedule_state.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/recording/tick_conversion.h"

namespace qarn::realtime {

/// The replay's controls on the quote window and the chart window's redraw.
class replaywindow {
public:
    virtual ~replaywindow() = default;
    /// ProgressBar1's value (0 .. 100).
    virtual void showprogress(float percent) = 0;
    virtual void showprogressbar(bool shown) = 0;
    /// rss_update_meigara_Label's caption and visibility.
    virtual void showstocklabel(const std::string& caption) = 0;
    virtual void showstocklabelvisible(bool shown) = 0;
    /// now_date_Label and now_time_Label.
    virtual void showclock(const std::string& date, const std::string& time) = 0;
    /// rss_update_Command.
    virtual void enableupdatebutton(bool enabled) = 0;
    /// Timer1: its interval in milliseconds, and whether it ticks.
    virtual void settimerinterval(int milliseconds) = 0;
    virtual void enabletimer(bool enabled) = 0;
    virtual void chartredraw() = 0;
};

/// The display modes of the replay.
enum class replaymode { pertick = 1, perinterval = 2, atend = 3 };

/// The prompt of the mode choice.
std::string replaymodeprompt();
/// The mode an answer to that prompt chooses: nothing for an empty or non-numeric answer
/// (the mode stays), else 1 and 2 their modes and any other number mode 3.
std::optional<replaymode> replaymodeanswer(const std::string& answer);

/// The replay of recorded ticks with its state; the scheduler's state holds the interval,
/// the last redisplay time and the flag that hands the steps to the timer.
class tickreplayer {
public:
    tickreplayer(replaywindow& window, feedschedulestate& schedule) : window_(window), schedule_(schedule) {}

    replaymode mode = replaymode::atend;

    /// The click of "株価更新" with the stock list file: the full-day minute folder first
    /// when one is set and holds at least the regular days, then the regular folder.
    void updateclick(const std::string& stocklist);
    /// One replay into the minute folder in use, of the tick files in tickfolder (the
    /// tick-file folder when empty).
    void tickreplay(const std::string& stocklist, const std::string& tickfolder = {});

    /// The timer's step at the tick time; true when it ends the tick.
    bool replaystep(platform::DateTime moment);

    std::int32_t replayposition = 0;  // the row last stepped
    platform::DateTime replayraravidoe = 0;  // the tick time of the stock-day in hand
    std::int16_t replayslot = 0;             // the data slot of the stock-day in hand
    float replayopen = 0;
    float replayhigh = 0;
    float replaylow = 1000000000.0f;

private:
    /// The days of rss_update_day.txt, or today when it is missing.
    std::vector<platform::DateTime> replaydays(bool& fromfile) const;
    bool startsstockday(const replaytick& row) const;
    void stockdaystart(const replaytick& row, bool secondminutes);
    /// The row's stock into the three minute series, its day the one shown.
    void minutesreload(const replaytick& row);
    /// The chart stock's newest daily bar from the day being built and the row.
    void daybarwrite(const replaytick& row);
    void replayperinterval();
    void replayatend();
    void closereplay();
    void restorecontrols();

    replaywindow& window_;
    feedschedulestate& schedule_;
};

/// Stores one row of the replay table into its minute file: the rates by the rate store,
/// every other code by the minute store.
void replayrowstore(const replaytick& row);

/// How the stocks of a stock list are converted: their ticks from the first to the last
/// day, with the quote ticks or without, from the tick folder (the tick-file folder when
/// empty); shown is told each stock taken with the share of the list's lines read.
struct stocklistconversion {
    platform::DateTime first = 0;
    platform::DateTime last = 0;
    bool mergequotes = false;
    std::string tickfolder;
    std::function<void(std::int32_t code, float percent)> shown;
};
/// The stocks of a stock list file, one a line: a line counts when its first field (cut
/// at ",") is a number of four characters whose absolute value the stock master knows;
/// each stock taken is added to stocks and its ticks converted, events running once a
/// stock. False when the file is not named or missing.
bool stocklistconvert(const std::string& stocklist, const stocklistconversion& conversion, replaystocklist& stocks);

}  // namespace qarn::realtime
