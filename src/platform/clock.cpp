/*
 * Takes the time from one replaceable function and falls back to the system's local time while
 * that function is empty.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace qarn::platform {

namespace {

DateTime systemNow()
{
    using namespace std::chrono;
    auto point = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(point);
    std::tm local{};
    localtime_r(&seconds, &local);
    return dateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           timeSerial(local.tm_hour, local.tm_min, local.tm_sec);
}

std::function<DateTime()>& source()
{
    static std::function<DateTime()> current;
    return current;
}

}  // namespace

DateTime now()
{
    return source() ? source()() : systemNow();
}

DateTime today() { return dateOnly(now()); }

void setClock(std::function<DateTime()> newSource) { source() = std::move(newSource); }

FixedClock::FixedClock(DateTime value) : value_(value), previous_(source())
{
    // The stored function holds this object's address, which is why the class cannot be copied;
    // previous_ was taken before this line replaces the source.
    setClock([this] { return value_; });
}

FixedClock::~FixedClock() { setClock(std::move(previous_)); }

}  // namespace qarn::platform
