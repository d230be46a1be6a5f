/*
 * Tests two inputs of the screening window, the second-stock pair and the limit price, by calling
 * their handlers directly. Each handler returns the text the box should show, and the tests
 * compare it with the settings and window state behind it. Bad input falls back to the stored pair
 * or to the trade type's default price, so the starting settings decide what is expected.
 */
#include <gtest/gtest.h>

#include "realtime/screening/engine/second_stock_boxes.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_series.h"

namespace qarn::realtime {
namespace {

class SecondStockBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screeningwindowreset();
        store::resetsystemtables();
        testing::stockmasterset({{1001}, {1005}, {1301, 1, 10, "極洋", 0}, {1332, 2, 20, "日本水産", 4}});
        settings::realtimesettings.RssAnalysisMeigaraCode2x = "1001";
        settings::realtimesettings.RssAnalysisMeigaraCode2 = "1301";
    }
    void TearDown() override
    {
        screeningwindowreset();
        store::resetsystemtables();
    }
    testing::MinuteSeriesFixture minutes;
};

TEST_F(SecondStockBoxesTest, TheSecondStockBoxKeepsTwoKnownCodesAsTyped)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Three codes are cut to the first two and minus signs are kept. A single code, a code missing
    // from the master (9999) and a text that is no number all bring back the stored pair.
    for (const Case& c : {Case{"1332,-1001,1301", "1332,-1001"}, Case{"-1332,-1005", "-1332,-1005"},
                          Case{"1332", "1001,1301"}, Case{"1332,9999", "1001,1301"}, Case{"x,1301", "1001,1301"}}) {
        settings::realtimesettings.RssAnalysisMeigaraCode2x = "1001";
        settings::realtimesettings.RssAnalysisMeigaraCode2 = "1301";
        // Caption and colour start from other values, so the return to the plain label and 0 is
        // seen for rejected input as well.
        screeningwindow.secondstockcaption = "第二：1332|0.8";
        screeningwindow.secondstockcolour = 255;
        EXPECT_EQ(secondstockboxleft(c.typed), c.shown) << c.typed;
        EXPECT_EQ(secondstockboxtext(), c.shown) << c.typed;
        EXPECT_EQ(screeningwindow.secondstockcaption, "第二銘柄コード：");
        EXPECT_EQ(screeningwindow.secondstockcolour, 0);
    }
    // Picking 0 leaves the pair alone; picking 1332 replaces its second code only.
    EXPECT_EQ(secondstockpicked(0), "1001,1301");
    EXPECT_EQ(secondstockpicked(1332), "1001,1332");
    EXPECT_EQ(settings::realtimesettings.RssAnalysisMeigaraCode2, "1332");
}

TEST_F(SecondStockBoxesTest, TheLimitPriceTakesTheNewestCloseOrTheTradeTypesDefault)
{
    for (std::int16_t type : {0, 1, 3}) {
        settings::realtimesettings.AutoDealTradeType_Option = type;
        EXPECT_EQ(limitpricedoubleclick(), "9999999") << type;
    }
    for (std::int16_t type : {2, 4}) {
        settings::realtimesettings.AutoDealTradeType_Option = type;
        EXPECT_EQ(limitpricedoubleclick(), "0") << type;
    }
    // Once bars are built, the newest close wins over the default: 513.5 is the last base close.
    // With 1005 or -1006 as the second code, the last close of the second series, 21010, is taken
    // instead.
    minutes.closes(store::MinuteSeries::base, 3, 10, 0, {512, 513.5f});
    minutes.closes(store::MinuteSeries::second, 3, 10, 0, {21000, 21010});
    minutes.build(store::MinuteSeries::base);
    minutes.build(store::MinuteSeries::second);
    EXPECT_EQ(limitpricedoubleclick(), "513.5");
    for (const char* code : {"1005", "-1006"}) {
        settings::realtimesettings.RssAnalysisMeigaraCode2 = code;
        EXPECT_EQ(limitpricedoubleclick(), "21010") << code;
    }

    // Leaving the box empty gives the type's default even though bars are present; the close is
    // used by the double click only. The returned text and the number in the formula inputs must
    // agree.
    settings::realtimesettings.AutoDealTradeType_Option = 2;
    EXPECT_EQ(limitpriceleft(""), "0");
    EXPECT_EQ(screeningwindow.context->inputs.screeninglimitprice, 0);
    EXPECT_EQ(limitpriceleft("1234.5"), "1234.5");
    EXPECT_EQ(screeningwindow.context->inputs.screeninglimitprice, 1234.5);
    settings::realtimesettings.AutoDealTradeType_Option = 1;
    EXPECT_EQ(limitpriceleft("abc"), "9999999");
    EXPECT_EQ(screeningwindow.context->inputs.screeninglimitprice, 9999999);
}

}  // namespace
}  // namespace qarn::realtime
