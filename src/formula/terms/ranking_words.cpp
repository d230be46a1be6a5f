// Stage 10's ranking word "ランキング順位"(item, scope, order [, day]) and its weekly and
// monthly spellings: the chart stock's rank for a ranking item, over all stocks (scope 0)
// or within its market, counted from the top (order 1) or from the bottom, in the loaded
// ranking rows or, with a day, in the stored ranking file of that day's date.

#include "formula/terms/ranking_words.h"

#include "store/price_tables.h"
#include "store/system_tables.h"

#include <array>

namespace qarn::formula {

namespace {

RankingReader& reader()
{
    RankingReader* installed = installedrankingreader();
    if (installed == nullptr) {
        throw TermError("no ranking rows loaded");
    }
    return *installed;
}

// The day argument plus the newest day (in 16 bits) plus the bar offset: its date.
platform::DateTime dayofargument(const TermCall& call)
{
    const std::int32_t row = call.seriesrow(4, store::newestdayindex);
    if (row < 1 || row > store::newestdayindex || !store::dailybars.contains(row)) {
        throw TermError("a day outside the daily bars");
    }
    return store::dailybars[row].date;
}

// The rows a term reads: the stored file of its day (nothing when no file is listed for
// that date), or the loaded rows.
const RankingTable* rowsof(TermCall& call)
{
    RankingReader& ranking = reader();
    if (call.count() == 3) {
        const RankingTable* loaded = ranking.loadedrows();
        if (loaded == nullptr) {
            throw TermError("no ranking rows loaded");
        }
        return loaded;
    }
    const auto path = ranking.storedfileofdate(dayofargument(call));
    if (!path) {
        return nullptr;
    }
    const RankingTable* stored = cachedrankingfile(ranking, call.context.rankingfiles, *path, call.context.warning);
    if (stored == nullptr) {
        throw TermError("a ranking file refused");
    }
    return stored;
}

RankingScope scopeof(double scope)
{
    if (scope == 0) {
        return RankingScope::all;
    }
    switch (store::currentlistingcode) {
    case 1: return RankingScope::listing1;
    case 2: return RankingScope::listing2;
    default: return RankingScope::otherlistings;
    }
}

std::int32_t countof(const RankingTable& table, RankingScope scope)
{
    return scope == RankingScope::all ? table.stockcount
                                      : table.marketcounts[static_cast<std::size_t>(scope) - 1];
}

// The item as written: "1" to "7" exactly; 0 for any other text.
int itemof(std::string_view text)
{
    return text.size() == 1 && text[0] >= '1' && text[0] <= '7' ? text[0] - '0' : 0;
}

double rankingposition(TermCall& call)
{
    call.ok = false;
    const RankingTable* table = rowsof(call);
    if (table == nullptr) {
        return -999;  // no stored file of that date
    }
    const RankingStock* stock = table->find(store::currentstockcode);
    if (stock == nullptr) {
        throw TermError("the chart stock is not ranked");
    }
    const bool fromtop = call.number(3) == 1;
    const RankingScope scope = scopeof(call.number(2));
    const int item = itemof(call.text(1));
    if (item == 0) {
        return -999;
    }
    const std::int32_t rank = stock->ranks[static_cast<std::size_t>(scope)][static_cast<std::size_t>(item - 1)];
    call.ok = true;
    return fromtop ? rank : countof(*table, scope) - rank + 1;
}

// The loaded rows read no bars; a day reads the date of one daily bar, its offset the fourth
// argument.
constexpr TermReach dayofrankingfile{TermReach::Series::daily, 0, 4};

constexpr std::array<TermWord, 3> words = {{
    {"ランキング順位", {3, 4}, &rankingposition, OkRule::custom, -1, dayofrankingfile},
    {"週間ランキング順位", {3, 4}, &rankingposition, OkRule::custom, -1, dayofrankingfile},
    {"月間ランキング順位", {3, 4}, &rankingposition, OkRule::custom, -1, dayofrankingfile},
}};

}  // namespace

std::span<const TermWord> rankingwordtable() { return words; }

}  // namespace qarn::formula
