/*
 * Tests run screeningpassauto() over a small scripted day and check which order records reach a
 * recording library and what state the pass leaves in screeningwindow. A test sets title formulas,
 * writes a position list file where exits are wanted, and then runs one or more passes. State
 * carries over from pass to pass, so the steps within a test depend on their order. Stocks and
 * positions are indexed from 1 (1302 is stock 2), stored title offsets from 0, and -1 stands for a
 * set flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/orders/order_program.h"
#include "realtime/screening/engine/screening_pass_fixture.h"
#include "realtime/screening/orders/auto_pass.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "support/recording_order_library.h"
#include "support/store_builder.h"

namespace qarn::realtime {
namespace {

using RecordingOrderLibrary = testing::RecordingOrderLibrary;

/// Window events move the clock on by a second each.
class AdvancingNotifier : public platform::ScriptedNotifier {
public:
    explicit AdvancingNotifier(platform::FixedClock& clock) : clock_(clock) {}
    // A test must set this to the clock's own time before a wait: passevents() overwrites the
    // clock with it, and the initial 0 would throw the clock far back.
    platform::DateTime now = 0;

protected:
    void passevents() override
    {
        // Times are counted in days, so one second is 1/86400.
        now += 1.0 / 86400;
        clock_.set(now);
    }

private:
    platform::FixedClock& clock_;
};

class ScreeningAutoPass : public testday::ScreeningPassDay {
protected:
    void SetUp() override
    {
        ScreeningPassDay::SetUp();
        todaybars();
        orderprogramreset();
        orderbuildreset();
        // Set after orderprogramreset(), so that the reset cannot undo it. With 0 here no order
        // would be handed over.
        orderprogramready = -1;
        settings::orderlibrary_file = RecordingOrderLibrary::path();
        settings::DadiVudeAppPath = temp.path().string();
        settings::systemfolder = temp.path().string() + "/";
        // Hand-offs are answered with 0, the result that counts as success; a test scripts another
        // value to have an order refused.
        library.script(1, {0});
        auto& window = screeningwindow;
        window.registeredstocks = window.receivedstocks;
        window.rankposition.reset(3);
        // A single exit stage: one successful exit moves a stock's exitstage from 1 to 2, past the
        // last stage, and nothing is left to send.
        window.exitsplitlist.push_back(1);
        window.exitsplitcount = 1;
        window.positionlistname = "返済銘柄";
        testday::orderoptionsset();
    }
    void TearDown() override
    {
        orderprogramreset();
        // The stop test's hook captures a local variable by reference, so it must not outlive that
        // test.
        screeningshutdownhook = nullptr;
        ScreeningPassDay::TearDown();
    }
    /// The order types (field 3) of the records handed over, with their stock codes.
    std::vector<std::pair<std::int32_t, std::int32_t>> orders() const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> result;
        for (const auto& call : library.calls()) {
            // The pair is the order type first and the stock code second, the reverse of their
            // order in the record.
            result.emplace_back(call[3], call[2]);
        }
        return result;
    }
    void positions(const std::string& lines)
    {
        // The list is read as cp932, and the flag below makes the next pass read it. Without the
        // flag the pass would go on with the positions it already has.
        platform::replaceFile(temp / "返済銘柄.txt", platform::cp932FromUtf8(lines));
        screeningwindow.positionlistreload = -1;
    }

    RecordingOrderLibrary library;
};

TEST_F(ScreeningAutoPass, NewOrderHitsHandOverAndALimitOrderWaitsForItsCancelTitle)
{
    title(1, "分足終値(0)>104");
    title(2, "分足終値(0)>100");  // an ordinary title
    title(7, "分足終値(0)>0");    // the cancel title
    settings::realtimesettings.AutoDealCancelAnalysis = 7;
    // 0 asks for a limit order. Only such an order can stay unfilled, which is why the cancel
    // title takes over from here; the next test shows a market order that does not wait.
    settings::realtimesettings.AutoDealMarketOrderKbn_Option = 0;
    screeningpassauto();
    EXPECT_EQ(orders(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1302}}));
    auto& window = screeningwindow;
    // Offset 6 is title 7 counted from 0: the configured cancel title, not title 1 that gave the
    // order.
    EXPECT_EQ(window.autotradestates[2].entrytitleoffset, 6);
    EXPECT_EQ(window.lasthitstate, 113);
    EXPECT_EQ(window.activitycountdown, 86400);
    // Title 2 gives ordinary rows, and may hit again: its mark stays clear.
    EXPECT_EQ(window.titlehitcounts[1], 2);
    EXPECT_EQ(window.listhitmarks[2][1], 0);

    // The cancel title now stands for the stock's entry title; its hit cancels the order
    // after a wait of five seconds that lets events run.
    AdvancingNotifier advancing(clock);
    advancing.now = testday::at(10, 1);
    clock.set(testday::at(10, 1));
    // Declared after the notifier it refers to, so it is destroyed first.
    platform::NotifierScope scope(advancing);
    window.passtime = testday::at(10, 1);
    screeningpassauto();
    // One new order from the first pass and one cancel, order type 2, from this one.
    ASSERT_EQ(library.calls().size(), 2u);
    EXPECT_EQ(library.calls()[1][3], 2);
    EXPECT_EQ(library.calls()[1][2], 1302);
    EXPECT_EQ(window.autotradestates[2].entrytitleoffset, 0);
    EXPECT_EQ(window.autotradestates[2].entrycancelled, -1);
    EXPECT_EQ(window.activitycountdown, 0);
    // Five events of one second each take the clock from 10:01:00 to 10:01:05.
    EXPECT_EQ(platform::formatTime(advancing.now), "10:01:05");
}

TEST_F(ScreeningAutoPass, AMarketNewOrderKeepsItsTitle)
{
    title(1, "分足終値(0)>104");
    settings::realtimesettings.AutoDealCancelAnalysis = 7;
    screeningpassauto();
    // The cancel title is configured here too, but it is not put in place of the entry title.
    EXPECT_EQ(screeningwindow.autotradestates[2].entrytitleoffset, 0);
    EXPECT_EQ(screeningwindow.listhitmarks[2][0], -1);
}

TEST_F(ScreeningAutoPass, ExitsOfListedPositionsUntilTheListChanges)
{
    title(3, "分足終値(0)>100");
    // The fields the test relies on are the code (first), the entry price (third), the entry time
    // and date (fifth and sixth), the position kind (seventh) and whether it is filled (last). The
    // third row has a letter O in its code and is dropped, which leaves two positions.
    positions("1302,x,1000,1,09:30:00,2026/12/16,0,1\r\n"
              "1303,x,1000,1,09:30:00,2026/12/16,2,1\r\n"
              "13O1,x,1000,1,09:30:00,2026/12/16,0,1\r\n");  // not a code
    screeningpassauto();
    auto& window = screeningwindow;
    ASSERT_EQ(window.positiontable.size(), 2u);
    EXPECT_EQ(window.positiontable[1].entrytime, "09:30:00");
    EXPECT_EQ(window.positiontable[1].entryslot, 31);
    EXPECT_EQ(window.simpositionkind, 0);
    // One exit: the hand-off blocks the second position's until the list is read again.
    EXPECT_EQ(orders(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1302}}));
    EXPECT_EQ(window.exitsent, -1);
    EXPECT_EQ(window.lasthitstate, 123);
    EXPECT_EQ(window.autotradestates[2].exitstage, 2);
    EXPECT_EQ(window.autotradestates[2].exithitflags[2], -1);
    EXPECT_EQ(window.activitycountdown, 0);  // the last stage is out
    screeningpassauto();
    // Still one call: the title goes on hitting, but exitsent holds back further exits while the
    // list stays the same.
    EXPECT_EQ(library.calls().size(), 1u);

    positions("1303,x,1000,1,09:30:00,2026/12/16,2,1\r\n");
    screeningpassauto();
    EXPECT_EQ(orders().back(), (std::pair<std::int32_t, std::int32_t>{1, 1303}));
    EXPECT_EQ(window.simpositionkind, 2);
    EXPECT_EQ(library.calls().back()[0], 5);  // a simulated order of a kind-2 position
}

TEST_F(ScreeningAutoPass, ARefusedExitIsTriedAgainAndAnUnregisteredStockHasItsOwnState)
{
    title(3, "分足終値(0)>100");
    auto& window = screeningwindow;
    // The three containers are cut together, so that 1302 is listed as a position without being a
    // registered stock. Its state is then kept in positionstates under the stock code.
    window.registeredstocks.resize(1);  // 1301 alone is registered
    window.rankposition.resize(1);
    window.autotradestates.resize(1);
    // A marker value: if the exit of 1302 wrote to a registered stock's state by mistake, the
    // check for 3 below would fail.
    window.autotradestates[1].entrytitleoffset = 3;
    positions("1302,x,1000,1,09:30:00,2026/12/16,0,1\r\n");
    // Result 1 refuses the hand-off. exitsent stays 0 and the stage stays at 1, and that is what
    // lets the next pass try the same exit again.
    library.script(1, {1});
    screeningpassauto();
    EXPECT_EQ(window.exitsent, 0);
    EXPECT_EQ(window.positionstates[1302].exitstage, 1);
    library.script(1, {0});
    window.passtime = testday::at(10, 1);
    screeningpassauto();
    EXPECT_EQ(window.exitsent, -1);
    EXPECT_EQ(window.positionstates[1302].exitstage, 2);
    EXPECT_EQ(window.autotradestates[1].entrytitleoffset, 3);  // registered stock 1 untouched
    EXPECT_EQ(notifier.shown().size(), 1u);                   // the refusal, said once

    // Its one stage used up, the stock's next position waits for the new bar.
    const std::size_t handed = library.calls().size();
    positions("1302,x,1000,1,09:35:00,2026/12/16,0,1\r\n");
    window.passtime = testday::at(10, 2);
    screeningpassauto();
    EXPECT_EQ(library.calls().size(), handed);
    newbarreset();
    EXPECT_EQ(window.positionstates[1302].exitstage, 1);
    positions("1302,x,1000,1,09:35:00,2026/12/16,0,1\r\n");
    window.passtime = testday::at(10, 5);
    screeningpassauto();
    ASSERT_EQ(library.calls().size(), handed + 1);
    EXPECT_EQ(orders().back(), (std::pair<std::int32_t, std::int32_t>{1, 1302}));
}

TEST_F(ScreeningAutoPass, StopsTheProgramAfterTenMinutesPastTheStopTime)
{
    title(1, "分足終値(0)>1000");
    auto& options = settings::realtimesettings;
    options.AutoDealQarnStopCheck = 1;
    options.AutoDealQarnStopTime = "14:50:00,02:00:00";
    int stopped = 0;
    screeningshutdownhook = [&stopped] { ++stopped; };
    auto& window = screeningwindow;
    // The stop time holds two times. At 20:00 the first, 14:50, is long past, yet the counter
    // stays at 0 because the second one applies.
    window.passtime = testday::at(20, 0);  // compared with the evening time: nothing added
    screeningpassauto();
    EXPECT_EQ(window.stopcounter, 0);
    // Passes run from 14:51 to 15:01. After the tenth the program still runs; the eleventh brings
    // the counter to 660, beyond 600, and the hook is called once.
    for (int pass = 1; pass <= 11; ++pass) {
        window.passtime = testday::at(14, 50 + pass);
        screeningpassauto();
        EXPECT_EQ(stopped, pass == 11 ? 1 : 0) << pass;
    }
    EXPECT_EQ(window.stopcounter, 660);

    // A position written this session day keeps the program running.
    stopped = 0;
    // Without this the counter would start at 660 and the second half would prove nothing.
    window.stopcounter = 0;
    // The list is written without a row: no position has to be in it for the program to keep
    // running.
    positions("");
    for (int pass = 1; pass <= 11; ++pass) {
        screeningpassauto();
    }
    EXPECT_EQ(stopped, 0);
}

TEST_F(ScreeningAutoPass, APositionEnteredBeforeTheOpeningTakesTheDaysOpeningPrice)
{
    // Daily block files in which stock 1302 (data slot 4) opened today at 1234.
    testing::TempFolder daily;
    testing::StoreBuilder store(daily);
    // The first day is two days before the pass day, so the third of the three days is the pass
    // day, 2026/12/16, and 2026/12/11 lies before the stored days.
    store.stocks(4).firstday(testday::at(0, 0) - 2).days(3).setday(3, 3, {1234, 1250, 1200, 1240, 9000});
    store.build();
    settings::pricefolder = store.folder();
    // The header has to agree with the files just built: one block file, holding three days.
    store::masterheader.firstblockfile = store::masterheader.lastblockfile = 1;
    store::masterheader.daysinlastblock = 3;
    title(3, "分足終値(0)>1000");  // an exit title that does not hit
    auto& window = screeningwindow;
    const auto entryprice = [&window](const std::string& line) {
        window.positionlistfiletime = 0;
        platform::replaceFile(std::filesystem::path(settings::DadiVudeAppPath) / "返済銘柄.txt",
                              platform::cp932FromUtf8(line));
        window.positionlistreload = -1;
        screeningpassauto();
        // -1 matches none of the expected prices, so a list that was not read shows up as a
        // failure.
        return window.positiontable.empty() ? -1.0f : window.positiontable[1].entryprice;
    };
    struct Case {
        const char* name;
        std::string line;
        float expected;
    };
    // The first row meets every condition for the opening price. The others change one thing each
    // (filled, later entry, no bar for the date) and keep the listed 1000.
    const Case cases[] = {
        {"an order of the 8 o'clock hour, not yet filled", "1302,x,1000,1,08:59:00,2026/12/16,0,0\r\n", 1234},
        {"filled at its own price", "1302,x,1000,1,08:59:00,2026/12/16,0,1\r\n", 1000},
        {"entered after the opening", "1302,x,1000,1,09:30:00,2026/12/16,0,0\r\n", 1000},
        {"a day without a daily bar", "1302,x,1000,1,08:59:00,2026/12/11,0,0\r\n", 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryprice(c.line), c.expected) << c.name;
    }
    // Read between 08:00 and 09:02 the list is read again at the next pass, until the day's
    // opening price is there.
    clock.set(testday::at(9, 2));
    entryprice(cases[0].line);
    EXPECT_EQ(window.positionlistreload, -1);
    clock.set(testday::at(9, 3));
    entryprice(cases[0].line);
    EXPECT_EQ(window.positionlistreload, 0);
}

}  // namespace
}  // namespace qarn::realtime
