#include "indicators/date_mapping.h"

#include "platform/dates.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using platform::dateSerial;
using tests::nodata;

// Weekdays of 2024-01-08 .. 2024-02-09 (25 days), the bars of weeks and months taken from
// their first trading day.
class DateMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<float> closes(25, 100);
        closes[21] = nodata;  // 2024-02-06
        closes[22] = nodata;
        auto days = tests::closebars(closes);
        tests::loaddaily(days);
        std::vector<store::dailybar> weeks;
        std::vector<store::dailybar> months;
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (i == 0 || platform::weekday(days[i].date) <= platform::weekday(days[i - 1].date)) {
                weeks.push_back(days[i]);
            }
            if (i == 0 || platform::calendarDate(days[i].date).month != platform::calendarDate(days[i - 1].date).month) {
                months.push_back(days[i]);
            }
        }
        tests::loadweekly(weeks);
        tests::loadmonthly(months);
    }
};

TEST_F(DateMapping, BisectionFindsTheDayOrTheDayBeforeOrTheFirstBar)
{
    Series days = dailyseries();
    EXPECT_EQ(datebisection(days, dateSerial(2024, 1, 10)), 3);
    EXPECT_EQ(datebisection(days, dateSerial(2024, 1, 13)), 5);  // a Saturday: the Friday
    EXPECT_EQ(datebisection(days, dateSerial(2023, 12, 1)), 1);
    EXPECT_EQ(datebisection(days, dateSerial(2024, 3, 1)), 25);
    store::BarTable none;
    EXPECT_EQ(datebisection(Series(none, 0), dateSerial(2024, 1, 10)), 0);
}

TEST_F(DateMapping, WeekAndMonthOfADate)
{
    // Monday 2024-01-15 and Friday 2024-01-19 lie in the second week.
    EXPECT_EQ(weekbarofdate(dateSerial(2024, 1, 15)), 2);
    EXPECT_EQ(weekbarofdate(dateSerial(2024, 1, 19)), 2);
    EXPECT_EQ(weekfirstdayofdate(dateSerial(2024, 1, 19)), 6);
    // A date of the series' first week is in the first weekly bar, not the next one.
    EXPECT_EQ(weekbarofdate(dateSerial(2024, 1, 8)), 1);
    EXPECT_EQ(weekbarofdate(dateSerial(2024, 1, 12)), 1);
    EXPECT_EQ(weekfirstdayofdate(dateSerial(2024, 1, 10)), 1);
    EXPECT_EQ(weekbarofdate(dateSerial(2024, 1, 14)), 1);  // the Sunday closing it
    EXPECT_EQ(weekbarofdate(dateSerial(2023, 12, 1)), 1);  // before the first bar
    EXPECT_EQ(weekbarofdate(dateSerial(2024, 2, 9)), 5);
    EXPECT_EQ(monthbarofdate(dateSerial(2024, 1, 20)), 1);
    EXPECT_EQ(monthbarofdate(dateSerial(2024, 2, 1)), 2);
    EXPECT_EQ(monthbarofdate(dateSerial(2024, 2, 9)), 2);
}

// The week of a bar begins after the Sunday seven days or fewer before it, also where bars
// lie on Sundays themselves and where a bar's date holds a time of day.
TEST_F(DateMapping, AWeekBeginsAfterTheSundayBeforeItsBarAlsoOnSundaysAndAtTimesOfDay)
{
    std::vector<store::dailybar> days;
    for (const platform::DateTime date : {dateSerial(2024, 1, 7), dateSerial(2024, 1, 8), dateSerial(2024, 1, 14) + 0.5,
                                          dateSerial(2024, 1, 15), dateSerial(2024, 1, 21) + 0.5}) {
        days.push_back(tests::pricebar(110, 90, 100));
        days.back().date = date;
    }
    tests::loaddaily(days);
    EXPECT_EQ(weekfirstdayofdate(dateSerial(2024, 1, 7)), 1);
    EXPECT_EQ(weekfirstdayofdate(dateSerial(2024, 1, 8)), 2);
    EXPECT_EQ(weekfirstdayofdate(dateSerial(2024, 1, 14) + 0.5), 2);
    EXPECT_EQ(weekfirstdayofdate(dateSerial(2024, 1, 15)), 3);
    EXPECT_EQ(weekfirstdayofdate(dateSerial(2024, 1, 21) + 0.5), 4);
}

// The month of a date is told by its number alone: across a gap of exactly a year the
// two months are one, the bar of the earlier; across any other gap they stay apart.
TEST_F(DateMapping, AGapOfAYearJoinsTheMonthsOfTheSameNumber)
{
    std::vector<store::dailybar> days;
    for (const platform::DateTime date : {dateSerial(2023, 1, 30), dateSerial(2023, 1, 31), dateSerial(2024, 1, 4),
                                          dateSerial(2024, 1, 5), dateSerial(2024, 2, 1), dateSerial(2024, 3, 1)}) {
        days.push_back(tests::pricebar(110, 90, 100));
        days.back().date = date;
    }
    tests::loaddaily(days);
    tests::loadmonthly({days[0], days[2], days[4], days[5]});
    EXPECT_EQ(monthbarofdate(dateSerial(2024, 1, 5)), 1);
    EXPECT_EQ(monthbarofdate(dateSerial(2024, 1, 20)), 1);
    EXPECT_EQ(monthbarofdate(dateSerial(2024, 2, 1)), 3);
    EXPECT_EQ(monthbarofdate(dateSerial(2024, 3, 1)), 4);
}

TEST_F(DateMapping, ViewEndIsAtLeastAPaneAndMovesOverDaysWithoutData)
{
    settings::barsshown = 10;
    EXPECT_EQ(viewendfordatedaily(dateSerial(2023, 12, 1)), 10);
    EXPECT_EQ(viewendfordatedaily(dateSerial(2024, 1, 31)), 18);
    EXPECT_EQ(viewendfordatedaily(dateSerial(2024, 2, 6)), 24);
    // A pane wider than the series ends on the newest day.
    store::dailybars[24] = store::dailybars[25] = tests::emptybar();
    EXPECT_EQ(viewendfordatedaily(dateSerial(2024, 2, 6)), 25);  // no later bar has data
    settings::barsshown = 40;
    EXPECT_EQ(viewendfordatedaily(dateSerial(2024, 1, 10)), 25);
    settings::resetsettings();
}

TEST_F(DateMapping, DateOffsetCountsBackFromTheLastBar)
{
    EXPECT_EQ(dateoffsetdaily(dateSerial(2024, 3, 1)), 0);
    EXPECT_EQ(dateoffsetdaily(dateSerial(2024, 1, 13)), -20);  // Saturday: the Friday before
    EXPECT_EQ(dateoffsetdaily(dateSerial(2024, 2, 6)), -1);    // no data: moves to 2024-02-08
    EXPECT_EQ(dateoffsetweekly(dateSerial(2024, 1, 17)), -3);
    EXPECT_EQ(dateoffsetmonthly(dateSerial(2024, 1, 17)), -1);
}

TEST_F(DateMapping, SecondDateIndexWarnsAboutADayItDoesNotHold)
{
    tests::loadsecond(std::vector<store::dailybar>(store::dailybars.begin(), store::dailybars.end()));
    platform::ScriptedNotifier shown;
    platform::NotifierScope scope(shown);
    EXPECT_EQ(seconddateindex(dateSerial(2024, 1, 10)), 3);
    EXPECT_TRUE(shown.shown().empty());
    EXPECT_EQ(seconddateindex(dateSerial(2024, 1, 14)), -999);
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].text, "日付：2024/01/14が見つかりません。");
    EXPECT_EQ(shown.shown()[0].title, "株ぽるてむ");
    EXPECT_EQ(shown.shown()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(DateMapping, SecondDateIndexNearTakesTheDayBeforeAGap)
{
    tests::loadsecond(std::vector<store::dailybar>(store::dailybars.begin(), store::dailybars.end()));
    platform::ScriptedNotifier shown;
    platform::NotifierScope scope(shown);
    platform::DateTime first = store::secondbars[1].date;
    platform::DateTime newest = store::secondbars[store::newestdayindex].date;
    EXPECT_EQ(seconddateindexnear(first), 1);
    EXPECT_EQ(seconddateindexnear(newest), store::newestdayindex);
    EXPECT_EQ(seconddateindexnear(newest + 30), store::newestdayindex);
    EXPECT_EQ(seconddateindexnear(dateSerial(2024, 1, 13)), seconddateindex(dateSerial(2024, 1, 12)));
    EXPECT_TRUE(shown.shown().empty());
    EXPECT_EQ(seconddateindexnear(first - 1), -999);
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].text, "日付：" + platform::formatDate(first - 1) + "が見つかりません。");
    store::secondbars.clear();
    EXPECT_EQ(seconddateindexnear(first), -999);  // nothing loaded
    EXPECT_EQ(shown.shown().size(), 2u);
}

}  // namespace
}  // namespace qarn::indicators
