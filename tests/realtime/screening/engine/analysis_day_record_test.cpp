/*
 * Tests how the hits of held titles are carried into a new day and how the day of an analysis is
 * recorded. heldhitcarryover trims the hit table and the day's result file together, so the
 * HeldHitCarryOver tests load both from the same hits, run it, and compare table, file rows and
 * raw bytes, also with faults or kills at single file steps. analysisdayrecord writes the analysed
 * day, runs the quick analysis through a hook and, before trading begins, carries the hits over.
 * Its fixture replaces that analysis with one that leaves two known hits and sets the time with a
 * fixed clock. The last test checks when the scheduler finds the record due.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files.h"
#include "realtime/screening/engine/analysis_day_record.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/window/screening_window_life.h"
#include "screening_window_fixture.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "support/file_step_faults.h"
#include "support/store_builder.h"

namespace qarn::realtime {
namespace {


/// The day's hits of registered stocks 1301 and 1332, loaded into the hit table from the
/// newest day's result file.
class HeldHitCarryOver : public testday::ScreeningWindowDay {
protected:
    void SetUp() override
    {
        ScreeningWindowDay::SetUp();
        // The order counts: the carry-over lists stocks in reverse of it, so 1332 comes before
        // 1301 in the expected rows.
        for (std::int32_t code : {1301, 1332}) {
            screenstockrecord stock;
            stock.code = code;
            screeningwindow.registeredstocks.push_back(stock);
        }
        // The flags are indexed from 0, so index 1 is title 2. -1 stands for true and 0 for false.
        screeningwindow.keptanalysisflags[1] = -1;  // title 2 held
    }
    void load(const std::vector<std::tuple<std::int32_t, int, platform::DateTime>>& hits)
    {
        results(3, hits);
        dayhitsload(resultpath(3));
        // Taken after every load, so that a test can compare the later file with exactly the bytes
        // it started from.
        before = *platform::readFileBytes(resultpath(3));
    }
    std::vector<std::tuple<std::int32_t, int, platform::DateTime>> tablerows() const
    {
        std::vector<std::tuple<std::int32_t, int, platform::DateTime>> rows;
        for (const auto& row : screeningwindow.screeningresulttable) {
            rows.emplace_back(row.code, row.titleindex, row.hittime);
        }
        return rows;
    }
    std::vector<std::tuple<std::int32_t, int, platform::DateTime>> filerows() const
    {
        std::vector<std::tuple<std::int32_t, int, platform::DateTime>> rows;
        for (const auto& row : store::screeningfileread(resultpath(3)).rows) {
            // The file's titlenumber holds the same zero-based value as the table's titleindex, so
            // tablerows and filerows can be compared with one expected list.
            rows.emplace_back(row.code, row.titlenumber, row.hittime);
        }
        return rows;
    }
    /// What the carry-over into day 3 throws; "" when it goes through.
    static std::string carryoverfailure()
    {
        try {
            heldhitcarryover(3);
        } catch (const std::runtime_error& error) {
            // Only std::runtime_error is turned into text. Anything else passes through and fails
            // the test.
            return error.what();
        }
        return {};
    }
    std::string unwrittentext() const
    {
        return "スクリーニング結果ファイルを書き換えられません。（" + resultpath(3) +
               "）\r\nディスクの空きとファイルの書き込み権限を確かめてから、もう一度実行してください。";
    }
    std::string before;
};

TEST_F(HeldHitCarryOver, KeepsTheTwoNewestHitsOfEachHeldTitlePerRegisteredStock)
{
    // 1301: five hits of held title 2 and three of title 3, which is not held; 1332: one
    // of title 2, one withdrawn (code negated); 7203 is not registered.
    load({{1301, 1, testday::on(9, 1)}, {1332, 1, testday::on(9, 2)}, {1301, 2, testday::on(9, 3)},
          {1301, 1, testday::on(9, 4)}, {7203, 1, testday::on(9, 5)}, {1301, 1, testday::on(9, 6)},
          {1301, 2, testday::on(9, 7)}, {-1332, 1, testday::on(9, 8)}, {1301, 1, testday::on(9, 9)},
          {1301, 2, testday::on(9, 10)}, {1301, 1, testday::on(9, 11)}});
    // For 1301 the title 2 hits are at 9:01, 9:04, 9:06, 9:09 and 9:11, and the last two stay.
    // 1332 keeps its single hit at 9:02, while the negated one is neither kept nor counted.
    heldhitcarryover(3);
    // The stocks in reverse order of the registered table, each stock's rows oldest first.
    const std::vector<std::tuple<std::int32_t, int, platform::DateTime>> kept = {
        {1332, 1, testday::on(9, 2)}, {1301, 1, testday::on(9, 9)}, {1301, 1, testday::on(9, 11)}};
    EXPECT_EQ(tablerows(), kept);
    EXPECT_EQ(filerows(), kept);
    const std::string after = *platform::readFileBytes(resultpath(3));
    // Ten header records of 116 bytes (1160) and three kept rows.
    ASSERT_EQ(after.size(), 13 * store::screeningresultrecordlength);
    EXPECT_EQ(after.substr(0, 1160), before.substr(0, 1160));  // the headers as they were
    // A kept row keeps its fields as the file held them: the last hit, byte for byte.
    EXPECT_EQ(after.substr(12 * 116, 116), before.substr(20 * 116, 116));
}

TEST_F(HeldHitCarryOver, WithNothingToKeepTheTableEmptiesAndTheFileIsCutToItsHeaders)
{
    struct Case {
        const char* name;
        std::int16_t held;
        std::int32_t code;
    } cases[] = {
        {"no title held", 0, 1301},
        {"no hit of a registered stock", -1, 9999},
    };
    for (const Case& c : cases) {
        screeningwindow.keptanalysisflags[1] = c.held;
        // Loaded again for each case, because the case before cut the file. This also renews the
        // bytes in before.
        load({{c.code, 1, testday::on(9, 1)}, {c.code, 1, testday::on(9, 2)}});
        heldhitcarryover(3);
        EXPECT_EQ(screeningwindow.screeningresultcount(), 0) << c.name;
        // Later hits append after the headers; a reload finds no stale row.
        EXPECT_EQ(*platform::readFileBytes(resultpath(3)), before.substr(0, 1160)) << c.name;
    }
}

TEST_F(HeldHitCarryOver, AFileThatCannotBeReplacedLeavesTheTableAndTheFileAsTheyWere)
{
    load({{1301, 1, testday::on(9, 1)}, {1301, 2, testday::on(9, 2)}});
    const auto rows = tablerows();
    // The file is replaced by way of a new one: created, filled, flushed and renamed over the old.
    // A failure at any of these steps must leave the table alone too, so the table may change only
    // once the file has.
    for (platform::ReplaceStep step : {platform::ReplaceStep::create, platform::ReplaceStep::fill,
                                       platform::ReplaceStep::sync, platform::ReplaceStep::rename}) {
        platform::replacestepfault = [step](platform::ReplaceStep at) { return at == step; };
        EXPECT_EQ(carryoverfailure(), unwrittentext()) << static_cast<int>(step);
        // Taken off before the checks, so that neither they nor the next round run with the fault
        // in place.
        platform::replacestepfault = nullptr;
        EXPECT_EQ(tablerows(), rows) << static_cast<int>(step);
        EXPECT_EQ(*platform::readFileBytes(resultpath(3)), before) << static_cast<int>(step);
    }
    // With the fault gone the same call succeeds from the untouched state. Only the 9:01 hit
    // stays, since index 2 is title 3, which is not held.
    heldhitcarryover(3);
    EXPECT_EQ(tablerows(),
              (std::vector<std::tuple<std::int32_t, int, platform::DateTime>>{{1301, 1, testday::on(9, 1)}}));
}

TEST_F(HeldHitCarryOver, AFileThatCannotBeCutLeavesTheTableAndTheFileAsTheyWere)
{
    screeningwindow.keptanalysisflags[1] = 0;  // nothing held: the file is cut to its headers
    load({{1301, 1, testday::on(9, 1)}, {1301, 2, testday::on(9, 2)}});
    const auto rows = tablerows();
    // Cutting to the headers has a fault step of its own, record, apart from the four of the
    // replacement above.
    platform::replacestepfault = [](platform::ReplaceStep at) { return at == platform::ReplaceStep::record; };
    EXPECT_EQ(carryoverfailure(), unwrittentext());
    platform::replacestepfault = nullptr;
    EXPECT_EQ(tablerows(), rows);
    EXPECT_EQ(*platform::readFileBytes(resultpath(3)), before);
    // A repeat after the failure has to finish the cut, which shows that nothing was left half
    // done.
    heldhitcarryover(3);
    EXPECT_EQ(*platform::readFileBytes(resultpath(3)), before.substr(0, 1160));
}

TEST_F(HeldHitCarryOver, AKillAtEveryStepOfTheCutLeavesTheFileAsBeforeOrCutToItsHeaders)
{
    screeningwindow.keptanalysisflags[1] = 0;  // nothing held
    // Takes three callables: one that prepares the file, one that does the work under test, and
    // one that checks what a kill at the named step left behind.
    const int kills = testing::killedateveryfilestep(
        [this] { load({{1301, 1, testday::on(9, 1)}, {1301, 2, testday::on(9, 2)}}); }, [] { heldhitcarryover(3); },
        [this](const std::string& step) {
            const std::string left = *platform::readFileBytes(resultpath(3));
            // Either whole state is fine; a file cut at any other length is not.
            EXPECT_TRUE(left == before || left == before.substr(0, 1160)) << step;
        });
    EXPECT_EQ(kills, 2);  // the cut and its flush
}

/// A price store whose newest trading day is the window's day (Wednesday 16 December
/// 2026), the day before it Tuesday the 15th; the chart stock is 1302 and title 2 is held
/// and screened.
class AnalysisDayRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        screeningwindowreset();
        // Five weekdays from Thursday the 10th: 10, 11, 14, 15 and 16 December. A change to the
        // count or the start moves the newest day away from the window's day.
        builder.stocks(3).days(5).firstday(platform::dateSerial(2026, 12, 10));
        builder.open();
        settings::settingsfolder = settings::systemfolder;
        settings::minutefilecount = 3;
        store::currentstockselect(builder.code(2));
        // Marks today as counted in this run. With 0 here analysisdayrecord does nothing, as a
        // later case shows.
        store::tradingdayappended = -1;
        screeningwindow.keptanalysisflags[1] = -1;
        screeningwindow.titles[1].checkvalue = 1;
        store::screeningfileinit(store::screeningfilepath(3), testday::windowday, {}, {});
        // Stands in for the real analysis. It notes the run mark as it is during the call, then
        // adds one hit of the held title and one of a title not held to both table and file, so a
        // carry-over is seen as two rows becoming one.
        hooks.quickanalysis = [this] {
            runs.push_back(screeningwindow.keptanalysisrun);
            // The unattended run leaves a hit of title 2 and one of title 1 for 1302.
            for (int title : {1, 0}) {
                screeningresultrow row;
                row.code = builder.code(2);
                row.titleindex = static_cast<std::int16_t>(title);
                screeningwindow.screeningresulttable.push_back(row);
                store::screeningrowappend(store::screeningfilepath(3), resultrecordof(row));
            }
        };
        hooks.showndayreload = [this] { ++reloads; };
        screenstockrecord stock;
        stock.code = builder.code(2);
        screeningwindow.registeredstocks.push_back(stock);
    }
    void TearDown() override
    {
        screeningwindowreset();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
    }
    // A missing file reads as "(none)", which keeps it apart from an empty one.
    std::string dayfile() const { return platform::readFileBytes(analysisdaypath()).value_or("(none)"); }

    testing::TempFolder folder;
    testing::StoreBuilder builder{folder};
    platform::FixedClock clock{testday::on(10, 0)};
    analysisdayrecordhooks hooks;
    std::vector<std::int16_t> runs;
    int reloads = 0;
};

TEST_F(AnalysisDayRecord, RecordsTheDayByTheClockAndCarriesTheHitsOverBeforeTheTradingDay)
{
    struct Case {
        const char* name;
        platform::DateTime moment;
        const char* day;
        std::int32_t rowsafter;  // the unattended run's two hits, or the held one carried over
    } cases[] = {
        {"08:30 analyses the trading day before", testday::on(8, 30), "2026/12/15\r\n", 1},
        {"10:00 analyses today", testday::on(10, 0), "2026/12/16\r\n", 2},
        {"01:30 after midnight belongs to the evening", testday::on(25, 30), "2026/12/16\r\n", 2},
    };
    for (const Case& c : cases) {
        clock.set(c.moment);
        // A hit left from the case before would count as a hit of the day and stop the run, so the
        // table is emptied and the run mark taken back first.
        screeningwindow.screeningresulttable.clear();
        screeningwindow.keptanalysisrun = 0;
        runs.clear();
        analysisdayrecord(hooks);
        EXPECT_EQ(dayfile(), c.day) << c.name;
        // Exactly one run, and the mark was already -1 while it was going on.
        EXPECT_EQ(runs, std::vector<std::int16_t>{-1}) << c.name;
        // At 8:30 the carry-over drops the hit of the title not held, leaving 1. At 10:00 and
        // 25:30 there is no carry-over and both stay. The file must show the same count as the
        // table.
        EXPECT_EQ(screeningwindow.screeningresultcount(), c.rowsafter) << c.name;
        EXPECT_EQ(store::screeningrowcount(store::screeningfilepath(3)), c.rowsafter) << c.name;
        // The file grows with each run, so it is started afresh for the next case's count.
        store::screeningfileinit(store::screeningfilepath(3), testday::windowday, {}, {});
    }
    EXPECT_EQ(reloads, 3);
}

TEST_F(AnalysisDayRecord, DoesNothingWithoutAScreenedHeldTitleAHitlessDayOrTodayCounted)
{
    // Each change breaks one condition of a state that would otherwise run. An empty row is enough
    // to count as a hit of the day.
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"no title held", [] { screeningwindow.keptanalysisflags[1] = 0; }},
        {"the held title not ticked", [] { screeningwindow.titles[1].checkvalue = 0; }},
        {"a hit of the day", [] { screeningwindow.screeningresulttable.push_back({}); }},
        {"today not counted in this run", [] { store::tradingdayappended = 0; }},
    };
    clock.set(testday::on(8, 45));
    for (const Case& c : cases) {
        // Called by hand to put the window, store and hooks back to the working state, so that a
        // case does not inherit the change made by the one before.
        SetUp();
        c.change();
        analysisdayrecord(hooks);
        EXPECT_EQ(dayfile(), "(none)") << c.name;
        EXPECT_TRUE(runs.empty()) << c.name;
        EXPECT_EQ(reloads, 0) << c.name;
        // The mark stays 0 as well, so a call that does nothing does not keep the scheduler from
        // trying again later.
        EXPECT_EQ(screeningwindow.keptanalysisrun, 0) << c.name;
    }
}

TEST(AnalysisDayRecordDue, TheSchedulerLeavesItAloneWhileTheAutomaticRunMarkIsSet)
{
    screeningwindowreset();
    EXPECT_TRUE(analysisdayrecorddue(testday::on(10, 0)));
    // The same moment was due a line earlier, so the mark alone makes the difference.
    screeningwindow.keptanalysisrun = -1;
    EXPECT_FALSE(analysisdayrecorddue(testday::on(10, 0)));
    screeningwindowreset();
}

}  // namespace
}  // namespace qarn::realtime
