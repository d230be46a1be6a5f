/*
 * Checks how clicks in the quick analysis window prepare the next run: starting a record, typing
 * provisional prices, trading at the open and forcing an end. The handlers take button, keys and
 * notifier as arguments but leave their results in the shared screeningwindow and
 * quickanalysisoptions, so the first fixture resets both around each test. Answers are queued on a
 * scripted notifier before the click that asks for them. The second fixture builds a small price
 * store and follows a provisional day from the store's variable through the daily loader into the
 * daily and weekly bars.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

// The button code the handlers receive; 1 stands for the left button.
constexpr int rightbutton = 2;

class QuickAnalysisOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both objects outlive a test, so a click count of 4 left by an earlier one would change
        // which branch a right click takes here.
        screeningwindowreset();
        quickanalysisoptionsreset();
    }
    void TearDown() override
    {
        screeningwindowreset();
        quickanalysisoptionsreset();
    }
    // shift is a bit mask, 1 for Shift and 2 for Ctrl, so 3 means both. The record callback only
    // counts its calls, which tells a started analysis from a click that merely changed an option.
    void rightclick(int shift, int button = rightbutton)
    {
        AbbreviatedanAlysisCommand_MouseUp(button, shift, notifier, [this] { ++records; });
    }
    platform::ScriptedNotifier notifier;
    int records = 0;
};

TEST_F(QuickAnalysisOptions, FiveSessionClicksMakeAnyRightClickStartTheRecordAtOnce)
{
    // Each round must end with the click count at 0, or the next would begin part way. One record
    // for each of the four key combinations gives the 4 expected below.
    for (int shift : {0, 1, 2, 3}) {
        for (int k = 0; k < 5; ++k) {
            Effective_analysis_time_Option_Click();
        }
        // The row is there so that the count of 0 below proves the click emptied the table.
        screeningwindow.screeningresulttable.push_back({});
        rightclick(shift);
        EXPECT_EQ(quickanalysisoptions.sessionoptionclicks, 0) << shift;
        EXPECT_EQ(screeningwindow.screeningresultcount(), 0) << shift;
    }
    EXPECT_EQ(records, 4);
    EXPECT_TRUE(notifier.shown().empty());
    // Four clicks: the right click acts by its keys; without one it does nothing, and the
    // left button never does.
    for (int k = 0; k < 4; ++k) {
        Effective_analysis_time_Option_Click();
    }
    rightclick(0);
    rightclick(1, 1);
    EXPECT_EQ(records, 4);
    EXPECT_EQ(quickanalysisoptions.sessionoptionclicks, 4);
}

TEST_F(QuickAnalysisOptions, ShiftAsksBeforeTheForcedPreviousDayAnalysis)
{
    notifier.queueAnswer(platform::Answer::No);
    rightclick(1);
    EXPECT_EQ(records, 0);
    notifier.queueAnswer(platform::Answer::Yes);
    screeningwindow.screeningresulttable.push_back({});
    // One session click stays under the five that start a record at once, so the keys still
    // decide. This path leaves the count alone, where the five-click path sets it to 0.
    Effective_analysis_time_Option_Click();
    rightclick(1);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(screeningwindow.screeningresultcount(), 0);
    EXPECT_EQ(quickanalysisoptions.sessionoptionclicks, 1);  // untouched
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（前日の株価分析）");
    EXPECT_EQ(notifier.shown().back().text, "強制的に前日の株価分析を行いますか？");
}

// The typed volume is divided by 1000 for the store, so 25000 becomes 25, while the four prices
// are kept as typed.
TEST_F(QuickAnalysisOptions, CtrlSetsTheProvisionalPricesOnlyFromFiveNumbers)
{
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        std::optional<store::dailyslot> day;
    } cases[] = {
        {"five numbers", "1000,1010,990,1005,25000", store::dailyslot{1000, 1010, 990, 1005, 25}},
        {"four numbers", "1000,1010,990,1005", std::nullopt},
        {"a sixth part is not read", "1000,1010,990,1005,25000,x", store::dailyslot{1000, 1010, 990, 1005, 25}},
        {"a word", "1000,1010,安値,1005,25000", std::nullopt},
        {"cancelled", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The flag starts switched on, so a case that expects no day cannot pass merely because
        // provisional prices were never set.
        quickanalysisoptions.provisionalpricesflag = -1;
        notifier.queueInput(c.answer);
        rightclick(2);
        const auto day = provisionalday();
        // A mismatch ends the test here, so c.day is dereferenced below only when it holds a value
        // as well.
        ASSERT_EQ(day.has_value(), c.day.has_value()) << c.name;
        if (day) {
            EXPECT_EQ(std::make_tuple(day->open, day->high, day->low, day->close, day->volume),
                      std::make_tuple(c.day->open, c.day->high, c.day->low, c.day->close, c.day->volume))
                << c.name;
        }
    }
    EXPECT_EQ(notifier.shown().back().initial, "始値,高値,安値,終値,出来高");
}

// 1 picks entries, 2 exits and 3 both; another number, "1.0" included, switches both off. The
// cases share one state and depend on their order: a 3 sets both to -1 again, so that the
// following 0, 5 or 1.0 makes a visible change and the last two cases can show -1 being kept.
TEST_F(QuickAnalysisOptions, ShiftCtrlChoosesWhichOrdersTradeAtTheOpen)
{
    struct Case {
        std::optional<std::string> answer;
        std::int16_t entry;
        std::int16_t exit;
    } cases[] = {
        {"1", -1, 0}, {"2", 0, -1}, {"3", -1, -1}, {"0", 0, 0}, {"3", -1, -1},
        {"5", 0, 0},  {"3", -1, -1}, {"1.0", 0, 0}, {"3", -1, -1},
        {"abc", -1, -1},  // not a number: nothing changes
        {std::nullopt, -1, -1},
    };
    for (const Case& c : cases) {
        notifier.queueInput(c.answer);
        rightclick(3);
        EXPECT_EQ(screeningwindow.entryatopen, c.entry) << c.answer.value_or("(cancel)");
        EXPECT_EQ(screeningwindow.exitatopen, c.exit) << c.answer.value_or("(cancel)");
    }
}

TEST_F(QuickAnalysisOptions, TheLabelSetsTheForcedEndToADateOrATimeOrDeclinesIt)
{
    // The caption that declining must bring back after the three forced ends have replaced the
    // effective one.
    quickanalysisoptions.lastdaycaption = "（2024/01/11）";
    struct Case {
        const char* typed;
        // A DateTime counts days: a date is a whole number and a time alone a fraction, 08:45
        // being 8.75 / 24, about 0.3646. Text that is neither ends up as 2000/01/01.
        platform::DateTime at;
        const char* caption;
    } cases[] = {
        {"2024/01/10", platform::dateSerial(2024, 1, 10), "（2024/01/10）"},
        {"08:45:00", platform::timeSerial(8, 45, 0), "（08:45:00）"},
        {"いつか", platform::dateSerial(2000, 1, 1), "（2000/01/01）"},
    };
    for (const Case& c : cases) {
        notifier.queueAnswer(platform::Answer::Yes);
        notifier.queueInput(c.typed);
        Effective_analysis_time_Label_MouseUp(rightbutton, 3, notifier);
        EXPECT_EQ(quickanalysisoptions.forcedend.flag, -1) << c.typed;
        EXPECT_DOUBLE_EQ(quickanalysisoptions.forcedend.at, c.at) << c.typed;
        EXPECT_EQ(quickanalysisoptions.effectivelastcaption, c.caption) << c.typed;
    }
    notifier.queueAnswer(platform::Answer::No);
    Effective_analysis_time_Label_MouseUp(rightbutton, 3, notifier);
    EXPECT_EQ(quickanalysisoptions.forcedend.flag, 0);
    EXPECT_EQ(quickanalysisoptions.effectivelastcaption, "（2024/01/11）");
    Effective_analysis_time_Label_MouseUp(rightbutton, 2, notifier);  // only with Shift and Ctrl
    EXPECT_EQ(notifier.unusedAnswers(), 0U);
}

// An end with a date is compared with the analysed day and ignores the clock; an end that is only
// a time is compared with the clock and ignores the analysed day. Midnight needs care: at 23:30 an
// end of 05:00 counts as 29:00 and still lies ahead, while at 03:00 an end of 02:00 has passed and
// one of 08:45 has not.
TEST_F(QuickAnalysisOptions, TheForcedEndStopsAfterItsDateOrOnceTheClockIsPastItsTime)
{
    const platform::DateTime day = platform::dateSerial(2024, 1, 10);
    struct Case {
        const char* name;
        platform::DateTime end;
        platform::DateTime clock;
        platform::DateTime analysed;
        bool stops;
    } cases[] = {
        {"the date itself is analysed", day, day + 1 + platform::timeSerial(9, 0, 0), day, false},
        {"a day after the date", day, day, day + 1, true},
        {"before the time", platform::timeSerial(8, 45, 0), day + platform::timeSerial(8, 44, 59), day + 5, false},
        {"past the time", platform::timeSerial(8, 45, 0), day + platform::timeSerial(8, 45, 1), day, true},
        {"after midnight, before a morning time", platform::timeSerial(8, 45, 0), day + platform::timeSerial(3, 0, 0), day,
         false},
        {"after midnight, past a night time", platform::timeSerial(2, 0, 0), day + platform::timeSerial(3, 0, 0), day, true},
        {"an evening time, the clock at 23:30", platform::timeSerial(23, 0, 0), day + platform::timeSerial(23, 30, 0), day,
         true},
        {"an early time counts as 24 to 30 from 06:00", platform::timeSerial(5, 0, 0), day + platform::timeSerial(23, 30, 0),
         day, false},
    };
    for (const Case& c : cases) {
        platform::FixedClock clock(c.clock);
        quickanalysisoptions.forcedend = {-1, c.end};
        EXPECT_EQ(forcedendstops(c.analysed), c.stops) << c.name;
        // The same end with its flag at 0 must not stop anything, so the flag alone switches the
        // check.
        quickanalysisoptions.forcedend.flag = 0;
        EXPECT_FALSE(forcedendstops(c.analysed)) << c.name;
    }
}

TEST_F(QuickAnalysisOptions, AFrameDoubleClickStopsTheMiddleOutputAndAPressMakesAUserRun)
{
    Frame1_DblClick();
    EXPECT_EQ(screeningwindow.middleoutputoff, -1);
    // -1 marks an automatic run. The press comes before the click that runs the analysis, so
    // clearing the mark here makes that click a user's.
    screeningwindow.keptanalysisrun = -1;
    AbbreviatedanAlysisCommand_MouseDown();
    EXPECT_EQ(screeningwindow.keptanalysisrun, 0);
}

/// Four stocks over 105 days in two block files; stock 4's record lies beyond the end of
/// the second file.
class ProvisionalDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.stocks(4).days(105).shortblockfile(2, 4);
        builder.open();
    }
    void TearDown() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
    }
    testing::TempFolder folder;
    // Declared after folder because it is constructed on it; members are destroyed in reverse, so
    // the folder outlasts the builder.
    testing::StoreBuilder builder{folder};
};

TEST_F(ProvisionalDay, LoadsReadItAsEachStocksNewestDayWhileTheBlockFilesStayAsTheyWere)
{
    const std::string before = *platform::readFileBytes(store::dailyblockpath(2));
    // One slot of values serves whichever stock is loaded next, which is why stocks 2 and 3 both
    // show the same newest day below.
    store::provisionalnewestday = store::dailyslot{1000, 1010, 990, 1005, 25};
    for (int stock : {2, 3}) {
        store::currentstockselect(builder.code(stock));
        store::dailypriceload(builder.slot(stock), platform::today());
        ASSERT_EQ(store::newestdayindex, 105);
        const store::dailybar& newest = store::dailybars[105];
        EXPECT_EQ(newest.date, builder.date(105));
        EXPECT_EQ(std::make_tuple(newest.open, newest.high, newest.low, newest.close, newest.volume),
                  std::make_tuple(1000.0F, 1010.0F, 990.0F, 1005.0F, 25.0F))
            << stock;
        // Only the newest day is replaced; the day before still has its stored close.
        EXPECT_EQ(store::dailybars[104].close, builder.price(stock, 104).close) << stock;
        // The week that holds the day is built from it.
        EXPECT_EQ(store::weeklybars[store::weeklycount].close, 1005.0F) << stock;
    }
    // A stock the newest file does not hold keeps its empty days.
    store::currentstockselect(builder.code(4));
    store::dailypriceload(builder.slot(4), platform::today());
    // A volume of -1 marks an empty day: the provisional values replace a record that was read and
    // do not create one.
    EXPECT_EQ(store::dailybars[105].volume, -1);
    EXPECT_EQ(*platform::readFileBytes(store::dailyblockpath(2)), before);

    // The values stay in force until they are reset, and bars already loaded change only with the
    // next load.
    store::provisionalnewestday.reset();
    store::currentstockselect(builder.code(2));
    store::dailypriceload(builder.slot(2), platform::today());
    EXPECT_EQ(store::dailybars[105].close, builder.price(2, 105).close);
}

}  // namespace
}  // namespace qarn::realtime
