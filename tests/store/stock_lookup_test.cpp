/*
 * Looks up stocks and dates in the loaded tables and checks both the result and the global state
 * left behind. The chart stock, the second stock and the plain lookup each fill their own group of
 * variables, so selecting in one must not disturb another. A miss returns -999; some searches also
 * show a message, which a scripted notifier records, and others stay silent. The stock master must
 * be loaded before any selection, which the fixture does for every test.
 */
#include <gtest/gtest.h>

#include "platform/dates.h"
#include "store/finance_files.h"
#include "platform/notifier.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "support/master_fixture.h"

namespace qarn::store {
namespace {

using testing::folderOf;

class StockLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetsystemtables();
        resetpricetables();
        deletedlistload(folderOf(temp));
        // The codes ascend and take slots 2, 3 and 4. The padded names fill 16 bytes, one with
        // full-width characters and blanks, the other with 16 half-width kana, so both ways of
        // shortening a name are covered.
        testing::writeBytes(temp / "qarn.sys",
                            testing::masterBytes({{1001, 2, 9, 0, "日経平均"},
                                                  {1301, 3, 1, 10, "ＡＢＣ商事      "},
                                                  {1332, 4, 1, 10, "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"}}));
        stockmasterload(folderOf(temp), 0);
    }
    // The texts of the messages shown, each checked for the program's title.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : notifier.shown()) {
            EXPECT_EQ(shown.title, "株ぽるてむ");
            texts.push_back(shown.text);
        }
        return texts;
    }
    // Needs at least one shown message, since back() on an empty list is undefined; the tests
    // assert the message count first.
    platform::MessageIcon lasticon() const { return notifier.shown().back().icon; }

    testing::TempFolder temp;
    platform::ScriptedNotifier notifier;
    // Declared after the notifier it refers to, so it is destroyed first and the notifier outlives
    // its use.
    platform::NotifierScope scope{notifier};
};

TEST_F(StockLookupTest, SecondStockSelectLeavesTheStopRowOnAMiss)
{
    struct Case {
        // Code 1302 falls between 1301 in row 3 and 1332 in row 4, and the search stops on row 3.
        // Beyond the last code it stops on row 4, and below 1001 on row 1.
        std::int32_t code;
        int stoprow;
    } cases[] = {{1302, 3}, {9999, 4}, {500, 1}, {1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(secondstockselect(c.code), -999) << c.code;
        EXPECT_EQ(secondstockindex, c.stoprow) << c.code;
    }
    EXPECT_EQ(stocklookup(1), -999);
    EXPECT_EQ(lookupstockindex, 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(StockLookupTest, HitsAtBothEndsFillTheirGroups)
{
    EXPECT_EQ(currentstockselect(1001), 2);
    EXPECT_EQ(currentstockindex, 2);
    EXPECT_EQ(currentcompanyname, "日経平均");
    EXPECT_EQ(currentlistingcode, 9);
    EXPECT_EQ(secondstockselect(1332), 4);
    EXPECT_EQ(secondstockindex, 4);
    EXPECT_EQ(secondcompanyname, "ｱｲｳｴｵｶｷｸ");
    // The second selection has already run, so this shows that the chart stock kept its own
    // values.
    EXPECT_EQ(currentstockcode, 1001);
    EXPECT_EQ(stocklookup(1301), 3);
    EXPECT_EQ(lookupcompanyname, "ＡＢＣ商事");
    EXPECT_EQ(currentstockindex, 2);
    EXPECT_EQ(secondstockindex, 4);
}

TEST_F(StockLookupTest, UnknownChartStockIsReportedAndChangesNothing)
{
    currentstockselect(1301);
    EXPECT_EQ(currentstockselect(1234), -999);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "銘柄コード：1234が見つかりません。");
    EXPECT_EQ(lasticon(), platform::MessageIcon::Information);
    // A failed selection leaves the whole earlier choice in place, so the chart still has a valid
    // stock after the message.
    EXPECT_EQ(currentstockindex, 3);
    EXPECT_EQ(currentstockcode, 1301);
    EXPECT_EQ(currentstockselect(1), -999);
    EXPECT_EQ(messages().back(), "銘柄コード：1が見つかりません。");
}

TEST_F(StockLookupTest, ShortNames)
{
    // The name ends at the first blank or after eight characters, whichever comes first.
    // Characters are counted, not bytes, so eight full-width letters stay whole, and a leading
    // blank leaves nothing.
    EXPECT_EQ(shortname("ＡＢＣ商事      "), "ＡＢＣ商事");
    EXPECT_EQ(shortname("ＡＢＣＤＥＦＧＨ"), "ＡＢＣＤＥＦＧＨ");
    EXPECT_EQ(shortname("ABCDEFGHIJKLMNOP"), "ABCDEFGH");
    EXPECT_EQ(shortname(" ABC"), "");
}

TEST_F(StockLookupTest, BlindModeHidesNamesAndCodesButNotSlots)
{
    blindmode = -1;
    EXPECT_EQ(currentstockselect(1301), 3);
    EXPECT_EQ(currentcompanyname, "ブラインド１");
    // The chart stock shows 10000 and the second stock 20000 in place of their codes, while the
    // returned slots stay real. The plain lookup is not disguised and keeps 1332.
    EXPECT_EQ(currentstockcode, 10000);
    EXPECT_EQ(secondstockselect(1332), 4);
    EXPECT_EQ(secondcompanyname, "ブラインド２");
    EXPECT_EQ(secondstockcode, 20000);
    EXPECT_EQ(stocklookup(1332), 4);
    EXPECT_EQ(lookupstockcode, 1332);
}

TEST_F(StockLookupTest, FinancialValuesAndTheirDefaults)
{
    testing::RecordBytes fin;
    // A leading block of 40 bytes precedes the single record, which has the same length: a 4-byte
    // code and nine floats. The values run from 1.5 to 13.5.
    fin.i16(1).zeros(38);
    fin.i32(1332);
    for (int i = 1; i <= 9; ++i) {
        fin.f32(static_cast<float>(i) * 1.5F);
    }
    testing::writeBytes(temp / "qarn.fin", fin);
    financeload(folderOf(temp));
    finance2load(folderOf(temp));  // missing: read as empty, not created
    accountload(folderOf(temp));
    forecastload(folderOf(temp));
    EXPECT_FALSE(std::filesystem::exists(temp / "qarn.fi2"));

    currentstockselect(1301);
    // Stock 1301 has no record, so defaults apply: zeros except 3 in the eighth place and 1000 in
    // the ninth. Only the found flag tells them from stored values.
    EXPECT_EQ(currentfinance, (financevalues{0, 0, 0, 0, 0, 0, 0, 3.0F, 1000.0F}));
    EXPECT_FALSE(currentfinancefound);
    EXPECT_EQ(currentfinance2, finance2values{});
    EXPECT_EQ(currenttradingunit, 1000);
    EXPECT_EQ(currentaccountrow, -999);
    EXPECT_EQ(currentforecastrow, -999);
    currentstockselect(1332);
    EXPECT_EQ(currentfinance[0], 1.5F);
    EXPECT_EQ(currentfinance[8], 13.5F);
    EXPECT_TRUE(currentfinancefound);
    secondstockselect(1332);
    EXPECT_TRUE(secondfinancefound);
    secondstockselect(1301);
    EXPECT_FALSE(secondfinancefound);
    // The neighbours of the one stored code must miss, since this search accepts exact matches
    // only.
    EXPECT_EQ(financeindex(1331), -999);
    EXPECT_EQ(financeindex(1333), -999);
    EXPECT_EQ(financeindex(1332), 1);
}

TEST_F(StockLookupTest, DateLookups)
{
    dailybars.reset(3);
    for (int i = 1; i <= 3; ++i) {
        dailybars[i].date = 10.0 * i;
    }
    newestdayindex = 3;
    EXPECT_EQ(dailydateindex(20), 2);
    EXPECT_EQ(dailydateindex(10), 1);
    EXPECT_EQ(dailydateindex(30), 3);
    // The near search takes the last bar on or before the date, so 25 gives the bar of 20. Nothing
    // lies before 5, which is therefore a miss with a message.
    EXPECT_EQ(dailydateindexnear(25), 2);
    EXPECT_EQ(dailydateindexnear(35), 3);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(dailydateindexnear(5), -999);
    EXPECT_EQ(dailydateindex(25), -999);
    ASSERT_EQ(messages().size(), 2u);
    // Day number 5 is 1900/01/04, as day 0 is 1899/12/30. The messages stand in the order of the
    // two calls above.
    EXPECT_EQ(messages()[0], "日付：1900/01/04が見つかりません。");
    EXPECT_EQ(messages()[1], "日付：1900/01/24が見つかりません。");
    EXPECT_EQ(lasticon(), platform::MessageIcon::Warning);
}

// The silent searches: both ends of a series, a gap, outside it, one bar and none.
TEST_F(StockLookupTest, SilentDateSearches)
{
    struct Case {
        const char* name;
        int bars;
        double date;
        int near;
        int exact;
    };
    const Case cases[] = {
        {"firstBar", 3, 10, 1, 1},        {"newestBar", 3, 30, 3, 3},
        {"gapTakesDayBefore", 3, 25, 2, -999}, {"beforeFirst", 3, 5, 1, -999},
        {"afterNewest", 3, 35, 3, -999},  {"oneBarItsDate", 1, 10, 1, 1},
        {"oneBarOtherDate", 1, 20, 1, -999}, {"emptySeries", 0, 10, -999, -999},
    };
    for (const Case& c : cases) {
        dailybars.reset(3);
        for (int i = 1; i <= 3; ++i) {
            dailybars[i].date = 10.0 * i;
        }
        // All three bars are always filled, but only those up to this index belong to the series.
        // With one bar, date 20 is not found exactly although row 2 holds it, and with none even
        // date 10 misses.
        newestdayindex = c.bars;
        // Unlike dailydateindexnear, this search gives bar 1 for a date before the first bar and
        // reports nothing.
        EXPECT_EQ(datesearchdaily(c.date), c.near) << c.name;
        EXPECT_EQ(datesearchdailyexact(c.date), c.exact) << c.name;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(StockLookupTest, OtherMasterSlot)
{
    stockmasterloadother(folderOf(temp));
    EXPECT_EQ(otherstockslot(1332), 4);
    EXPECT_EQ(otherstockslot(1), -999);
    // The other master keeps its own stop row, which follows the same pattern: 1 for a code below
    // the list and 3 for 1302.
    EXPECT_EQ(otherstockindex, 1);
    EXPECT_EQ(otherstockslot(1302), -999);
    EXPECT_EQ(otherstockindex, 3);
}

}  // namespace
}  // namespace qarn::store
