/*
 * Moves an armed download reservation through a fixed clock, one tick a minute, and compares the
 * ticks that answered run with the expected times. The clock is set before arming, because the
 * arming moment decides whether the target time still counts for that day. Runs are compared as
 * formatted text, which keeps the last bits of fractional-day sums out of the match.
 */
#include <gtest/gtest.h>

#include "download/web_download_reservation.h"
#include "platform/clock.h"
#include "platform/dates.h"

namespace qarn::testing {
namespace {

// A DateTime counts in days, so a minute is 1/1440.
constexpr double minute = 1.0 / 1440;

platform::DateTime at(const char* date, const char* time)
{
    // Both texts must parse, since the results are dereferenced without a test.
    return *platform::parseDate(date) + *platform::parseTime(time);
}

/// Ticks once a minute from the first tick to the last, and returns the times that ran.
std::vector<std::string> ticks(download::reservation& armed, platform::FixedClock& clock, platform::DateTime first,
                               platform::DateTime last)
{
    std::vector<std::string> runs;
    // Multiplying from the first tick, rather than adding to the previous one, keeps rounding
    // error from building up over thousands of ticks.
    for (int k = 0; first + k * minute <= last; ++k) {
        platform::DateTime t = first + k * minute;
        clock.set(t);
        if (download::reservationticked(armed) == download::reservationtick::run) {
            runs.push_back(platform::formatDateTime(t));
        }
    }
    return runs;
}

TEST(WebDownloadReservation, ADailyReservationRunsOnWeekdaysAtTheFirstTickAfterItsTime)
{
    platform::FixedClock clock(at("2026/12/18", "20:30:00"));  // a Friday
    std::optional<download::reservation> armed = download::reservationarm("21:00:00", true);
    ASSERT_TRUE(armed);
    // Ticks fall at half past each minute, so 21:00:00 is first reached at 21:00:30. Saturday the
    // 19th and Sunday the 20th give no run.
    EXPECT_EQ(ticks(*armed, clock, at("2026/12/18", "20:30:30"), at("2026/12/21", "23:00:00")),
              (std::vector<std::string>{platform::formatDateTime(at("2026/12/18", "21:00:30")),
                                        platform::formatDateTime(at("2026/12/21", "21:00:30"))}));
}

TEST(WebDownloadReservation, MidnightAndTimesAlreadyPassed)
{
    struct reservecase {
        const char* name;
        const char* armdate;
        const char* armtime;
        const char* target;
        const char* firsttick;  // on the day after arming when earlier than the arming time
        std::vector<platform::DateTime> runs;
    };
    const std::vector<reservecase> cases = {
        {"ten seconds past midnight, armed before midnight", "2026/12/16", "23:59:30", "00:00:10", "00:00:30",
         {at("2026/12/17", "00:00:30")}},
        {"armed after its time: the next day", "2026/12/16", "21:30:30", "21:00:00", "21:31:30",
         {at("2026/12/17", "21:00:30")}},
        // Every night the ticks fall at 23:59:40 and 00:00:40.
        {"between the last tick and midnight: passed over", "2026/12/16", "23:59:40", "23:59:50", "00:00:40", {}},
    };
    for (const reservecase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FixedClock clock(at(c.armdate, c.armtime));
        std::optional<download::reservation> armed = download::reservationarm(c.target, true);
        ASSERT_TRUE(armed);
        platform::DateTime first = at(c.armdate, c.firsttick);
        // 00:00:30 is earlier than the arming time 23:59:30, so that case starts ticking on the
        // 17th; 21:31:30 is later than 21:30:30 and stays on the 16th.
        first += first < at(c.armdate, c.armtime) ? 1 : 0;
        std::vector<std::string> expected;
        for (platform::DateTime run : c.runs) {
            expected.push_back(platform::formatDateTime(run));
        }
        // The span ends at 23:59:30 on the 17th, which leaves room for the 21:00:30 run and keeps
        // the 18th out.
        EXPECT_EQ(ticks(*armed, clock, first, at("2026/12/18", "00:00:00") - minute / 2), expected);
    }
}

TEST(WebDownloadReservation, ATimeTextThatIsNoTimeOfDayArmsNothing)
{
    platform::FixedClock clock(at("2026/12/16", "12:00:00"));
    for (const char* text : {"", "abc", "25:00:00", "21:61:00"}) {
        EXPECT_FALSE(download::reservationarm(text, false)) << text;
    }
}

}  // namespace
}  // namespace qarn::testing
