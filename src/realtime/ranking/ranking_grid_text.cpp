#include "realtime/ranking/ranking_grid_text.h"

#include <algorithm>

#include "common/number_helpers.h"
#include "platform/numbers.h"
#include "realtime/item_colour.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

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

std::string rankinggridline::joined() const
{
    std::string text;
    for (std::size_t c = 0; c < texts.size(); ++c) {
        text += (c == 0 ? "" : "\t") + texts[c];
    }
    return text + "\r";
}

std::string rankingvaluetext(float value)
{
    const platform::Money money = platform::moneyFromDouble(value).value_or(0);
    return platform::formatNumber(platform::moneyToDouble(common::priceround(money, 3)));
}

rankinggridline rankinggridlinefill(const std::string& place, const rankingstockrow& row,
                                    const std::array<std::string, rankingitemcount>& items)
{
    rankinggridline line;
    line.texts[0] = place;
    line.texts[1] = std::to_string(row.code);
    line.texts[2] = store::shortname(row.name);
    if (row.masterindex >= 1 && row.masterindex <= store::stockcount) {
        const store::stockmasterrecord& stock = store::stockmaster[row.masterindex];
        line.colours[1] = codecolour(stock.listingcode);
        line.colours[2] = namecolour(stock.listingtype);
    }
    for (int k = 1; k <= rankingitemcount; ++k) {
        const float value = row.itemvalues[static_cast<std::size_t>(k)];
        const auto column = static_cast<std::size_t>(2 + k);
        line.texts[column] = rankingvaluetext(value) + (k == rankingitemcount ? "  " : " ");
        line.colours[column] = realitemcolour(items[static_cast<std::size_t>(k - 1)], value);
    }
    return line;
}

int rankingpagelines(int count, int first)
{
    return std::clamp(count - first, 0, rankinggridlines);
}

std::vector<rankinggridline> rankinggridpage(int grid, const rankingtable& sorted, int rankedcount,
                                             const std::array<std::string, rankingitemcount>& items)
{
    const int first = rankinggridlines * grid;
    const int lines = rankingpagelines(std::min(rankedcount, static_cast<int>(sorted.size())), first);
    std::vector<rankinggridline> page;
    for (int r = 1; r <= lines; ++r) {
        page.push_back(rankinggridlinefill(std::to_string(first + r), sorted[static_cast<std::size_t>(first + r - 1)],
                                           items));
    }
    return page;
}

std::vector<rankinggridline> registeredgridpage(int scroll, const rankingtable& registered,
                                                const std::vector<int>& ranks, const rankingscope& scope,
                                                const std::array<std::string, rankingitemcount>& items)
{
    std::vector<rankinggridline> page;
    if (!scope.selected()) {
        return page;
    }
    const int lines = rankingpagelines(static_cast<int>(registered.size()), std::max(scroll, 0));
    for (int k = 1; k <= lines; ++k) {
        const auto i = static_cast<std::size_t>(std::max(scroll, 0) + k - 1);
        const rankingstockrow& row = registered[i];
        const std::string place = rankinginscope(scope, row) && i < ranks.size() ? std::to_string(ranks[i])
                                                                                   : std::string(outofrankingtext);
        page.push_back(rankinggridlinefill(place, row, items));
    }
    return page;
}

}  // namespace qarn::realtime
