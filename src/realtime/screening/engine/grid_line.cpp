/*
 * Builds a result line in memory as texts and colours, which joined can flatten to one string.
 * gridlinefill takes the code and name colours from the shared master table and the settings, and
 * puts each item value through gridvaluetext. The line holds copies, so a later change of the
 * table or of a value shows only after a new fill.
 */
#include "realtime/screening/engine/grid_line.h"

#include "common/number_helpers.h"
#include "platform/numbers.h"
#include "realtime/board/item_colour.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

// Any code besides 1 and 2 takes the third colour, so an unexpected one still gets a colour.
std::int32_t codecolour(std::int16_t listingcode)
{
    if (listingcode == 1) {
        return settings::mnutousyou1_color;
    }
    return listingcode == 2 ? settings::mnutousyou2_color : settings::mnutentou_color;
}

std::int32_t namecolour(std::int16_t listingtype)
{
    if (listingtype == 4) {
        return settings::mnutaisyaku_color;
    }
    return listingtype == 5 ? settings::mnunk225_color : settings::mnuchar_color;
}

}  // namespace

std::string gridline::joined() const
{
    std::string text;
    for (std::size_t c = 0; c < texts.size(); ++c) {
        text += (c == 0 ? "" : "\t") + texts[c];
    }
    return text + "\r";
}

std::string gridvaluetext(float value)
{
    // A value that does not convert to money is shown as 0.
    const platform::Money money = platform::moneyFromDouble(value).value_or(0);
    return platform::formatNumber(platform::moneyToDouble(common::priceround(money, 3)));
}

gridline gridlinefill(const std::string& first, std::int32_t code, const std::string& name, std::int16_t masterindex,
                      const rowitemvalues& values, const std::array<std::string, displayitemcount>& items)
{
    gridline line;
    line.texts[0] = first;
    line.texts[1] = std::to_string(code);
    line.texts[2] = store::shortname(name);
    // An index outside 1 .. stockcount is not looked up, and the code and name colours then stay
    // 0.
    if (masterindex >= 1 && masterindex <= store::stockcount) {
        const store::stockmasterrecord& stock = store::stockmaster[masterindex];
        line.colours[1] = codecolour(stock.listingcode);
        line.colours[2] = namecolour(stock.listingtype);
    }
    // values counts from 1 but items from 0: item 1 reads values[1] and items[0] and lands in
    // column 3, item 7 in column 9.
    for (int k = 1; k <= displayitemcount; ++k) {
        const float value = values[static_cast<std::size_t>(k)];
        const auto column = static_cast<std::size_t>(2 + k);
        line.texts[column] = gridvaluetext(value) + (k == displayitemcount ? "  " : " ");
        line.colours[column] = realitemcolour(items[static_cast<std::size_t>(k - 1)], value);
    }
    return line;
}

}  // namespace qarn::realtime
