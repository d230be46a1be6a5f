/*
 * Does the arithmetic behind the view commands: day counts and their captions, typed answers, and
 * window rectangles. The answer functions return nullopt for text that isn't a number or is out of
 * range, leaving the settings untouched.
 */
#include "chart/chart_view.h"

#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

std::string fullwidthdigits(int number)
{
    static constexpr const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string text;
    for (char digit : std::to_string(number)) {
        // to_string yields only digits and a minus sign, so the index stays within 0 to 9.
        text += digit == '-' ? "－" : digits[digit - '0'];
    }
    return text;
}

}  // namespace

std::string displaydayscaption(int item, int unit)
{
    // Item 3 with unit 20 gives "６０日(&3)"; the & marks the access key.
    return fullwidthdigits(item * unit) + "日(&" + std::to_string(item) + ")";
}

std::optional<int> displaydaysunit(std::string_view answer)
{
    const std::optional<double> number = platform::parseNumber(answer);
    if (!number || *number < 2 || *number > 100) {
        return std::nullopt;
    }
    // Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(platform::roundHalfEven(*number));
}

void displaydaysapply(int item, int unit)
{
    // The product must fit in 16 bits, at most 32767.
    settings::barsshown = static_cast<std::int16_t>(item * unit);
    // With 25 bars and move_number 0 the step is 12.5, stored as 12; move_number 1 gives 25.
    const double step = settings::barsshown * (settings::move_number + 1) / 2.0;
    settings::moveday = static_cast<std::int16_t>(platform::roundHalfEven(step));
}

std::optional<float> splitratioanswer(std::string_view answer)
{
    const std::optional<double> number = platform::parseNumber(answer);
    if (!number || *number < 1 || *number > 1000) {
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

// Items 1 to 4 are quarters, 5 to 7 the left, right and upper halves, and any other the lower
// half. Halving drops a remainder: a width of 1001 gives two halves of 500.
windowrect windowplacement(int item, const windowrect& area)
{
    const int halfwidth = area.width / 2;
    const int halfheight = area.height / 2;
    switch (item) {
    case 1:
        return {area.left, area.top, halfwidth, halfheight};
    case 2:
        return {area.left + halfwidth, area.top, halfwidth, halfheight};
    case 3:
        return {area.left, area.top + halfheight, halfwidth, halfheight};
    case 4:
        return {area.left + halfwidth, area.top + halfheight, halfwidth, halfheight};
    case 5:
        return {area.left, area.top, halfwidth, area.height};
    case 6:
        return {area.left + halfwidth, area.top, halfwidth, area.height};
    case 7:
        return {area.left, area.top, area.width, halfheight};
    default:
        return {area.left, area.top + halfheight, area.width, halfheight};
    }
}

}  // namespace qarn::chart
