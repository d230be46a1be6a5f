#include "platform/qt_contrast.h"

#include <algorithm>
#include <cmath>

namespace qarn::platform {

namespace {

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

/// The colour a share of the way from one colour to another (0 the one, 1 the other).
QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto part = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(part(from.red(), to.red()), part(from.green(), to.green()), part(from.blue(), to.blue()));
}

}  // namespace

double contrast(const QColor& one, const QColor& other)
{
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

QColor readablecolour(const QColor& wanted, const leastcontrast& least, double ratio)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // Shades a sixty-fourth of the way apart, which no eye tells from the next.
    constexpr int steps = 64;
    for (int step = 0; step <= steps; ++step) {
        const double share = static_cast<double>(step) / steps;
        for (const QColor& end : {white, black}) {
            const QColor shade = mixed(wanted, end, share);
            if (least(shade) >= ratio) {
                return shade;
            }
        }
    }
    return least(white) >= least(black) ? white : black;
}

}  // namespace qarn::platform
