/*
 * Finds the market index's trading days and keeps the date range chosen from them as a text file
 * per mode. marketdaysload comes first: it fills the shared store tables that analysisdaywrite
 * reads and the calendar copy that outlives later loads. In between, analysisdayvalidate corrects
 * the typed dates against the range it returned.
 */
#include "analysis/screening/analysis_days.h"

#include <algorithm>
#include <filesystem>

#include "analysis/analysis_tables.h"
#include "analysis/market/breadth_date.h"
#include "common/number_helpers.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::analysis {

namespace {

MarketCalendar calendar;

// Rows 1 .. last of a loaded table, as a table of their own.
store::BarTable loadedrows(const store::BarTable& bars, int last)
{
    // A negative count becomes 0 and one beyond the table stops at its size, so the copy stays
    // inside bars.
    const auto count = static_cast<std::size_t>(std::clamp(last, 0, static_cast<int>(bars.size())));
    store::BarTable rows(count);
    std::copy_n(bars.rows().begin(), count, rows.rows().begin());
    return rows;
}

}  // namespace

analysisdaytexts analysisdaycaptions(int mode)
{
    switch (mode) {
    case 1: return {"株ぽるてむ（株価更新日付設定）", "更新開始日：", "更新終了日："};
    case 2: return {"株ぽるてむ（株価再表示日付設定）", "表示開始日：", "表示終了日："};
    case 3: return {"株ぽるてむ（分析日設定）", "分析開始日：", "分析終了日："};
    default: return {"株ぽるてむ（分析日付設定）", "分析開始日：", "分析終了日："};
    }
}

// For mode 3 the name follows analysisdaysystem at the moment of the call: "2" gives
// rss_analysis_day_2.txt, a non-numeric text the plain name. Writing and removing meet the same
// file only while that value is unchanged.
std::string analysisdayfile(int mode)
{
    switch (mode) {
    case 0: return settings::appfolder + "analysis_day";
    case 1: return settings::systemfolder + "rss_update_day.txt";
    case 2: return settings::systemfolder + "rss_reshow_day.txt";
    case 3:
        return settings::systemfolder +
               (platform::isNumeric(analysisdaysystem) ? "rss_analysis_day_" + analysisdaysystem + ".txt"
                                                       : std::string("rss_analysis_day.txt"));
    default: return {};
    }
}

std::optional<tradingdayrange> marketdaysload()
{
    const int slot = store::stocklookup(marketindexcode);
    if (slot == -999) {
        calendar = {};
        return std::nullopt;
    }
    store::dailypriceload(slot, platform::today());
    // Copied at once, because the store tables are shared and the next stock loaded replaces their
    // rows.
    calendar = {loadedrows(store::dailybars, store::newestdayindex), loadedrows(store::weeklybars, store::weeklycount),
                loadedrows(store::monthlybars, store::monthlycount)};
    if (store::newestdayindex < 1) {
        return std::nullopt;
    }
    return tradingdayrange{store::dailybars[1].date, store::dailybars[store::newestdayindex].date};
}

const MarketCalendar& marketcalendar() { return calendar; }

analysisdayboxes analysisdayvalidate(analysisdayboxes boxes, int i, const tradingdayrange& days)
{
    // A reference into the local copy of boxes, so writing to it changes what is returned.
    std::string& box = i == 0 ? boxes.start : boxes.end;
    if (!platform::parseDate(box)) {
        box = platform::formatDate(platform::today());
    }
    // Compared before the clamping: start 2024/02/01 with end 2024/01/31 sets both boxes to the
    // newest day, whichever box was left.
    if (boxes.start > boxes.end) {
        boxes.start = boxes.end = platform::formatDate(days.newest);
        return boxes;
    }
    // The text parses here, since anything else was replaced by today's date above. With days up
    // to 2024/03/29, 2024/04/02 becomes 2024/03/29; a holiday inside the range stays as typed.
    platform::DateTime date = *platform::parseDate(box);
    if (date < days.first) {
        date = days.first;
    }
    if (date > days.newest) {
        date = days.newest;
    }
    box = platform::formatDate(date);
    return boxes;
}

platform::WriteResult analysisdaywrite(int mode, platform::DateTime start, platform::DateTime end)
{
    std::string text;
    // Reads the store's table, not the calendar, so the index must still be the loaded stock. Rows
    // run from oldest to newest, which lets the loop stop at the first date past end. Days 01/04,
    // 01/05 and 01/09 with a range of 01/05 to 01/08 give only 01/05.
    for (int d = 1; d <= store::newestdayindex; ++d) {
        const platform::DateTime date = store::dailybars[d].date;
        if (date > end) {
            break;
        }
        if (date >= start) {
            text += platform::formatDate(date) + "\r\n";
        }
    }
    return platform::writeFileAtomically(analysisdayfile(mode), text);
}

void analysisdayremove(int mode)
{
    const std::string path = analysisdayfile(mode);
    if (!path.empty()) {
        // With the error code given, a file that is not there raises no exception.
        std::error_code error;
        std::filesystem::remove(path, error);
    }
}

std::optional<std::vector<std::string>> datelistlines(const std::string& path)
{
    const auto bytes = platform::readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return common::textlines(*bytes);
}

}  // namespace qarn::analysis
