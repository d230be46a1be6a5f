/*
 * Builds a store with three trading stocks whose trades follow fixed formulas, so that each run
 * sees the same day. The constructor sets the master and the folders, writes the minute day files
 * and the tick files, then converts the ticks and loads them back into ticks_ in time order.
 * storeuntil moves through ticks_ with the cursor stored_, setting the clock before each store.
 * The tables and settings are global, so two such days cannot stand side by side.
 */
#include "support/recorded_day.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "realtime/board/tick_replay.h"
#include "realtime/recording/tick_conversion.h"
#include "realtime/recording/tick_files.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/ramdisk_copy.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"

namespace qarn::testing {

namespace {

const platform::DateTime recordedday = platform::dateSerial(2026, 12, 16);  // a Wednesday

int dataslotof(int stock) { return 3 + stock; }  // stock 0 .. 2; slot 2 is the second stock's

/// One recorded trade of a stock with its quotes.
struct recordedtrade {
    platform::DateTime time;
    double price;
    double quantity;  // thousands of shares
};

/// The stock's trades from 09:00 to 15:00: every 17, 23 or 29 seconds (by stock), at a
/// whole-yen price swinging around its level, 100 to 2,000 shares each.
std::vector<recordedtrade> tradesof(int stock)
{
    std::vector<recordedtrade> trades;
    // Stocks 0, 1 and 2 stand around 500, 1,500 and 2,500 yen. The two sines together move the
    // price by at most 2.4 percent, so the first stays between 488 and 512.
    const double level = 500.0 * (1 + 2 * stock);
    const int step = 17 + 6 * stock;
    // Seconds count from 09:00, and 21,600 is 15:00 itself. Stock 0 makes 1,271 trades, the last
    // at 21,590 seconds or 14:59:50, as one more step would pass the end.
    for (int second = 0, n = 0; second <= 6 * 3600; second += step, ++n) {
        const double swing = std::sin(n / (9.0 + 4 * stock)) * 0.02 + std::sin(n / 2.3) * 0.004;
        // A DateTime counts in days, hence the seconds over 86,400. As 7 and 20 share no factor,
        // twenty trades in a row take each size from 0.1 to 2.0 once.
        trades.push_back({recordedday + platform::timeSerial(9, 0, 0) + second / 86400.0,
                          std::round(level * (1 + swing)), 0.1 * (1 + (n * 7 + stock * 3) % 20)});
    }
    return trades;
}

}  // namespace

RecordedDay::RecordedDay(const TempFolder& folder)
    : day_(recordedday), clock_(recordedday + platform::timeSerial(8, 59, 0))
{
    minutesettings(3, 3, 5);
    store::resetsystemtables();
    store::resetpricetables();
    std::vector<MasterRow> master = {{secondcode}};
    for (int s = 0; s < stockcount; ++s) {
        master.push_back({firstcode + s, 1, 10, "記録銘柄" + std::to_string(s + 1)});
    }
    stockmasterset(master);
    const std::string root = folder.path().string() + "/";
    settings::minutefolder = settings::systemfolder = settings::settingsfolder = settings::appfolder = root;
    store::realtimeworktable.reset(static_cast<std::size_t>(store::stockcount));
    MinuteDayFiles files(folder, store::stockcount);
    files.date(1, day_ - 2);
    files.date(2, day_ - 1);
    files.date(3, day_);
    files.write();
    // These two come last and in this order: the writer takes the company names from the master
    // set above, and loadticks converts the files just written.
    writetickfiles();
    loadticks();
}

RecordedDay::~RecordedDay()
{
    realtime::replayticksreset();
    realtime::tickfilesreset();
}

platform::DateTime RecordedDay::at(int hour, int minute, int second) const
{
    return day_ + platform::timeSerial(hour, minute, second);
}

void RecordedDay::writetickfiles() const
{
    using realtime::ticknumber;
    std::filesystem::create_directories(store::tickfilefolder());
    for (int s = 0; s < stockcount; ++s) {
        const std::string code = std::to_string(firstcode + s);
        for (const recordedtrade& trade : tradesof(s)) {
            const std::string line = platform::formatDate(trade.time) + "," + platform::formatTime(trade.time) + "," +
                                     ticknumber(trade.price, 4) + "," + ticknumber(trade.quantity, 4) + "," +
                                     ticknumber(trade.price + 1, 4) + "," + ticknumber(trade.price - 1, 4) + "," +
                                     ticknumber(3 + s, 3) + "," + ticknumber(5 - s, 3) + "," +
                                     ticknumber(40 + s, 3) + "," + ticknumber(35 - s, 3);
            realtime::tickfileappend(realtime::tickfilepath("tick", code), code, store::stockmaster[3 + s].companyname,
                                     realtime::ticktitles(), line);
        }
    }
    realtime::tickfilessync();
    realtime::tickfilessyncwait();
}

void RecordedDay::loadticks()
{
    realtime::replaystocklist stocks;
    for (int s = 0; s < stockcount; ++s) {
        const std::string code = std::to_string(firstcode + s);
        realtime::tickcsvconvert(code, day_, day_, false);
        stocks.add(firstcode + s, static_cast<std::int16_t>(dataslotof(s)));
    }
    realtime::replayticksreset();
    realtime::tickreplayload(day_, stocks, {});
    ticks_ = realtime::replayticktable.rows();
    // All three stocks trade at 09:00:00; a stable sort leaves such equal times in the table's
    // order.
    std::stable_sort(ticks_.begin(), ticks_.end(),
                     [](const realtime::replaytick& a, const realtime::replaytick& b) { return a.ticktime < b.ticktime; });
}

void RecordedDay::storeuntil(platform::DateTime moment)
{
    // A tick exactly at the moment is stored too. The cursor goes forward only: a moment earlier
    // than the last one stores nothing and just sets the clock back.
    for (; stored_ < ticks_.size() && ticks_[stored_].ticktime <= moment; ++stored_) {
        clock_.set(ticks_[stored_].ticktime);
        realtime::replayrowstore(ticks_[stored_]);
    }
    clock_.set(moment);
}

}  // namespace qarn::testing
