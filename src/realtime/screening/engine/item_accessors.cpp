#include "realtime/screening/engine/item_accessors.h"

#include <algorithm>
#include <optional>

#include "common/session_time.h"
#include "platform/clock.h"

namespace qarn::realtime {

namespace {

using store::datclose;
using store::dathigh;
using store::datlow;
using store::datopen;
using store::datvolume;

/// The last slot the day's price rows hold (1440 for a whole record).
int lastslot(const minutedayview& day)
{
    return std::min(static_cast<int>(day.prices.size()), store::minuteslotsperday);
}

/// Cell c of slot s of a record; 0 outside it.
float cell(const store::minuterecordview& record, int s, int c)
{
    return s >= 1 && s <= static_cast<int>(record.size()) ? record.cell(static_cast<std::size_t>(s - 1), c) : 0;
}

bool traded(const minutedayview& day, int s)
{
    return s >= 1 && s <= lastslot(day) && day.prices.cell(static_cast<std::size_t>(s - 1), datvolume) != -1;
}

float price(const minutedayview& day, int s, int c) { return cell(day.prices, s, c); }

/// The slot of the last trade at or before s; 0 when none.
int lasttraded(const minutedayview& day, int s)
{
    for (int k = std::min(s, lastslot(day)); k >= 1; --k) {
        if (traded(day, k)) {
            return k;
        }
    }
    return 0;
}

/// The slot of the first trade from `from` to `to`; 0 when none.
int firsttraded(const minutedayview& day, int from, int to)
{
    for (int k = std::max(from, 1); k <= std::min(to, lastslot(day)); ++k) {
        if (traded(day, k)) {
            return k;
        }
    }
    return 0;
}

/// Calls visit(slot) for each traded minute of the window, in slot order. Inlined, so that
/// what the visits add up stays in registers.
template <typename Visit>
[[gnu::always_inline]] inline void eachtraded(const itemscan& scan, Visit visit)
{
    for (int k = std::max(scan.start, 1); k <= std::min(scan.end, lastslot(scan.day)); ++k) {
        if (traded(scan.day, k)) {
            visit(k);
        }
    }
}

bool looksback(const itemscan& scan) { return scan.rules.buysellindex == 0 && scan.start >= 1; }

/// Cell c of the last trade at or before the start, when the window may look back; else `none`.
float lookback(const itemscan& scan, int c, float none)
{
    if (!looksback(scan)) {
        return none;
    }
    const int s = lasttraded(scan.day, scan.start);
    return s != 0 ? price(scan.day, s, c) : none;
}

float percentof(float value, float base) { return base != 0 ? value / base * 100 : 0; }

/// The window's sums, walked once for the window as it now is. Each sum adds in slot
/// order; kept in locals, the walk's sums stay in registers. The walk starts at the first
/// trade, over the slots in place.
const itemwindowsums& windowsums(const itemscan& scan)
{
    if (scan.sums && scan.sums->start == scan.start && scan.sums->end == scan.end) {
        return *scan.sums;
    }
    const store::minuterecordview& prices = scan.day.prices;
    const store::minuterecordview& quotes = scan.day.quotes;
    const int last = std::min(scan.end, lastslot(scan.day));
    const int quoted = std::min(last, static_cast<int>(scan.day.quotes.size()));  // the slots the quotes were read for
    int s = std::max(scan.start, 1);
    while (s <= last && !traded(scan.day, s)) {
        ++s;
    }
    const int first = s <= last ? s : 0;
    float high = 0;
    float low = itemnotfound;
    float volume = 0;
    float priceticks = 0;
    float volumeticks = 0;
    for (; s <= last; ++s) {
        const auto at = static_cast<std::size_t>(s - 1);
        const float minutevolume = prices.cell(at, datvolume);
        if (minutevolume == -1) {
            continue;
        }
        high = std::max(high, prices.cell(at, dathigh));
        low = std::min(low, prices.cell(at, datlow));
        volume += minutevolume;
        if (s <= quoted) {
            priceticks += quotes.cell(at, store::da2pricetick);
            volumeticks += quotes.cell(at, store::da2volumetick);
        }
    }
    return scan.sums.emplace(itemwindowsums{scan.start, scan.end, first, high, low, volume, priceticks, volumeticks});
}

/// The close of the last trade at or before the end and its slot; without one the slot is
/// the end and the close the reference when slot 1 carries no close, else 0.
float lastclose(const itemscan& scan, float reference, int& slot)
{
    slot = lasttraded(scan.day, scan.end);
    if (slot != 0) {
        return price(scan.day, slot, datclose);
    }
    slot = scan.end;
    return price(scan.day, 1, datclose) == 0 ? reference : 0;
}

/// Cell c of the first trade from the earlier of the last trade's slot and the start to the
/// end; nothing when there is none.
std::optional<float> firsttradefrom(const itemscan& scan, int lasttrade, int c)
{
    const int s = firsttraded(scan.day, std::min(lasttrade, scan.start), scan.end);
    return s != 0 ? std::optional<float>(price(scan.day, s, c)) : std::nullopt;
}

/// The window of the gap rates' 安値 and 高値: without the first slot when the window does
/// not count from the session's start and holds more than one slot.
itemscan gapwindow(const itemscan& scan)
{
    itemscan window = scan;
    if (!scan.fromsessionstart && scan.start + 1 <= scan.end) {
        window.start = scan.start + 1;
    }
    return window;
}

/// A gap up (the window's low above the base) or down (its high below the base) in percent
/// of the current price. The base is the previous day's high or low from the session's
/// start; else that of the first trade from the window's start (or the last trade, when
/// earlier), written back.
float gaprate(const itemscan& scan, float& base, float previousclose, bool up)
{
    int slot = 0;
    const float current = lastclose(scan, previousclose, slot);
    const itemscan window = gapwindow(scan);
    const float extreme = up ? realitemlow(window) : realitemhigh(window);
    if (!scan.fromsessionstart) {
        base = firsttradefrom(scan, slot, up ? dathigh : datlow).value_or(0);
    }
    const float gap = up ? extreme - base : base - extreme;
    return current != 0 && gap > 0 ? gap / current * 100 : 0;
}

/// Book value c at the last trade at or before the end, else slot 1's.
float bookvalue(const itemscan& scan, int c)
{
    if (scan.end < 1) {
        return 0;
    }
    const int s = lasttraded(scan.day, scan.end);
    return cell(scan.day.book, s != 0 ? s : 1, c);
}

/// The bid's lead over the ask in percent of the two together (the sum a 32-bit float).
float bookrate(const itemscan& scan, int bidcell, int askcell)
{
    const float bid = bookvalue(scan, bidcell);
    const float ask = bookvalue(scan, askcell);
    return percentof(bid - ask, bid + ask);
}

constexpr int preopenslot = 451;  // 16:30

bool preopenclock()
{
    const std::string clock = common::hourplus24upto8(platform::formatTime(platform::now()));
    return clock >= "16:25:00" && clock < "16:30:00";
}

/// Quote value c at the last trade at or before the end (or the pre-open slot), else slot 1's.
float quotevalue(const itemscan& scan, int c)
{
    if (scan.end < 1) {
        return 0;
    }
    for (int s = std::min(scan.end, lastslot(scan.day)); s >= 1; --s) {
        if (traded(scan.day, s)) {
            return cell(scan.day.quotes, s, c);
        }
        if (s == preopenslot && scan.rules.preopenquotes && cell(scan.day.quotes, s, c) != 0 && preopenclock()) {
            return cell(scan.day.quotes, s, c);
        }
    }
    return cell(scan.day.quotes, 1, c);
}

float quotediff(const itemscan& scan, float& previousclose, int c)
{
    const int s = lasttraded(scan.day, scan.end);
    if (s != 0) {
        return cell(scan.day.quotes, s, c) - price(scan.day, s, datclose);
    }
    const float first = cell(scan.day.quotes, 1, c);
    if (first == 0) {
        previousclose = 0;
        return 0;
    }
    return first - previousclose;
}

}  // namespace

int itemleastreach() { return preopenclock() ? preopenslot : 1; }

itemscan screeningscan(minutedayview day, int start, int end, std::int16_t buysellindex)
{
    return itemscan{day, start, end, start == 1, itemrules{buysellindex, true}};
}

float realitemopen(const itemscan& scan)
{
    const int s = windowsums(scan).firsttraded;
    const float open = s != 0 ? price(scan.day, s, datopen) : 0;
    if (open != 0 || scan.start < 1) {
        return open;
    }
    const int before = lasttraded(scan.day, scan.start);
    return before != 0 ? price(scan.day, before, datopen) : 0;
}

float realitemhigh(const itemscan& scan)
{
    const float high = windowsums(scan).high;
    return high != 0 ? high : lookback(scan, dathigh, 0);
}

float realitemlow(const itemscan& scan)
{
    const itemwindowsums& sums = windowsums(scan);
    return sums.firsttraded != 0 ? sums.low : lookback(scan, datlow, 0);
}

float realitemcurrent(const itemscan& scan, float previousclose)
{
    if (scan.end < 1) {
        return 0;
    }
    int slot = 0;
    return lastclose(scan, previousclose, slot);
}

float realitemvolume(const itemscan& scan) { return windowsums(scan).volume; }
float realitempriceticks(const itemscan& scan) { return windowsums(scan).priceticks; }
float realitemvolumeticks(const itemscan& scan) { return windowsums(scan).volumeticks; }

float realitemchange(const itemscan& scan, float& reference)
{
    int slot = 0;
    const float current = lastclose(scan, reference, slot);
    if (!scan.fromsessionstart) {
        reference = firsttradefrom(scan, slot, datclose).value_or(reference);
    }
    return current - reference;
}

float realitemchangerate(const itemscan& scan, float& reference)
{
    const float change = realitemchange(scan, reference);
    return percentof(change, reference);
}

float realitemrange(const itemscan& scan) { return realitemhigh(scan) - realitemlow(scan); }

float realitemrangerate(const itemscan& scan, float previousclose)
{
    return percentof(realitemhigh(scan) - realitemlow(scan), realitemcurrent(scan, previousclose));
}

float realitemuppershadow(const itemscan& scan, float previousclose)
{
    const float current = realitemcurrent(scan, previousclose);
    if (current == 0) {
        return 0;
    }
    const float open = realitemopen(scan);
    return percentof(realitemhigh(scan) - std::max(open, current), current);
}

float realitemlowershadow(const itemscan& scan, float previousclose)
{
    const float current = realitemcurrent(scan, previousclose);
    if (current == 0) {
        return 0;
    }
    const float open = realitemopen(scan);
    return percentof(std::min(open, current) - realitemlow(scan), current);
}

float realitemgapup(const itemscan& scan, float& previoushigh, float previousclose)
{
    return gaprate(scan, previoushigh, previousclose, true);
}

float realitemgapdown(const itemscan& scan, float& previouslow, float previousclose)
{
    return gaprate(scan, previouslow, previousclose, false);
}

float realitemaskqty(const itemscan& scan) { return bookvalue(scan, store::da1askquantity); }
float realitemasktotal(const itemscan& scan) { return bookvalue(scan, store::da1asktotal); }
float realitembidqty(const itemscan& scan) { return bookvalue(scan, store::da1bidquantity); }
float realitembidtotal(const itemscan& scan) { return bookvalue(scan, store::da1bidtotal); }

float realitemqtydiff(const itemscan& scan) { return realitembidqty(scan) - realitemaskqty(scan); }

float realitemqtyrate(const itemscan& scan) { return bookrate(scan, store::da1bidquantity, store::da1askquantity); }

float realitemtotaldiff(const itemscan& scan) { return realitembidtotal(scan) - realitemasktotal(scan); }

float realitemtotalrate(const itemscan& scan) { return bookrate(scan, store::da1bidtotal, store::da1asktotal); }

float realitemaskprice(const itemscan& scan) { return quotevalue(scan, store::da2askprice); }
float realitembidprice(const itemscan& scan) { return quotevalue(scan, store::da2bidprice); }

float realitemaskdiff(const itemscan& scan, float& previousclose)
{
    return quotediff(scan, previousclose, store::da2askprice);
}

float realitembiddiff(const itemscan& scan, float& previousclose)
{
    return quotediff(scan, previousclose, store::da2bidprice);
}

float realitemaskrate(const itemscan& scan, float& previousclose)
{
    const float diff = realitemaskdiff(scan, previousclose);
    return percentof(diff, realitemcurrent(scan, previousclose));
}

float realitembidrate(const itemscan& scan, float& previousclose)
{
    const float current = realitemcurrent(scan, previousclose);
    return percentof(realitembiddiff(scan, previousclose), current);
}

float realitemlowathigh(const itemscan& scan)
{
    float top = 0;
    float low = itemnotfound;
    eachtraded(scan, [&](int s) {
        const float high = price(scan.day, s, dathigh);
        if (high > top) {
            top = high;
            low = price(scan.day, s, datlow);
        } else if (high == top) {
            low = std::min(low, price(scan.day, s, datlow));
        }
    });
    return top != 0 ? low : lookback(scan, datlow, low);
}

float realitemhighatlow(const itemscan& scan)
{
    float bottom = itemnotfound;
    float high = itemnotfound;
    bool any = false;
    eachtraded(scan, [&](int s) {
        const float low = price(scan.day, s, datlow);
        if (!any || low < bottom) {
            bottom = low;
            high = price(scan.day, s, dathigh);
        } else if (low == bottom) {
            high = std::max(high, price(scan.day, s, dathigh));
        }
        any = true;
    });
    return any ? high : lookback(scan, dathigh, itemnotfound);
}

std::string lasttradetime(const itemscan& scan)
{
    const int s = std::max(lasttraded(scan.day, scan.end), 1);
    int hours = (s - 1) / 60 + 9;
    if (hours > 23) {
        hours -= 24;
    }
    // Written digit by digit: called for every registered row each second.
    const int minutes = (s - 1) % 60;
    std::string text = "00:00:00";
    text[0] = static_cast<char>('0' + hours / 10);
    text[1] = static_cast<char>('0' + hours % 10);
    text[3] = static_cast<char>('0' + minutes / 10);
    text[4] = static_cast<char>('0' + minutes % 10);
    return text;
}

}  // namespace qarn::realtime
