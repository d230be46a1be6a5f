#pragma once
// Small price series for indicator tests, put straight into the shared series globals.

#include "platform/dates.h"
#include "store/price_tables.h"

#include <cmath>
#include <random>
#include <vector>

namespace qarn::tests {

/// A close that marks a bar without data (prices 0, volume -1).
constexpr float nodata = -1;

/// Weekdays from Monday 2024-01-08 on, one a bar.
std::vector<platform::DateTime> weekdays(int count, platform::DateTime first = 0);

/// One bar a close, open = high = low = close, volume 1000, dated by weekdays().
std::vector<store::dailybar> closebars(const std::vector<float>& closes);

/// count floats drawn evenly from [low, high): whole numbers when whole.
std::vector<float> floatsbetween(std::mt19937& random, double low, double high, int count, bool whole = false);

/// A bar with data.
store::dailybar pricebar(float high, float low, float close, float volume = 1000, float open = 0);
/// A bar without data.
store::dailybar emptybar();
/// Dates the bars by weekdays() (from first when given).
std::vector<store::dailybar> dated(std::vector<store::dailybar> bars, platform::DateTime first = 0);

/// Empties every series, then makes bars the chart stock's daily series: newestdayindex,
/// displayendindex and dailytableendindex at its last bar.
void loaddaily(const std::vector<store::dailybar>& bars);
/// The second stock's daily series on the same axis (newestdayindex is left alone).
void loadsecond(const std::vector<store::dailybar>& bars);
/// Monthly bars of the chart stock; monthlycount and the monthly display end at the last.
void loadmonthly(const std::vector<store::dailybar>& bars);
void loadsecondmonthly(const std::vector<store::dailybar>& bars);
/// Weekly bars of the chart stock; weeklycount and the weekly display end at the last.
void loadweekly(const std::vector<store::dailybar>& bars);
void loadsecondweekly(const std::vector<store::dailybar>& bars);


// Definitions.

namespace detail {

inline store::BarTable table(const std::vector<store::dailybar>& bars)
{
    store::BarTable result;
    for (const auto& bar : bars) {
        result.push_back(bar);
    }
    return result;
}

}  // namespace detail

inline std::vector<platform::DateTime> weekdays(int count, platform::DateTime first)
{
    platform::DateTime day = first != 0 ? first : platform::dateSerial(2024, 1, 8);
    std::vector<platform::DateTime> days;
    while (static_cast<int>(days.size()) < count) {
        int weekday = platform::weekday(day);
        if (weekday != 1 && weekday != 7) {
            days.push_back(day);
        }
        day += 1;
    }
    return days;
}

inline store::dailybar pricebar(float high, float low, float close, float volume, float open)
{
    return {0, open != 0 ? open : close, high, low, close, volume};
}

inline store::dailybar emptybar() { return {0, 0, 0, 0, 0, -1}; }

inline std::vector<store::dailybar> dated(std::vector<store::dailybar> bars, platform::DateTime first)
{
    auto days = weekdays(static_cast<int>(bars.size()), first);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].date = days[i];
    }
    return bars;
}

inline std::vector<float> floatsbetween(std::mt19937& random, double low, double high, int count, bool whole)
{
    std::uniform_real_distribution<double> draw(low, high);
    std::vector<float> values;
    while (static_cast<int>(values.size()) < count) {
        const auto value = static_cast<float>(whole ? std::floor(draw(random)) : draw(random));
        if (value >= low && value < high) {  // a draw just below high can round up to it
            values.push_back(value);
        }
    }
    return values;
}

inline std::vector<store::dailybar> closebars(const std::vector<float>& closes)
{
    std::vector<store::dailybar> bars;
    for (float close : closes) {
        bars.push_back(close == nodata ? emptybar() : pricebar(close, close, close));
    }
    return dated(bars);
}

inline void loaddaily(const std::vector<store::dailybar>& bars)
{
    store::resetpricetables();
    store::dailybars = detail::table(bars);
    store::newestdayindex = store::displayendindex = store::dailytableendindex = static_cast<int>(bars.size());
}

inline void loadsecond(const std::vector<store::dailybar>& bars) { store::secondbars = detail::table(bars); }

inline void loadmonthly(const std::vector<store::dailybar>& bars)
{
    store::monthlybars = detail::table(bars);
    store::monthlycount = store::monthlydisplayendindex = static_cast<int>(bars.size());
}

inline void loadsecondmonthly(const std::vector<store::dailybar>& bars) { store::secondmonthlybars = detail::table(bars); }

inline void loadweekly(const std::vector<store::dailybar>& bars)
{
    store::weeklybars = detail::table(bars);
    store::weeklycount = store::weeklydisplayendindex = static_cast<int>(bars.size());
}

inline void loadsecondweekly(const std::vector<store::dailybar>& bars) { store::secondweeklybars = detail::table(bars); }

}  // namespace qarn::tests
