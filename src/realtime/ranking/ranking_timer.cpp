/*
 * Works out when a timed ranking run falls due and what its interval means for the list and the
 * chart.
 */
#include "realtime/ranking/ranking_timer.h"

namespace qarn::realtime {

int rankinginterval(int stored)
{
    return stored >= 0 && stored <= 60 ? stored : 5;
}

int rankingintervalentry(int interval)
{
    return (interval + 2) / 5;
}

bool rankingtickdue(int secondsofday, int interval)
{
    // An interval of 35 does not divide 3600: after second 3570 the next run comes at the full
    // hour, 30 seconds later.
    return interval > 0 && secondsofday % 3600 % interval == 0;
}

bool rankingkeepslines(int interval, int minutesperbar)
{
    return interval < minutesperbar * 60;
}

}  // namespace qarn::realtime
