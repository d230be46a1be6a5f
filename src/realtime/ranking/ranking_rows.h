#pragma once
// The stocks of the real-time ranking: one row per received (or registered) stock with its
// previous day and its seven item values, the choice of which stocks are ranked, and the
// two passes that value the rows from the chosen minute-bar day.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "realtime/ranking/ranking_period.h"
#include "realtime/screening/screening_state.h"
#include "store/system_tables.h"

namespace qarn::realtime {

constexpr int rankingitemcount = 7;

/// One stock of the ranking.
struct rankingstockrow {
    std::int32_t code = 0;
    std::string name;              // the first 8 characters of the summary name, blanks removed
    std::int16_t masterindex = 0;  // row of store::stockmaster
    previousdayvalues previousday;
    rowitemvalues itemvalues{};    // [1 .. 7] items 1 to 7, [0] the spare value (always 0)
    bool inscope = false;          // set by the received-stock pass
};

using rankingtable = std::vector<rankingstockrow>;  // position p at [p - 1]

/// The item data of the listing-kind and industry choices that stand for the designated
/// stock's own attribute.
constexpr int designatedchoice = 500;

/// Which stocks are ranked: all received (option 0), one listing kind (1), one industry (2)
/// or the designated stock's rank (3). A kind or industry of -1 is no selection.
struct rankingscope {
    int option = 0;
    int listingkind = -1;  // 1 .. 5 or 500
    int industry = -1;     // 10, 20, ... 330 or 500
    std::int16_t designatedlistingtype = 0;
    std::int16_t designatedsector = 0;
    std::int16_t designatedstockrank = 0;
    bool selected() const { return listingkind != -1 && industry != -1; }
};

bool rankinginscope(const rankingscope& scope, const store::stockmasterrecord& stock);
/// The scope test of a row through its master row.
bool rankinginscope(const rankingscope& scope, const rankingstockrow& row);

/// What the passes compute: the day file, the period and the names of items 1 to 7.
struct rankingchoices {
    std::string daystem;  // "qarnt" and the day number, without extension
    rankperiod period;
    std::array<std::string, rankingitemcount> items;
    rankingscope scope;
};

/// Items 1 to 7 of every row in scope; the rows outside it take 1e9 (order 0) or -1e9 in
/// all seven and follow the ranked rows in the sort. Returns the number in scope. Nothing
/// is written, and 0 returned, for an empty table or without a kind or industry selected.
int receivedstockvalues(rankingtable& rows, const rankingchoices& choices, std::int16_t order);
/// Items 1 to 7 of every registered row, in scope or not; nothing without a selection.
void registeredstockvalues(rankingtable& rows, const rankingchoices& choices);

}  // namespace qarn::realtime
