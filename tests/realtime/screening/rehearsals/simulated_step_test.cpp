/*
 * Runs single steps of a rehearsal and checks what each leaves in the shared window state. The
 * tick path adds a row to replayticktable, points currenttickrow at it and calls tickpassstep; the
 * quick path picks a loaded bar through currentbar and calls quickbarstep. Both show the moment's
 * time and leave its slot key in simlastslotkey. That key carries over to the next tick step,
 * which weighs its own against it, so the order of steps decides when a new bar starts. The cursor
 * setters are called directly, over packed bars made by hand.
 */
#include <gtest/gtest.h>

#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/engine/screening_window_fixture.h"
#include "realtime/screening/rehearsals/recorded_pass.h"
#include "realtime/screening/rehearsals/simulated_step.h"

namespace qarn::realtime {
namespace {

// A set mark is -1 and a cleared one 0, so empty braces in a case below mean every mark cleared.
constexpr std::int16_t s = -1;
const titlemarks allmarks = {s, s, s, s, s, s, s, s, s, s};

/// The steps over the window's day with 5-minute bars and no title screened, so that a
/// step's own work shows alone.
class SimulatedStepTest : public testday::ScreeningWindowDay {
protected:
    void SetUp() override
    {
        ScreeningWindowDay::SetUp();
        screeningwindow.recordeddatamode = -1;
        replayticktable.clear();
    }
    void TearDown() override
    {
        replayticksreset();
        ScreeningWindowDay::TearDown();
    }
    /// A tick-file step at the moment; true when it started a new bar (it cleared the marks).
    bool tickstepat(platform::DateTime moment)
    {
        replaytick tick;
        tick.ticktime = moment;
        tick.code = 1301;
        tick.dataslot = 2;
        tick.minutefile = 3;
        replayticktable.push_back(tick);
        // Rows count from 1, so the table's size is the row just added.
        screeningwindow.currenttickrow = static_cast<std::int32_t>(replayticktable.size());
        // Set anew before each step: marks cleared by an earlier start would otherwise make a step
        // that starts nothing look like a start.
        screeningwindow.simentryhitflags = allmarks;
        tickpassstep();
        return screeningwindow.simentryhitflags != allmarks;
    }
};

TEST_F(SimulatedStepTest, ABarStartsAtItsFirstMinuteOnceForEachSlot)
{
    // The rows run in order and each relies on the key left by the one before. 10:03 lies in a
    // later bar than 09:05 but is not a bar's first minute, so it starts nothing. Hours past 24
    // run into the next day: 31:55 is 07:55 and 32:00 is 08:00.
    const struct {
        const char* name;
        platform::DateTime moment;
        bool starts;
    } steps[] = {
        {"09:00 after nothing", testday::on(9, 0, 10), true},
        {"the same minute again", testday::on(9, 0, 40), false},
        {"09:03 is inside the bar", testday::on(9, 3), false},
        {"09:05 starts the next", testday::on(9, 5, 59), true},
        {"10:03 is inside a bar", testday::on(10, 3), false},
        {"07:55 has no slot, which differs from 10:03's", testday::on(31, 55), true},
        {"08:00 is slot 1 after 07:55's none", testday::on(32, 0), true},
        {"08:00 again", testday::on(32, 0, 30), false},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(tickstepat(step.moment), step.starts) << step.name;
    }
    EXPECT_EQ(screeningwindow.simlastslotkey, "1");
    EXPECT_EQ(screeningview.nowtimetext, "08:00:30");
    // One day after the window's day, since the last step was at 32:00:30.
    EXPECT_EQ(screeningview.nowdatetext, "2026年12月17日");
}

TEST_F(SimulatedStepTest, TheNewBarClearsTheRunsMarksByTheSchedulersRule)
{
    auto& options = settings::realtimesettings;
    // Both choices count from 0: 1 is the second mark of a list and 4 the fifth. That is why the
    // "once" case keeps mark 1 and everything from mark 4 on, and clears 0, 2 and 3.
    options.AutoDealAnalysisTitle_Combo = 1;
    options.AutoDealAnalysisTitle2_Combo = 4;
    // With one exit step, stage 1 is the last step and stage 2 is already past it.
    screeningwindow.exitsplitcount = 1;
    const struct {
        const char* name;
        std::int16_t autodeal, once, onceday, exitdone, stage;
        titlemarks hits, orders;
        std::int16_t fullreset;
    } cases[] = {
        {"plain: every hit mark", 0, 0, 0, 0, 1, {}, allmarks, 0},
        {"automatic 現物買い keeps the entry title", 1, 0, 0, 0, 1, {0, s, 0, 0, 0, 0, 0, 0, 0, 0}, allmarks, 0},
        {"once: titles before the exit title but the entry's", 0, 1, 0, 0, 1, {0, s, 0, 0, s, s, s, s, s, s},
         allmarks, 0},
        {"once, exit done: every hit mark and the first order mark", 0, 1, 0, s, 1, {}, {0, s, s, s, s, s, s, s, s, s},
         0},
        {"once a day, exit done: hit marks cleared at the next stock-day", 0, 1, 1, s, 1,
         {0, s, 0, 0, s, s, s, s, s, s}, {0, s, s, s, s, s, s, s, s, s}, s},
        {"once, past the last exit step: every mark, the step back to 1", 0, 1, 0, 0, 2, {}, {}, 0},
    };
    for (const bool registered : {false, true}) {
        // Every case runs without and with a registered stock's row, and must end the same both
        // ways.
        screeningwindow.registeredstocks.reset(registered ? 1 : 0);
        screeningwindow.autotradestates.reset(registered ? 1 : 0);
        for (const auto& c : cases) {
            options.AutoDealAnalysis_Check = c.autodeal;
            options.AutoDealOnly1Time_Check = c.once;
            options.AutoDealOnly1TimeDay = c.onceday;
            screeningwindow.simexithitflags = allmarks;
            screeningwindow.simmarksreset = 0;
            // Each case steps at 09:00, so a key kept from the case before would make this the
            // same minute again and no bar would start.
            screeningwindow.simlastslotkey.clear();
            autotradestate& state = simulatedtradestate();
            // The exitdone column goes into entrycancelled; -1 there gives the "exit done" cases.
            state.entrycancelled = c.exitdone;
            state.exitstage = c.stage;
            screeningwindow.simentryhitflags = allmarks;
            replaytick tick;
            tick.ticktime = testday::on(9, 0);
            replayticktable = {};
            replayticktable.push_back(tick);
            screeningwindow.currenttickrow = 1;
            tickpassstep();
            EXPECT_EQ(screeningwindow.simentryhitflags, c.hits) << c.name << registered;
            EXPECT_EQ(screeningwindow.simexithitflags, c.orders) << c.name << registered;
            EXPECT_EQ(screeningwindow.simmarksreset, c.fullreset) << c.name << registered;
            EXPECT_EQ(state.exitstage, 1) << c.name << registered;
        }
    }
    EXPECT_EQ(screeningwindow.simtradestate.exitstage, 1);
}

TEST_F(SimulatedStepTest, AStepClearsThePositionValuesAndTheQuickStepTakesItsBarsTime)
{
    formula::AcquisitionTrack& track = screeningwindow.context->inputs.acquisitiontrack;
    track = {500, 0.4f, 46000, 1, 510};
    // 10:03 is inside a bar, so the position values are cleared by the step itself and need no new
    // bar.
    tickstepat(testday::on(10, 3));
    EXPECT_EQ(track.price, 0);
    EXPECT_EQ(track.time, 0);
    EXPECT_EQ(track.date, 0);
    EXPECT_EQ(track.highafter, 510) << "only the entry's price, time and date";

    // The quick analysis's bar in hand: the day's last bar, or one before it.
    const long long end = static_cast<long long>(settings::minutefilecount) * settings::barsperday;
    store::minutebars.reset(static_cast<std::size_t>(end));
    store::minutebars[end - 2].datetime = testday::on(13, 25);
    screeningwindow.simstockcodes.push_back(1301);
    screeningwindow.simstockindex = 1;
    // Counted back from the last loaded slot, which is 0: -2 picks the bar at end - 2, filled
    // above.
    screeningwindow.currentbar = -2;
    quickbarstep();
    EXPECT_EQ(screeningview.nowtimetext, "13:25:00");
    // 08:00 has key 1, and counting every minute from there would give 13:25 key 326; the key is
    // 60 lower.
    EXPECT_EQ(screeningwindow.simlastslotkey, "266");

    screeningwindow.currentbar = 1;  // past the loaded slots: nothing in hand, nothing done
    quickbarstep();
    EXPECT_EQ(screeningview.nowtimetext, "13:25:00");
}

TEST_F(SimulatedStepTest, TheCursorSettersSearchTheExistingPackedBarsOfOneDay)
{
    // Different day lengths let one slot and full count give the two setters different results.
    settings::barsperday = 3;
    settings::barsperdayx = 2;
    // Packed bars 1 .. 5 at 09:00, 09:05, ... 09:20.
    for (store::MinuteBarTable* packed : {&store::packedminutebars, &store::packedminutebarsx}) {
        packed->reset(5);
        for (int i = 1; i <= 5; ++i) {
            (*packed)[i].datetime = testday::on(9, 5 * (i - 1));
        }
    }
    // The search covers bars from the full count less the bars per day, but not below 1, up to the
    // newest existing bar, and takes the last one not after the slot. At 09:17 with a full count
    // of 7, the base starts at 7 - 3 = 4 and finds 09:15. The x side starts at 7 - 2 = 5, which is
    // 09:20 and too late, so its count stays.
    const struct {
        const char* name;
        platform::DateTime slot;
        std::int32_t fullcount;
        std::int32_t base, x;  // the counts set, 99 the count left as it was
    } cases[] = {
        {"the slot's own bar", testday::on(9, 10), 5, 3, 3},
        {"between two bars: the earlier", testday::on(9, 12), 5, 3, 3},
        {"after the newest", testday::on(10, 0), 5, 5, 5},
        {"earlier than the day searched", testday::on(9, 0), 5, 99, 99},
        {"the window's lowest bar, base only", testday::on(9, 5), 5, 2, 99},
        {"a full count past the packed bars", testday::on(9, 7), 9, 99, 99},
        {"a full count past them, within reach", testday::on(9, 17), 7, 4, 99},
        {"the window below the first bar", testday::on(9, 0), 2, 1, 1},
        {"before every bar", testday::on(8, 0), 2, 99, 99},
    };
    for (const auto& c : cases) {
        // 99 is no packed bar's number, so finding it afterwards shows the setter left the count
        // alone.
        store::minutebarcount = store::minutebarcountx = 99;
        store::minutebar slot;
        slot.datetime = c.slot;
        barcursorset(slot, c.fullcount);
        barcursorsetx(slot, c.fullcount);
        EXPECT_EQ(store::minutebarcount, c.base) << c.name;
        EXPECT_EQ(store::minutebarcountx, c.x) << c.name;
    }
}

}  // namespace
}  // namespace qarn::realtime
