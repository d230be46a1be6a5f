/*
 * Fills a StoreBuilder, the finance table and the minute day files with made-up market data in
 * which each number is computed from the stock, the day and a salt through mix. No random state is
 * kept, so calls may come in any order or be repeated and still give the same values. marketstore
 * hands marketday to the builder as its price source and then lays listings, splits and days
 * without volume over it. marketminutefiles reads stock count, slots and dates back from the
 * builder, so the builder must be set up first.
 */
#include "support/market_store.h"

#include "platform/record_file.h"
#include "store/minute_files.h"
#include "store/record_sorts.h"
#include "store/system_tables.h"

#include <cmath>
#include <cstdint>

namespace qarn::testing {

namespace {

// A well-mixed 32-bit value of (stock, day, salt): the same store on every run.
std::uint32_t mix(int stock, int day, std::uint32_t salt)
{
    // Stock starts at bit 32 and salt at bit 48, so stocks below 65536 do not run into the salt.
    // The day goes through an unsigned type first, or a negative one would sign-extend over the
    // stock bits.
    std::uint64_t x = (static_cast<std::uint64_t>(stock) << 32) ^ static_cast<std::uint32_t>(day) ^
                      (static_cast<std::uint64_t>(salt) << 48);
    // The result is the low 32 bits, which hold just the day at this point. The shifts and
    // multiplications carry stock and salt down into them and keep neighbouring days from giving
    // neighbouring values.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb3f93d4f5f93ULL;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x);
}

// True for about one (stock, day) pair in n, scattered rather than at regular intervals. Each use
// needs a salt of its own, or its days would coincide with those of another use.
bool oneinevery(int stock, int day, std::uint32_t salt, std::uint32_t n) { return mix(stock, day, salt) % n == 0; }

StoredDay marketday(int stock, int day)
{
    if (oneinevery(stock, day, 1, 400)) {
        return {};  // no trading
    }
    // Day 0 makes a value that belongs to the stock alone, here a level from 200 to 8199.
    const double level = 200 + mix(stock, 0, 2) % 8000;
    // A slow wave of up to 25 % with the stock's own period and phase, plus a 3 % ripple common to
    // all stocks. At level 1000 the close stays between 720 and 1280; at the lowest level, 200, it
    // is at least 144, so a step of 20 still leaves a positive low.
    const double swing = std::sin(day / (15.0 + mix(stock, 0, 3) % 60) + mix(stock, 0, 4) % 7) * 0.25 +
                         std::sin(day / 3.7) * 0.03;
    const auto close = static_cast<float>(std::round(level * (1 + swing)));
    const auto step = static_cast<float>(1 + mix(stock, day, 5) % 20);
    const bool novolume = oneinevery(stock, day, 6, 300);
    return {close - step / 2, close + step, close - step, close,
            novolume ? 0.0F : static_cast<float>(100 * (1 + mix(stock, day, 7) % 5000))};
}

/// One stock's day of the three minute files.
struct MinuteDay {
    // Slots that marketminuteday does not fill keep these empty cells, and a day it leaves early
    // is written with nothing else. Only the price record is made with true.
    store::minutedayrecord prices = store::emptyminutedayrecord(true);
    store::minutedayrecord book = store::emptyminutedayrecord(false);
    store::minutedayrecord quotes = store::emptyminutedayrecord(false);
};

MinuteDay marketminuteday(int stock, int day, int lastslot)
{
    MinuteDay minutes;
    if (stock % 10 == 0 && day == 1) {
        return minutes;
    }
    // The same salt as in marketday, so a stock's minute prices lie around the level of its daily
    // prices.
    const double level = 200 + mix(stock, 0, 2) % 8000;
    const double rhythm = 9.0 + mix(stock, 0, 20) % 40;
    float ticks = 0;
    for (int slot = 1; slot <= lastslot; ++slot) {
        // Minutes are numbered on across days (day 2, slot 1 is 2881), so the waves continue from
        // file to file and no two days share their mixed values.
        const int minute = day * 1440 + slot;
        const auto close = static_cast<float>(
            std::round(level * (1 + 0.02 * std::sin(minute / rhythm) + 0.005 * std::sin(minute / 3.1))));
        const auto step = static_cast<float>(1 + mix(stock, minute, 21) % 4);
        const auto volume = static_cast<float>(1 + mix(stock, minute, 22) % 300);
        // A running total for the day, growing by 1 to 9 a minute; both tick cells of the quotes
        // get it.
        ticks += 1 + static_cast<float>(mix(stock, minute, 23) % 9);
        const auto s = static_cast<std::size_t>(slot - 1);
        minutes.prices[s].cells = {close - step / 2, close + step, close - step, close, volume};
        minutes.book[s].cells = {volume * 3, volume * 40, volume * 2, volume * 35, 0};
        minutes.quotes[s].cells = {close - step / 4, ticks, ticks, close + 1, close - 1};
    }
    return minutes;
}

}  // namespace

void marketminutefiles(const StoreBuilder& store, const std::string& folder, int days, int lastslot)
{
    for (int n = 1; n <= days; ++n) {
        platform::RecordFile prices(store::minutefilepath(folder, n, ".dat"), store::minuterecordlength,
                                    platform::FileAccess::write);
        platform::RecordFile book(store::minutefilepath(folder, n, ".da1"), store::minuterecordlength,
                                  platform::FileAccess::write);
        platform::RecordFile quotes(store::minutefilepath(folder, n, ".da2"), store::minuterecordlength,
                                    platform::FileAccess::write);
        // Record 1 is the header, and only the .dat file carries the date in it. With 5000 trading
        // days and 3 files, file 1 is dated day 4998 and file 3 day 5000, so days must not exceed
        // the store's day count.
        prices.write(1, store::minutedaterecord(store.date(store.daycount() - days + n)));
        book.write(1, store::zerominuterecord());
        quotes.write(1, store::zerominuterecord());
        for (int s = 1; s <= store.stockcount(); ++s) {
            const MinuteDay day = marketminuteday(s, n, lastslot);
            prices.write(store.slot(s), store::encodeminutedayrecord(day.prices));
            book.write(store.slot(s), store::encodeminutedayrecord(day.book));
            quotes.write(store.slot(s), store::encodeminutedayrecord(day.quotes));
        }
    }
}

void marketstore(StoreBuilder& store, int stocks, int days)
{
    store.stocks(stocks).days(days).prices(&marketday);
    for (int s = 2; s <= stocks; ++s) {
        // With 5000 days, stock 50 is listed from day 2550 and stock 100 from day 2503. These
        // stocks end in 0 and the split ones below in 3, so no stock is both.
        if (s % 50 == 0) {
            store.listedfrom(s, days / 2 + s % 97);
        }
        if (s % 40 == 3) {
            // A day from 1 to days, which must therefore be at least 1. Stocks 3 and 83 split by
            // 2, 43 and 123 by 1.5.
            const int rights = 1 + static_cast<int>(mix(s, 0, 8) % static_cast<std::uint32_t>(days));
            store.split(s, rights, s % 80 == 3 ? 2.0F : 1.5F);
            // Only stocks 3, 123, 243 and so on get these days, at most two; a rights date on the
            // last day leaves none.
            for (int d = rights + 1; d <= std::min(days, rights + 2) && s % 120 == 3; ++d) {
                StoredDay still = store.price(s, d);
                still.volume = 0;
                store.setday(s, d, still);  // the days without volume right after the rights date
            }
        }
    }
    // 4000 stocks give 3998; with four stocks or fewer the floor of 2 applies.
    store.shortblockfile(store.blockfileof(1), std::max(stocks + 1 - 3, 2));
}

void marketfinance(const StoreBuilder& store)
{
    for (int s = 1; s <= store.stockcount(); ++s) {
        if (s % 10 == 7) {
            continue;
        }
        const auto value = [&](std::uint32_t salt, std::uint32_t range) {
            return static_cast<float>(mix(s, 0, salt) % range);
        };
        // Rows are appended and counted together, so financecount stays in step with the table;
        // the sort follows once all are in.
        store::financetable.push_back({store.code(s),
                                       {1e6F * (1 + value(9, 50)), value(10, 120), 10 + value(11, 600),
                                        50 + value(12, 3000), value(13, 80), value(14, 30), value(15, 15),
                                        1 + value(16, 12), 100}});
        ++store::financecount;
    }
    store::financesort();
}

}  // namespace qarn::testing
