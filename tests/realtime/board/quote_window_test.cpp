/*
 * Checks the pure helpers behind the quote window without opening it: the minute slots of fixed
 * session times, the file set chosen by the closing clock, the clock text and the stored redisplay
 * entry. Each case calls a function and compares its result, so no window or store is needed.
 */
#include <gtest/gtest.h>

#include "realtime/board/quote_window.h"
#include "realtime/recording/chart_reshow.h"

namespace qarn::realtime {
namespace {

TEST(QuoteWindow, TheSessionMinuteSlotsOfTheFixedTimes)
{
    const sessionminuteslots slots = sessionslotscompute();
    EXPECT_EQ(slots.slot0900, 1);
    // Slots count minutes from 09:00, starting at 1: 11:05 is 125 minutes later, so 126.
    EXPECT_EQ(slots.slot1105, 126);
    EXPECT_EQ(slots.slot1230, 211);
    EXPECT_EQ(slots.slot1515, 376);
    EXPECT_EQ(slots.slot1625, 446);
    EXPECT_EQ(slots.slot1630, 451);
    EXPECT_EQ(slots.slot2700, 1081);
    EXPECT_EQ(slots.slot3015, 1276);
    EXPECT_EQ(slots.slot3245, 1426);
    EXPECT_EQ(slots.slot3259, 1440);
    EXPECT_EQ(slots.slot325959, 1440);
}

TEST(QuoteWindow, ClosingFrom1545ThroughTheNightWritesTheEveningFiles)
{
    const std::pair<const char*, int> cases[] = {{"09:00", 0}, {"15:44", 0}, {"15:45", 1},
                                                 {"23:59", 1}, {"02:00", 1}, {"08:59", 1}};
    for (const auto& [clock, session] : cases) {
        EXPECT_EQ(closingsession(clock), session) << clock;
    }
    EXPECT_EQ(shownclocktext("2024年12月19日", "15:44:59"), "2024/12/19 15:44:59");
}

TEST(QuoteWindow, AStoredRedisplayEntryOutsideTheListIsTheFirst)
{
    // Entries -1 and 20 fall outside 0 to 19 and become 0.
    for (std::int16_t stored : {-1, 0, 20}) {
        EXPECT_EQ(reshowentry(stored), 0) << stored;
    }
    EXPECT_EQ(reshowentry(19), 19);
    EXPECT_EQ(reshowseconds[reshowentry(16)], 300);
}

}  // namespace
}  // namespace qarn::realtime
