/*
 * Checks the calendar on two levels: the pure month arithmetic that maps days to grid cells and
 * back, and the window that lets a user pick a day. Cells are counted from zero, with Sunday in
 * column 0, while weekdays run from 1 for Sunday. The window tests run under a fixed clock and a
 * scripted notifier, so that today's date and the beeps are known. A confirmed choice leaves the
 * window through the globals pickeddate and DateNum, and DateNum also decides which date the next
 * window opens on. Those globals are therefore reset around each window test.
 */
#include "picking/calendar_month.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "support/test_application.h"

namespace qarn::picking {
namespace {

// Months of 31 days whose first day falls on each weekday, Sunday to Saturday.
struct MonthStart {
    int year;
    int month;
    // Counted from 1 for Sunday to 7 for Saturday, hence one more than the grid column.
    int weekday;
};
constexpr MonthStart monthstarts[] = {
    {2023, 1, 1}, {2024, 1, 2}, {2019, 1, 3}, {2020, 1, 4}, {2015, 1, 5}, {2021, 1, 6}, {2022, 1, 7},
};

TEST(CalendarMonth, FirstDayStandsInTheColumnOfItsWeekday)
{
    for (const MonthStart& m : monthstarts) {
        ASSERT_EQ(calendarfirstweekday(m.year, m.month), m.weekday) << m.year;
        EXPECT_EQ(calendarcellofday(m.year, m.month, 1), (CalendarCell{m.weekday - 1, 0})) << m.year;
        // Day 31 has the zero-based cell number k - 1. For January 2022, which starts on a
        // Saturday, k is 37, and cell 36 lies in column 1 of row 5.
        int k = m.weekday - 1 + 31;
        EXPECT_EQ(calendarcellofday(m.year, m.month, 31), (CalendarCell{(k - 1) % 7, (k - 1) / 7}));
        // Every day reads back from its cell, and the cells around the month hold none.
        for (int day = 1; day <= 31; ++day) {
            EXPECT_EQ(calendardayatcell(m.year, m.month, calendarcellofday(m.year, m.month, day)), day);
        }
        // A month that starts on a Sunday has no cell to the left of its first day; the column
        // would be -1.
        if (m.weekday > 1) {
            EXPECT_FALSE(calendardayatcell(m.year, m.month, {m.weekday - 2, 0})) << m.year;
        }
        CalendarCell last = calendarcellofday(m.year, m.month, 31);
        // In the last column the neighbour would be column 7, outside the grid.
        if (last.column < 6) {
            EXPECT_FALSE(calendardayatcell(m.year, m.month, {last.column + 1, last.row}));
        }
    }
}

TEST(CalendarMonth, SaturdayStartUsesTheSixthRow)
{
    // Day 1 stands in column 6, so day 30 is cell 6 + 29 = 35, the first cell of row 5.
    EXPECT_EQ(calendarcellofday(2022, 1, 30), (CalendarCell{0, 5}));
    EXPECT_EQ(calendarcellofday(2022, 1, 31), (CalendarCell{1, 5}));
    EXPECT_FALSE(calendardayatcell(2022, 1, {2, 5}));
}

TEST(CalendarMonth, FebruaryOfCenturyYears)
{
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 divides by 400
    // and keeps its 29th.
    EXPECT_EQ(calendarmonthlength(1900, 2), 28);
    EXPECT_EQ(calendarmonthlength(2000, 2), 29);
    EXPECT_EQ(calendarmonthlength(2100, 2), 28);
    EXPECT_EQ(calendarmonthlength(2024, 2), 29);
    EXPECT_EQ(calendarmonthlength(2023, 12), 31);
    // February 2100 starts on a Monday and ends on a Sunday: the cell after it is empty.
    EXPECT_EQ(calendarcellofday(2100, 2, 28), (CalendarCell{0, 4}));
    EXPECT_FALSE(calendardayatcell(2100, 2, {1, 4}));
    EXPECT_EQ(calendardayatcell(2000, 2, calendarcellofday(2000, 2, 29)), 29);
}

class CalendarWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before a widget can be built.
        testing::testApplication();
        resetpickingstate();
    }
    void TearDown() override { resetpickingstate(); }

    platform::FixedClock clock{platform::dateSerial(2024, 3, 5)};
    platform::ScriptedNotifier notifier;
    // Declared after the notifier, so it is destroyed first and the notifier outlives its scope.
    platform::NotifierScope scope{notifier};
};

TEST_F(CalendarWindowTest, FirstOpeningShowsTodayAndOkPicksIt)
{
    calendar_Form window;
    EXPECT_EQ(window.windowTitle().toStdString(), "株ぽるてむ（カレンダー）");
    EXPECT_EQ(window.Year_Combo()->currentText(), "2024");
    EXPECT_EQ(window.Month_Combo()->currentText(), "3");
    window.Command1_Click();
    EXPECT_EQ(pickeddate, "2024/03/05");
    EXPECT_EQ(DateNum, platform::dateSerial(2024, 3, 5));
}

TEST_F(CalendarWindowTest, ClicksOutsideTheMonthBeepAndKeepTheSelection)
{
    calendar_Form window;  // March 2024 starts on a Friday (column 5)
    // Positions are in units of cells: 4.5 and 0.5 fall in column 4 of row 0, the Thursday before
    // 1 March.
    window.picMonth_Click(4.5, 0.5);
    EXPECT_EQ(notifier.beeps(), 1);
    EXPECT_EQ(window.shown().day, 5);
    // Column 0 of row 5 is cell 35, and with the first day in cell 5 that gives day 35 - 5 + 1 =
    // 31.
    window.picMonth_Click(0.5, 5.5);  // day 31
    EXPECT_EQ(window.shown().day, 31);
    window.picMonth_Click(1.5, 5.5);  // after the last day
    EXPECT_EQ(notifier.beeps(), 2);
    window.picMonth_DblClick();
    EXPECT_EQ(pickeddate, "2024/03/31");
}

TEST_F(CalendarWindowTest, ReopeningShowsTheLastConfirmedDateAndCancelGoesBackToToday)
{
    DateNum = platform::dateSerial(1999, 12, 31);
    {
        calendar_Form window;
        EXPECT_EQ(window.Year_Combo()->currentText(), "1999");
        EXPECT_EQ(window.Month_Combo()->currentText(), "12");
        EXPECT_EQ(window.shown().day, 31);
        // The combo index counts from zero, so 1 is February.
        window.Month_Combo()->setCurrentIndex(1);  // another month selects day 1
        EXPECT_EQ(window.shown().day, 1);
        window.Command2_Click();
    }
    // Cancel clears the remembered date too, which is why the next window falls back to the
    // clock's day.
    EXPECT_EQ(DateNum, 0);
    EXPECT_TRUE(pickeddate.empty());
    calendar_Form window;
    EXPECT_EQ(window.Year_Combo()->currentText(), "2024");
}

TEST_F(CalendarWindowTest, TodayButtonKeepsTheLists)
{
    DateNum = platform::dateSerial(2000, 2, 29);
    calendar_Form window;
    // Pressed twice to show that the year and month lists are not filled again on top of their
    // entries.
    window.Command3_Click();
    window.Command3_Click();
    EXPECT_EQ(window.Year_Combo()->count(), 201);
    EXPECT_EQ(window.Month_Combo()->count(), 12);
    EXPECT_EQ(window.shown().month, 3);
    EXPECT_EQ(window.shown().day, 5);
}

}  // namespace
}  // namespace qarn::picking
