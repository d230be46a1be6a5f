/*
 * Builds three price lines for each instrument found in the stock master and replaces the order
 * program's file with them in one go. For each code holdingschangewrite selects the stock, reads a
 * contract's last day-session price from today's minute file, then loads the daily series, whose
 * newest bar supplies the closes and an index's open. Selecting and loading change the store's
 * shared chart stock and daily bars, so a guard puts the chart stock back at the end.
 */
#include "realtime/tools/holdings_change.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "realtime/feed/minute_scans.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/tools/report_file.h"
#include "settings/settings.h"
#include "store/chart_stock_kept.h"
#include "store/daily_loader.h"
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

struct instrument {
    std::int32_t code;
    const char* name;
};

constexpr instrument instruments[] = {{1001, "日経平均"},          {1002, "TOPIX"},        {1005, "日経２２５先物ミニ"},
                                      {1006, "日経２２５先物"},    {1007, "TOPIX先物"},    {1008, "TOPIX先物ミニ"},
                                      {1009, "マザーズ先物"}};

// The minute slot of 15:29, the day session's last minute.
constexpr int daysessionlastslot = 390;

/// The index of a futures contract among the opening prices, or nothing for an index.
std::optional<std::size_t> futuresindex(std::int32_t code)
{
    // The position also indexes sessionopens: 1005 gives 0 and 1009 gives 4.
    const auto found = std::find(holdingsfutures.begin(), holdingsfutures.end(), code);
    return found == holdingsfutures.end() ? std::nullopt
                                          : std::optional<std::size_t>(static_cast<std::size_t>(found - holdingsfutures.begin()));
}

float daysessionlast(int dataslot)
{
    const std::string today = store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat");
    return lastminuteclose(daysessionlastslot, store::readminutestock(today, dataslot, true).slots);
}

}  // namespace

std::optional<std::string> holdingschangewrite(const std::array<float, holdingsfutures.size()>& sessionopens)
{
    if (settings::DadiVudeAppPath.empty()) {
        return std::string(orderprogramfolderunset);
    }
    std::string folder = settings::DadiVudeAppPath;
    if (folder.back() != '/') {
        folder += '/';
    }
    // Has to stand before the loop, whose first selection already changes the chart stock.
    const store::chartstockkept kept;
    std::string text;
    for (const instrument& item : instruments) {
        const int slot = store::currentstockselect(item.code);
        if (slot == -999) {
            continue;
        }
        const std::optional<std::size_t> futures = futuresindex(item.code);
        // An index's 0 here is never written, since its 15:15:00 line takes the daily close.
        const float daylast = futures ? daysessionlast(slot) : 0;
        store::dailypriceload(slot, platform::today());
        // Bars count from 1, so a newest index below 1 means no daily data and both prices become
        // 0.
        const bool newest = store::newestdayindex >= 1;
        const float open = newest ? store::dailybars[store::newestdayindex].open : 0;
        const float close = newest ? store::dailybars[store::newestdayindex].close : 0;
        auto line = [&](float price, const char* time) {
            text += std::to_string(item.code) + "," + item.name + "," + platform::formatSingle(price) + ",1," + time +
                    "," + platform::formatDate(platform::today()) + "," + platform::formatDateTime(platform::now()) +
                    "\r\n";
        };
        line(futures ? sessionopens[*futures] : open, futures ? "08:45:00" : "09:00:00");
        line(futures ? daylast : close, "15:15:00");
        // A contract whose last minute is 38100 and daily close 38000 gets 38100 at 15:15:00 and
        // 38000 here; an index repeats its close.
        line(close, "06:00:00");
    }
    const std::string path = folder + holdingschangefile;
    return reportreplace(path, platform::cp932FromUtf8(text));
}

}  // namespace qarn::realtime
