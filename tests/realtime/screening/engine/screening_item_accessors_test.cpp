/*
 * Builds days of minute slots in memory and checks what the item accessors read from them. A day
 * goes into screeningscan with a first and last slot, and the scan then goes to realitemvalue,
 * which finds the item by name, or straight to one accessor. The cases centre on the edges:
 * windows starting after the last trade, days without trades, and comparison bases written back
 * through a reference. The pre-open test alone sets a clock, because its rule depends on the time
 * of day.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/screening/engine/item_accessors.h"
#include "realtime/screening/engine/item_table.h"
#include "screening_day.h"

namespace qarn::realtime {
namespace {

using testday::DayBuilder;

// Four trades between 09:01 and 15:00, untraded minutes between them.
minutestockday tradedday()
{
    // Slot 1 is 09:00, so slot 361 is 15:00. After the slot, bar takes open, high, low, close and
    // volume; book takes ask quantity, ask total, bid quantity and bid total; quote takes price
    // ticks, volume ticks, best ask and best bid.
    DayBuilder b;
    b.bar(2, 100, 105, 99, 102, 1000).book(2, 10, 100, 20, 200).quote(2, 3, 2, 103, 101);
    b.bar(4, 102, 108, 101, 107, 500).book(4, 30, 300, 10, 100).quote(4, 1, 1, 108, 106);
    b.bar(361, 107, 108, 95, 96, 2000).book(361, 5, 50, 15, 150).quote(361, 5, 4, 97, 95);
    return b.day;
}

// Open, high, low, close and volume, in that order. With a close of 100, the change of -4 and its
// percentage are the same number.
const previousdayvalues previous{98, 104, 97, 100, 5000};

// Both slots belong to the window: a trade in slot 1440 counts when end is 1440.
struct itemcase {
    const char* name;
    int start;
    int end;
    float expected;
};

TEST(ScreeningItemValues, EachItemOverTheWholeDayAndUpToAHit)
{
    const minutestockday day = tradedday();
    // The last price, 96, is the divisor of the price rates. The upper wick is 108 less the open
    // of 100, the lower wick 96 less 95. The quantity rate is the bid surplus over both sides, (15
    // - 5) / (15 + 5) = 50%. Both gap rates are 0 because the last bar's 95 to 108 overlaps the
    // previous day's 97 to 104.
    const std::vector<itemcase> cases = {
        {"始値", 1, 1440, 100}, {"高値", 1, 1440, 108}, {"安値", 1, 1440, 95}, {"現在値", 1, 1440, 96},
        {"出来高", 1, 1440, 3500}, {"価格ﾃｨｯｸ", 1, 1440, 9}, {"出来高ﾃｨｯｸ", 1, 1440, 7},
        {"前日比", 1, 1440, -4}, {"前日比率", 1, 1440, -4}, {"価格変動幅", 1, 1440, 13},
        {"価格変動率", 1, 1440, 13.0f / 96 * 100}, {"上ひげ率", 1, 1440, 8.0f / 96 * 100},
        {"下ひげ率", 1, 1440, 1.0f / 96 * 100}, {"上窓あけ率", 1, 1440, 0}, {"下窓あけ率", 1, 1440, 0},
        {"売気配数量", 1, 1440, 5}, {"売気配合計", 1, 1440, 50}, {"買気配数量", 1, 1440, 15},
        {"買気配合計", 1, 1440, 150}, {"気配数量比", 1, 1440, 10}, {"気配数量率", 1, 1440, 50},
        {"気配合計比", 1, 1440, 100}, {"気配合計率", 1, 1440, 50}, {"売気配値", 1, 1440, 97},
        {"売気配現在比", 1, 1440, 1}, {"売気配現在率", 1, 1440, 1.0f / 96 * 100}, {"買気配値", 1, 1440, 95},
        {"買気配現在比", 1, 1440, -1}, {"買気配現在率", 1, 1440, -1.0f / 96 * 100},
        {"前日始値", 1, 1440, 98}, {"前日高値", 1, 1440, 104}, {"前日安値", 1, 1440, 97},
        {"前日終値", 1, 1440, 100}, {"前日出来高", 1, 1440, 5000},
        // A hit at 09:02: the window ends at slot 3.
        {"始値", 1, 3, 100}, {"高値", 1, 3, 105}, {"現在値", 1, 3, 102}, {"出来高", 1, 3, 1000},
        {"売気配数量", 1, 3, 10}, {"買気配値", 1, 3, 101},
        // After the last trade: open, high and low look back, the sums are 0.
        {"始値", 362, 1440, 107}, {"高値", 362, 1440, 108}, {"安値", 362, 1440, 95}, {"出来高", 362, 1440, 0},
        // A window starting later compares with its own first trade.
        {"前日比", 5, 1440, 0}, {"始値", 5, 1440, 107},
        // Ends outside the day: below slot 1 nothing, beyond 1440 the whole day.
        {"現在値", 1, 0, 0}, {"売気配数量", 1, 0, 0}, {"出来高", 1, 2000, 3500},
        // No such item.
        {"", 1, 1440, 0}, {"始値 ", 1, 1440, 0},
    };
    for (const itemcase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_FLOAT_EQ(realitemvalue(c.name, screeningscan(day, c.start, c.end), previous), c.expected);
    }
    // Item numbers count from 1, and the whole-day cases that open the list above run through all
    // 34 in order.
    EXPECT_EQ(realitemnumber("始値"), 1);
    EXPECT_EQ(realitemnumber("前日出来高"), 34);
}

TEST(ScreeningItemValues, ADayWithoutTrades)
{
    const minutestockday day = DayBuilder{}.day;
    // With slot 1 empty the previous close of 100 serves as current price, while open and high
    // stay 0. That explains the odd rates: the upper wick is (0 - 100) / 100 = -100%, and the
    // lower gap (97 - 0) / 100 = 97%.
    const std::vector<itemcase> cases = {
        {"始値", 1, 1440, 0}, {"高値", 1, 1440, 0}, {"安値", 1, 1440, 0}, {"出来高", 1, 1440, 0},
        {"現在値", 1, 1440, 100}, {"前日比", 1, 1440, 0}, {"前日比率", 1, 1440, 0}, {"上ひげ率", 1, 1440, -100},
        {"下窓あけ率", 1, 1440, 97}, {"前日終値", 1, 1440, 100},
    };
    for (const itemcase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(realitemvalue(c.name, screeningscan(day, c.start, c.end), previous), c.expected);
    }
    // Slot 1 carries a close although untraded: no current price, no rate on it.
    const minutestockday closed = DayBuilder{}.untraded(1, 101).day;
    // Unlike on the empty day above, the previous close does not step in here, so the result is 0
    // and not 100.
    EXPECT_EQ(realitemvalue("現在値", screeningscan(closed, 1, 1440), previous), 0);
    EXPECT_EQ(realitemvalue("価格変動率", screeningscan(closed, 1, 1440), previous), 0);
    // The book and the quotes of slot 1 stand in for the missing trade.
    const minutestockday book = DayBuilder{}.book(1, 7, 70, 3, 30).quote(1, 0, 0, 99, 98).day;
    EXPECT_EQ(realitemaskqty(screeningscan(book, 1, 1440)), 7);
    EXPECT_EQ(realitemaskprice(screeningscan(book, 1, 1440)), 99);
    // Dividing by an empty book's zero total would give NaN, which fails this comparison.
    EXPECT_EQ(realitemqtyrate(screeningscan(DayBuilder{}.day, 1, 1440)), 0);
}

TEST(ScreeningItemValues, GapRates)
{
    const minutestockday day = DayBuilder{}.bar(1, 95, 97, 94, 96).day;
    // The gap up runs from the previous high of 90 to the bar's low of 94, as a share of the last
    // price, 96. The gap down below mirrors it, from the previous low of 100 to the high of 97.
    EXPECT_FLOAT_EQ(realitemvalue("上窓あけ率", screeningscan(day, 1, 1440), {0, 90, 0, 0, 0}), 4.0f / 96 * 100);
    EXPECT_FLOAT_EQ(realitemvalue("下窓あけ率", screeningscan(day, 1, 1440), {0, 0, 100, 0, 0}), 3.0f / 96 * 100);
    // Later windows take the first trade's high as the base and write it back.
    const minutestockday later = DayBuilder{}.bar(10, 100, 101, 99, 100).bar(20, 104, 106, 103, 105).day;
    float base = 90;
    // The low is that of the last traded bar, 103, and not the window's lowest, 99. The base of 90
    // passed in gives way to 101.
    EXPECT_FLOAT_EQ(realitemgapup(screeningscan(later, 10, 1440), base, 0), (103.0f - 101) / 105 * 100);
    EXPECT_EQ(base, 101);
}

TEST(ScreeningItemValues, ReferenceWrittenBack)
{
    const minutestockday day = tradedday();
    float reference = 100;
    // The window's first trade is in slot 4, and its close of 107, not its open of 102, is the
    // base.
    EXPECT_EQ(realitemchange(screeningscan(day, 3, 1440), reference), 96 - 107);
    EXPECT_EQ(reference, 107);
    // The ranking's window from 09:00 that does not count from the session's start.
    reference = 100;
    itemscan ranked = screeningscan(day, 1, 1440);
    // With the flag off, even a window from slot 1 takes its first trade's close, 102 in slot 2,
    // instead of the previous close passed in.
    ranked.fromsessionstart = false;
    EXPECT_EQ(realitemchange(ranked, reference), 96 - 102);
    // No trade and no best ask on slot 1: the difference is 0 and the previous close goes.
    float close = 100;
    EXPECT_EQ(realitemaskdiff(screeningscan(DayBuilder{}.day, 1, 1440), close), 0);
    EXPECT_EQ(close, 0);
}

TEST(ScreeningItemValues, OrderIndexStopsTheLookBack)
{
    const minutestockday day = tradedday();
    // The fourth argument is the order index. At 0 an empty window falls back to the last trade
    // before it, here slot 361.
    EXPECT_EQ(realitemhigh(screeningscan(day, 362, 1440, 0)), 108);
    EXPECT_EQ(realitemhigh(screeningscan(day, 362, 1440, 2)), 0);
    EXPECT_EQ(realitemlow(screeningscan(day, 362, 1440, 2)), 0);
    EXPECT_EQ(realitemlowathigh(screeningscan(day, 362, 1440, 0)), 95);
    // The companion accessors report a missing trade with itemnotfound, where high and low give 0,
    // so callers have to test for it.
    EXPECT_EQ(realitemlowathigh(screeningscan(day, 362, 1440, 2)), itemnotfound);
    EXPECT_EQ(realitemhighatlow(screeningscan(day, 362, 1440, 2)), itemnotfound);
    // The open still looks back at an order index of 2, unlike high and low.
    EXPECT_EQ(realitemopen(screeningscan(day, 362, 1440, 2)), 107);
}

TEST(ScreeningItemValues, CompanionOfTiedExtremes)
{
    const minutestockday day =
        DayBuilder{}.bar(5, 100, 110, 98, 100).bar(6, 100, 110, 97, 100).bar(7, 100, 105, 90, 101).bar(8, 95, 107, 90, 96).day;
    // The high of 110 stands in slots 5 and 6 with lows of 98 and 97; the result is the lower,
    // which is also the later. Likewise the low of 90 in slots 7 and 8 gives 107 rather than 105.
    EXPECT_EQ(realitemlowathigh(screeningscan(day, 1, 1440)), 97);
    EXPECT_EQ(realitemhighatlow(screeningscan(day, 1, 1440)), 107);
    EXPECT_EQ(realitemhighatlow(screeningscan(DayBuilder{}.day, 1, 1440)), itemnotfound);
}

TEST(ScreeningItemValues, SumsAddInSlotOrderInSingles)
{
    // 2^24 + 1 + 1 stays 2^24 in 32-bit floats; the other order would reach 2^24 + 2.
    const minutestockday day = DayBuilder{}.bar(1, 1, 1, 1, 1, 16777216).bar(2, 1, 1, 1, 1, 1).bar(3, 1, 1, 1, 1, 1).day;
    // A sum kept in double and rounded at the end would give 16777218, so the accumulator has to
    // stay a float.
    EXPECT_EQ(realitemvolume(screeningscan(day, 1, 1440)), 16777216.0f);
}

TEST(ScreeningItemValues, EveningSlotsAndLastTradeTime)
{
    struct timecase {
        int lastslot;  // 0: no trade
        const char* expected;
    };
    // The time is 09:00 plus slot - 1 minutes, wrapped at midnight: slot 1000 is 999 minutes on,
    // 25:39, shown as 01:39. A day without trades gives 09:00:00.
    for (const timecase& c : std::vector<timecase>{{0, "09:00:00"}, {361, "15:00:00"}, {451, "16:30:00"},
                                                   {900, "23:59:00"}, {901, "00:00:00"}, {1000, "01:39:00"},
                                                   {1440, "08:59:00"}}) {
        DayBuilder b;
        if (c.lastslot != 0) {
            b.bar(c.lastslot, 10, 10, 10, 10);
        }
        EXPECT_EQ(lasttradetime(screeningscan(b.day, 1, 1440)), c.expected) << c.lastslot;
    }
    const minutestockday night = DayBuilder{}.bar(361, 100, 100, 100, 100).bar(1000, 103, 104, 102, 103).day;
    EXPECT_EQ(realitemcurrent(screeningscan(night, 1, 1440), 0), 103);
    // Ending one slot before the night trade brings back the 15:00 price.
    EXPECT_EQ(realitemcurrent(screeningscan(night, 1, 999), 0), 100);
}

TEST(ScreeningItemValues, PreOpenQuoteOfTheEveningSession)
{
    // Nothing traded after 15:15; the untraded 16:30 slot carries the evening's best ask.
    const minutestockday day = DayBuilder{}.bar(376, 100, 100, 100, 100).quote(376, 0, 0, 990, 980).quote(451, 0, 0, 1000, 995).day;
    const platform::DateTime today = platform::dateSerial(2026, 12, 18);
    struct clockcase {
        int hour;
        int minute;
        bool preopenrule;
        float ask;
        float bid;
    };
    // Slot 451 answers at 16:25 and 16:27; a minute before that span, or at 16:31, the quotes come
    // from the last traded slot, 376.
    for (const clockcase& c : std::vector<clockcase>{{16, 27, true, 1000, 995},
                                                     {16, 25, true, 1000, 995},
                                                     {16, 31, true, 990, 980},
                                                     {16, 24, true, 990, 980},
                                                     {16, 27, false, 990, 980}}) {
        // Neither screeningscan nor the accessors take a time, so the clock has to live through
        // both calls.
        platform::FixedClock clock(today + platform::timeSerial(c.hour, c.minute, 0));
        itemscan scan = screeningscan(day, 1, 1440);
        // Set after the scan is built, so the case does not depend on what screeningscan put
        // there.
        scan.rules.preopenquotes = c.preopenrule;
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        EXPECT_EQ(realitemaskprice(scan), c.ask);
        EXPECT_EQ(realitembidprice(scan), c.bid);
    }
}

}  // namespace
}  // namespace qarn::realtime
