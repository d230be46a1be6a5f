#pragma once
// What the quote window's scheduler and a timer-paced replay share between the timer's
// ticks: the chart redisplay's interval and last time, and whether the replay's steps wait
// for the timer.

#include <cstdint>
#include <string>

#include "platform/dates.h"

namespace qarn::realtime {

/// The values of the window that the tasks read and keep between ticks.
struct feedschedulestate {
    std::int16_t reshowinterval = 0;   // seconds between chart redisplays; 0 none
    bool openingreshownormal = true;   // false: ten times the interval in the opening half hours
    bool reshowonchangeonly = false;   // redisplay only after a price change of the chart stock
    platform::DateTime lastreshowtime = 0;
    bool replaybytimer = false;        // a loaded replay waits for the timer's steps
    /// The choice of the second stock: the two candidates' setting texts and the one in use.
    std::string rssanalysismeigaracode2x;
    std::string rssanalysismeigaracode2;
};

}  // namespace qarn::realtime
