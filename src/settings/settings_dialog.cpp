/*
 * Works out the address used for the company-page test and turns the three plot settings into one
 * comma-separated text and back. The parser hands back values and leaves storing them to its
 * caller.
 */
#include "settings/settings_dialog.h"

#include "common/text_split.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::settings {

std::string addresstestaddress(std::string_view address)
{
    common::TextParts parts;
    // Parts count from 1: "a=targetcode&b" gives "a=" and "&b", hence "a=6501&b".
    const int count = common::textsplitmulti(address, "targetcode", parts);
    if (count <= 1) {
        return std::string(address) + "6501";
    }
    return parts[1] + "6501" + parts[2];
}

std::string plotsettingstext()
{
    return std::to_string(correlationplot_datatype) + "," + std::to_string(correlationplot_number) + "," +
           std::to_string(correlationplot_idouheikin);
}

std::optional<std::array<std::int16_t, 3>> plotsettingsparse(std::string_view answer)
{
    if (answer.empty()) {
        return std::nullopt;
    }
    common::TextParts parts;
    const int count = common::textsplitmulti(answer, ",", parts);
    constexpr double lows[] = {1, 5, 5};
    constexpr double highs[] = {4, 200, 200};
    std::array<std::int16_t, 3> values{};
    for (int i = 0; i < 3; ++i) {
        // Too few parts refuse the whole answer, while a fourth is ignored: "2,200,5,9" reads as
        // 2, 200 and 5.
        if (i + 1 > count) {
            return std::nullopt;
        }
        const std::optional<double> number = platform::parseNumber(parts[i + 1]);
        const std::optional<std::int16_t> whole = number ? platform::toInt16(*number) : std::nullopt;
        if (!whole || *whole < lows[i] || *whole > highs[i]) {
            return std::nullopt;
        }
        values[static_cast<std::size_t>(i)] = *whole;
    }
    return values;
}

}  // namespace qarn::settings
