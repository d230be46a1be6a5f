#include "chart/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "common/number_helpers.h"

namespace qarn::chart {

using platform::Color;
using platform::Money;

double pricegridstep(double range)
{
    int a = 1;
    while (std::floor(range / (5 * std::pow(10.0, a))) > 0) {
        ++a;
    }
    const double q = std::floor(range / (5 * std::pow(10.0, a - 1)));
    const double d = (q == 1 || q == 2) ? 2 : (q == 3 || q == 4) ? 5 : 10;
    return d * std::pow(10.0, a - 1);
}

double firstgridprice(double low, double step) { return (std::floor(low / step) + 1) * step; }

Money moneyof(double price)
{
    const double limit = 9.2e14;  // well inside the money range
    return platform::moneyFromDouble(std::clamp(price, -limit, limit)).value_or(0);
}

std::string pricelabel(Money value, int digits)
{
    return platform::formatNumber(platform::moneyToDouble(common::priceround(value, digits)));
}

std::string rightaligned(std::string_view text, std::size_t width)
{
    std::string result(text);
    if (result.size() < width) {
        result.insert(0, width - result.size(), ' ');
    }
    return result;
}

void printat(platform::Canvas& canvas, double x, double y, std::string_view text)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
}

void printright(platform::Canvas& canvas, double x, double y, std::string_view text,
                std::size_t width)
{
    const double field = canvas.textWidth(std::string(width, '0'));
    printat(canvas, x + field - canvas.textWidth(text), y, text);
}

std::string yearmonthlabel(platform::DateTime date)
{
    const std::string text = platform::formatDate(date);  // yyyy/mm/dd
    return text.substr(2, 2) + text.substr(5, 2);
}

std::string shortdatelabel(platform::DateTime date) { return platform::formatDate(date).substr(2); }

Color colourof(std::int32_t setting) { return static_cast<Color>(setting) & 0xFFFFFF; }

Color printcolourof(std::int32_t setting, bool printincolour)
{
    const Color colour = colourof(setting);
    const Color white = platform::rgb(255, 255, 255);
    return printincolour && colour != white ? colour : platform::rgb(0, 0, 0);
}

}  // namespace qarn::chart
