/*
 * Feeds texts into single cells of the quote board and checks what each one sets off: the tidied
 * cell, the change from the previous close, blink counters, row times, and the tick, minute and
 * day files. The tests push a text in with set, then read the cell, the row's state and the
 * recorded bytes. Much of the outcome hangs on shared globals such as the colours, the time of day
 * and the flags for starting, linking and quantity mode, so a test sets the ones it depends on
 * before the text that needs them.
 */
#include <gtest/gtest.h>

#include "handler_fixture.h"
#include "realtime/board/board_blink.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_state.h"
#include "settings/settings.h"
#include "support/record_bytes.h"

namespace qarn::testing {
namespace {

// Gives the stock a previous close of 500 and the index one of 38000, which the expected changes
// are measured from. The futures row gets none here, and its own change check relies on that.
class QuoteCellHandlers : public HandlerFixture {
protected:
    void SetUp() override
    {
        using namespace realtime;
        HandlerFixture::SetUp();
        // The rows must exist before a close is written into them. The close of board row r sits
        // at entry r + 1.
        summaryrows.reset(quoterowlimit);
        summaryrows[stockrow + 1].close = 500;
        summaryrows[indexrow + 1].close = 38000;
    }
};

// The stock's changes are measured from 500, so 512.00 gives 12 and 512.50 gives 12.5. A price of
// 0 would give -500 and must leave the cell empty instead.
TEST_F(QuoteCellHandlers, TheLastPriceIsTidiedCountedAndGivesTheChange)
{
    using namespace realtime;
    at("10:00:00");
    struct step {
        const char* last;
        const char* shown;
        // A running total over the steps, not a count for one step: 1, then 1 + 2 = 3, then 3 + 1
        // = 4.
        float pricecount;
        const char* change;
    };
    const step steps[] = {
        {"512.00", "512", 1, "12"},     // the tidied text counts once
        {"512.50", "512.5", 3, "12.5"}, // the tidied text and the text as it came
        {"0", "0", 4, ""},              // no price: the change is emptied, the count still rises
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.last);
        set(stockrow, celllast, s.last);
        EXPECT_EQ(cell(stockrow, celllast).text(), s.shown);
        EXPECT_EQ(rowstate(stockrow).pricecount, s.pricecount);
        EXPECT_EQ(cell(stockrow, cellchange).text(), s.change);
        EXPECT_EQ(rowstate(stockrow).rowblink[blinklast], 6);
    }
    EXPECT_EQ(ticklines("7203"), 0);  // a stock ticks on its volume
    // Exact equality holds only because the clock stands still between the set and this check.
    EXPECT_EQ(rowstate(stockrow).lastpricetime, platform::now());

    // The index keeps its decimals, counts once and ticks on every price.
    set(indexrow, celllast, "38100.25");
    EXPECT_EQ(cell(indexrow, celllast).text(), "38100.25");
    EXPECT_EQ(rowstate(indexrow).pricecount, 1);
    EXPECT_EQ(cell(indexrow, cellchange).text(), "100.25");
    EXPECT_EQ(ticklines("1001"), 1);

    // Without a previous close the change is the price itself.
    set(futuresrow, celllast, "13950");
    EXPECT_EQ(cell(futuresrow, cellchange).text(), "13950");
}

TEST_F(QuoteCellHandlers, TheChangeCellTakesTheColourOfItsSign)
{
    using namespace realtime;
    at("10:00:00");
    settings::chartup_color = 11;
    settings::chartdown_color = 22;
    settings::chartchar_color = 33;
    // Against the close of 500 these prices give +10, -10 and 0, one for each of the three
    // colours.
    for (const auto& [last, colour] : {std::pair{"510", 11}, {"490", 22}, {"500", 33}}) {
        set(stockrow, celllast, last);
        EXPECT_EQ(cell(stockrow, cellchange).foreground(), colour) << last;
    }
    EXPECT_EQ(rowstate(stockrow).rowblink[blinkchange], 6);
}

// The steps form one sequence, because the colours expected after a tick depend on whether the
// cell stood plain or inverted before it.
TEST_F(QuoteCellHandlers, TheChangeStaysReadableWhenTicksComeFasterThanTheBlink)
{
    using namespace realtime;
    at("10:00:00");
    settings::chartbase_color = 1;
    settings::chartup_color = 11;
    settings::chartdown_color = 22;
    settings::chartchar_color = 33;
    // Background 1 and foreground 33 are the plain state. Inverting swaps the pair, so the colour
    // of the sign moves to the background and the base colour to the number.
    cell(stockrow, cellchange).setcolours(1, 33);  // as the list's load leaves it
    struct step {
        const char* last;  // a tick's last price, or nullptr for the one-second pass
        const char* change;
        std::int32_t background;
        std::int32_t foreground;
    };
    // A tick keeps the cell's current phase and replaces only the sign's colour, so 490 turns 11
    // on the background into 22. The first pass after a tick shows the inverted phase even if the
    // cell was inverted already: after 495 the passes give 22 on 1's place, then the plain pair 1
    // and 22.
    const step steps[] = {
        {"510", "10", 1, 11},  {nullptr, "10", 11, 1}, // the pass inverts the cell
        {"505", "5", 11, 1},   {"490", "-10", 22, 1},  // ticks within the inverted second
        {"495", "-5", 22, 1},  {nullptr, "-5", 22, 1}, {nullptr, "-5", 1, 22}, // the plain second
        {"520", "20", 1, 11},  {nullptr, "20", 11, 1},
    };
    for (const step& s : steps) {
        if (s.last != nullptr) {
            set(stockrow, celllast, s.last);
        } else {
            realtime::quoteboardblink();
        }
        const realtime::quotecell& change = cell(stockrow, cellchange);
        SCOPED_TRACE(s.last != nullptr ? s.last : "pass");
        EXPECT_EQ(change.text(), s.change);
        // The rule the test is named for. The two checks after it pin the exact colours, but this
        // one reports the case where the number vanishes into its background.
        EXPECT_NE(change.foreground(), change.background()) << "the number cannot be read";
        EXPECT_EQ(change.background(), s.background);
        EXPECT_EQ(change.foreground(), s.foreground);
    }
}

// The rate sheet's row and the dollar's row both feed the range tracked under 1061. The rate
// sheet's row also derives its opening and both quotes from the last price, while the dollar's row
// keeps its own quotes.
TEST_F(QuoteCellHandlers, TheRatesKeepTheirDayRangeFromTheLastPrice)
{
    using namespace realtime;
    at("10:00:00");
    set(ratesheetrow, celllast, "150.25");
    // The first price fills all five cells, since there is no earlier range to widen.
    EXPECT_EQ(cell(ratesheetrow, cellopen).text(), "150.25");
    EXPECT_EQ(cell(ratesheetrow, cellhigh).text(), "150.25");
    EXPECT_EQ(cell(ratesheetrow, celllow).text(), "150.25");
    EXPECT_EQ(cell(ratesheetrow, cellbidprice).text(), "150.25");
    EXPECT_EQ(cell(ratesheetrow, cellaskprice).text(), "150.25");
    set(ratesheetrow, celllast, "150.2");
    EXPECT_EQ(cell(ratesheetrow, cellhigh).text(), "150.25");
    EXPECT_EQ(cell(ratesheetrow, celllow).text(), "150.2");
    EXPECT_EQ(trackedrange(1061).low, 150.2F);

    // The terminal's dollar moves the same register, its quotes stay as the feed set them.
    set(dollarrow, cellbidprice, "150.1");
    set(dollarrow, celllast, "150.9");
    // The high was 150.25 from the rate sheet's row, so 150.9 here shows that both rows move one
    // range.
    EXPECT_EQ(trackedrange(1061).high, 150.9F);
    EXPECT_EQ(cell(dollarrow, cellhigh).text(), "150.9");
    EXPECT_EQ(cell(dollarrow, cellbidprice).text(), "150.1");
    EXPECT_EQ(cell(dollarrow, cellaskprice).text(), "");
    // Two last prices from the rate sheet's row and one from the dollar's row make three lines,
    // which leaves none for the bid.
    EXPECT_EQ(ticklines("1061"), 3);
}

// Two flags hold back different amounts of work. With runcommandenabled off not even the row times
// move, while linkinprogress lets the texts and times through but stops the count, the change and
// the tick line.
TEST_F(QuoteCellHandlers, NothingWhileStartingAndOnlyTheTimesWhileLinking)
{
    using namespace realtime;
    at("10:00:00");
    runcommandenabled = false;
    set(indexrow, celllast, "38100");
    EXPECT_EQ(rowstate(indexrow).pricecount, 0);
    EXPECT_EQ(rowstate(indexrow).lastupdatetime, 0);
    set(indexrow, cellbidquantity1, "5");
    EXPECT_EQ(rowstate(indexrow).lastupdatetime, 0);

    runcommandenabled = true;
    linkinprogress = true;
    set(indexrow, celllast, "38200");
    set(indexrow, cellopen, "38000.50");
    EXPECT_EQ(rowstate(indexrow).pricecount, 0);
    // Measured from the close of 38000 the change would read 200, so an empty cell shows it was
    // not worked out.
    EXPECT_EQ(cell(indexrow, cellchange).text(), "");
    EXPECT_EQ(cell(indexrow, cellopen).text(), "38000.50");
    EXPECT_EQ(rowstate(indexrow).lastupdatetime, platform::now());
    EXPECT_EQ(rowstate(indexrow).lastpricetime, platform::now());
    EXPECT_EQ(ticklines("1001"), 0);
}

// The cases sit on both sides of the time limits. The stock's second quantity still ticks at
// 08:29:59 but not at 08:30:00, its first quantity still does at 08:50, and the topix row ticks at
// 08:40 but no longer at 08:50.
TEST_F(QuoteCellHandlers, TheQuantitiesTickBeforeTheOpenings)
{
    using namespace realtime;
    struct Case {
        const char* time;
        int row;
        boardcell cell;
        bool tick;
    } cases[] = {
        {"08:29:59", stockrow, cellbidquantity2, true},
        {"08:30:00", stockrow, cellbidquantity2, false},
        {"08:50:00", stockrow, cellbidquantity1, true},
        {"08:50:00", topixrow, cellbidquantity1, false},
        {"08:40:00", topixrow, cellaskquantity1, true},
        {"10:00:00", stockrow, cellaskquantity1, false},
    };
    // Makes every quantity a new text, 101, 102 and so on, so no case repeats a value that its
    // cell already holds.
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        at(c.time);
        set(stockrow, cellbidprice, "500");
        set(topixrow, cellbidprice, "2800");
        // What the stock's and the futures' minute 09:00 holds tells whether a tick came.
        const std::string code = rowstate(c.row).rowcode;
        // Read after the bid prices are set, so that only the quantity below can account for a
        // difference.
        const std::array<float, 5> before = slot(todayfile, rowstate(c.row).rowslot, 1);
        set(c.row, c.cell, std::to_string(100 + ++count));
        EXPECT_EQ(slot(todayfile, rowstate(c.row).rowslot, 1) != before, c.tick) << code;
        EXPECT_EQ(rowstate(c.row).lastupdatetime, platform::now());
        // Puts the fixture's minutes back. Cases one and three both tick the stock with a bid of
        // 500, and without this the later tick could find its own values already there and look
        // like no tick.
        minutes.write();
    }
}

TEST_F(QuoteCellHandlers, TheEveningOpeningRefillsBlankFuturesCells)
{
    using namespace realtime;
    // These prices are given to the stored 09:00 minute alone, so finding them on the board proves
    // that the blank cells were filled from it.
    minutes.price(todayfile, futuresslot, 1, 13900, 14000, 13850, 13950, 30);
    minutes.write();
    at("16:10:00");
    set(futuresrow, celllast, "13950");
    set(futuresrow, cellbidquantity1, "12");
    EXPECT_EQ(cell(futuresrow, cellopen).text(), "13900");
    EXPECT_EQ(cell(futuresrow, cellhigh).text(), "14000");
    EXPECT_EQ(cell(futuresrow, celllow).text(), "13850");
    EXPECT_EQ(cell(futuresrow, celllast).text(), "13950");
    EXPECT_EQ(rowstate(futuresrow).rowblink[blinkopen], 6);
}

// With the mode on, the futures row shows its first ask quantity as the high and its first bid
// quantity as the low, without blinking. The stock's high stays empty, so the mode does not reach
// that row.
TEST_F(QuoteCellHandlers, InQuantityModeTheFuturesHighAndLowShowTheFirstQuantities)
{
    using namespace realtime;
    at("10:00:00");
    tickstate.highlowquantities = true;
    set(futuresrow, cellaskquantity1, "25");
    set(futuresrow, cellbidquantity1, "31");
    EXPECT_EQ(cell(futuresrow, cellhigh).text(), "25");
    EXPECT_EQ(cell(futuresrow, celllow).text(), "31");
    EXPECT_EQ(rowstate(futuresrow).rowblink[blinkhigh], 0);
    EXPECT_EQ(rowstate(futuresrow).rowblink[blinklow], 0);
    set(stockrow, cellaskquantity1, "40");
    EXPECT_EQ(cell(stockrow, cellhigh).text(), "");
}

TEST_F(QuoteCellHandlers, AVolumeChangeAndAQuoteChangeWriteExactlyTheirLinesAndSlots)
{
    using namespace realtime;
    using cells = std::array<float, 5>;
    // Fills the stock's row while runcommandenabled is off, so that nothing is recorded on the
    // way, then turns it on for the last price alone. What the files hold afterwards comes from
    // the one text that the test sets next.
    const auto book = [](const char* last) {
        runcommandenabled = false;
        for (const auto& [which, text] : {std::pair{cellopen, "100"}, {cellhigh, "102"}, {celllow, "99"},
                                          {cellaskquantity1, "300"}, {cellaskquantity2, "200"},
                                          {cellaskquantity3, "100"}, {cellbidquantity1, "400"},
                                          {cellbidquantity2, "100"}, {cellbidquantity3, "100"},
                                          {cellaskprice, "102"}, {cellbidprice, "101"}}) {
            set(stockrow, which, text);
        }
        runcommandenabled = true;
        set(stockrow, celllast, last);  // counted
    };
    // A stock takes 2000 bytes of the block file and a day 20, five floats, so this is the fifth
    // day. It is kept so the test can show that the bar was not already there.
    const std::string dayentry = readBytes(temp / "qarn001.dat").substr((stockslot - 1) * 2000 + 4 * 20, 20);

    // Before the opening a quote change puts the quotes into the 09:00 minute and today's bar.
    at("08:29:59");
    book("");
    set(stockrow, cellbidquantity2, "150");
    // Without a trade the bid of 101 stands in for all four prices, and a volume of -1 marks the
    // minute as untraded.
    EXPECT_EQ(slot(todayfile, stockslot, 1), (cells{101, 101, 101, 101, -1}));
    // Quantities are stored in hundreds, the first and then the sum of three for each side. Ask
    // gives 3 and 300 + 200 + 100 = 6, bid gives 4 and 400 + 150 + 100 = 6.5.
    EXPECT_EQ(slot(todayfile, stockslot, 1, ".da1"), (cells{3, 6, 4, 6.5F, 0}));
    EXPECT_EQ(slot(todayfile, stockslot, 1, ".da2"), (cells{0, 0, 0, 102, 101}));
    EXPECT_EQ(ticklines("7203"), 0);
    EXPECT_EQ(readBytes(temp / "qarn001.dat").substr((stockslot - 1) * 2000 + 4 * 20, 20),
              RecordBytes().f32(101).f32(101).f32(101).f32(101).f32(-1).str());
    EXPECT_NE(dayentry, RecordBytes().f32(101).f32(101).f32(101).f32(101).f32(-1).str());

    // In the session a trade writes its line, its minute and today's bar.
    at("10:00:00");
    book("101");
    set(stockrow, cellvolume, "5000");
    EXPECT_EQ(readBytes(realtime::tickfilepath("tick", "7203")),
              platform::cp932FromUtf8Replacing(header("7203", "\"トヨタ\"") +
                                                "2026/12/18,10:00:00,101,5,102,101,3,4,6,6\r\n"));
    // Minute 1 is 09:00, so 10:00 is minute 61. The volume of 5000 is stored in thousands as 5.
    EXPECT_EQ(slot(todayfile, stockslot, 61), (cells{101, 101, 101, 101, 5}));
    EXPECT_EQ(slot(todayfile, stockslot, 61, ".da1"), (cells{3, 6, 4, 6, 0}));
    EXPECT_EQ(slot(todayfile, stockslot, 61, ".da2"), (cells{101, 1, 1, 102, 101}));
    // Unlike the minute, which knows only the price of 101, the day's bar takes its opening, high
    // and low from the row's cells.
    EXPECT_EQ(readBytes(temp / "qarn001.dat").substr((stockslot - 1) * 2000 + 4 * 20, 20),
              RecordBytes().f32(100).f32(102).f32(99).f32(101).f32(5).str());
}

}  // namespace
}  // namespace qarn::testing
