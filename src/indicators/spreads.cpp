#include "indicators/spreads.h"

#include "indicators/series.h"
#include "platform/numbers.h"

#include <cmath>
#include <optional>

namespace qarn::indicators {

namespace {

double tenth(double x) { return platform::fix((100 * x + 5) / 10) / 10; }

/// The window's days when they lie in both series and its first day has data in both.
std::optional<Window> spreadwindow(const Series& chart, const Series& second, int n, int offset)
{
    auto window = fullwindow(chart, n, offset);
    if (!window || !second.contains(window->end) || !chart.hasdata(window->first) ||
        !second.hasdata(window->first)) {
        return std::nullopt;
    }
    return window;
}

float spreadat(const Series& chart, const Series& second, long long day)
{
    return chart.close(day) - second.close(day);
}

}  // namespace

float spreadaverage(int n, int offset, bool& ok)
{
    ok = false;
    const Series chart = dailyseries();
    const Series second = secondseries();
    const auto window = spreadwindow(chart, second, n, offset);
    if (!window) {
        return 0;
    }
    float sum = 0;
    for (long long day = window->first; day <= window->end; ++day) {
        sum += spreadat(chart, second, day);
    }
    const float mean = sum / static_cast<float>(n);
    ok = true;
    return static_cast<float>(tenth(mean));
}

float spreadstandarddeviation(int n, int k, int offset, bool& ok)
{
    const float mean = spreadaverage(n, offset, ok);
    if (!ok) {
        return 0;
    }
    const Series chart = dailyseries();
    const Series second = secondseries();
    const auto window = spreadwindow(chart, second, n, offset);
    float squares = 0;
    for (long long day = window->first; day <= window->end; ++day) {
        const float deviation = spreadat(chart, second, day) - mean;
        squares = static_cast<float>(squares + std::pow(static_cast<double>(deviation), 2));
    }
    const double sigma = std::sqrt(static_cast<double>(squares / static_cast<float>(n)));
    return static_cast<float>(tenth(mean + sigma * k));
}

}  // namespace qarn::indicators
