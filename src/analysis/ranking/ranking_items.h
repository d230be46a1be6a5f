#pragma once
// The seven ranking items of the settings ([StockRanking]): short name, formula and title
// of item k (1 to 7). An item is active when its formula is not empty.

#include <array>
#include <string>

#include "settings/settings.h"

namespace qarn::analysis {

struct rankingitemsettings {
    const std::string& name;
    const std::string& formula;
    const std::string& title;
};

inline rankingitemsettings rankingitem(int k)
{
    using namespace settings;
    static const std::array<rankingitemsettings, 7> items = {{
        {rankkoumoku1, rankanalysis1, ranktitle1},
        {rankkoumoku2, rankanalysis2, ranktitle2},
        {rankkoumoku3, rankanalysis3, ranktitle3},
        {rankkoumoku4, rankanalysis4, ranktitle4},
        {rankkoumoku5, rankanalysis5, ranktitle5},
        {rankkoumoku6, rankanalysis6, ranktitle6},
        {rankkoumoku7, rankanalysis7, ranktitle7},
    }};
    return items.at(static_cast<std::size_t>(k - 1));
}

}  // namespace qarn::analysis
