#pragma once
// The quote window's one-second scheduler without its window. Each tick keeps the clock
// labels and then runs sixteen tasks in a fixed order: the countdown to the next minute
// bar, the board blink, the relayed quotes, the second-stock choice, the starts and
// restarts of the acquisition, the feed watchdogs, the session upkeep of the currency and
// futures rows, the 06:00 contract check, the chart redisplay and one step of a
// timer-paced replay. Moments of the day are found by comparing the clock text the
// previous tick showed with the one this tick shows, so a minute in which no tick came
// fires nothing. What the tasks do outside the scheduler goes through feedschedulerhost,
// which the quote window fills and tests replace.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dates.h"
#include "realtime/board/feed_schedule_state.h"

namespace qarn::realtime {

// ---- What the tasks need of the window and the windows around it ----------------------

/// The two second-stock candidates' outcome: the correlation, -999 when fewer than 50
/// paired minutes exist; nothing when the stock master no longer holds the code.
using secondcorrelationresult = std::optional<double>;

class feedschedulerhost {
public:
    virtual ~feedschedulerhost() = default;

    // The window's clock labels now_date_Label and now_time_Label.
    virtual std::string shownclock() = 0;
    virtual void showclock(const std::string& date, const std::string& time) = 0;
    /// The caption of the chart window's Label10.
    virtual void showcountdown(const std::string& text) = 0;

    /// One second of the quote board's blinking cells.
    virtual void boardblink() = 0;
    /// Handles up to `most` relayed messages.
    virtual void relayreceive(int most) = 0;

    /// The start of acquisition (run_cmd), run with the automatic-restart flags set.
    virtual void startacquisition() = 0;
    virtual void retrytrace(const std::string& reason) = 0;
    virtual std::string windowcaption() = 0;
    /// The stock count of the day's summary; above 0 once an acquisition was prepared.
    virtual int admstockcount() = 0;
    virtual void feedwatch() = 0;
    virtual void closeonlyrelink() = 0;
    virtual bool closeonlyrelinkpending() = 0;
    /// Runs the change handler of board row `row`'s last-price cell (row from 1).
    virtual void lastpricechange(int row) = 0;
    /// Empties the open, high and low cells of board row `row` (from 1).
    virtual void clearopenhighlow(int row) = 0;
    /// Builds the Nikkei 225 mini's symbol again; returns it.
    virtual std::string minifuturessymbolbuild() = 0;
    /// Loads the window's stock list again.
    virtual void stocklistreload() = 0;

    // The chart redisplay.
    virtual int minutefileshown() = 0;
    /// Reloads the chart stock's base minutes and daily prices as of the date, and the
    /// second stock's when one is set.
    virtual void chartstockreload(platform::DateTime asof) = 0;
    /// Redraws the chart window; keepcache lets the minute composites reuse their values.
    virtual void chartredraw(bool keepcache) = 0;
    /// Refreshes the minute-bar information pop-up when the window wants it shown.
    virtual void minuteinfopopup() = 0;

    // The second-stock choice.
    /// Loads the candidate as the second minute series and correlates its closes with
    /// the chart stock's.
    virtual secondcorrelationresult secondcorrelation(std::int32_t code) = 0;
    /// Makes the code the second stock with its daily and minute prices as of the moment.
    virtual void secondstockmake(std::int32_t code, platform::DateTime moment) = 0;

    /// One step of a timer-paced replay; true when it ends the tick.
    virtual bool replaystep(platform::DateTime moment) = 0;
};

/// The tasks of one tick, in their order.
enum class schedulertask {
    countdown,
    blink,
    relay,
    secondstock,
    nodatastart,
    notconnectedstart,
    feedwatch,
    pendingrelink,
    futuresstaleness,
    currencyupkeep,
    futuresclearing,
    contractcheck,
    redisplay,
    replaystep,
    ticksync,
    count
};

/// The code text of the second-stock candidate in use, with its sign; empty at the start
/// and after the quote or screening window closed.
extern std::string secondstockinfocurrent;
/// The second-stock code text the screening passes last chose by correlation; empty until
/// the first choice and after the quote window closed.
extern std::string secondcodechosen;

class feedscheduler {
public:
    explicit feedscheduler(feedschedulerhost& host) : host_(host) {}

    feedschedulestate state;

    /// One tick of the timer at the clock's time. A task that fails is traced and the
    /// later tasks still run; a task still running in an outer tick (it let events run)
    /// is not started again. While a run works (platform::runworking) the second-stock
    /// choice and the chart redisplay, which load prices from the store, wait for a later
    /// tick.
    void tick();

    /// The reason texts of the automatic restarts.
    static constexpr const char* reasonnodata = "ＲＳＳからデータ受信してから１０分以上経過";
    static constexpr const char* reasonnotconnected = "ＲＳＳ接続状態が未接続";
    static constexpr const char* reasonstaleday = "日経平均、日経２２５先物、日経２２５ミニ先物が２分以上更新されない。（日中）";
    static constexpr const char* reasonstalenight = "日経２２５先物、日経２２５ミニ先物が２分以上更新されない。（ナイトセッション）";
    static constexpr const char* reasoncontract = "０６：００以前にＲＳＳフォームを起動している";

private:
    struct tickclock {
        std::string previous;  // P
        std::string current;   // N
        platform::DateTime time = 0;  // T
    };

    bool run(schedulertask task, const tickclock& clock);
    void countdown(const tickclock& clock);
    void nodatastart(const tickclock& clock);
    void notconnectedstart(const tickclock& clock);
    void feedwatch(const tickclock& clock);
    void futuresstaleness(const tickclock& clock);
    void currencyupkeep(const tickclock& clock);
    void futuresclearing(const tickclock& clock);
    void contractcheck(const tickclock& clock);
    void secondstockchoice(const tickclock& clock);
    void redisplay(const tickclock& clock);
    /// Traces the reason and starts the acquisition with the restart flags set.
    void restart(const std::string& reason);

    feedschedulerhost& host_;
    std::array<bool, static_cast<std::size_t>(schedulertask::count)> running_{};
};

// ---- Trading windows of the tasks, on a clock text "hh:nn..." ------------------------

/// After 09:00 and before 15:10, or (hours after midnight from 24) after 16:30 and before 08:59.
bool feedwatchwindow(std::string_view clock);
/// After 09:00 and before 15:10.
bool futuresstalenessday(std::string_view clock);
/// After 16:30 and before 05:55 of the next morning.
bool futuresstalenessnight(std::string_view clock);
/// From 08:30 and before 15:15, or from 16:25 and before 08:59.
bool currencyupkeepwindow(std::string_view clock);
/// From 08:30 and before 15:15, or from 16:20 and before 08:59.
bool redisplaywindow(std::string_view clock);
/// From 09:00 and before 09:30, or from 16:30 and before 17:00.
bool openinghalfhour(std::string_view clock);

}  // namespace qarn::realtime
