/*
 * Checks the text lines written for the day and evening sessions of two board rows. The fixture
 * gives each row three sources: a bar stored in the block file, a tracked range and the texts on
 * the board. Session 0 writes the stored bar alone, while session 1 writes an evening file from
 * the board or the tracked range, and a day file that joins it to the stored bar.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/today_bar.h"
#include "realtime/recording/today_data.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::testing {
namespace {

using realtime::quoteboard;
using realtime::quoterows;

/// A board of the Nikkei 225 futures (row 1, data slot 2) and the terminal's dollar (row 2,
/// data slot 3) over a store whose 20th day is today, with the futures' bar stored.
class TodayData : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.stocks(3).days(20);
        builder.open();
        realtime::feedstatereset();
        realtime::tickstatereset();
        quoteboard.reset();
        settings::realtimesettings.TickersymbolUSDJPY = "USDJPY_";
        row(1, "1006", "N225.FUT01.OS", 2);
        row(2, "1061", "USDJPY_", 3);
        realtime::quoterowcount = 2;
        // A bar goes only into an entry of the clock's own day, so the clock must stand on the
        // 20th before the two writes below.
        at("10:00:00");
        realtime::todaybarwrite(*realtime::todaybarof(2, "14000", "14200", "13900", "14100", "25000", "0"));
        realtime::todaybarwrite(*realtime::todaybarof(3, "140.5", "141", "140", "140.25", "0", "0"));
        // The futures' open, high and low differ between the stored bar, this range and the board,
        // so an expected line shows its source: the opens are 14000, 14010 and 14050.
        realtime::trackedrange(1006) = {14010, 14250, 13950, 14200};
        realtime::trackedrange(1061) = {140.5f, 141.25f, 139.75f, 0};
        board(1, {"14050", "14300", "14100", "14320", "30000"});
        board(2, {"140.5", "141", "140", "", ""});
    }
    void TearDown() override
    {
        quoteboard.reset();
        realtime::feedstatereset();
        realtime::tickstatereset();
        settings::resetsettings();
    }

    static void row(int n, const std::string& code, const std::string& symbol, int slot)
    {
        quoterows[n].rowcode = code;
        quoterows[n].rowsymbol = symbol;
        quoterows[n].rowslot = static_cast<std::int16_t>(slot);
    }
    static void board(int n, const std::array<std::string, 5>& cells)
    {
        const realtime::boardcell order[] = {realtime::cellopen, realtime::cellhigh, realtime::celllow,
                                             realtime::celllast, realtime::cellvolume};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // quoterows is filled from index 1 but the board's rows from 0, hence n - 1.
            quoteboard.row(n - 1)[order[i]].settext(cells[i]);
        }
    }
    void at(const std::string& time, int dayafter = 0)
    {
        clock.set(builder.date(20) + dayafter + *platform::parseTime(time));
    }
    std::string file(const std::string& name) const
    {
        return std::filesystem::exists(folder / name) ? readBytes(folder / name) : "(none)";
    }
    std::string day() const { return platform::formatDate(builder.date(20)); }

    TempFolder folder;
    StoreBuilder builder{folder};
    platform::FixedClock clock{0};
};

TEST_F(TodayData, TheDaySessionWritesTheStoredBar)
{
    realtime::todaydatawriteall(0, "");
    EXPECT_EQ(file("1006TodayData.txt"), day() + ",14000,14200,13900,14100,25000\r\n");
    EXPECT_EQ(file("1061TodayData.txt"), day() + ",140.5,141,140,140.25,0\r\n");
    EXPECT_EQ(file("1006TodayEveningData.txt"), "(none)");
    EXPECT_EQ(file("1008TodayData.txt"), "(none)");
}

TEST_F(TodayData, TheEveningJoinsTheBoardAndTheStoredBar)
{
    struct closecase {
        const char* shownclock;
        bool quantities;
        const char* last;
        const char* evening;
        const char* today;
    };
    const std::string d = day();
    // A last price above the high raises it: 14320 over the board's 14300 and the stored 14200.
    // The text 0 is kept as a price, while x falls back to 14200 from the tracked range. With
    // quantities on, that range gives the evening's open 14010, and 14 320 is read as 14320. The
    // day file keeps the stored open 14000 and volume 25000 throughout.
    const closecase cases[] = {
        {"", false, "14320", ",14050,14320,14100,14320,30000\r\n", ",14000,14320,14100,14320,25000\r\n"},
        {"", false, "0", ",14050,14300,14100,0,30000\r\n", ",14000,14300,14100,0,25000\r\n"},
        {"", false, "x", ",14050,14300,14100,14200,30000\r\n", ",14000,14300,14100,14200,25000\r\n"},
        {"", true, "14 320", ",14010,14320,13950,14320,30000\r\n", ",14000,14320,13950,14320,25000\r\n"},
    };
    for (const closecase& c : cases) {
        SCOPED_TRACE(c.last);
        at("16:00:00");
        realtime::tickstate.highlowquantities = c.quantities;
        quoteboard.row(0)[realtime::celllast].settext(c.last);
        // The rate's checks after the loop see the last pass, with quantities on, hence the
        // tracked 141.25 and 139.75 and not the board's 141 and 140.
        realtime::todaydatawriteall(1, c.shownclock);
        EXPECT_EQ(file("1006TodayEveningData.txt"), d + c.evening);
        EXPECT_EQ(file("1006TodayData.txt"), d + c.today);
    }
    // The rate's empty last price is written empty; its day file is the stored bar alone.
    EXPECT_EQ(file("1061TodayEveningData.txt"), d + ",140.5,141.25,139.75,,\r\n");
    EXPECT_EQ(file("1061TodayData.txt"), d + ",140.5,141,140,140.25,0\r\n");
}

TEST_F(TodayData, AfterMidnightTheLinesBelongToTheSessionDay)
{
    // 02:00 on the next day still belongs to the 20th's session; the first 10 characters are the
    // date alone.
    at("02:00:00", 1);
    realtime::todaydatawrite(1006, 1, "");
    EXPECT_EQ(file("1006TodayEveningData.txt").substr(0, 10), day());
    // The shown clock holds over the system's.
    realtime::todaydatawrite(1006, 0, "2024/02/05 09:00:00");
    EXPECT_EQ(file("1006TodayData.txt").substr(0, 10), "2024/02/05");
}

TEST_F(TodayData, ADataSlotBeyondTheBlockFileWritesZeros)
{
    // The block file holds three stocks, so slot 99 has no bar; the line is still written, under
    // today's date.
    quoterows[1].rowslot = 99;
    realtime::todaydatawrite(1006, 0, "");
    EXPECT_EQ(file("1006TodayData.txt"), day() + ",0,0,0,0,0\r\n");
}

}  // namespace
}  // namespace qarn::testing
