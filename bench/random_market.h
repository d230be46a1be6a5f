#pragma once
// The market the whole-market benchmarks run over: 4,000 stocks of 2,500 days held in
// memory, a random walk of prices each, built once per program. A benchmark makes a
// stock the chart stock by swapping its bars into the loaded series.

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "store/price_tables.h"

namespace bench {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 2500;

/// A random walk of prices; some stocks are listed late, and about one day in two hundred
/// has no trading.
inline store::BarTable randomstock(std::mt19937& random)
{
    std::uniform_real_distribution<double> move(-0.03, 0.03);
    std::uniform_int_distribution<int> chance(0, 199);
    std::uniform_int_distribution<int> listed(0, 9);
    int firstday = listed(random) == 0 ? chance(random) * 5 + 1 : 1;
    store::BarTable bars(daycount);
    double price = 200 + chance(random) * 20;
    for (int day = 1; day <= daycount; ++day) {
        store::dailybar& bar = bars[day];
        bar.date = 36000 + day;
        if (day < firstday || chance(random) == 0) {
            continue;  // no trading: prices 0, volume -1
        }
        double open = price;
        price = std::max(1.0, price * (1 + move(random)));
        bar.open = static_cast<float>(open);
        bar.close = static_cast<float>(price);
        bar.high = static_cast<float>(std::max(open, price) * 1.01);
        bar.low = static_cast<float>(std::min(open, price) * 0.99);
        bar.volume = static_cast<float>(1000 * (1 + chance(random)));
    }
    return bars;
}

inline std::vector<store::BarTable>& market()
{
    static std::vector<store::BarTable> stocks = [] {
        std::mt19937 random(20240101);
        std::vector<store::BarTable> all;
        all.reserve(stockcount);
        for (int i = 0; i < stockcount; ++i) {
            all.push_back(randomstock(random));
        }
        return all;
    }();
    return stocks;
}

/// Each stock's days gathered into periods of `length` days (weeks of 5, months of 21):
/// dated by their last day, the first day with data opening, the highs and lows over the
/// days with data, the last close, the volumes added; a period without data has volume -1.
inline std::vector<store::BarTable> periodmarket(int length)
{
    std::vector<store::BarTable> result;
    for (const store::BarTable& days : market()) {
        store::BarTable bars(daycount / length);
        for (int m = 1; m <= daycount / length; ++m) {
            store::dailybar& period = bars[m];
            period.volume = -1;
            for (int d = (m - 1) * length + 1; d <= m * length; ++d) {
                const store::dailybar& day = days[d];
                period.date = day.date;
                if (day.empty()) {
                    continue;
                }
                period.open = period.volume < 0 ? day.open : period.open;
                period.high = std::max(period.high, day.high);
                period.low = period.volume < 0 ? day.low : std::min(period.low, day.low);
                period.close = day.close;
                period.volume = std::max(0.0f, period.volume) + day.volume;
            }
        }
        result.push_back(std::move(bars));
    }
    return result;
}

}  // namespace bench
