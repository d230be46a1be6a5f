/*
 * Prepares the view of today's hand-typed prices for the chart stock and stores the typed values.
 * Loading first lets the store append today's trading day, then reads the stock's series into the
 * shared store::dailybars, from which the boxes are filled. Writing checks all five texts before
 * anything is stored. Both find the stock through store::currentstockindex, so a change of the
 * current stock between the two would direct the write to another one.
 */
#include "download/manual_prices.h"


#include "common/weekday_names.h"
#include "download/quote_stores.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "store/daily_loader.h"
#include "store/day_append.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

/// A typed text as a 32-bit float; nothing when it is no number or lies outside the range.
std::optional<float> typedsingle(const std::string& text)
{
    std::optional<double> value = platform::parseNumber(text);
    return value ? platform::toSingle(*value) : std::nullopt;
}

int chartslot() { return store::masterrowslot(store::currentstockindex); }

}  // namespace

std::optional<manualpricesview> manualpricesload()
{
    // Has to come before the flag and the series are read, so that both reflect today's row.
    store::tradingdayappend();
    if (store::todayalreadystored == -1) {
        return std::nullopt;
    }
    store::dailypriceload(chartslot(), platform::today());
    manualpricesview view;
    view.codelabel = "銘柄コード： " + std::to_string(store::currentstockcode);
    view.namelabel = "銘柄名： " + store::currentcompanyname;
    view.datelabel = "手入力株価更新日付： " + platform::formatDate(platform::today()) + "（" +
                     common::weekdayname(platform::today()) + "）";
    // Today's row, when the series reach it, shows its prices once stored, else the day
    // before's; the stored day's prices otherwise, each with a volume of 0 until stored.
    const int newest = store::newestdayindex;
    const bool todayrow =
        store::dailybars.contains(newest) && store::dailybars[newest].date == store::tradingdayappendeddate;
    const bool todaystored = todayrow && !store::dailybars[newest].empty();
    // With newest at 300 and today's row still empty, bar 299 is shown; once today has prices, or
    // when the series ends on an earlier day, bar 300 is. If no bar exists at that index, the five
    // boxes stay empty texts.
    const int shown = todayrow && !todaystored ? newest - 1 : newest;
    if (store::dailybars.contains(shown)) {
        const store::dailybar& bar = store::dailybars[shown];
        view.values = {platform::formatSingle(bar.open), platform::formatSingle(bar.high),
                       platform::formatSingle(bar.low), platform::formatSingle(bar.close),
                       todaystored ? platform::formatSingle(bar.volume) : "0"};
    }
    return view;
}

std::string manualpricesrefusal()
{
    return "確定株価で本日（" + platform::formatDate(platform::today()) +
           "）の株価が更新されているため、\r\n手入力で株価をセットすることはできません。";
}

std::optional<std::string> manualpriceswrite(const std::array<std::string, 5>& texts)
{
    // Empty boxes are looked for in a pass of their own, so they are reported first: "100", "abc",
    // "", "90", "5" gives the message for missing data, not the one for a text that is no number.
    for (const std::string& text : texts) {
        if (text.empty()) {
            return "株価データがセットされていません。";
        }
    }
    std::array<float, 5> values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::optional<float> value = typedsingle(texts[i]);
        if (!value) {
            return "株価データ欄に数字以外がセットされています。";
        }
        values[i] = *value;
    }
    // Reached only when all five texts have been converted, so a refused entry leaves the stored
    // day untouched.
    newestdaystore(chartslot(), {values[0], values[1], values[2], values[3], values[4]});
    return std::nullopt;
}

}  // namespace qarn::download
