#include <gtest/gtest.h>

#include "handler_fixture.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_state.h"

namespace qarn::testing {
namespace {

class VolumeChange : public HandlerFixture {};

TEST_F(VolumeChange, ATidiedVolumeCountsAndDispatchesAsThePartsSay)
{
    at("09:00:40");
    set(stockrow, realtime::celllast, "101");
    struct step {
        const char* volume;
        const char* shown;
        float tickcount;
        int lines;
    };
    const step steps[] = {
        {"500.00", "500", 1, 1},   // the tidied text alone counts and writes
        {"512.50", "512.5", 3, 3}, // the tidied text and the text as it came
        {"600", "600", 4, 4},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.volume);
        set(stockrow, realtime::cellvolume, s.volume);
        EXPECT_EQ(cell(stockrow, realtime::cellvolume).text(), s.shown);
        EXPECT_EQ(rowstate(stockrow).tickcount, s.tickcount);
        EXPECT_EQ(ticklines("7203"), s.lines);
        EXPECT_EQ(rowstate(stockrow).rowblink[realtime::blinkvolume], 6);
    }
}

TEST_F(VolumeChange, GuardsAndRowsWithoutVolume)
{
    at("10:00:00");
    set(stockrow, realtime::celllast, "101");
    realtime::runcommandenabled = false;
    set(stockrow, realtime::cellvolume, "1000");
    EXPECT_EQ(rowstate(stockrow).tickcount, 0);
    EXPECT_EQ(rowstate(stockrow).volumechangetime, 0);

    realtime::runcommandenabled = true;
    realtime::linkinprogress = true;
    set(stockrow, realtime::cellvolume, "2000");
    EXPECT_EQ(rowstate(stockrow).tickcount, 0);
    EXPECT_EQ(rowstate(stockrow).volumechangetime, platform::now());
    realtime::linkinprogress = false;

    // An automatic restart: counted, but the slot is empty and nothing is written.
    realtime::autotimerswitch = true;
    set(stockrow, realtime::cellvolume, "3000");
    EXPECT_EQ(rowstate(stockrow).tickcount, 1);
    EXPECT_EQ(ticklines("7203"), 0);
    realtime::autotimerswitch = false;

    // A blank last price is no trade.
    set(stockrow, realtime::celllast, "");
    set(stockrow, realtime::cellvolume, "4000");
    EXPECT_EQ(rowstate(stockrow).tickcount, 1);

    // The index and rate rows tick on their last price, never on the volume.
    for (int index : {indexrow, dollarrow, ratesheetrow}) {
        set(index, realtime::celllast, "100");
        const int lines = ticklines(rowstate(index).rowcode);
        set(index, realtime::cellvolume, "5");
        EXPECT_EQ(rowstate(index).tickcount, 0) << index;
        EXPECT_EQ(ticklines(rowstate(index).rowcode), lines) << index;
    }
}

TEST_F(VolumeChange, TheFuturesKeepTheirSessionRange)
{
    // The previous evening traded 12 (thousands): the feed's volume starts from there.
    minutes.trade(yesterdayfile, futuresslot, 600, 13900, 12);
    minutes.write();
    at("08:30:00");
    set(futuresrow, realtime::celllast, "13900");
    set(futuresrow, realtime::cellvolume, "12000");
    EXPECT_EQ(rowstate(futuresrow).tickcount, 1);
    EXPECT_EQ(realtime::trackedrange(1006).open, 0);  // before 08:45:05 the range stays

    at("08:45:10");
    set(futuresrow, realtime::cellvolume, "12000.00");  // still the evening's volume: no trade yet
    EXPECT_EQ(rowstate(futuresrow).tickcount, 2);
    EXPECT_EQ(realtime::trackedrange(1006).open, 0);

    set(futuresrow, realtime::celllast, "13950");
    set(futuresrow, realtime::cellvolume, "13000");
    EXPECT_EQ(realtime::trackedrange(1006).open, 13950);
    EXPECT_EQ(cell(futuresrow, realtime::cellopen).text(), "13950");
    EXPECT_EQ(cell(futuresrow, realtime::cellhigh).text(), "13950");

    at("03:00:00", true);  // the night extends the same range
    set(futuresrow, realtime::celllast, "14100");
    set(futuresrow, realtime::cellvolume, "1000");
    set(futuresrow, realtime::celllast, "13800");
    set(futuresrow, realtime::cellvolume, "2000");
    const realtime::dayregister& range = realtime::trackedrange(1006);
    EXPECT_EQ(range.open, 13950);
    EXPECT_EQ(range.high, 14100);
    EXPECT_EQ(range.low, 13800);
    EXPECT_EQ(cell(futuresrow, realtime::cellhigh).text(), "14100");
    EXPECT_EQ(cell(futuresrow, realtime::celllow).text(), "13800");

    // A feed open that differs from the register shows the register.
    set(futuresrow, realtime::cellopen, "13700");
    set(futuresrow, realtime::cellvolume, "3000");
    EXPECT_EQ(cell(futuresrow, realtime::cellopen).text(), "13950");

    // In quantity mode the cells show the order book.
    realtime::tickstate.highlowquantities = true;
    set(futuresrow, realtime::cellaskprice, "13810");
    set(futuresrow, realtime::cellaskquantity1, "7");
    set(futuresrow, realtime::cellbidquantity1, "9");
    set(futuresrow, realtime::cellvolume, "4000");
    EXPECT_EQ(cell(futuresrow, realtime::cellopen).text(), "13810");
    EXPECT_EQ(cell(futuresrow, realtime::cellhigh).text(), "7");
    EXPECT_EQ(cell(futuresrow, realtime::celllow).text(), "9");
}

}  // namespace
}  // namespace qarn::testing
