#pragma once
// The real-time screening window's one-second scheduler: the clock labels, the chart
// window's countdown, the reset of the engine's marks at each new bar, the timed screening
// pass with what follows it, and the 分析実行 button. It reads the clock through
// platform::now(), so a test drives it second by second; the window's timer only calls
// tick().
//
// The steps that belong to parts of the window built elsewhere (the suppression-day check,
// the hit signals, the analysis-day record, the morning reload of the item values, the
// minute-bar pop-up) are hooks, called at their step when set.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dates.h"
#include "realtime/screening/screening_state.h"

class QWidget;

namespace qarn::realtime {

/// The minute slots that bound the screening sessions.
constexpr int dayscreeningend = 376;       // 15:15
constexpr int eveningscreeningstart = 436;  // 16:15
constexpr int nightend = 1261;              // 06:00 of the next morning

/// What the scheduler keeps while the program runs, across openings of the window.
struct schedulerstaterecord {
    std::string lastminuteslot;
    bool suppressedtoday = false;
};
extern schedulerstaterecord schedulerstate;

struct schedulerhooks {
    std::function<void()> suppressiondaycheck;  // may set schedulerstate.suppressedtoday
    std::function<void()> hitsignaltick;
    std::function<void()> analysisdayrecord;
    std::function<void()> itemvaluesload;
    std::function<void()> minuteinfopopup;
    /// The chart window's countdown caption (Label10).
    std::function<void(const std::string&)> countdown;
    /// The clock labels were written.
    std::function<void()> clockshown;
    /// A screening pass has ended (the second stock it chose is shown).
    std::function<void()> passended;
    /// A task of a tick failed: what it was and why (the tick goes on). Unset, the line goes
    /// to the retry trace of the real-time windows.
    std::function<void(const std::string&)> tasktrace;
};

/// The present minute slot of a clock reading (hours 0 to 6 counted as 24 to 30): 0 from
/// 07:00:00 to 07:59:59, which has none.
int presentslot(platform::DateTime moment);

/// The moment's minute slot as a text, "" when it has none.
std::string minuteslotkey(platform::DateTime moment);
/// A new bar begins at the moment (any second of its first minute, the hour 0 to 23) when
/// its slot differs from the one of the previous tick or step.
bool newbarbegins(platform::DateTime moment, const std::string& previouskey);

/// The seconds between timed passes now: the exit interval while the screening interval
/// is set and a position is held or a manual entry waits, else the screening interval.
std::int32_t effectiveinterval();

/// True when a timed pass is due at the moment (the rules of the one-second tick).
bool timedpassdue(platform::DateTime moment, std::int32_t interval);

/// Clears the engine's marks of the bar that ended, by the automatic-trading options.
void newbarreset();
/// One stock's marks at a new bar, by the automatic-trading options: its hit marks and
/// new-order marks of every title but the kept entry title, its exit stage back to 1 once
/// past the last. In once-a-day mode a finished trade clears nothing at once; given a
/// fullresetrequest, it is set (-1) for the run over recorded data to clear the marks at
/// the next stock-day.
void stockmarksreset(titlemarks& hitmarks, titlemarks& ordermarks, autotradestate& state,
                     std::int16_t* fullresetrequest);

/// The texts of timer_Combo's 70 entries and the seconds each stands for.
std::string timerentrytext(int index);
std::int32_t timerentryseconds(int index);

/// The passes read the store and the day files, which another window's run (株価更新's
/// import, a maintenance pass) may be rewriting while it lets events through: a timed pass
/// and the analysis-day record wait for a later tick while a run works, and the timed pass
/// holds the window (`owner`) through the waits it lets events through itself.
class screeningscheduler {
public:
    explicit screeningscheduler(const QWidget* owner = nullptr, schedulerhooks hooks = {})
        : owner_(owner), hooks_(std::move(hooks))
    {
    }

    /// One second of the timer.
    void tick();
    /// 分析実行: the reason it cannot run now, or nothing after its pass (or after the hold of
    /// another run at work refused it, which says so).
    std::optional<std::string> analysisrun();

    schedulerhooks& hooks() { return hooks_; }

private:
    void task(const char* name, const std::function<void()>& work);
    void timedpass(platform::DateTime moment, int seconds);
    void chartredisplay(int seconds);
    void passended();

    const QWidget* owner_;
    schedulerhooks hooks_;
};

/// Whether the analysis-day record is called at the moment: never while its automatic
/// quick analysis is marked (until the next press of 簡易分析).
bool analysisdayrecorddue(platform::DateTime moment);

/// The registered stocks' values, sort and ranks before a pass over them.
void registeredrowsteps();

}  // namespace qarn::realtime
