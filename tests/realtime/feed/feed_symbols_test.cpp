/*
 * Checks how a stock code becomes the symbol requested from the quote feed. Depending on the code,
 * rsssymbolbuild uses the market list, a fixed symbol, a configured terminal ticker or the current
 * date and time. The list, settings and noted futures symbol are globals, so the fixture fills or
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minutechart/rss_market_list.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/feed/feed_symbols.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;

class FeedSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        feedstatereset();
        settings::realtimesettings.TickersymbolUSDJPY = "USDJPY_";
        settings::realtimesettings.TickersymbolEURJPY = "EURJPY_";
        settings::realtimesettings.TickersymbolDOWFUTURES = "DJ30";
        minutechart::rssmarketlist = {{7203, "os"}, {6758, " q"}, {9984, "Os"}, {4755, "OJ"}, {8306, "x "},
                                      {8411, "q "}, {6501, "zz"}, {6501, "OS"}, {1003, "Q "}, {7974, "  "}};
    }
    void TearDown() override
    {
        minutechart::resetrssmarketlist();
        feedstatereset();
        settings::resetsettings();
    }
};

// The suffix is trimmed and accepted in all lower or all upper case, so "os" gives OS but "Os"
// falls back to T. The first row decides even when its text is unknown: 6501 has "zz" before "OS"
// and still gets T.
TEST_F(FeedSymbolsTest, StocksTakeTheSuffixOfTheirFirstMarketRow)
{
    const struct {
        std::int32_t code;
        const char* symbol;
    } cases[] = {
        {7203, "7203.OS"}, {6758, "6758.Q"}, {8411, "8411.Q"},  // blanks beside the letter go
        {9984, "9984.T"},                                     // mixed case is no market
        {4755, "4755.OJ"}, {8306, "8306.T"},  {7974, "7974.T"},  // unknown or empty text
        {6501, "6501.T"},                                     // only the first row of a code counts
        {1003, "1003.Q"},                                     // not a fixed symbol
        {1301, "1301.T"},                                     // not in the list
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rsssymbolbuild(c.code, 0), c.symbol) << c.code;
    }
    minutechart::resetrssmarketlist();
    EXPECT_EQ(rsssymbolbuild(7203, 0), "7203.T");
}

TEST_F(FeedSymbolsTest, FixedSymbolsAndTheTerminalSwitch)
{
    const std::vector<std::pair<std::int32_t, const char*>> spreadsheet = {
        {1001, "N225"},          {1002, "TOPX"},           {1004, "JSD"},          {1006, "N225.FUT01.OS"},
        {1007, "TOPX.FUT01.OS"}, {1008, "TOPXM.FUT01.OS"}, {1009, "MOT.FUT01.OS"}, {1061, "USD/JPY.R"},
        {1062, "EUR/JPY.R"},     {1073, "DJ30"}};
    for (const auto& [code, symbol] : spreadsheet) {
        EXPECT_EQ(rsssymbolbuild(code, 0), symbol) << code;
    }
    // The switch moves only the currency pairs to their terminal tickers; 1073 used its ticker
    // before it too. An emptied ticker gives an empty symbol, not a default.
    settings::realtimesettings.FxDdeServerMT4 = 1;
    EXPECT_EQ(rsssymbolbuild(1061, 0), "USDJPY_");
    EXPECT_EQ(rsssymbolbuild(1062, 0), "EURJPY_");
    settings::realtimesettings.TickersymbolDOWFUTURES.clear();
    EXPECT_EQ(rsssymbolbuild(1073, 0), "");
}

// Contracts fall in March, June, September and December, and the symbol carries a year digit and a
// two-digit month: 169060019.OS is June 2024 and 160030019.OS March 2025. The roll comes when the
// counted day reaches the second Friday, 14 June 2024 here. Tomorrow is counted from 15:15 and
// also before 07:00, so 13 June gives September at 06:30, June at 10:00 and September again at
// 15:15.
TEST_F(FeedSymbolsTest, NikkeiMiniContractMonths)
{
    const struct {
        const char* name;
        platform::DateTime moment;
        const char* symbol;
    } cases[] = {
        {"the day before the second Friday, morning", dateSerial(2024, 6, 13) + timeSerial(10, 0, 0), "169060019.OS"},
        {"the same day from 15:15", dateSerial(2024, 6, 13) + timeSerial(15, 15, 0), "169090019.OS"},
        {"a month between contracts", dateSerial(2024, 7, 1) + timeSerial(10, 0, 0), "169090019.OS"},
        {"January", dateSerial(2025, 1, 10) + timeSerial(10, 0, 0), "160030019.OS"},
        {"December after the roll", dateSerial(2024, 12, 20) + timeSerial(10, 0, 0), "160030019.OS"},
        {"06:30 counts through tomorrow", dateSerial(2024, 6, 13) + timeSerial(6, 30, 0), "169090019.OS"},
        {"07:00 only through today", dateSerial(2024, 6, 13) + timeSerial(7, 0, 0), "169060019.OS"},
        {"the 30th of a 30-day month after 15:15", dateSerial(2024, 6, 30) + timeSerial(16, 0, 0), "169090019.OS"},
        {"first Friday of a contract month", dateSerial(2024, 3, 1) + timeSerial(16, 0, 0), "169030019.OS"},
        {"a year digit of 9 rolls to 0", dateSerial(2024, 12, 12) + timeSerial(15, 15, 0), "160030019.OS"},
    };
    for (const auto& c : cases) {
        // A new clock for each case makes the build read that moment; with a second argument of 0
        // it also updates both globals checked below.
        platform::FixedClock clock(c.moment);
        EXPECT_EQ(rsssymbolbuild(1005, 0), c.symbol) << c.name;
        EXPECT_EQ(minifuturessymbol, c.symbol) << c.name;
        EXPECT_EQ(minifuturessymbolnoted, c.symbol) << c.name;
    }
    // With 1 as the second argument the symbol names no contract month, so this needs no fixed
    // clock.
    EXPECT_EQ(rsssymbolbuild(1005, 1), "N225M.FUT01.OS");
    EXPECT_EQ(minifuturessymbolnoted, "N225M.FUT01.OS");  // noted at every build
}

}  // namespace
}  // namespace qarn::realtime
