/*
 * Checks the inputs of a screening that come from outside the price data: the calendar of
 * announcements, the suppression days, the item values and the invalidation setting. The first
 * three are text files, which a test writes into a temporary application folder before it calls
 * the loader. The setting is parsed from a string, with or without a question to the user. Results
 * land partly in objects the test owns and partly in global state, which is reset around each
 * test.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "realtime/screening/engine/invalid_result.h"
#include "realtime/screening/engine/screening_inputs.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "support/temp_folder.h"
#include "realtime/screening/engine/screening_day.h"

namespace qarn::realtime {
namespace {
using testday::passday;


class ScreeningInputsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any of the path helpers is called, since they give places inside this folder.
        settings::appfolder = app.path().string() + "/";
        screeningwindowreset();
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        // The item texts are a global table of their own; without this, a text such as "kept"
        // would reach the next test.
        realtimeitemtextstable.reset(realtimeitemcount);
    }
    static void write(const std::string& path, const std::string& text)
    {
        // The literals here are UTF-8 and the loaders expect CP932, so Japanese text has to be
        // converted on its way into the file.
        testing::writeBytes(path, platform::cp932FromUtf8(text));
    }
    formula::EconomicCalendar calendarat(platform::DateTime moment)
    {
        formula::EconomicCalendar calendar;
        // Filled with leftovers first, so that a load which fails to clear the calendar is
        // noticed, above all when the file is missing.
        calendar.econtimes[0] = "left over";
        calendar.econdayflag = true;
        econcalendarload(moment, calendar);
        return calendar;
    }
    testing::TempFolder app;
};

TEST_F(ScreeningInputsTest, TheCalendarKeepsTheSessionDaysAnnouncementsOnePerTime)
{
    write(econcalendarpath(),
          "2026/12/15,22:30,2,USD\r\n"
          "2026/12/16,02:00,2,USD\r\n"    // the night of the 15th's session
          "2026/12/16,09:30,1,EUR\r\n"    // another currency
          "2026/12/16,10:00,0,USD\r\n"    // level below 1
          "2026/12/16,25:00,1,USD\r\n"    // no time of a day
          "2026/12/16,22:30,2,USD\r\n"
          "2026/12/16,22:30,1,USD\r\n"    // the same time overwrites the entry
          "2026/12/16,23:00,,\r\n"
          "2026/12/17,01:00,1,USD\r\n"    // still the 16th's session
          "2026/12/17,08:30,2,USD\r\n");  // a later session ends the reading
    const auto calendar = calendarat(passday + platform::timeSerial(10, 0, 0));
    EXPECT_TRUE(calendar.econdayflag);
    // The flag stays set although the 22:30 entry ends with level 1: the level 2 line came first,
    // and overwriting the entry does not take the flag back.
    EXPECT_TRUE(calendar.econdaylevel2flag);
    EXPECT_EQ(calendar.econtimes[0], "22:30");
    EXPECT_EQ(calendar.econlevels[0], "1");
    EXPECT_EQ(calendar.econtimes[1], "23:00");
    // The line has neither level nor currency and is kept all the same: an empty level is not
    // taken as below 1, nor an empty currency as a foreign one.
    EXPECT_EQ(calendar.econlevels[1], "");
    EXPECT_EQ(calendar.econtimes[2], "01:00");
    EXPECT_EQ(calendar.econtimes[3], "");

    // At 02:00 of the 17th the session is still the 16th's.
    EXPECT_EQ(calendarat(passday + 1 + platform::timeSerial(2, 0, 0)).econtimes[0], "22:30");
}

TEST_F(ScreeningInputsTest, TheCalendarKeepsNineTimesAndAMissingFileClearsIt)
{
    std::string text;
    // Twelve lines, 9:00 to 20:00, for nine places: the ninth, index 8, is 17:00, and the last
    // three are dropped.
    for (int hour = 9; hour < 21; ++hour) {
        text += "2026/12/16," + std::to_string(hour) + ":00,1,\r\n";
    }
    write(econcalendarpath(), text);
    auto calendar = calendarat(passday + 0.5);
    EXPECT_EQ(calendar.econtimes[8], "17:00");
    EXPECT_FALSE(calendar.econdaylevel2flag);

    std::filesystem::remove(econcalendarpath());
    calendar = calendarat(passday + 0.5);
    EXPECT_FALSE(calendar.econdayflag);
    EXPECT_EQ(calendar.econtimes[0], "");
}

TEST_F(ScreeningInputsTest, ASuppressionDayCountsOnlyWhileNoAutomaticOrdersRun)
{
    platform::FixedClock clock(passday + 0.4);
    EXPECT_FALSE(suppressiondaycheck(0));  // no file
    // The first line is no date and is passed over; the reading goes on to the second.
    write(suppressiondaypath(), "not a date\r\n2026/12/16\r\n");
    EXPECT_TRUE(suppressiondaycheck(0));
    EXPECT_FALSE(suppressiondaycheck(5));
    // The check goes by the clock's day. The file is unchanged and names the 16th, but it is now
    // the 17th.
    clock.set(passday + 1.4);
    EXPECT_FALSE(suppressiondaycheck(0));
}

TEST_F(ScreeningInputsTest, ItemValuesSetTheNamedItemsAndKeepTheOthers)
{
    formula::EvaluationContext context;
    // Values count from 0 and texts from 1, so item 3 is value 2 and text 3, and item 7 below is
    // value 6 and text 7.
    context.inputs.realtimeitemvalues[2] = 9;
    realtimeitemtextstable[3] = "kept";
    // Items 0 and 1001 fall outside the range and x is no number; these lines are skipped without
    // stopping the rest. The last line has no third field and no line end, and still counts.
    write(itemvaluespath(), "7,2.5,\r\n1001,4,too far\r\nx,1,not numeric\r\n0,1,too low\r\n12,-3,前日終値\r\n7,2.5");
    itemvaluesload(context);
    // The context points at the global table instead of holding a copy of it.
    EXPECT_EQ(context.realtimeitemtexts, &realtimeitemtextstable);
    EXPECT_DOUBLE_EQ(context.inputs.realtimeitemvalues[6], 2.5);
    EXPECT_EQ(realtimeitemtextstable[7], "");
    EXPECT_DOUBLE_EQ(context.inputs.realtimeitemvalues[11], -3);
    EXPECT_EQ(realtimeitemtextstable[12], "前日終値");
    EXPECT_DOUBLE_EQ(context.inputs.realtimeitemvalues[2], 9);
    EXPECT_EQ(realtimeitemtextstable[3], "kept");
    EXPECT_DOUBLE_EQ(context.inputs.realtimeitemvalues[999], 0);
}

TEST_F(ScreeningInputsTest, TheInvalidationSettingReadsItsThreeParts)
{
    settings::minutesperbar = 5;
    struct Case {
        const char* text;
        int a, b, minutes;
    };
    // The third part counts bars: 3 bars of 5 minutes make 15. A part that is missing, not numeric
    // or out of range, such as 11 or 61, becomes 0 by itself and leaves the others; a fourth part
    // is ignored.
    for (const Case& c : {Case{"2,5,3", 2, 5, 15}, Case{"11,2,3", 0, 2, 15}, Case{"2,5,61", 2, 5, 0},
                          Case{"2,x", 2, 0, 0}, Case{"", 0, 0, 0}, Case{"2,2,3,9", 2, 2, 15}}) {
        // A copy, because the function takes a string it may rewrite. Without a notifier it leaves
        // the text alone, even where a part was refused.
        std::string text = c.text;
        invalidresultset(text, nullptr);
        EXPECT_EQ(screeningwindow.invalidresulttitlea, c.a) << c.text;
        EXPECT_EQ(screeningwindow.invalidresulttitleb, c.b) << c.text;
        EXPECT_EQ(screeningwindow.invalidresultminutes, c.minutes) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(ScreeningInputsTest, TheInvalidationQuestionSetsTheCheckedPartsOrNone)
{
    settings::minutesperbar = 5;
    platform::ScriptedNotifier notifier;
    notifier.queueAnswer(platform::Answer::Yes);
    std::string text = "11,2,3";
    invalidresultset(text, &notifier);
    // After a Yes the checked parts are written back: 11 has become 0, and the third part stays 3
    // bars, not 15 minutes.
    EXPECT_EQ(text, "0,2,3");
    EXPECT_EQ(screeningwindow.invalidresultminutes, 15);
    EXPECT_EQ(notifier.shown().at(0).text,
              "結果を無効にする分析項目ＮＯは0と2で無効にする間隔は15分です。\r\nこの情報をセットしますか？\r\n\r\n"
              "はい　：\tこの情報をセットします。\r\nいいえ：\t0,0,0をセットします。（結果を無効にしない）");

    notifier.queueAnswer(platform::Answer::No);
    // All three parts are valid here, so the zeros come from the No alone.
    text = "2,5,3";
    invalidresultset(text, &notifier);
    EXPECT_EQ(text, "0,0,0");
    EXPECT_EQ(screeningwindow.invalidresulttitlea, 0);
    EXPECT_EQ(screeningwindow.invalidresultminutes, 0);
}

}  // namespace
}  // namespace qarn::realtime
