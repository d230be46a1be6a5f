/*
 * Formats a stock's place in a ranking as pop-up lines and holds the function through which that
 * place is fetched. rankinglines works only on the place and listing code it is given plus the
 * section colours, so fetching and formatting stay separate.
 */
#include "chart/captions/ranking_lines.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_frame.h"
#include "common/text_units.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

// The daily period gives no word, so the line then reads just 順位 at both ranks.
std::string periodword(int period) { return period == 0 ? "" : period == 1 ? "週間" : "月間"; }

/// The value cut to two decimals after adding a half cent, toward zero: 3.456 gives 3.46,
/// -3.456 gives -3.45.
std::string rankingvalue(double value)
{
    return platform::formatNumber(std::trunc(100 * value + 0.5) * 0.01);
}

}  // namespace

rankingreader& rankingsource()
{
    // Starts as an empty std::function, which throws when called, so a caller has to test it
    // first. Returning a reference lets the loader install its function by assignment.
    static rankingreader reader;
    return reader;
}

legendlines rankinglines(const rankingplace& place, int listingcode)
{
    const std::string word = periodword(place.period);
    // The piece opens with 位 because it closes the market rank written before it: weekly ranks 12
    // and 3 in section 1 read "全市場週間順位：  12位，プライム週間順位：   3位".
    const char* section = listingcode == 1 ? "位，プライム" : listingcode == 2 ? "位，スタンダード" : "位，グロース";
    const std::int32_t colour = listingcode == 1   ? settings::mnutousyou1_color
                                : listingcode == 2 ? settings::mnutousyou2_color
                                                   : settings::mnutentou_color;
    long long widest = 1;
    for (const rankingitem& item : place.items) {
        if (item.ranked) {
            // Measured on the title cut to five characters, the same cut that is written below;
            // measuring the full title would make the fills too wide.
            widest = std::max(widest, static_cast<long long>(platform::cp932Length(common::textleft(item.title, 5))));
        }
    }
    legendlines legend;
    // Item k stays on line k: an unranked item leaves an empty line that is not shown instead of
    // moving later items up.
    for (std::size_t k = 0; k < place.items.size(); ++k) {
        const rankingitem& item = place.items[k];
        legend[k].background = colour;
        if (!item.ranked) {
            continue;
        }
        const std::string title = common::textleft(item.title, 5);
        legend[k].text = " " + title + fillblanks(widest + 1 - static_cast<long long>(platform::cp932Length(title))) +
                         "（全市場" + word + "順位：" + rightaligned(std::to_string(item.marketrank), 4) + section +
                         word + "順位：" + rightaligned(std::to_string(item.sectionrank), 4) + "位）：" +
                         rankingvalue(item.value);
        legend[k].shown = true;
    }
    return legend;
}

}  // namespace qarn::chart
