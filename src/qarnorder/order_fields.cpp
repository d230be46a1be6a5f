/*
 * Rebuilds the tick moment and price from raw 32-bit fields and formats them, with a local-time
 * counterpart for records that carry no moment. Both moment texts share one layout, because
 * holdingline cuts them by position.
 */
#include "order_fields.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace qarn::orderstandin {
namespace {

/// A day count as "yyyy/mm/dd hh:nn:ss"; "" beyond the years a date can have.
std::string daycounttext(double daycount)
{
    if (!std::isfinite(daycount) || std::abs(daycount) > 3e6) {
        return "";
    }
    // Rounding comes before the split into day and time, so a fraction just short of midnight
    // carries over: 45000.999999 becomes day 45001 at 00:00:00.
    auto seconds = static_cast<long long>(std::llround(daycount * 86400.0));
    long long days = seconds / 86400;
    seconds %= 86400;
    // Division truncates toward zero: -0.25 gives day 0 and -21600 seconds, which becomes day -1
    // at 64800, or 18:00:00.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    using namespace std::chrono;
    const sys_days epoch = sys_days(year{1899} / December / 30);
    const year_month_day date{epoch + std::chrono::days{days}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

std::string ticktimetext(const orderfields& fields)
{
    // The low half goes through uint32_t first; a negative value would otherwise sign-extend and
    // fill the high half with ones.
    const auto bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fields[field::ticktimehigh])) << 32) |
                      static_cast<std::uint32_t>(fields[field::ticktimelow]);
    const double daycount = std::bit_cast<double>(bits);
    return daycount == 0 ? "" : daycounttext(daycount);
}

std::string tickpricetext(const orderfields& fields)
{
    char price[32];
    // The bits are reinterpreted, not converted: 1120403456 reads as 100.
    std::snprintf(price, sizeof price, "%.7g", static_cast<double>(std::bit_cast<float>(fields[field::tickprice])));
    return price;
}

std::string localtimetext(std::time_t moment)
{
    std::tm parts{};
    if (::localtime_r(&moment, &parts) == nullptr) {
        return "";
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

}  // namespace qarn::orderstandin
