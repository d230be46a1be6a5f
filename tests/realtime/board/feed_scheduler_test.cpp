/*
 * Drives the feed scheduler one tick at a time on a fixed clock and checks which tasks it asks its
 * host to do. The host is a fake that writes each request as a short string into one list, so a
 * test sets state, ticks, and compares the list or a filtered part of it. A tick judges time by
 * comparing the clock text the host last showed with the new moment, so the text standing before a
 * tick matters as much as the tick itself. Much of the state lives in namespace-level variables
 * shared by the tests, and the fixture resets it before each one. The remaining tests call the
 * clock functions, the core host and the board blink directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "realtime/board/board_blink.h"
#include "realtime/board/feed_clock.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/board/feed_scheduler_host.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/trace_append.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/recording/recording_chart_window.h"
#include "realtime/recording/tick_state.h"
#include "realtime/relay/relay_summary.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using strings = std::vector<std::string>;

// A Thursday.
const platform::DateTime feedday = dateSerial(2026, 12, 17);

// A moment is a day count with the time of day as its fraction, so adding 1 moves a whole day:
// feedat(10, 0, 0, feedday + 2) is Saturday 10:00.
platform::DateTime feedat(int h, int m, int s, platform::DateTime date = feedday) { return date + timeSerial(h, m, s); }

/// Records what the tasks asked of the window, in order.
class recordinghost : public feedschedulerhost {
public:
    // showclock stores the new time here and shownclock hands it back, so after a tick this text
    // is the "previous" side of the next comparison.
    std::string clock = "00:00:00";
    std::string caption = captionconnected;
    int stocks = 1;
    // Equals the minutefilecount set in SetUp, which stands for the newest day; a lower number
    // means that an older day is on the chart.
    int shownfile = 5;
    std::string builtsymbol;
    // A code absent from this map gets a default-constructed result, which is how a test plays a
    // code the stock master lacks.
    std::map<std::int32_t, secondcorrelationresult> correlations;
    strings calls;
    // Runs inside startacquisition, so a test can let another tick arrive while the start task is
    // still busy.
    std::function<void()> onstart;
    std::function<void()> onblink;

    std::string shownclock() override { return clock; }
    void showclock(const std::string&, const std::string& time) override { clock = time; }
    void showcountdown(const std::string& text) override { calls.push_back("countdown " + text); }
    void boardblink() override
    {
        if (onblink) {
            onblink();
        }
    }
    void relayreceive(int most) override { calls.push_back("relay " + std::to_string(most)); }
    void startacquisition() override
    {
        // The switches are read during the call because the scheduler has them off again by the
        // time the tick returns; "start auto" needs both to be on.
        calls.push_back(std::string("start") + (autotimerswitch && allmeigaraddeconnectswitch ? " auto" : ""));
        if (onstart) {
            onstart();
        }
    }
    void retrytrace(const std::string& reason) override { calls.push_back("trace " + reason); }
    std::string windowcaption() override { return caption; }
    int admstockcount() override { return stocks; }
    void feedwatch() override { calls.push_back("feedwatch"); }
    void closeonlyrelink() override { calls.push_back("relink"); }
    bool closeonlyrelinkpending() override { return false; }
    void lastpricechange(int row) override
    {
        // Both times are overwritten on purpose: a scheduler that failed to put the old ones back
        // after the upkeep would leave the current moment here.
        quoterows[row].lastupdatetime = platform::now();
        quoterows[row].lastpricetime = platform::now();
        calls.push_back("upkeep " + std::to_string(row));
    }
    void clearopenhighlow(int row) override { calls.push_back("clear " + std::to_string(row)); }
    std::string minifuturessymbolbuild() override
    {
        calls.push_back("build");
        // The noted symbol changes together with the current one, so a contract check has to keep
        // the old noted symbol before this call; compared afterwards the two would be equal.
        minifuturessymbol = minifuturessymbolnoted = builtsymbol;
        return builtsymbol;
    }
    void stocklistreload() override { calls.push_back("reload list"); }
    int minutefileshown() override { return shownfile; }
    void chartstockreload(platform::DateTime) override { calls.push_back("reload chart"); }
    void chartredraw(bool keepcache) override { calls.push_back(keepcache ? "redraw keep" : "redraw"); }
    void minuteinfopopup() override { calls.push_back("popup"); }
    secondcorrelationresult secondcorrelation(std::int32_t code) override
    {
        calls.push_back("correlate " + std::to_string(code));
        // count comes first because operator[] would insert an entry for an unknown code.
        return correlations.count(code) ? correlations[code] : secondcorrelationresult{};
    }
    void secondstockmake(std::int32_t code, platform::DateTime) override
    {
        calls.push_back("second " + std::to_string(code));
    }
    bool replaystep(platform::DateTime) override
    {
        calls.push_back("replay");
        return true;
    }

    /// The calls that start with the prefix.
    strings only(const std::string& prefix) const
    {
        strings found;
        for (const std::string& call : calls) {
            // rfind with position 0 can match at the very start and nowhere else, so this is a
            // starts-with test. "redraw" therefore also finds "redraw keep", and "reload" finds
            // both the list and the chart.
            if (call.rfind(prefix, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }
};

class FeedSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These variables outlive a single test, so values left by an earlier test would otherwise
        // decide what the tasks do here.
        feedstatereset();
        tickstatereset();
        chart::chartstate = {};
        settings::minutefilecount = 5;
        settings::minutesperbar = 1;
        // The trailing slash is needed because file names are joined to the folder as plain text;
        // the files a task writes land in the temporary folder, where the tests read them.
        settings::appfolder = folder.path().string() + "/";
        secondstockinfocurrent = "";
        traceappendreset();
    }

    /// Ticks once a second from the first moment to the last, both included.
    void ticks(platform::DateTime first, platform::DateTime last)
    {
        // Repeated addition of a second's fraction of a day drifts, so the last moment could be
        // missed without a tolerance. 1e-7 of a day is about 0.009 seconds, far below one step, so
        // it cannot add an extra tick.
        for (platform::DateTime t = first; t <= last + 1e-7; t += timeSerial(0, 0, 1)) {
            tickat(t);
        }
    }
    void tickat(platform::DateTime moment)
    {
        // The clock moves before the tick, since the tick takes no time argument and the host's
        // own calls read platform::now.
        clock.set(moment);
        scheduler.tick();
    }
    // Sets the "previous" clock text: opened("08:19:59") followed by a tick at 08:20:00 looks like
    // the minute changing between two ticks.
    void opened(const std::string& clocktext) { host.clock = clocktext; }

    testing::TempFolder folder;
    platform::FixedClock clock{feedat(0, 0, 0)};
    recordinghost host;
    // Declared after the host, because members are built in declaration order and the scheduler is
    // given a reference to the host.
    feedscheduler scheduler{host};
};

const std::string nodatatrace = std::string("trace ") + feedscheduler::reasonnodata;

TEST(FeedSchedulerClock, TriggersCompareThePreviousAndTheCurrentClockText)
{
    struct change {
        const char* name;
        const char* previous;
        const char* current;
        bool minute;
        bool even;
    };
    // The pairs cover the carries, 09:59 to 10:00 and 10:09 to 10:10, where more than the last
    // digit of the minute changes. A jump of two minutes counts as no step, even when it lands on
    // an even minute.
    const change cases[] = {
        {"nine to ten", "09:59:59", "10:00:00", true, true},
        {"within a minute", "10:00:00", "10:00:01", false, false},
        {"to an odd minute", "10:00:59", "10:01:00", true, false},
        {"to an even minute", "10:01:59", "10:02:00", true, true},
        {"a skipped minute", "10:00:59", "10:02:00", false, false},
        {"nine to zero", "10:09:59", "10:10:00", true, true},
    };
    for (const change& c : cases) {
        EXPECT_EQ(minutestep(c.previous, c.current), c.minute) << c.name;
        EXPECT_EQ(evenminutestep(c.previous, c.current), c.even) << c.name;
    }
    // fixedchange compares minutes and ignores seconds: the previous text has to lie in 08:19 and
    // the current one in 08:20. A tick that arrives at 08:20:01 still counts, one at 08:21:00 does
    // not, and once 08:20 is shown the change is over.
    EXPECT_TRUE(fixedchange("08:19:59", "08:20:01", "08:19", "08:20"));
    EXPECT_FALSE(fixedchange("08:19:59", "08:21:00", "08:19", "08:20"));
    EXPECT_FALSE(fixedchange("08:20:00", "08:20:01", "08:19", "08:20"));
}

// Reading 00:30 as 24:30 lets a session that runs past midnight be one unbroken range, so a window
// opening in the afternoon still holds 00:30 and 05:54.
TEST(FeedSchedulerClock, SessionWindowsCountTheHoursAfterMidnightFrom24)
{
    struct window {
        const char* clock;
        bool feedwatch;
        bool upkeep;
        bool redisplay;
        bool night;
    };
    // Most rows sit at or near an edge of a window. The feed watch is on at 15:09:59 and off at
    // 15:10:00, and the night flag is on at 05:54 and off at 05:55. In the late afternoon the
    // redisplay is already on at 16:20, the currency upkeep at 16:25, and the feed watch by 16:31.
    const window cases[] = {
        {"00:30:00", true, true, true, true},   {"09:00:00", false, true, true, false},
        {"09:01:00", true, true, true, false},  {"15:09:59", true, true, true, false},
        {"15:10:00", false, true, true, false}, {"15:15:00", false, false, false, false},
        {"16:20:00", false, false, true, false}, {"16:25:00", false, true, true, false},
        {"16:31:00", true, true, true, true},   {"05:54:00", true, true, true, true},
        {"05:55:00", true, true, true, false},  {"08:58:00", true, true, true, false},
        {"08:59:00", false, true, true, false},
    };
    for (const window& w : cases) {
        EXPECT_EQ(feedwatchwindow(w.clock), w.feedwatch) << w.clock;
        EXPECT_EQ(currencyupkeepwindow(w.clock), w.upkeep) << w.clock;
        EXPECT_EQ(redisplaywindow(w.clock), w.redisplay) << w.clock;
        EXPECT_EQ(futuresstalenessnight(w.clock), w.night) << w.clock;
    }
    EXPECT_FALSE(redisplaywindow("15:30:00"));
}

TEST(FeedSchedulerClock, ElapsedTextsCountModuloOneDay)
{
    // The start is 08:25 on the day before, so the difference stays just under a day and is shown
    // in full.
    EXPECT_EQ(elapsedtext(feedat(8, 20, 0) - timeSerial(23, 55, 0), feedat(8, 20, 0)), "23:55:00");
    // Whole days drop out: one day and five minutes reads as five minutes. Callers that wait for a
    // length of silence see the short value.
    EXPECT_EQ(elapsedtext(feedat(8, 20, 0) - 1 - timeSerial(0, 5, 0), feedat(8, 20, 0)), "00:05:00");
    // A start of zero has no time of day, so the result is simply the current time of day.
    EXPECT_EQ(elapsedtext(0, feedat(8, 20, 0)), "08:20:00");
    EXPECT_EQ(elapsedseconds(feedat(10, 0, 0) - 1, feedat(10, 0, 0)), 0);
    // The rest is given in seconds padded to four digits, not in minutes and seconds. At 10:05:00
    // the next five-minute bar begins at 10:10:00, hence 0300; on the boundary itself the full bar
    // is shown rather than zero.
    EXPECT_EQ(nextbarcountdowntext(feedat(10, 5, 0), 5), "残時間：0300");
    EXPECT_EQ(nextbarcountdowntext(feedat(10, 9, 59), 5), "残時間：0001");
}

TEST_F(FeedSchedulerTest, TheNoDataStartFiresAtItsMomentOnly)
{
    opened("08:19:59");
    tickat(feedat(8, 20, 0));
    EXPECT_EQ(host.only("start"), strings{"start auto"}) << "the first tick compares with the opening time";
    EXPECT_EQ(host.only("trace"), strings{nodatatrace});
    // Both switches are on for the length of the start call and off after the tick, so a later
    // start by hand is not taken for an automatic one.
    EXPECT_FALSE(autotimerswitch);
    EXPECT_FALSE(allmeigaraddeconnectswitch);

    host.calls.clear();
    ticks(feedat(8, 20, 1), feedat(8, 20, 30));
    EXPECT_TRUE(host.only("start").empty());

    host.calls.clear();
    opened("08:19:59");
    // The tick for second 00 is missing here, yet the start fires, because the minute went from
    // 08:19 to 08:20.
    tickat(feedat(8, 20, 1));
    EXPECT_EQ(host.only("start").size(), 1u);

    host.calls.clear();
    opened("08:19:58");
    tickat(feedat(8, 21, 0));
    EXPECT_TRUE(host.only("start").empty()) << "a skipped minute fires nothing";
}

TEST_F(FeedSchedulerTest, TheNoDataStartWaitsForTenMinutesWithoutData)
{
    // At 08:20 the last data is 8 minutes old, under the ten-minute limit, so that moment passes.
    // 08:30 is a second moment of the same check, and by then the silence is 18 minutes.
    tickstate.lastfeedtime = feedat(8, 12, 0);
    opened("08:19:50");
    ticks(feedat(8, 19, 51), feedat(8, 30, 5));
    EXPECT_EQ(host.only("start").size(), 1u) << "00:08:00 at 08:20, 00:18:00 at 08:30";
    EXPECT_EQ(host.only("trace"), strings{nodatatrace});

    host.calls.clear();
    // The silence really lasts over a day, but the elapsed text drops the whole day and leaves
    // five minutes, which is below the limit.
    tickstate.lastfeedtime = feedat(8, 20, 0) - 1 - timeSerial(0, 5, 0);
    opened("08:19:59");
    tickat(feedat(8, 20, 0));
    EXPECT_TRUE(host.only("start").empty()) << "a day and five minutes reads 00:05:00";
}

TEST_F(FeedSchedulerTest, TheNotConnectedStartLooksAtTheCaption)
{
    host.caption = captionnotconnected;
    tickstate.lastfeedtime = feedat(12, 15, 0);
    // This span makes 361 ticks, and a single trace is expected from all of them: the caption
    // leads to one start, not to one on each tick.
    ticks(feedat(12, 19, 0), feedat(12, 25, 0));
    EXPECT_EQ(host.only("trace"), strings{std::string("trace ") + feedscheduler::reasonnotconnected});

    host.calls.clear();
    host.caption = captionconnected;
    // The last feed time is still 12:15, more than four hours back, and yet nothing starts: with a
    // connected caption, the age of the data alone does not trigger this moment.
    ticks(feedat(16, 24, 58), feedat(16, 25, 1));
    EXPECT_TRUE(host.only("start").empty());
}

TEST_F(FeedSchedulerTest, TheFeedWatchRunsOnEvenMinutesInsideItsWindow)
{
    // Starting at second 59 gives the next tick a true predecessor. Of the minute steps 10:01 to
    // 10:04, two are even.
    ticks(feedat(10, 0, 59), feedat(10, 4, 0));
    EXPECT_EQ(host.only("feedwatch").size(), 2u);  // 10:02, 10:04

    host.calls.clear();
    host.stocks = 0;
    ticks(feedat(10, 5, 59), feedat(10, 6, 0));
    EXPECT_TRUE(host.only("feedwatch").empty()) << "no acquisition prepared";
}

TEST_F(FeedSchedulerTest, StaleFuturesRestartTheFeedByDayAndByNight)
{
    // The board's rows count from 1 in quoterows, while the symbols array counts from 0, hence the
    // shift by one below.
    quoterowcount = 4;
    minifuturessymbol = "169030019.OS";
    const std::array<const char*, 4> symbols = {"N225", "N225.FUT01.OS", "169030019.OS", "N225.FUT01.OS"};
    for (int row = 1; row <= 4; ++row) {
        quoterows[row].rowsymbol = symbols[static_cast<std::size_t>(row - 1)];
        quoterows[row].lastupdatetime = feedat(10, 0, 30);
    }
    quoterows[4].lastupdatetime = feedat(10, 4, 0);  // one of the two futures rows fresh
    // By 10:03:00 rows 1 to 3 have had no update for 150 seconds. The fresh fourth row does not
    // hold the restart back, and the trace is expected once.
    ticks(feedat(10, 2, 0), feedat(10, 3, 0));
    EXPECT_EQ(host.only("trace"), strings{std::string("trace ") + feedscheduler::reasonstaleday});

    host.calls.clear();
    quoterows[1].lastupdatetime = feedat(23, 0, 0);  // the index is not watched at night
    // At 23:01 all three futures rows are 61 minutes old while the index row is one minute old, so
    // the restart has to come from the futures alone.
    for (int row = 2; row <= 4; ++row) {
        quoterows[row].lastupdatetime = feedat(22, 0, 0);
    }
    ticks(feedat(23, 0, 59), feedat(23, 1, 0));
    EXPECT_EQ(host.only("trace"), strings{std::string("trace ") + feedscheduler::reasonstalenight});

    host.calls.clear();
    // The futures rows keep their old times from the night part, so the missing N225 symbol is
    // what keeps the restart from happening.
    quoterows[1].rowsymbol = "TOPX";
    ticks(feedat(11, 0, 59), feedat(11, 1, 0));
    EXPECT_TRUE(host.only("trace").empty()) << "a board without N225 never restarts by day";
}

TEST_F(FeedSchedulerTest, TheCurrencyUpkeepKeepsTheWatchdogsTimes)
{
    quoterowcount = 3;
    quoterows[1].rowsymbol = "EUR/JPY.R";
    quoterows[2].rowsymbol = "USD/JPY.R";
    quoterows[3].rowsymbol = "USDJPY";  // a trading-terminal ticker
    quoterows[1].lastupdatetime = feedat(9, 50, 0);
    quoterows[1].lastpricetime = feedat(9, 40, 0);
    ticks(feedat(10, 0, 59), feedat(10, 1, 0));
    // The order is not that of the board: the USD/JPY.R row comes before the EUR/JPY.R row above
    // it. The third row has no ".R" ending and is left out.
    EXPECT_EQ(host.only("upkeep"), (strings{"upkeep 2", "upkeep 1"}));
    // The host stamped both times with the current moment during the upkeep. Finding the old
    // values shows that the scheduler saved and restored them; otherwise the upkeep would make a
    // silent row look fresh to the watchdog.
    EXPECT_EQ(quoterows[1].lastupdatetime, feedat(9, 50, 0));
    EXPECT_EQ(quoterows[1].lastpricetime, feedat(9, 40, 0));
}

TEST_F(FeedSchedulerTest, AtSixTheFuturesAreClearedBeforeTheContractCheck)
{
    quoterowcount = 3;
    quoterows[1].rowcode = "1005";
    quoterows[2].rowcode = "7203";
    quoterows[3].rowcode = "1009";
    // The noted and the newly built symbol differ, which is what makes the check reload the list
    // and restart the feed.
    minifuturessymbolnoted = "169030019.OS";
    host.builtsymbol = "169060019.OS";
    ticks(feedat(5, 59, 59), feedat(6, 0, 0));
    // The sequence matters as well as the calls: rows 1005 and 1009 are cleared first, then the
    // symbol is built, the list reloaded, the reason traced, and the acquisition started last. The
    // stock 7203 is not cleared.
    const strings expected = {"clear 1", "clear 3", "build", "reload list",
                              std::string("trace ") + feedscheduler::reasoncontract, "start auto"};
    strings seen;
    for (const std::string& call : host.calls) {
        // Relay and feed watch calls are dropped from the comparison because they come from tasks
        // that run beside this one; 06:00 is also an even minute.
        if (call.rfind("relay", 0) != 0 && call != "feedwatch") {
            seen.push_back(call);
        }
    }
    EXPECT_EQ(seen, expected);

    host.calls.clear();
    // At seven the futures rows are cleared again, but the contract check does not run a second
    // time.
    ticks(feedat(6, 59, 59), feedat(7, 0, 0));
    EXPECT_EQ(host.only("clear"), (strings{"clear 1", "clear 3"}));
    EXPECT_TRUE(host.only("build").empty());

    host.calls.clear();
    // Has to be emptied by hand, since the earlier build left its own symbol noted.
    minifuturessymbolnoted = "";
    host.builtsymbol = "169090019.OS";
    ticks(feedat(5, 59, 59), feedat(6, 0, 0));
    EXPECT_TRUE(host.only("start").empty()) << "no symbol noted: the check does nothing";
}

TEST_F(FeedSchedulerTest, TheCountdownGoesToTheChartCaptionOfTheMinuteChart)
{
    settings::minutesperbar = 5;
    settings::charttype = 35;
    chart::chartstate.minuteremaintime = true;
    chart::chartstate.minutestandardonce = true;
    tickat(feedat(10, 5, 0));
    tickat(feedat(10, 9, 59));
    EXPECT_EQ(host.only("countdown"), (strings{"countdown 残時間：0300", "countdown 残時間：0001"}));
    // A one-time flag: set before the first tick, it has been consumed by the time the two
    // countdowns are out.
    EXPECT_FALSE(chart::chartstate.minutestandardonce);

    host.calls.clear();
    // minuteremaintime is still true, so the chart type alone is what ends the countdown.
    settings::charttype = 10;
    tickat(feedat(10, 10, 0));
    EXPECT_TRUE(host.only("countdown").empty());
}

/// The core host with the window's own parts left empty.
class corehost : public feedschedulercorehost {
public:
    // Only the parts that belong to the window are stubbed; showcountdown stays the core host's
    // own, which is what makes it testable below.
    std::string shownclock() override { return {}; }
    void showclock(const std::string&, const std::string&) override {}
    void startacquisition() override {}
    std::string minifuturessymbolbuild() override { return {}; }
    void stocklistreload() override {}
    void minuteinfopopup() override {}
    bool replaystep(platform::DateTime) override { return false; }
};

TEST(FeedSchedulerHost, WithoutAChartStockTheRedisplayLoadsNothing)
{
    // With the system tables reset and no minute bars there is no stock to load for, so the free
    // function chartstockreload has to return quietly and add no bars.
    store::resetsystemtables();
    store::minutebars.clear();
    EXPECT_NO_THROW(chartstockreload(platform::dateSerial(2026, 12, 17)));
    EXPECT_EQ(store::minutebars.size(), 0u);
}

TEST(FeedSchedulerHost, TheCountdownReachesLabel10WhileAChartWindowIsOpen)
{
    corehost host;
    host.showcountdown("残時間：0060");  // no chart window: nothing to show it on
    // The window is not handed to the host: its existence is enough for the next call to find it.
    // The call before it checks that a missing window is tolerated.
    testing::RecordingChartWindow window;
    host.showcountdown("残時間：0059");
    EXPECT_EQ(window.label10, "残時間：0059");
}

TEST_F(FeedSchedulerTest, TheRedisplayFollowsItsIntervalInsideItsWindow)
{
    scheduler.state.reshowinterval = 60;
    // 121 ticks give three redraws, at 10:00, 10:01 and 10:02. A bar is one minute here, so 60
    // seconds is a whole bar and the chart's cache is not kept.
    ticks(feedat(10, 0, 0), feedat(10, 2, 0));
    EXPECT_EQ(host.only("redraw").size(), 3u) << "the first at once, then on each minute";
    EXPECT_EQ(host.only("redraw").front(), "redraw") << "an interval of a bar redraws afresh";

    host.calls.clear();
    // 61 seconds have passed since the redraw at 10:02:00, so a tick that does not fall on the
    // interval still redraws.
    tickat(feedat(10, 3, 1));  // the tick of second 00 missed: caught up by the elapsed time
    EXPECT_EQ(host.only("redraw").size(), 1u);

    host.calls.clear();
    scheduler.state.reshowinterval = 5;
    // With the normal pace switched off for the opening, the 5-second setting is stretched to 50
    // until 09:30: redraws come at 09:10:00 and 09:10:50 instead of twelve times in the minute.
    scheduler.state.openingreshownormal = false;
    ticks(feedat(9, 10, 0), feedat(9, 10, 59));
    EXPECT_EQ(host.only("redraw"), (strings{"redraw keep", "redraw keep"})) << "50 seconds in the opening half hour";
    host.calls.clear();
    // Past 09:30 the 5-second interval holds again, so ten ticks give redraws at 09:30:00 and
    // 09:30:05.
    ticks(feedat(9, 30, 0), feedat(9, 30, 9));
    EXPECT_EQ(host.only("redraw").size(), 2u);

    host.calls.clear();
    ticks(feedat(15, 15, 0), feedat(16, 19, 59));
    EXPECT_TRUE(host.only("redraw").empty()) << "between 15:15 and 16:20";
    tickat(feedat(16, 20, 0));
    EXPECT_EQ(host.only("redraw").size(), 1u);

    host.calls.clear();
    tickat(feedat(10, 0, 0, feedday + 2));  // Saturday
    tickat(feedat(2, 0, 0, feedday + 2));   // Friday's night session
    // One redraw for the two ticks: 02:00 on Saturday still belongs to Friday's session, while
    // 10:00 on Saturday lies outside any.
    EXPECT_EQ(host.only("redraw").size(), 1u);

    host.calls.clear();
    host.shownfile = 4;
    tickat(feedat(10, 0, 0));
    EXPECT_TRUE(host.only("redraw").empty()) << "an older day shown";
}

TEST_F(FeedSchedulerTest, TheRedisplayOnChangeOnlyStillMovesOnAndRefreshesThePopup)
{
    scheduler.state.reshowinterval = 10;
    scheduler.state.reshowonchangeonly = true;
    tickat(feedat(10, 0, 0));
    EXPECT_EQ(host.only("popup").size(), 1u);
    EXPECT_TRUE(host.only("reload").empty());
    // The time moves on though the chart was not reloaded, so the next attempt waits a full
    // interval instead of coming on each tick.
    EXPECT_EQ(scheduler.state.lastreshowtime, feedat(10, 0, 0));

    // Set by hand in place of an arriving price; the redisplay that serves it clears it, so one
    // change leads to one reload.
    tickstate.reshowpending = true;
    tickat(feedat(10, 0, 10));
    EXPECT_EQ(host.only("reload"), strings{"reload chart"});
    EXPECT_FALSE(tickstate.reshowpending);
}

class SecondStockChoice : public FeedSchedulerTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it empties the current choice that the tests below rely
        // on.
        FeedSchedulerTest::SetUp();
        // The minus sign marks a code as a candidate to be correlated: "-1001" leads to a question
        // about 1001. A value without it stops the choice.
        scheduler.state.rssanalysismeigaracode2x = "-1001";
        scheduler.state.rssanalysismeigaracode2 = "-1006";
    }
    std::string file(const std::string& name)
    {
        // The files are written in code page 932, so they are turned into UTF-8 before being
        // compared with the literals.
        return platform::utf8FromCp932(testing::readBytes(folder / name));
    }
};

TEST_F(SecondStockChoice, TheBetterCorrelationWinsOnTheFiveMinuteMarks)
{
    host.correlations = {{1001, 0.5}, {1006, 0.5}};
    tickat(feedat(10, 5, 0));
    tickat(feedat(10, 5, 1));
    // With equal values the first candidate loses, so it has to be strictly greater to win. The
    // tick at 10:05:01 adds no second choice.
    EXPECT_EQ(host.only("second"), strings{"second 1006"}) << "equal values take the second candidate";
    EXPECT_EQ(secondstockinfocurrent, "-1006");
    EXPECT_EQ(file("第二銘柄情報ワーク.txt"),
              "１：rssanalysismeigaracode2x（1001）,doublenumber2x（0.500）,2026年12月17日 10:05:00\r\n"
              "２：rssanalysismeigaracode2（1006）,doublenumber2（0.500）,2026年12月17日 10:05:00\r\n"
              "４：現在の第二銘柄：1006|0.500;0.500,2026年12月17日 10:05:00\r\n");
    // The number after the pair is the first value less the second: 0.500 - 0.500 = 0.000.
    EXPECT_EQ(file("第二銘柄情報.txt"), "現在の第二銘柄：1006|0.500;0.500,0.000,2026年12月17日 10:05:00\r\n");

    host.correlations = {{1001, 0.8}, {1006, -0.25}};
    tickat(feedat(10, 10, 0));
    EXPECT_EQ(secondstockinfocurrent, "-1001");
    EXPECT_EQ(host.only("second"), (strings{"second 1006", "second 1001"}));
}

TEST_F(SecondStockChoice, TooFewMinutesOrAMissingCodeStopTheChoice)
{
    host.correlations = {{1001, -999}, {1006, 0.9}};
    // 10:01:07 is not a five-minute mark; the choice runs because none is held yet.
    tickat(feedat(10, 1, 7));  // no choice held: at once
    // The value -999 ends the comparison early: 1006 is not asked for, its value stays 0.000 in
    // the file, and 1001 becomes the choice.
    EXPECT_EQ(host.only("correlate"), strings{"correlate 1001"});
    EXPECT_EQ(file("第二銘柄情報.txt"), "現在の第二銘柄：1001|-999.000;0.000,-999.000,2026年12月17日 10:01:07\r\n");
    EXPECT_EQ(host.only("second"), strings{"second 1001"});

    host.calls.clear();
    // The host now answers 1001 with an empty result, so the mark at 10:05 passes without a
    // choice.
    host.correlations = {{1006, 0.9}};  // 1001 no longer in the stock master
    tickat(feedat(10, 5, 0));
    EXPECT_TRUE(host.only("second").empty()) << "a code the master lacks is never chosen";

    host.calls.clear();
    scheduler.state.rssanalysismeigaracode2x = "1001";
    tickat(feedat(10, 10, 0));
    EXPECT_TRUE(host.only("correlate").empty()) << "a positive candidate: nothing runs";
}

TEST_F(FeedSchedulerTest, AFailingTaskIsTracedAndTheLaterTasksStillRun)
{
    host.onblink = [] { throw std::runtime_error("ディスクがいっぱいです。"); };
    tickat(feedat(10, 0, 0));
    tickat(feedat(10, 0, 1));
    // The text names the task and carries the exception's message. Two traces from two ticks show
    // that a failing task is tried again and not switched off.
    EXPECT_EQ(host.only("trace"), strings(2, "trace タイマー処理（点滅）でエラー：ディスクがいっぱいです。"));
    EXPECT_EQ(host.only("relay"), strings(2, "relay 100"));
}

TEST_F(FeedSchedulerTest, ATaskThatLetsTicksRunIsNotStartedAgainInside)
{
    // Putting the clock back to 08:19:59 makes the inner tick see the same minute change as the
    // outer one. Without a guard against re-entry the start would call itself without end.
    host.onstart = [&] {
        // the start lets events run: the timer's next tick comes inside it
        host.clock = "08:19:59";
        tickat(feedat(8, 20, 0));
    };
    opened("08:19:59");
    tickat(feedat(8, 20, 0));
    EXPECT_EQ(host.only("start").size(), 1u);
    EXPECT_EQ(host.only("relay").size(), 2u) << "the other tasks of the inner tick ran";
}

TEST_F(FeedSchedulerTest, TheReplayStepIsTheLastTaskWhileAReplayWaits)
{
    scheduler.state.replaybytimer = true;
    tickat(feedat(10, 0, 0));
    // ASSERT rather than EXPECT, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back(), "replay");
}

TEST_F(FeedSchedulerTest, BoardBlinkCountsDownAndPaintsBySign)
{
    // Five different small numbers, so that each phase string below shows which setting coloured
    // the cell.
    settings::chartbase_color = 1;
    settings::mnunk225_color = 2;
    settings::chartup_color = 3;
    settings::chartdown_color = 4;
    settings::chartchar_color = 5;
    quoteboard.reset();
    quoterowcount = 1;
    // Row 0 of the board and entry 1 of quoterows are the same line: the board counts from 0, the
    // row data from 1.
    boardrow& row = quoteboard.row(0);
    row[celllast].settext("512");
    row[cellchange].settext("-3");
    quoterows[1].rowblink[blinklast] = 6;
    quoterows[1].rowblink[blinkchange] = 6;
    strings phases;
    for (int second = 1; second <= 7; ++second) {
        quoteboardblink();
        phases.push_back(std::to_string(row[celllast].background()) + "/" + std::to_string(row[celllast].foreground()) +
                         " " + std::to_string(row[cellchange].background()) + "/" +
                         std::to_string(row[cellchange].foreground()));
    }
    // Each entry reads background/foreground, first for the last price and then for the change.
    // Calls with 6, 4 and 2 left paint the cell inverted, the calls between paint it normally, so
    // the blink ends in normal colours and the seventh call changes nothing. The change of -3
    // takes the colour for falling prices, 4.
    EXPECT_EQ(phases, (strings{"2/1 4/1", "1/2 1/4", "2/1 4/1", "1/2 1/4", "2/1 4/1", "1/2 1/4", "1/2 1/4"}));
    EXPECT_EQ(quoterows[1].rowblink[blinklast], 0);

    quoterows[1].rowblink[blinkchange] = 4;
    row[cellchange].settext("");
    quoteboardblink();
    // The count is not used up while the cell has no text, so the blink is still due once a value
    // arrives; meanwhile the cell has the plain character colour.
    EXPECT_EQ(quoterows[1].rowblink[blinkchange], 4) << "an empty change cell waits";
    EXPECT_EQ(row[cellchange].foreground(), 5);
}

}  // namespace
}  // namespace qarn::realtime
