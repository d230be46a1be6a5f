/*
 * Values ranking rows from the minute files of the chosen day. Both passes open the files once,
 * then rowvalues reads a stock's day through its master row and evaluates each item over the
 * period. The received pass also marks the scope and gives rows outside it a value that sorts
 * last, so that after the sort the returned count covers the ranked rows. A day file that cannot
 * be opened or read leads to zeros, not to an error.
 */
#include "realtime/ranking/ranking_rows.h"

#include <memory>

#include "platform/record_file.h"
#include "realtime/ranking/ranking_day_files.h"
#include "realtime/screening/engine/item_table.h"

namespace qarn::realtime {

namespace {

constexpr float outofscopevalue = 1e9f;

bool listingkindholds(int kind, const rankingscope& scope, const store::stockmasterrecord& stock)
{
    // Kinds 1 to 3 match by listing code or by listing type. Kind 4 also takes type 5, while kind
    // 5 takes type 5 alone. designatedchoice is a marker, not a kind, so it is kept out of the
    // direct comparison and stands for the designated stock's type.
    return (kind >= 1 && kind <= 3 && stock.listingcode == kind) ||
           (kind != designatedchoice && stock.listingtype == kind) ||
           (kind == 4 && (stock.listingtype == 4 || stock.listingtype == 5)) ||
           (kind == designatedchoice && stock.listingtype == scope.designatedlistingtype);
}

bool industryholds(int industry, const rankingscope& scope, const store::stockmasterrecord& stock)
{
    return industry == designatedchoice ? stock.sectorcode == scope.designatedsector : stock.sectorcode == industry;
}

/// The day files of the run; none when one cannot be opened (every stock then reads blank).
std::unique_ptr<rankingdayfiles> opendayfiles(const std::string& stem)
{
    try {
        return std::make_unique<rankingdayfiles>(stem);
    } catch (const platform::FileError&) {
        return nullptr;
    }
}

std::optional<minutestockday> stockday(const rankingdayfiles* files, const rankingstockrow& row)
{
    // An index outside 1 to stockcount is refused before stockmaster is read with it.
    if (files == nullptr || row.masterindex < 1 || row.masterindex > store::stockcount) {
        return std::nullopt;
    }
    try {
        return files->read(store::stockmaster[row.masterindex].dataslot);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

/// Items 1 to 7 of the row over the period; all 0 when its day cannot be read.
void rowvalues(rankingstockrow& row, const rankingdayfiles* files, const rankingchoices& choices)
{
    const std::optional<minutestockday> day = stockday(files, row);
    for (int k = 1; k <= rankingitemcount; ++k) {
        float value = 0;
        if (day) {
            // The ranking always looks back before the period and knows no pre-open quote.
            const itemscan scan{*day, choices.period.first, choices.period.last, choices.period.fromsessionstart,
                                itemrules{0, false}};
            // Item k is named in items[k - 1] but valued in itemvalues[k]; element 0 is not
            // written here.
            value = realitemvalue(choices.items[static_cast<std::size_t>(k - 1)], scan, row.previousday);
        }
        row.itemvalues[static_cast<std::size_t>(k)] = value;
    }
}

}  // namespace

bool rankinginscope(const rankingscope& scope, const store::stockmasterrecord& stock)
{
    switch (scope.option) {
    case 0: return true;
    case 1: return listingkindholds(scope.listingkind, scope, stock);
    case 2: return industryholds(scope.industry, scope, stock);
    case 3: return stock.stockrank == scope.designatedstockrank;
    default: return false;
    }
}

bool rankinginscope(const rankingscope& scope, const rankingstockrow& row)
{
    return row.masterindex >= 1 && row.masterindex <= store::stockcount &&
           rankinginscope(scope, store::stockmaster[row.masterindex]);
}

int receivedstockvalues(rankingtable& rows, const rankingchoices& choices, std::int16_t order)
{
    if (rows.empty() || !choices.scope.selected()) {
        return 0;
    }
    const auto files = opendayfiles(choices.daystem);
    // 1e9 comes last in an ascending sort (order 0), -1e9 in a descending one.
    const float outside = order == 0 ? outofscopevalue : -outofscopevalue;
    int ranked = 0;
    for (rankingstockrow& row : rows) {
        row.inscope = rankinginscope(choices.scope, row);
        if (row.inscope) {
            ++ranked;
            rowvalues(row, files.get(), choices);
        } else {
            for (int k = 1; k <= rankingitemcount; ++k) {
                row.itemvalues[static_cast<std::size_t>(k)] = outside;
            }
        }
    }
    return ranked;
}

void registeredstockvalues(rankingtable& rows, const rankingchoices& choices)
{
    if (rows.empty() || !choices.scope.selected()) {
        return;
    }
    const auto files = opendayfiles(choices.daystem);
    // Rows outside the scope are valued too, and their inscope flag is left as it was.
    for (rankingstockrow& row : rows) {
        rowvalues(row, files.get(), choices);
    }
}

}  // namespace qarn::realtime
