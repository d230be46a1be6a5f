#pragma once
// The market the whole-market benchmarks run over: 4,000 stocks of 2,500 days held in
// memory, a random walk of prices each, built once per program. A benchmark makes a
// stock the chart stock by swapping its bars into the loaded series.

#include <algorithm>
#include <random>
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

}  // namespace bench
