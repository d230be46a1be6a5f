#pragma once
// What every price chart frame shares: the grid step of a price range, the texts of its
// labels (prices right-aligned in a fixed field, month and date-range labels) and the
// colour rule of printed charts.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::chart {

/// The grid step of a price range: with a the least a >= 1 for which
/// floor(range / (5 x 10^a)) <= 0 and q = floor(range / (5 x 10^(a - 1))), the step is
/// d x 10^(a - 1) with d = 2 for q 1 or 2, 5 for q 3 or 4, else 10.
/// Ranges 700, 2,000, 4,000, 300, 60 give 200, 500, 1,000, 100, 20; below 5 gives 10.
double pricegridstep(double range);
/// The first grid price above the low: (floor(low / step) + 1) x step.
double firstgridprice(double low, double step);

/// A price label's text: the value rounded by priceround with the digit code, written as
/// a plain decimal number ("1234.5").
std::string pricelabel(platform::Money value, int digits);
/// A price as money; the value as far as money holds it (prices always fit).
platform::Money moneyof(double price);

/// The text right-aligned in a field of width half-width characters (the format "@@@@").
std::string rightaligned(std::string_view text, std::size_t width);

/// Prints the text with its upper-left corner at (x, y) in the canvas's fore colour.
void printat(platform::Canvas& canvas, double x, double y, std::string_view text);
/// Prints the text so that it ends where a field of width digits starting at x ends:
/// the charts' right-aligned labels, measured so that they line up in any font.
void printright(platform::Canvas& canvas, double x, double y, std::string_view text,
                std::size_t width);

/// "yymm" and "yy/mm/dd" of a date.
std::string yearmonthlabel(platform::DateTime date);
std::string shortdatelabel(platform::DateTime date);

/// A colour setting as a canvas colour.
platform::Color colourof(std::int32_t setting);
/// The colour a print uses: the setting's colour when printing in colour and the colour
/// is not pure white, else black (white would vanish on paper).
platform::Color printcolourof(std::int32_t setting, bool printincolour);

}  // namespace qarn::chart
