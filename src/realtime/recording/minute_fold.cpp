/*
 * Folds a tick into its stock's record of the minute. foldtick computes the new cells from the
 * stored ones without writing; liveafternoon or replayafternoon can then alter that result around
 * the close, which has to happen before putminute stores it in the three files. Ticks carry day
 * totals, so a minute's share is the total less what the earlier minutes hold. A stored volume of
 * -1 marks a minute without trades.
 */
#include "realtime/recording/minute_fold.h"

#include <algorithm>
#include <utility>

#include "realtime/recording/tick_state.h"
#include "store/minute_files.h"

namespace qarn::realtime {

namespace {

/// The stored close of the minute when it holds trades, else of the newest earlier one.
float previousprice(const stockminutefiles& files, int slot)
{
    for (int s = slot; s >= 1; --s) {
        if (files.volume(s) != -1) {
            return files.cells(datfile, s)[store::datclose];
        }
    }
    return 0;
}

/// Consecutive up ticks as a positive count, down ticks as a negative one; a turn first
/// comes back to 0.
float tickrunstep(float run, float price, float previous)
{
    // No earlier trade was found, so there is no direction to count.
    if (previous == 0) {
        return 0;
    }
    if (price > previous) {
        return run < 0 ? 0 : run + 1;
    }
    if (price < previous) {
        // From a run of 3, a first down tick gives 0 and a second one -1.
        return run > 0 ? 0 : run - 1;
    }
    return run;
}

}  // namespace

foldedminute foldtick(const stockminutefiles& files, const minutetick& tick, const foldrules& rules, float& tickrun)
{
    const int m = tick.slot;
    const float p = tick.price;
    foldedminute out;
    const slotcells stored = files.cells(datfile, m);
    const slotcells storedextra = files.cells(da2file, m);
    out.newminute = stored[store::datvolume] == -1;
    if (!out.newminute) {
        out.dat = {stored[store::datopen], std::max(stored[store::dathigh], p), std::min(stored[store::datlow], p), p, 0};
    } else if (m == 1 && rules.dayrangeopening) {
        // The day's first minute can take the tick's own open, high and low, which cover trades
        // made before this tick.
        out.dat = {tick.open, tick.high, tick.low, p, 0};
    } else {
        out.dat = {p, p, p, p, 0};
    }
    out.previous = previousprice(files, m);
    tickrun = tickrunstep(tickrun, p, out.previous);

    const earliersums sums = files.earlier(rules.firstsumslot, m);
    platform::Money earlier = sums.volume;
    const float pricecounts = sums.pricecounts;
    const float tickcounts = sums.tickcounts;
    // A sum that starts after slot 1 is kept in latevolume; a fold whose sum starts at slot 1 adds
    // the kept value to its own.
    if (rules.latevolume && rules.firstsumslot > 1) {
        *rules.latevolume = earlier;
    } else if (rules.latevolume) {
        earlier += *rules.latevolume;
    }
    const platform::Money storedvolume = out.newminute ? 0 : storedmoney(stored[store::datvolume]);
    // With a day total of 120, 100 in earlier minutes and 15 stored, the minute becomes 20 and
    // this tick 5. Without a volume the stored one stays and the tick counts 0.
    const platform::Money minutevolume = tick.volume ? *tick.volume - earlier : storedvolume;
    out.tickquantity = minutevolume - storedvolume;
    out.earliervolume = earlier;
    const float volume = static_cast<float>(platform::moneyToDouble(minutevolume));
    out.dat[store::datvolume] = volume;
    // Weighted by volume: 15 stored at 100 and 5 more at 104 give 2020 / 20 = 101. The test for 0
    // avoids a division by zero.
    const float average =
        !out.newminute && volume != 0
            ? static_cast<float>((stored[store::datvolume] * storedextra[store::da2averageprice] +
                                  platform::moneyToDouble(out.tickquantity) * p) /
                                 volume)
            : p;
    // putminute writes all five cells, so the fifth is carried over from the stored record.
    out.da1 = {tick.askquantity, tick.asktotal, tick.bidquantity, tick.bidtotal,
               files.cells(da1file, m)[4]};
    out.da2 = {average, tick.pricecount - pricecounts, tick.tickcount - tickcounts, tick.askprice, tick.bidprice};
    return out;
}

void putminute(stockminutefiles& files, int slot, const foldedminute& minute)
{
    files.put(datfile, slot, minute.dat);
    files.put(da1file, slot, minute.da1);
    files.put(da2file, slot, minute.da2);
}

void dropuntradedopening(stockminutefiles& files, int slot)
{
    // Once a later minute arrives, a first minute with volume 0 becomes untraded, and
    // previousprice then passes over it.
    if (slot >= 2 && files.volume(1) == 0) {
        files.setvolume(1, -1);
    }
}

void liveafternoon(stockminutefiles& files, std::int32_t code, int& slot, foldedminute& minute)
{
    const bool rate = isexchangerate(code);
    if (slot > slot1515 && slot < slot1625) {
        minute.dat[store::datvolume] = rate ? 0.0f : -1.0f;
    } else if (slot >= slot1625 && slot < slot1630 && rate) {
        minute.dat[store::datvolume] = 0;
    } else if (slot >= slot1625 && slot < slot1630) {
        // Quotes just before 16:30 become a flat untraded bar at the bid price. slot is a
        // reference, so the caller stores the bar at 16:30.
        const float bid = minute.da2[store::da2bidprice];
        minute.dat = {bid, bid, bid, bid, -1};
        slot = slot1630;
    }
    if (slot >= slot1630 && files.volume(slot1630) == 0 && !iszerovolumecode(code)) {
        files.setvolume(slot1630, -1);
    }
}

void replayafternoon(stockminutefiles& files, int slot, foldedminute& minute, const replaysessionslots& bounds)
{
    if (slot > bounds.close && slot < bounds.preevening) {
        minute.dat[store::datvolume] = -1;
    }
    if (slot >= bounds.evening && files.volume(bounds.preevening) != -1) {
        files.setvolume(bounds.preevening, -1);
    }
}

void openingquotesput(stockminutefiles& files, const minutetick& quotes, float price)
{
    foldedminute minute;
    // Volume -1 keeps the minute new for foldtick, so the first trade starts its own range instead
    // of widening this price.
    minute.dat = {price, price, price, price, -1};
    minute.da1 = {quotes.askquantity, quotes.asktotal, quotes.bidquantity, quotes.bidtotal,
                  files.cells(da1file, 1)[4]};
    minute.da2 = {0, 0, 0, quotes.askprice, quotes.bidprice};
    putminute(files, 1, minute);
}

std::optional<minutetick> minutetickfromtexts(const minuteticktexts& texts)
{
    minutetick tick;
    float slot = 0;
    float shares = 0;
    const std::pair<const std::string*, float*> fields[] = {
        {texts.slot, &slot},
        {texts.open, &tick.open},
        {texts.high, &tick.high},
        {texts.low, &tick.low},
        {texts.price, &tick.price},
        {texts.volume, &shares},
        {texts.pricecount, &tick.pricecount},
        {texts.tickcount, &tick.tickcount},
        {texts.askquantity, &tick.askquantity},
        {texts.asktotal, &tick.asktotal},
        {texts.bidquantity, &tick.bidquantity},
        {texts.bidtotal, &tick.bidtotal},
        {texts.askprice, &tick.askprice},
        {texts.bidprice, &tick.bidprice},
    };
    for (const auto& [text, value] : fields) {
        // An absent text leaves its field as it was, while an unreadable one refuses the whole
        // tick.
        if (text == nullptr) {
            continue;
        }
        const std::optional<double> number = platform::parseNumber(*text);
        if (!number) {
            return std::nullopt;
        }
        *value = static_cast<float>(*number);
    }
    tick.slot = platform::toInt16(slot).value_or(0);
    if (texts.volume != nullptr) {
        // Shares become thousands, so 1500 is stored as 1.5.
        tick.volume = platform::moneyFromDouble(shares / 1000.0f);
    }
    return tick;
}

}  // namespace qarn::realtime
