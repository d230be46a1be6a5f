#include <gtest/gtest.h>

#include <filesystem>

#include "formula/inputs.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/screening/orders/position_quotes.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using testing::slotat;

constexpr int slot = 2;  // data slot of the one stock

const platform::DateTime positionsday1 = platform::dateSerial(2026, 12, 16);

class ScreeningPositions : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        store::resetsystemtables();
        testing::stockmasterset({{1301}});
        minutes.emplace(folder);
        settings::minutefilecount = 3;
        settings::minutesperbar = 5;
        for (int n = 1; n <= 3; ++n) {
            minutes->date(n, positionsday1 + n - 1);
        }
        screeningwindow.dailyfiletext = "qarnt0003.dat";
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        store::resetsystemtables();
    }

    /// A position entered on day file n at the clock time.
    static formula::AcquisitionTrack entered(int n, int hour, int minute)
    {
        formula::AcquisitionTrack track;
        track.date = static_cast<float>(positionsday1 + n - 1);
        track.time = static_cast<float>(platform::timeSerial(hour, minute, 0));
        return track;
    }

    testing::TempFolder folder;
    std::optional<testing::MinuteDayFiles> minutes;
};

TEST_F(ScreeningPositions, HighsAndLowsAcrossTheDayFiles)
{
    minutes->price(2, slot, 50, 105, 110, 100, 104, 10);   // before the entry at 10:39
    minutes->price(2, slot, 150, 110, 120, 105, 118, 10);  // after it
    minutes->price(3, slot, 10, 100, 120, 90, 95, 10);     // the same high on the newer day
    minutes->write();
    formula::AcquisitionTrack track = entered(2, 10, 39);
    positionhighlow(slot, 100, 0, track);
    EXPECT_EQ(track.highbefore, 110);
    EXPECT_EQ(track.lowathighbefore, 100);
    EXPECT_EQ(track.lowbefore, 100);
    EXPECT_EQ(track.highatlowbefore, 110);
    EXPECT_EQ(track.highafter, 120);
    EXPECT_EQ(track.lowathighafter, 90);  // the newer day's companion stays on a tie
    EXPECT_EQ(track.lowafter, 90);
    EXPECT_EQ(track.highatlowafter, 120);

    // BUYSELLINDEX moves the entry past the 10:49 minute and stops the look-back.
    positionhighlow(slot, 100, 60, track);
    EXPECT_EQ(track.highbefore, 120);
    EXPECT_EQ(track.lowbefore, 100);
}

TEST_F(ScreeningPositions, EntryOnTheDayInHand)
{
    minutes->price(3, slot, 1, 100, 101, 99, 100, 10);
    minutes->price(3, slot, 30, 100, 130, 80, 100, 10);
    minutes->price(2, slot, 30, 100, 150, 50, 100, 10);  // an older day is not looked at
    minutes->write();
    formula::AcquisitionTrack track = entered(3, 9, 0);
    positionhighlow(slot, 1, 0, track);
    EXPECT_EQ(track.highbefore, 101);  // slot 1 alone
    EXPECT_EQ(track.lowbefore, 99);
    EXPECT_EQ(track.highafter, 130);
    EXPECT_EQ(track.lowafter, 80);
    // Over recorded data the day in hand is the simulated day's file.
    screeningwindow.recordeddatamode = -1;
    settings::minutefilecount = 2;
    track = entered(2, 9, 0);
    positionhighlow(slot, 1, 0, track);
    EXPECT_EQ(track.highafter, 150);
}

TEST_F(ScreeningPositions, EntryOlderThanEveryDayFile)
{
    minutes->price(1, slot, 30, 100, 130, 80, 100, 10);
    minutes->price(3, slot, 30, 100, 120, 85, 100, 10);
    minutes->write();
    formula::AcquisitionTrack track = entered(-5, 10, 0);
    track.highbefore = track.lowbefore = track.lowathighbefore = track.highatlowbefore = 77;
    positionhighlow(slot, 60, 0, track);
    EXPECT_EQ(track.highafter, 130);
    EXPECT_EQ(track.lowafter, 0);  // day 2 has no trade: its 0 low wins
    EXPECT_EQ(track.highbefore, 0);
    EXPECT_EQ(track.lowbefore, 0);
    EXPECT_EQ(track.lowathighbefore, 0);
    EXPECT_EQ(track.highatlowbefore, 0);
}

TEST_F(ScreeningPositions, QuickAnalysisStopsAtTheBarInHand)
{
    minutes->price(3, slot, 100, 100, 110, 95, 104, 10);
    minutes->price(3, slot, 500, 100, 200, 50, 100, 10);  // after the bar in hand
    minutes->price(2, slot, 100, 100, 140, 98, 100, 10);
    minutes->write();
    screeningwindow.recordeddatamode = -1;
    screeningwindow.currentbar = -200;  // 5-minute bars: the day ends at slot 440
    formula::AcquisitionTrack track = entered(2, 8, 0);
    positionhighlowquick(slot, 1, 0, track);
    EXPECT_EQ(track.highafter, 140);
    EXPECT_EQ(track.lowafter, 95);
    formula::FormulaInputs inputs;
    quicktodaybar(slot, 0, inputs);
    EXPECT_EQ(inputs.intradayopen, 100);
    EXPECT_EQ(inputs.intradayhigh, 110);
    EXPECT_EQ(inputs.intradaylow, 95);
    EXPECT_EQ(inputs.intradayclose, 104);
}

TEST_F(ScreeningPositions, QuotesFallBackToTheDayBefore)
{
    minutes->price(2, slot, 300, 500, 500, 500, 500, 10);
    minutes->extra(3, slot, 1, 0, 0, 0, 0, 503);  // a best bid on the untraded day
    minutes->write();
    stockquotesread(slot, 490);
    EXPECT_EQ(screeningwindow.quotelastprice, 500);
    EXPECT_EQ(screeningwindow.quotebestask, 500);
    EXPECT_EQ(screeningwindow.quotebestbid, 503);
    // Day file 1 has no day before it.
    screeningwindow.dailyfiletext = "qarnt0001.dat";
    stockquotesread(slot, 490);
    EXPECT_EQ(screeningwindow.quotelastprice, 0);
    // A day file that is not there reads as a day without trades; nothing is created.
    screeningwindow.dailyfiletext = "qarnt0000.dat";
    stockquotesread(slot, 490);
    EXPECT_EQ(screeningwindow.quotelastprice, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "qarnt0000.dat"));
}

TEST_F(ScreeningPositions, EntryPriceOfAuctionMarketOrders)
{
    minutes->price(3, slot, slotat(9, 3), 1010, 1020, 1000, 1015, 10);
    minutes->price(3, slot, 436, 1030, 1030, 1030, 1030, 10);
    minutes->write();
    screeningwindow.receivedstocks.push_back({1301, "テスト", 2, {0, 0, 0, 990, 0}, {}});
    auto& options = settings::realtimesettings;
    options.AutoDealMarketOrderKbn_Option = 1;
    const platform::DateTime today = positionsday1 + 2;
    struct entrycase {
        std::int16_t condition;
        const char* entered;
        int clockhour;
        int clockminute;
        float expected;
        bool readagain;
    };
    for (const entrycase& c : std::vector<entrycase>{
             {2, "2026/12/18 08:45:00", 8, 55, 1234, true},   // before the opening
             {2, "2026/12/18 08:45:00", 9, 5, 1010, false},   // the first trade's open
             {2, "2026/12/18 10:00:00", 10, 5, 1234, false},  // no auction
             {3, "2026/12/18 15:12:00", 16, 20, 1030, false}, // the day's close
             {3, "2026/12/18 15:12:00", 15, 14, 1234, true},
             {3, "2026/12/18 23:30:00", 23, 40, 990, false},  // the night's: the previous close
             {0, "2026/12/18 08:45:00", 9, 5, 1234, false},   // not an auction order
             {2, "not a date", 9, 5, 1234, false},
         }) {
        options.AutoDealExecCondCd_Combo = c.condition;
        screeningwindow.positionlistfiletime = 5;
        platform::FixedClock clock(today + platform::timeSerial(c.clockhour, c.clockminute, 0));
        SCOPED_TRACE(std::string(c.entered) + " at " + std::to_string(c.clockhour));
        EXPECT_EQ(entrypriceadjust(1, "1234", c.entered), c.expected);
        EXPECT_EQ(screeningwindow.positionlistfiletime == 0, c.readagain);
    }
    // A limit order keeps the listed price.
    options.AutoDealExecCondCd_Combo = 2;
    options.AutoDealMarketOrderKbn_Option = 0;
    platform::FixedClock clock(today + platform::timeSerial(9, 5, 0));
    EXPECT_EQ(entrypriceadjust(1, "1234", "2026/12/18 08:45:00"), 1234);
}

}  // namespace
}  // namespace qarn::realtime
