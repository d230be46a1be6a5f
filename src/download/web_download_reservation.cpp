/*
 * Arming puts the current time of day into both tick fields; a tick moves the latest time to the
 * previous field and tests the target against the two. The caller must therefore pass the same
 * reservation to successive ticks.
 */
#include "download/web_download_reservation.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/dates.h"

namespace qarn::download {

namespace {

double timeofdaynow()
{
    platform::DateTime now = platform::now();
    return now - std::floor(now);
}

}  // namespace

std::optional<reservation> reservationarm(const std::string& timetext, bool daily)
{
    std::optional<platform::DateTime> target = platform::parseTime(timetext);
    if (!target || *target < 0 || *target >= 1) {
        return std::nullopt;
    }
    reservation armed;
    armed.reservedaily = daily;
    armed.reservetarget = *target;
    armed.ticknow = timeofdaynow();
    armed.tickprevious = armed.ticknow;
    return armed;
}

reservationtick reservationticked(reservation& armed)
{
    armed.tickprevious = armed.ticknow;
    armed.ticknow = timeofdaynow();
    const bool passed = armed.reservetarget <= armed.ticknow && armed.reservetarget >= armed.tickprevious;
    // Midnight makes the time of day fall. For a target of 0 with ticks at 0.9997 and 0.0003,
    // passed is false but this holds, so the run is due.
    const bool aftermidnight = armed.tickprevious >= armed.ticknow && armed.reservetarget <= armed.ticknow;
    if (!passed && !aftermidnight) {
        return reservationtick::waiting;
    }
    int day = platform::weekday(platform::now());
    return day == 1 || day == 7 ? reservationtick::weekend : reservationtick::run;
}

}  // namespace qarn::download
