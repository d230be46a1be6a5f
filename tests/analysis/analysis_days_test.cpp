/*
 * Checks the setting of a date range: the captions and file of each mode, the correction of the
 * two date boxes, the list of trading days written to disk, and the dialog that joins these steps.
 * The cases run on 30 generated trading days and a fixed "today" that lies after the last of them.
 * Mode and system are globals, so a test that needs particular ones sets them before it makes a
 * form.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "analysis/analysis_tables.h"
#include "analysis/screening/analysis_days.h"
#include "analysis/screening/analysisday_form.h"
#include "picking/picking_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/test_application.h"

namespace qarn::analysis {
namespace {

class AnalysisDays : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made, and the tests below
        // create forms.
        testing::testApplication();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        resetanalysistables();
        store.days(30).open();
        // Set after resetsettings, so that the reset cannot undo it; the file of mode 0 is then
        // written to the test's own folder.
        settings::appfolder = store.folder();
    }
    void TearDown() override { resetanalysistables(); }

    std::string filetext(int mode) const { return platform::readFileBytes(analysisdayfile(mode)).value_or("<none>"); }

    // Declared before the store, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    platform::FixedClock clock{platform::dateSerial(2024, 3, 1)};
};

TEST_F(AnalysisDays, EachModeHasItsCaptionsAndFile)
{
    struct Case {
        int mode;
        const char* system;
        const char* caption;
        const char* start;
        const char* file;
    };
    // Mode 3 works the system into the file name for "2", while an empty system and "A1" both lead
    // to the common file.
    const Case cases[] = {
        {0, "", "株ぽるてむ（分析日付設定）", "分析開始日：", "analysis_day"},
        {1, "", "株ぽるてむ（株価更新日付設定）", "更新開始日：", "rss_update_day.txt"},
        {2, "", "株ぽるてむ（株価再表示日付設定）", "表示開始日：", "rss_reshow_day.txt"},
        {3, "2", "株ぽるてむ（分析日設定）", "分析開始日：", "rss_analysis_day_2.txt"},
        {3, "", "株ぽるてむ（分析日設定）", "分析開始日：", "rss_analysis_day.txt"},
        {3, "A1", "株ぽるてむ（分析日設定）", "分析開始日：", "rss_analysis_day.txt"},
    };
    // These folders need not exist, as only names are built. Giving the two different values shows
    // that mode 0 uses appfolder and modes 1 to 3 use systemfolder.
    settings::appfolder = "/app/";
    settings::systemfolder = "/sys/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        analysisdaysystem = c.system;
        EXPECT_EQ(analysisdaycaptions(c.mode).caption, c.caption);
        EXPECT_EQ(analysisdaycaptions(c.mode).startlabel, c.start);
        EXPECT_EQ(analysisdayfile(c.mode), (c.mode == 0 ? "/app/" : "/sys/") + std::string(c.file));
    }
    EXPECT_EQ(analysisdayfile(4), "");
}

TEST_F(AnalysisDays, BoxesAreMadeDatesAndKeptInsideTheTradingDays)
{
    const tradingdayrange days{store.date(1), store.date(30)};
    const std::string first = platform::formatDate(days.first);
    const std::string newest = platform::formatDate(days.newest);
    const std::string mid = platform::formatDate(store.date(10));
    struct Case {
        const char* name;
        analysisdayboxes boxes;
        int box;
        analysisdayboxes expected;
    };
    // The number is the index of the box being checked, 0 for the start and 1 for the end. "x" in
    // box 1 first becomes 2024/03/01 and is then pulled back to the newest day. A start later than
    // the end moves the end up to it, so the checked box wins.
    const Case cases[] = {
        {"not a date: today, then the newest day", {mid, "x"}, 1, {mid, newest}},
        {"start after end", {newest, mid}, 0, {newest, newest}},
        {"before the first day", {"2000/01/01", mid}, 0, {first, mid}},
        {"inside", {mid, mid}, 1, {mid, mid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const analysisdayboxes got = analysisdayvalidate(c.boxes, c.box, days);
        EXPECT_EQ(got.start, c.expected.start);
        EXPECT_EQ(got.end, c.expected.end);
    }
}

TEST_F(AnalysisDays, OkWritesTheTradingDaysOfTheRangeAndCancelRemovesTheFile)
{
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        analysisdaymode = static_cast<std::int16_t>(mode);
        analysisdaysystem = "7";
        {
            // A new form opens with the newest trading day in its start box, and confirming it
            // untouched writes that single day.
            analysisday_Form form;
            EXPECT_EQ(form.analysisday_Text(0)->text().toStdString(), platform::formatDate(store.date(30)));
            form.Command2_Click();
            EXPECT_TRUE(form.confirmed());
        }
        EXPECT_EQ(filetext(mode), platform::formatDate(store.date(30)) + "\r\n");
        {
            // Day 2 is a Friday, so the range to day 4 spans a weekend: the file must hold three
            // lines, with day 3 filled in and no Saturday or Sunday.
            analysisday_Form form;
            form.analysisday_Text(0)->setText(QString::fromStdString(platform::formatDate(store.date(2))));
            form.analysisday_Text(1)->setText(QString::fromStdString(platform::formatDate(store.date(4))));
            form.Command2_Click();
        }
        EXPECT_EQ(filetext(mode), platform::formatDate(store.date(2)) + "\r\n" + platform::formatDate(store.date(3)) +
                                      "\r\n" + platform::formatDate(store.date(4)) + "\r\n");
        {
            // Each form lives in its own block, so the previous one is gone before the next opens.
            // Cancelling deletes the file that the confirmed form above has just written.
            analysisday_Form form;
            form.Command1_Click();
        }
        EXPECT_FALSE(std::filesystem::exists(analysisdayfile(mode)));
    }
}

TEST_F(AnalysisDays, ARangeWithoutTradingDaysGivesAnEmptyFileThatExists)
{
    // store.date(2) is a Friday: the Saturday and Sunday after it hold no trading day.
    const platform::DateTime saturday = store.date(2) + 1;
    // Weekdays count from Sunday as 1, so 7 is Saturday. The check guards the premise of the test
    // in case the generated days ever shift.
    ASSERT_EQ(platform::weekday(saturday), 7);
    // The write succeeds and leaves a file of no bytes, which differs from the cancelled state,
    // where no file exists.
    ASSERT_TRUE(analysisdaywrite(0, saturday, saturday + 1));
    EXPECT_EQ(filetext(0), "");
}

TEST_F(AnalysisDays, OkChecksBothBoxesBeforeWriting)
{
    // The mode is not set here, so the test counts on mode 0 being in force after SetUp.
    analysisday_Form form;
    form.analysisday_Text(0)->setText(QStringLiteral("いつか"));
    form.Command2_Click();
    // Today (2024/03/01) is after the newest day: the box becomes the newest day.
    EXPECT_EQ(filetext(0), platform::formatDate(store.date(30)) + "\r\n");
}

TEST_F(AnalysisDays, TheCalendarFillsTheBoxItWasOpenedFor)
{
    analysisday_Form form;
    // Stands in for the calendar window: a pick is handed back through the global pickeddate.
    form.calendarpick = [] { picking::pickeddate = "2024/01/10"; };
    form.analysisday_Text_DblClick(1);
    EXPECT_EQ(form.analysisday_Text(1)->text(), QStringLiteral("2024/01/10"));
    // This calendar closes without a pick. The start box must keep its own date and not take over
    // the 2024/01/10 left by the earlier pick.
    form.calendarpick = [] {};
    form.analysisday_Text_DblClick(0);
    EXPECT_EQ(form.analysisday_Text(0)->text().toStdString(), platform::formatDate(store.date(30)));
}

// A triple click selects a date to type over, as in any text box: the calendar the double
// click within it opened took the keys typed next, and the box kept its date.
TEST_F(AnalysisDays, ATripleClickSelectsTheDateToTypeOverAndADoubleClickOpensTheCalendar)
{
    analysisday_Form form;
    int calendars = 0;
    form.calendarpick = [&calendars] { ++calendars; };
    form.show();
    QLineEdit* box = form.analysisday_Text(0);
    // A click, a double click and one more click in quick succession make up the triple click.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseDClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->selectedText().toStdString(), box->text().toStdString());
    // Selects the whole text, so that the keys typed next replace the date and are not added to
    // it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "2024/01/10");
    // The calendar opens with a delay, so a count of 0 proves something only after the
    // double-click time has run out.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(calendars, 0);
    EXPECT_EQ(box->text(), QStringLiteral("2024/01/10"));

    QTest::mouseDClick(form.analysisday_Text(1), Qt::LeftButton);
    EXPECT_EQ(calendars, 0) << "not before the double click's time has passed";
    // With no third click the delayed calendar does open, once; waiting on the counter avoids
    // relying on an exact time.
    EXPECT_TRUE(QTest::qWaitFor([&calendars] { return calendars == 1; }));
    form.hide();  // as the dialog's end leaves it, before it goes
}

}  // namespace
}  // namespace qarn::analysis
