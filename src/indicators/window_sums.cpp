/*
 * Computes the sum of closes for each n-bar window, sliding the sum along when runningsumexact
 * proves that this loses nothing and adding each window afresh otherwise.
 */
#include "indicators/window_sums.h"

#include <algorithm>
#include <cmath>

namespace qarn::indicators {

bool runningsumexact(std::span<const store::dailybar> bars, double terms)
{
    float largest = 0;
    for (const store::dailybar& bar : bars) {
        // NaN differs from itself and so fails here; an infinite close passes but fails the limit
        // below.
        if (bar.close != std::trunc(bar.close)) {
            return false;
        }
        largest = std::max(largest, std::abs(bar.close));
    }
    return static_cast<double>(largest) * terms < 16777216.0;
}

std::vector<float> closewindowsums(std::span<const store::dailybar> bars, int n)
{
    const std::size_t size = bars.size();
    const auto width = static_cast<std::size_t>(n);
    std::vector<float> sums(size, 0.0F);
    if (width > size) {
        return sums;
    }
    // The new close added before the oldest is taken off: n + 1 closes at most.
    const bool running = runningsumexact(bars, n + 1.0);
    float sum = 0;
    for (std::size_t end = width - 1; end < size; ++end) {
        const std::size_t first = end + 1 - width;
        if (running && first > 0) {
            // Needs the previous window's sum, so the first window takes the other branch. Closes
            // 10, 20, 30 with n 2 give 30, then 30 + 30 - 10 = 50.
            sum = sum + bars[end].close - bars[first - 1].close;
        } else {
            // Restarting from 0 keeps rounding errors of earlier windows out, at the cost of n
            // additions per bar.
            sum = 0;
            for (std::size_t i = first; i <= end; ++i) {
                sum += bars[i].close;
            }
        }
        sums[end] = sum;
    }
    return sums;
}

}  // namespace qarn::indicators
