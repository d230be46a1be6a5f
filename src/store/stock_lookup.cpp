/*
 * Finds stocks and days by binary search and copies what the tables hold of a found stock into one
 * of three sets of shared variables: current, second or lookup. Each set has a function that finds
 * the row with stockmasterrow, passes a StockGroup of references to fillgroup and returns the data
 * slot. The searches rely on stockmaster being in ascending code order and dailybars in ascending
 * date order, and on both being loaded before. A miss is reported as -999.
 */
#include "common/text_split.h"
#include "common/text_units.h"
#include "store/stock_lookup.h"

#include "store/binary_search.h"
#include "store/fields.h"
#include "store/finance_files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::store {

namespace {

// The references bind to the shared variables themselves, so fillgroup writes through a const
// StockGroup and one routine serves all three sets.
struct StockGroup {
    int& index;
    std::string& companyname;
    int& listingcode;
    std::int32_t& code;
    int& stockrank;
    int& tradingunit;
    financevalues& finance;
    bool* financefound;        // the looked-up stock keeps neither
    finance2values* finance2;
    int& accountrow;
    int& forecastrow;
};

StockGroup currentgroup()
{
    return {currentstockindex, currentcompanyname, currentlistingcode, currentstockcode,
            currentstockrank, currenttradingunit, currentfinance, &currentfinancefound, &currentfinance2,
            currentaccountrow, currentforecastrow};
}

StockGroup secondgroup()
{
    return {secondstockindex, secondcompanyname, secondlistingcode, secondstockcode,
            secondstockrank, secondtradingunit, secondfinance, &secondfinancefound, &secondfinance2,
            secondaccountrow, secondforecastrow};
}

StockGroup lookupgroup()
{
    return {lookupstockindex, lookupcompanyname, lookuplistingcode, lookupstockcode,
            lookupstockrank, lookuptradingunit, lookupfinance, nullptr, nullptr,
            lookupaccountrow, lookupforecastrow};
}

// The row must come from a successful search, as it is not checked here. Every value the group has
// is overwritten, so nothing of the previous stock stays behind.
void fillgroup(const StockGroup& group, int row)
{
    const stockmasterrecord& stock = stockmaster[row];
    group.companyname = shortname(stock.companyname);
    group.listingcode = stock.listingcode;
    group.code = stock.code;
    group.stockrank = stock.stockrank;
    group.index = row;

    int unitrow = tradingunitindex(stock.code);
    group.tradingunit = unitrow == -999 ? 1000 : tradingunitlist[unitrow].unit;

    int financerow = financeindex(stock.code);
    if (financerow == -999) {
        group.finance = {0, 0, 0, 0, 0, 0, 0, 3.0F, 1000.0F};  // the unit at financeunitfield
    } else {
        group.finance = financetable[financerow].values;
    }
    if (group.financefound != nullptr) {
        *group.financefound = financerow != -999;
    }
    if (group.finance2 != nullptr) {
        int finance2row = finance2index(stock.code);
        *group.finance2 = finance2row == -999 ? finance2values{} : finance2table[finance2row].values;
    }
    group.accountrow = accountindex(stock.code);
    group.forecastrow = forecastindex(stock.code);
}

int notfoundday(platform::DateTime date)
{
    platform::notifier().message(platform::programtitle, datenotfoundmessage(date),
                                 platform::MessageIcon::Warning);
    return -999;
}

int daystoprow(platform::DateTime date)
{
    return binarystoprow(newestdayindex, date, [](int row) { return dailybars[row].date; });
}

}  // namespace

std::string datenotfoundmessage(platform::DateTime date)
{
    return "日付：" + platform::formatDate(date) + "が見つかりません。";
}

int stockmasterstoprow(std::int32_t code)
{
    return binarystoprow(stockcount, code, [](int row) { return stockmaster[row].code; });
}

int stockmasterrow(std::int32_t code)
{
    int row = stockmasterstoprow(code);
    // The stop row may belong to another code, so the code is compared; row >= 1 is tested first
    // because an empty table has no row to read.
    return code != 1 && row >= 1 && stockmaster[row].code == code ? row : -999;
}

std::string stocknotfoundmessage(std::int32_t code)
{
    return "銘柄コード：" + std::to_string(code) + "が見つかりません。";
}

std::string shortname(const std::string& companyname)
{
    if (companyname.find(' ') == std::string::npos) {
        return common::textleft(companyname, 8);
    }
    return common::textbeforeblank(companyname);
}

int currentstockselect(std::int32_t code)
{
    int row = stockmasterrow(code);
    if (row == -999) {
        platform::notifier().message(platform::programtitle, stocknotfoundmessage(code),
                                     platform::MessageIcon::Information);
        return -999;
    }
    fillgroup(currentgroup(), row);
    // The mask goes on after fillgroup, which writes the real name and code. currentstockindex
    // stays the real row, so the stock can still be reached through stockmaster while
    // currentstockcode reads 10000.
    if (blindmode == -1) {
        currentcompanyname = "ブラインド１";
        currentstockcode = 10000;
    }
    return stockmaster[row].dataslot;
}

std::int32_t currentfinanceunit()
{
    return platform::toInt32(currentfinance[financeunitfield]).value_or(0);
}

int secondstockselect(std::int32_t code)
{
    int row = stockmasterrow(code);
    if (row == -999) {
        // Only the index moves on a miss: the name, code and other second-stock values stay those
        // of the stock selected before.
        secondstockindex = stockmasterstoprow(code);
        return -999;
    }
    fillgroup(secondgroup(), row);
    if (blindmode == -1) {
        secondcompanyname = "ブラインド２";
        secondstockcode = 20000;
    }
    return stockmaster[row].dataslot;
}

int stocklookup(std::int32_t code)
{
    int row = stockmasterrow(code);
    if (row == -999) {
        lookupstockindex = stockmasterstoprow(code);
        return -999;
    }
    // Blind mode is not applied here: lookupcompanyname and lookupstockcode hold the real values.
    fillgroup(lookupgroup(), row);
    return stockmaster[row].dataslot;
}

int masterrowslot(int row)
{
    // Row 1 is the header record, so stocks start at 2.
    return row >= 2 && row <= stockcount && stockmaster.contains(row) ? stockmaster[row].dataslot : -999;
}

int otherstockslot(std::int32_t code)
{
    otherstockindex =
        binarystoprow(otherstockcount, code, [](int row) { return otherstockmaster[row].code; });
    if (code != 1 && otherstockindex >= 1 && otherstockmaster[otherstockindex].code == code) {
        return otherstockmaster[otherstockindex].dataslot;
    }
    return -999;
}

int dailydateindex(platform::DateTime date)
{
    int row = daystoprow(date);
    return row >= 1 && dailybars[row].date == date ? row : notfoundday(date);
}

int dailydateindexnear(platform::DateTime date)
{
    int row = daystoprow(date);
    // A date before the first bar stops at row 1, whose date is later, and is refused here. With
    // bars of 9 and 13 May, 10 May gives the row of 9 May, while dailydateindex warns.
    if (row >= 1 && dailybars[row].date <= date) {
        return row;
    }
    return notfoundday(date);
}

int datesearchdaily(platform::DateTime date)
{
    int row = daystoprow(date);
    // The dates are not compared, unlike in dailydateindexnear, so a date before the first bar is
    // answered with row 1.
    return row >= 1 ? row : -999;
}

int datesearchdailyexact(platform::DateTime date)
{
    return binaryfindrow(newestdayindex, date, [](int row) { return dailybars[row].date; });
}

}  // namespace qarn::store
