#include "analysis/market/breadth_date.h"

#include "analysis/analysis_tables.h"
#include "platform/notifier.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

constexpr const char* stalemessage =
    "市場分析した日付が最新ではありません。\r\n株価更新の分析ボタンをクリックして最新状態にして下さい。";

// The date of the market index's newest bar on or before today; 0 when it has none (not
// in the stock master, no stored day, or only days after today).
platform::DateTime marketindexnewestday(platform::DateTime today)
{
    const int slot = store::secondstockselect(marketindexcode);
    if (slot == -999) {
        return 0;
    }
    store::dailypriceloadsecond(slot, today);
    const int newest = store::newestdayindex;
    if (newest < 1 || !store::secondbars.contains(newest) || store::secondbars[newest].date > today) {
        return 0;
    }
    return store::secondbars[newest].date;
}

}  // namespace

bool marketanalysiscurrent(platform::DateTime today)
{
    if (newestmarketdate == 0) {
        newestmarketdate = marketindexnewestday(today);
    }
    if (newestmarketdate == 0 || store::analysisstate.analysisdate != newestmarketdate) {
        platform::notifier().message(platform::programtitle, stalemessage, platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace qarn::analysis
