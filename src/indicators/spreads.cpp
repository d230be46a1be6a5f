/*
 * Computes the mean difference between two series' closes over one window, and a band around it.
 * The average and the moments share one window test and one rounded mean, so deviations are
 * measured from exactly the value spreadaverage returns. Moments taken once serve spreadband for
 * several k.
 */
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
    // The end is tested before hasdata, which throws outside a series; first needs no test in
    // second, being at least 1 and no later than end.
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

float roundedmean(const Series& chart, const Series& second, const Window& window, int n)
{
    // Partial sums are stored as floats; a double accumulator could change the rounded tenth.
    float sum = 0;
    for (long long day = window.first; day <= window.end; ++day) {
        sum += spreadat(chart, second, day);
    }
    return static_cast<float>(tenth(sum / static_cast<float>(n)));
}

}  // namespace

float spreadaverage(int n, int offset, bool& ok)
{
    const Series chart = dailyseries();
    const Series second = secondseries();
    const auto window = spreadwindow(chart, second, n, offset);
    ok = window.has_value();
    return window ? roundedmean(chart, second, *window, n) : 0;
}

std::optional<spreadmoments> spreadmomentsof(int n, int offset)
{
    const Series chart = dailyseries();
    const Series second = secondseries();
    const auto window = spreadwindow(chart, second, n, offset);
    if (!window) {
        return std::nullopt;
    }
    const float mean = roundedmean(chart, second, *window, n);
    float squares = 0;
    for (long long day = window->first; day <= window->end; ++day) {
        // Spreads 2.0 and 2.5 about the rounded 2.3 give squares 0.09 + 0.04 = 0.13, halved to
        // 0.065, so a deviation near 0.255.
        const float deviation = spreadat(chart, second, day) - mean;
        squares = static_cast<float>(squares + std::pow(static_cast<double>(deviation), 2));
    }
    return spreadmoments{mean, std::sqrt(static_cast<double>(squares / static_cast<float>(n)))};
}

// A negative k gives the lower band.
float spreadband(const spreadmoments& moments, int k) { return static_cast<float>(tenth(moments.mean + moments.deviation * k)); }

float spreadstandarddeviation(int n, int k, int offset, bool& ok)
{
    const auto moments = spreadmomentsof(n, offset);
    ok = moments.has_value();
    return moments ? spreadband(*moments, k) : 0;
}

}  // namespace qarn::indicators
