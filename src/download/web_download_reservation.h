#pragma once
// The reservation of the web download window: armed at a time of day, once or on every
// weekday, and tested by a timer tick once a minute. Every time comes from the injectable
// clock.

#include <optional>
#include <string>

namespace qarn::download {

struct reservation {
    bool reservedaily = false;  ///< every weekday, or once
    double reservetarget = 0;   ///< reserved time of day (fraction of a day)
    double ticknow = 0;         ///< time of day of the latest tick (of arming before the first)
    double tickprevious = 0;    ///< time of day of the tick before it
};

/// Arms the reservation now for the time text ("21:00:00"); nothing when the text is no
/// time of day.
std::optional<reservation> reservationarm(const std::string& timetext, bool daily);

enum class reservationtick {
    waiting,  ///< the reserved time has not come since the last tick
    run,      ///< it came on a weekday: run now
    weekend,  ///< it came on a Saturday or Sunday: nothing
};
/// One tick: the reserved time is due when it passed since the previous tick, or when
/// midnight passed since then and it is not later than now.
reservationtick reservationticked(reservation& armed);

}  // namespace qarn::download
