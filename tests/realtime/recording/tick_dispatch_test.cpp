#include <gtest/gtest.h>

#include <filesystem>

#include "handler_fixture.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_dispatch.h"
#include "realtime/recording/tick_state.h"
#include "realtime/relay/lan_relay.h"
#include "recording_chart_window.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::testing {
namespace {

/// The update handed to the writers is seen in the relay's message: relaying is on to an
/// unlisted computer, so every send fails after the message is built.
class TickDispatch : public HandlerFixture {
protected:
    void SetUp() override
    {
        using namespace realtime;
        HandlerFixture::SetUp();
        lanrelayreset();
        relayenabled = -1;
        relaycomputername = "PC9";
        // The previous evening traded 12 (thousands) of the futures, today's day session 30.
        minutes.trade(yesterdayfile, futuresslot, 600, 13900, 12);
        minutes.trade(todayfile, futuresslot, 100, 13950, 30);
        minutes.write();
        runcommandenabled = false;  // the cells below are the row's state, not updates
        for (int index : {stockrow, futuresrow, indexrow, dollarrow, ratesheetrow}) {
            cells(index, {"100", "102", "99", "101", "15000"});
        }
        runcommandenabled = true;
    }
    void TearDown() override
    {
        using namespace realtime;
        lanrelayreset();
        HandlerFixture::TearDown();
    }

    static void cells(int index, std::array<const char*, 5> prices)
    {
        using namespace realtime;
        const boardcell order[] = {cellopen, cellhigh, celllow, celllast, cellvolume};
        for (std::size_t k = 0; k < prices.size(); ++k) {
            set(index, order[k], prices[k]);
        }
        for (boardcell quantity : {cellaskquantity1, cellaskquantity2, cellaskquantity3, cellaskquantity4,
                                   cellaskquantity5, cellbidquantity1, cellbidquantity2, cellbidquantity3,
                                   cellbidquantity4, cellbidquantity5}) {
            set(index, quantity, "100");
        }
        set(index, cellaskprice, "102");
        set(index, cellbidprice, "101");
    }

    /// Dispatches the row at the time; the slot the relay was handed (0 for none) and
    /// whether the evening writers took the update.
    std::pair<int, bool> dispatch(int index, const char* time, bool nextmorning)
    {
        using namespace realtime;
        at(time, nextmorning);
        quotemessage = {};
        rowstate(index).eveningvolume = -1;
        tickupdatedispatch(index);
        return {quotemessage.minuteslot, rowstate(index).eveningvolume != -1};
    }
};

TEST_F(TickDispatch, TheSlotAndTheTradingWindowByRowAndClock)
{
    using namespace realtime;
    struct Case {
        const char* time;
        bool nextmorning;
        int row;
        const char* slot;
        bool written;
        bool evening;
    } cases[] = {
        {"10:00:00", false, stockrow, "61", true, false},
        {"08:30:00", false, stockrow, "1", true, false},     // the quotes before the opening
        {"07:30:00", false, stockrow, "", false, false},
        {"15:16:00", false, stockrow, "377", false, false},
        {"20:00:00", false, stockrow, "661", false, false},
        {"02:00:00", true, stockrow, "1021", false, false},
        {"10:00:00", false, indexrow, "61", true, false},
        {"15:30:00", false, indexrow, "391", false, false},
        {"08:30:00", false, futuresrow, "1", true, false},
        {"08:50:00", false, futuresrow, "1431", true, false},  // the previous session date's end
        {"15:30:00", false, futuresrow, "391", false, false},
        {"16:10:00", false, futuresrow, "431", false, false},
        {"16:30:00", false, futuresrow, "451", true, true},
        {"02:00:00", true, futuresrow, "1021", true, true},
        {"06:02:00", true, futuresrow, "1263", true, true},
        {"07:30:00", true, futuresrow, "", false, false},
        {"15:30:00", false, dollarrow, "391", true, true},  // between the sessions: the rates alone
        {"02:00:00", true, dollarrow, "1021", true, true},
        {"07:30:00", true, dollarrow, "1351", true, true},
        {"08:30:00", true, dollarrow, "1411", true, true},
        {"10:00:00", false, ratesheetrow, "61", true, false},
        {"15:30:00", false, ratesheetrow, "391", true, true},
        {"06:00:00", true, ratesheetrow, "1261", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " row " + std::to_string(c.row));
        at(c.time, c.nextmorning);
        EXPECT_EQ(tickupdatebuild(c.row).slot, c.slot);
        const auto [sent, evening] = dispatch(c.row, c.time, c.nextmorning);
        EXPECT_EQ(sent, c.written ? std::stoi(c.slot) : 0);
        EXPECT_EQ(evening, c.evening);
    }
    // An automatic restart leaves every slot empty.
    autotimerswitch = true;
    at("10:00:00");
    EXPECT_EQ(tickupdatebuild(dollarrow).slot, "");
    EXPECT_EQ(dispatch(stockrow, "10:00:00", false).first, 0);
}

TEST_F(TickDispatch, TheFuturesVolumeCountsTheTradingDayAcrossTheEvening)
{
    using namespace realtime;
    // The day session takes the previous evening off the feed's volume.
    dispatch(futuresrow, "08:50:00", false);
    EXPECT_EQ(quotemessage.values[4], 3000);
    // The evening writers take the feed's own volume, the others add the day session,
    // which began at 08:45.
    runcommandenabled = false;
    set(futuresrow, cellvolume, "2000");
    runcommandenabled = true;
    dispatch(futuresrow, "02:00:00", true);
    EXPECT_EQ(rowstate(futuresrow).eveningvolume, 2000);
    EXPECT_EQ(quotemessage.values[4], 2000 + 30000 + 3000);  // with the 3 thousand of 08:50
    // A volume below the day offset goes on unchanged.
    runcommandenabled = false;
    set(futuresrow, cellvolume, "11000");
    runcommandenabled = true;
    dispatch(futuresrow, "10:00:00", true);
    EXPECT_EQ(quotemessage.values[4], 11000);
}

TEST_F(TickDispatch, TheTextsOfTheUpdate)
{
    using namespace realtime;
    at("10:00:00");
    runcommandenabled = false;
    set(stockrow, cellaskquantity1, "250");
    set(stockrow, cellaskquantity2, "");
    set(stockrow, cellbidquantity1, "気配なし");
    set(stockrow, cellaskprice, "");
    set(stockrow, cellopen, "");
    set(stockrow, celllast, " 1 01 ");
    set(indexrow, cellhigh, "100");
    runcommandenabled = true;
    rowstate(stockrow).pricecount = 7;
    rowstate(stockrow).tickcount = 9;

    const tickupdate stock = tickupdatebuild(stockrow);
    EXPECT_EQ(stock.open, "101");  // a blank open takes the last price in the session
    EXPECT_EQ(stock.last, "101");
    EXPECT_EQ(stock.high, "102");
    EXPECT_EQ(stock.volume, "15000");
    EXPECT_EQ(stock.pricecount, "7");
    EXPECT_EQ(stock.tickcount, "9");
    EXPECT_EQ(stock.askquantity, "2.5");
    EXPECT_EQ(stock.asktotal, "3.5");  // three levels, the blank one left out
    EXPECT_EQ(stock.bidquantity, "0");
    EXPECT_EQ(stock.bidtotal, "2");
    EXPECT_EQ(stock.askprice, "0");
    EXPECT_EQ(stock.bidprice, "101");

    const tickupdate futures = tickupdatebuild(futuresrow);
    EXPECT_EQ(futures.asktotal, "5");  // the Nikkei futures count five levels
    const tickupdate index = tickupdatebuild(indexrow);
    EXPECT_EQ(index.volume, "0");
    EXPECT_EQ(index.high, "101");  // widened to the last price

    // A unit below 1 counts as 1.
    rowstate(stockrow).rowunit = 0;
    EXPECT_EQ(tickupdatebuild(stockrow).askquantity, "250");
}

TEST_F(TickDispatch, TheFuturesRangeFromTheRegisterInQuantityModeAndAfterSix)
{
    using namespace realtime;
    trackedrange(1006) = {13900, 14050, 13800, 13950};
    struct Case {
        const char* time;
        bool quantities;
        const char* high;
    } cases[] = {
        {"10:00:00", false, "102"},
        {"10:00:00", true, "14050"},
        {"06:02:00", false, "14050"},
        {"06:06:00", false, "102"},
    };
    for (const Case& c : cases) {
        at(c.time, true);
        tickstate.highlowquantities = c.quantities;
        EXPECT_EQ(tickupdatebuild(futuresrow).high, c.high) << c.time << c.quantities;
    }
}

TEST_F(TickDispatch, TheChartStockIsRedrawnAtEveryQuoteOnlyWhenAsked)
{
    using namespace realtime;
    settings::mainchartshare = 1.0F;  // the daily chart alone
    settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 5;
    settings::barsperday = settings::barsperdayx = settings::barsperdayy = 288;
    RecordingChartWindow window;
    store::currentstockcode = 7203;
    struct Case {
        const char* time;
        std::int16_t reshowentry;  // 0: at every quote, 5: every five seconds
        bool changeonly;
        const char* volume;
        bool redrawn;
    } cases[] = {
        {"09:00:40", 0, false, "5000", true},
        {"09:00:50", 5, false, "6000", false},  // the scheduler redraws
        {"09:01:10", 0, true, "6000", false},   // no new trade: the chart shows the same
        {"09:01:20", 0, false, "6000", true},
        {"09:02:00", 0, true, "7000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        settings::realtimesettings.RealRssReshowTime = c.reshowentry;
        settings::realtimesettings.RealChartReshowOption = c.changeonly ? 1 : 0;
        runcommandenabled = false;
        set(stockrow, cellvolume, c.volume);
        runcommandenabled = true;
        dispatch(stockrow, c.time, false);
        EXPECT_EQ(window.redrawn(), c.redrawn);
    }
    dispatch(indexrow, "09:03:00", false);
    EXPECT_FALSE(window.redrawn());
}

TEST_F(TickDispatch, AWindowOpenOverNightTakesTheNewDaysFuturesOffset)
{
    using namespace realtime;
    dispatch(futuresrow, "08:50:00", false);
    EXPECT_EQ(quotemessage.values[4], 15000 - 12000);

    // The next trading day, Monday the 21st: the files rolled, the 18th's evening traded 20.
    store.days(6).build();
    store.open();
    settings::minutefilecount = 3;
    minutes.date(3, platform::dateSerial(2026, 12, 21));
    minutes.trade(todayfile, futuresslot, 600, 14000, 20);
    minutes.write();
    runcommandenabled = false;
    set(futuresrow, cellvolume, "25000");
    runcommandenabled = true;
    clock.set(platform::dateSerial(2026, 12, 21) + platform::timeSerial(8, 50, 0));
    quotemessage = {};
    tickupdatedispatch(futuresrow);
    EXPECT_EQ(quotemessage.values[4], 25000 - 20000);
}

TEST_F(TickDispatch, AWriterThatFailsLeavesTheNextUpdateWhole)
{
    using namespace realtime;
    const std::filesystem::path dat = store::minutefilepath(minutes.folder(), todayfile, ".dat");
    std::filesystem::remove(dat);
    std::filesystem::create_directories(dat);  // cannot be opened as a file
    at("09:00:40");
    set(stockrow, celllast, "101");
    set(stockrow, cellvolume, "16000");
    set(stockrow, cellvolume, "17000");
    EXPECT_EQ(ticklines("7203"), 0);
    std::filesystem::remove(dat);
    minutes.write();

    at("09:00:50");
    set(stockrow, celllast, "103");
    set(stockrow, cellvolume, "18000");
    EXPECT_EQ(slot(todayfile, stockslot, 1), (std::array<float, 5>{100, 103, 99, 103, 18}));
    EXPECT_EQ(ticklines("7203"), 1);
    EXPECT_EQ(rowstate(stockrow).tickcount, 3);
    int noted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp / "app")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string trace = platform::utf8FromCp932(readBytes(entry.path()));
        for (std::size_t at = trace.find(realtime::tickfailuretext); at != std::string::npos;
             at = trace.find(realtime::tickfailuretext, at + 1)) {
            ++noted;
        }
    }
    EXPECT_EQ(noted, 1) << "the same failure is noted once";
}

}  // namespace
}  // namespace qarn::testing
