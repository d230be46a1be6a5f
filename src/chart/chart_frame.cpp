/*
 * Gives chart drawings the same rules for bar count, grid steps, labels, colours and candles. Only
 * barsshownfit holds state: it overwrites the global settings::barsshown while it lives, so it
 * must outlive the drawing that relies on it. The print colour and body fill functions share one
 * gate test, reading settings and never changing them.
 */
#include "chart/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "common/number_helpers.h"
#include "settings/settings.h"

namespace qarn::chart {

using Color = platform::Color;
using Money = platform::Money;

barsshownfit::barsshownfit() : barsshownfit(store::newestdayindex) {}

// kept_ takes the setting before the body overwrites it. Where two of these nest, the inner one
// must end first, since each puts back the value it found.
barsshownfit::barsshownfit(int count) : kept_(settings::barsshown)
{
    settings::barsshown = static_cast<std::int16_t>(common::fittedbarcount(kept_, count));
}

barsshownfit::~barsshownfit() { settings::barsshown = kept_; }

int barsshownfit::count() const { return settings::barsshown; }

gridstepparts gridsteprule(double range, int first)
{
    // For range 700 from a = 1, the quotients floor to 14, 1 and 0, so a stops at 3; q = floor(700
    // / 500) = 1 then gives 2 x 100 = 200.
    int a = first;
    while (std::floor(range / (5 * std::pow(10.0, a))) > 0) {
        ++a;
    }
    // q is 0 only when the loop never ran, as with range 3 from a = 1; that falls to factor 10
    // too.
    const double q = std::floor(range / (5 * std::pow(10.0, a - 1)));
    const double d = (q == 1 || q == 2) ? 2 : (q == 3 || q == 4) ? 5 : 10;
    return {d, std::pow(10.0, a - 1)};
}

double pricegridstep(double range, int first) { return gridsteprule(range, first).step(); }

double volumegridstep(double range, double top, int first)
{
    const gridstepparts rule = gridsteprule(range, first);
    if (rule.factor != 10) {
        return rule.step();
    }
    // With range and top both 0.05 from a = 1, the rule alone would give 10, far above the scale;
    // this gives 0.01.
    if (top < 0.01) {
        return 0.001;
    }
    if (top < 0.1) {
        return 0.01;
    }
    return top < 1 ? 0.1 : rule.step();
}

// A low already on a grid line gives the next one: low 200 with step 100 gives 300.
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

// The width counts bytes, and a longer text comes back uncut.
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

double scalelabelx(const platform::Canvas& canvas, double x, std::size_t digits)
{
    const double field = canvas.textWidth(std::string(digits, '0')) + canvas.textWidth(" ") / 2;
    // The field ends at least half a space left of x = 0.
    return std::min(x, -field);
}

std::string yearmonthlabel(platform::DateTime date)
{
    const std::string text = platform::formatDate(date);  // yyyy/mm/dd
    return text.substr(2, 2) + text.substr(5, 2);
}

std::string shortdatelabel(platform::DateTime date) { return platform::formatDate(date).substr(2); }

// Dropping the top byte lets the comparisons with white see only the colour bits.
Color colourof(std::int32_t setting) { return static_cast<Color>(setting) & 0xFFFFFF; }

Color printcolourof(std::int32_t setting, bool printincolour) { return printcolourof(setting, printincolour, setting); }

Color printcolourof(std::int32_t setting, bool printincolour, std::int32_t gate)
{
    const Color white = platform::rgb(255, 255, 255);
    return printincolour && colourof(gate) != white ? colourof(setting) : platform::rgb(0, 0, 0);
}

bool risingbodyfilled(bool print, bool printincolour)
{
    return risingbodyfilled(print, printincolour, settings::chartup_color);
}

bool risingbodyfilled(bool print, bool printincolour, std::int32_t gate)
{
    const bool printsitself = printincolour && colourof(gate) != platform::rgb(255, 255, 255);
    return settings::boxfillstyle_check == 1 && (!print || printsitself);
}

void drawcandle(platform::Canvas& canvas, const store::dailybar& bar, const candleplace& place,
                const candlestyle& style)
{
    const auto& y = place.y;
    const double c = place.centre;
    // Equal open and close take the rising branch, with a body of no height. Shadows are drawn in
    // two pieces so that no line crosses an outlined body.
    if (bar.open > bar.close) {
        canvas.filledBox(place.left, y(bar.open), place.right, y(bar.close), style.down);
        canvas.line(c, y(bar.open), c, y(bar.high), style.down);
        canvas.line(c, y(bar.close), c, y(bar.low), style.down);
        return;
    }
    if (style.fillrising) {
        canvas.filledBox(place.left, y(bar.close), place.right, y(bar.open), style.up);
    } else {
        canvas.box(place.left, y(bar.close), place.right, y(bar.open), style.up);
    }
    canvas.line(c, y(bar.close), c, y(bar.high), style.up);
    canvas.line(c, y(bar.open), c, y(bar.low), style.up);
}

}  // namespace qarn::chart
