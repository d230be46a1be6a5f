#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/engine/screening_pass_fixture.h"
#include "realtime/screening/orders/auto_pass.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/rehearsals/recorded_pass.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/recorded_day.h"
#include "support/recording_order_library.h"
#include "support/yielding_notifier.h"

namespace qarn::realtime {
namespace {

using testing::RecordedDay;
using RecordingOrderLibrary = testing::RecordingOrderLibrary;
using Call = RecordingOrderLibrary::Call;

constexpr std::int32_t stockcode = RecordedDay::firstcode;
const previousdayvalues previousday{490, 520, 480, 500, 9000};

/// What a pass left: its hit rows (code, title, time) and the order records handed over.
struct passresult {
    std::vector<std::tuple<std::int32_t, int, platform::DateTime>> rows;
    std::vector<Call> orders;
};

/// The passes over the recorded day of stock 1301: the new-order title 1, the exit title 3
/// and the automatic-order program that records what it receives. Each pass runs in a
/// window state and settings folder of its own, so that the automatic pass and the two
/// rehearsal passes can be run at the same moments over the same minute files.
class ScreeningRecordedPass : public ::testing::Test {
protected:
    enum class pass { automatic, tickfile, quick };

    void SetUp() override
    {
        orderprogramreset();
        orderbuildreset();
        orderprogramready = -1;
        settings::orderlibrary_file = RecordingOrderLibrary::path();
        settings::DadiVudeAppPath = temp.path().string();
        library.script(1, {0});
        auto& options = settings::realtimesettings;
        options.RssAnalysisMeigaraCode2 = options.RssAnalysisMeigaraCode2x = "1001";
        testday::orderoptionsset();
        store::dailybars.reset(2);
        store::dailybars[1] = {day.day() - 1, previousday.open, previousday.high, previousday.low, previousday.close,
                               previousday.volume};
        store::dailybars[2] = {day.day(), 500, 500, 500, 500, 100};
        store::newestdayindex = 2;
        freshstates();
        notifier.onyield = [this] { day.clock().set(platform::now() + 1.0 / 86400); };
    }
    void TearDown() override
    {
        orderprogramreset();
        screeningwindowreset();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        store::resetminutetables();
    }

    screeningwindowrecord windowmake() const
    {
        screeningwindowreset();
        testday::receivedstocksadd(RecordedDay::firstrow, RecordedDay::firstrow, previousday);
        auto& window = screeningwindow;
        window.minutefiledate = day.day();
        window.registeredstocks = window.receivedstocks;
        window.rankposition.reset(1);
        window.exitsplitlist.push_back(1);
        window.exitsplitcount = 1;
        window.positionlistname = "返済銘柄";
        window.dailyfiletext = "qarnt0003.dat";
        window.closeentry.closeentrytime = "00:00:00";
        return std::move(window);
    }
    /// Fresh window states, for each case of a table.
    void freshstates()
    {
        for (auto& fresh : states) {
            fresh = windowmake();
        }
    }
    screeningwindowrecord& state(pass p) { return states[static_cast<std::size_t>(p)]; }
    void title(int n, const std::string& formula)
    {
        for (auto& s : states) {
            auto& t = s.titles[static_cast<std::size_t>(n - 1)];
            t.formula = formula;
            t.checkvalue = 1;
        }
    }
    void positions(const std::string& lines)
    {
        platform::replaceFile(temp / "返済銘柄.txt", platform::cp932FromUtf8(lines));
        // A file written again within the same second still counts as new.
        for (auto& s : states) {
            s.positionlistfiletime = 0;
        }
    }

    /// The run's stock in hand at the moment: the chart stock with its tick, or its bar.
    void runstockset(pass p, platform::DateTime moment)
    {
        store::currentstockindex = RecordedDay::firstrow;
        store::currentcompanyname = store::stockmaster[RecordedDay::firstrow].companyname;
        replaytick tick;
        tick.code = stockcode;
        tick.dataslot = RecordedDay::firstrow;
        tick.minutefile = 3;
        for (const replaytick& recorded : day.ticks()) {
            if (recorded.code == stockcode && recorded.ticktime <= moment) {
                tick = recorded;
            }
        }
        tick.ticktime = moment;
        auto& window = screeningwindow;
        window.recordeddatamode = -1;
        if (p == pass::quick) {
            // The quick analysis's bar in hand is the newest traded bar, timed at the moment.
            store::minutebarload(RecordedDay::firstrow);
            const long long end = static_cast<long long>(settings::minutefilecount) * settings::barsperday;
            window.currentbar = 0;
            while (store::minutebars[end + window.currentbar].volume == -1) {
                --window.currentbar;
            }
            store::minutebar& bar = store::minutebars[end + window.currentbar];
            bar.datetime = moment;
            // The run's replay row is made from the bar in hand.
            tick.baropen = bar.open;
            tick.price = bar.close;
            tick.bestask = bar.askprice;
            tick.bestbid = bar.bidprice;
            window.simstockcodes = {};
            window.simstockcodes.push_back(stockcode);
            window.simstockslots = {};
            window.simstockslots.push_back(RecordedDay::firstrow);
            window.simstockindex = 1;
        }
        replayticktable = {};
        replayticktable.push_back(tick);
        window.currenttickrow = 1;
    }

    /// One pass of the kind at the moment, in its own window state and settings folder.
    passresult run(pass p, platform::DateTime moment)
    {
        day.storeuntil(moment);
        std::swap(screeningwindow, state(p));
        const std::string folder = temp.path().string() + "/" + std::to_string(static_cast<int>(p)) + "/";
        std::filesystem::create_directories(folder);
        settings::settingsfolder = folder;
        const std::size_t before = screeningwindow.screeningresulttable.size();
        const std::size_t sent = library.calls().size();
        if (p == pass::automatic) {
            screeningwindow.passtime = moment;
            screeningpassauto();
        } else {
            runstockset(p, moment);
            p == pass::tickfile ? screeningpasssim() : screeningpassquick();
        }
        passresult result;
        const auto& rows = screeningwindow.screeningresulttable.rows();
        for (std::size_t r = before; r < rows.size(); ++r) {
            result.rows.emplace_back(rows[r].code, rows[r].titleindex, rows[r].hittime);
        }
        const std::vector<Call> calls = library.calls();
        result.orders.assign(calls.begin() + static_cast<std::ptrdiff_t>(sent), calls.end());
        std::swap(screeningwindow, state(p));
        day.clock().set(moment);
        return result;
    }
    std::vector<int> titles(const passresult& result) const
    {
        std::vector<int> t;
        for (const auto& row : result.rows) {
            t.push_back(std::get<1>(row) + 1);
        }
        return t;
    }

    testing::TempFolder temp;
    RecordedDay day{temp};
    testing::YieldingNotifier notifier;
    platform::NotifierScope scope{notifier};
    RecordingOrderLibrary library;
    std::array<screeningwindowrecord, 3> states;
};

TEST_F(ScreeningRecordedPass, RehearsalsHitAndOrderAsTheAutomaticPassAtTheSameMoments)
{
    title(1, "分足終値(0)>分足終値(-6)");
    title(2, "分足終値(0)<分足終値(-3)");
    title(3, "分足終値(0)<分足終値(-2)");
    const std::vector<platform::DateTime> moments = {day.at(9, 45), day.at(10, 0), day.at(10, 40), day.at(11, 20, 30),
                                                     day.at(13, 5), day.at(14, 59, 59)};
    std::size_t rowcount = 0;
    std::size_t ordercount = 0;
    for (const platform::DateTime moment : moments) {
        if (moment == day.at(10, 40)) {
            positions("1301,記録銘柄1,495,100,10:05:00,2026/12/16,0\n");
        }
        const passresult automatic = run(pass::automatic, moment);
        for (const pass p : {pass::tickfile, pass::quick}) {
            const passresult rehearsal = run(p, moment);
            EXPECT_EQ(rehearsal.rows, automatic.rows) << platform::formatTime(moment);
            ASSERT_EQ(rehearsal.orders.size(), automatic.orders.size()) << platform::formatTime(moment);
            for (std::size_t n = 0; n < automatic.orders.size(); ++n) {
                Call expected = automatic.orders[n];
                expected[0] = ordermessage::recorded;
                EXPECT_EQ(rehearsal.orders[n], expected) << platform::formatTime(moment) << " order " << n;
            }
        }
        rowcount += automatic.rows.size();
        ordercount += automatic.orders.size();
    }
    // The day gives new-order, other and exit hits, and a new order and an exit.
    EXPECT_GT(rowcount, 3u);
    EXPECT_EQ(ordercount, 2u);
    EXPECT_EQ(state(pass::tickfile).lasthitstate, 323);
    EXPECT_EQ(state(pass::quick).lasthitstate, 223);
    // The rehearsal's order trace goes to files of their own.
    EXPECT_TRUE(std::filesystem::exists(temp / "ANALYSIS_ITEM_DATA_TICKDATA_SIMULATION_20261216_000.txt"));
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(ScreeningRecordedPass, OtherAndExitTitlesKeepToTheDayAndEveningWindows)
{
    struct windowcase {
        pass p;
        platform::DateTime moment;
        bool entrydone;  // the new order was placed earlier in the run
        std::vector<int> titles;
    };
    const platform::DateTime night = day.day() + 1;
    const std::vector<windowcase> cases = {
        {pass::tickfile, day.at(15, 15), true, {2, 3}},
        {pass::tickfile, day.at(15, 20), true, {}},
        {pass::tickfile, day.at(15, 20), false, {1}},  // the new-order title knows no window
        {pass::quick, day.at(15, 20), true, {2, 3}},
        {pass::quick, day.at(15, 31), true, {}},
        {pass::tickfile, day.at(16, 0), true, {2, 3}},
        {pass::tickfile, night + platform::timeSerial(3, 15, 0), true, {2, 3}},
        {pass::tickfile, day.at(8, 29), true, {2, 3}},  // 32:29 of the evening
    };
    for (const windowcase& c : cases) {
        freshstates();
        title(1, "分足終値(0)>0");
        title(2, "分足終値(0)>0");
        title(3, "分足終値(0)>0");
        state(c.p).simentryhitflags[0] = c.entrydone ? -1 : 0;
        positions("1301,記録銘柄1,495,100,09:30:00,2026/12/16,0\n");
        EXPECT_EQ(titles(run(c.p, c.moment)), c.titles) << platform::formatTime(c.moment) << " " << c.entrydone;
    }
}

TEST_F(ScreeningRecordedPass, AnExitAtTheCloseEntryTimeAsksTheRunToSkipInstead)
{
    struct closecase {
        std::string closeentry;
        platform::DateTime moment;
        std::int16_t skipped;
        bool recorded;
    };
    const platform::DateTime night = day.day() + 1;
    const std::vector<closecase> cases = {
        {"15:10:00", day.at(15, 5), 0, true},
        {"15:10:00", day.at(15, 12), 0, false},
        {"15:10:00", day.at(15, 12), -1, true},  // the run has just skipped
        {"05:55:00", day.at(20, 0), 0, true},
        {"05:55:00", night + platform::timeSerial(3, 0, 0), 0, true},
        {"05:55:00", night + platform::timeSerial(5, 56, 0), 0, false},
        {"00:00:00", day.at(15, 12), 0, true},
    };
    for (const closecase& c : cases) {
        freshstates();
        title(1, "分足終値(0)<0");
        title(3, "分足終値(0)>0");
        state(pass::tickfile).closeentry = {c.closeentry, 0, c.skipped};
        positions("1301,記録銘柄1,495,100,09:30:00,2026/12/16,0\n");
        const passresult result = run(pass::tickfile, c.moment);
        const std::string what = c.closeentry + " at " + platform::formatTime(c.moment);
        EXPECT_EQ(titles(result), c.recorded ? std::vector<int>{3} : std::vector<int>{}) << what;
        EXPECT_EQ(result.orders.size(), c.recorded ? 1u : 0u) << what;
        EXPECT_EQ(state(pass::tickfile).closeentry.skiprequest, c.recorded ? 0 : -1) << what;
        EXPECT_EQ(state(pass::tickfile).lasthitstate, 323) << what;
    }
}

TEST_F(ScreeningRecordedPass, AKeptTitlesRunOfTheQuickAnalysisEvaluatesOnlyTheKeptTitles)
{
    settings::realtimesettings.AutoDealAnalysisTitle2_Combo = 9;  // title 10 exits
    title(1, "分足終値(0)>0");
    title(2, "分足終値(0)>0");
    title(3, "分足終値(0)>0");
    title(10, "分足終値(0)>0");
    positions("1301,記録銘柄1,495,100,09:30:00,2026/12/16,0\n");
    for (auto& s : states) {
        s.keptanalysisrun = -1;
        s.keptanalysisflags[1] = -1;  // title 2
    }
    EXPECT_EQ(titles(run(pass::quick, day.at(10, 0))), (std::vector<int>{2}));
    // The tick-file run knows no kept titles.
    EXPECT_EQ(titles(run(pass::tickfile, day.at(10, 0))), (std::vector<int>{2, 3, 1, 10}));
}

TEST_F(ScreeningRecordedPass, PositionLinesOfTheStockAreReadByTheirOwnRules)
{
    title(1, "分足終値(0)<0");
    title(3, "分足終値(0)<0");
    auto& sim = state(pass::tickfile);
    positions("1301,記録銘柄1,495,100,10:05:00,2026/12/16,2\n"
              "1302,他銘柄,900,100,10:05:00,2026/12/16,2\n"
              "1301,記録銘柄1,abc,100,10:05:00,2026/12/16,2\n"
              "13010,記録銘柄1,495,100\n");
    run(pass::tickfile, day.at(10, 30));
    ASSERT_EQ(sim.positiontable.size(), 1u);
    EXPECT_EQ(sim.simpositionkind, 2);
    EXPECT_EQ(sim.positiontable[1].entryslot, 66);  // 10:05
    EXPECT_EQ(sim.positiontable[1].stock.previousday.close, previousday.close);

    // Without both dates a position enters at the first minute of today; two positions
    // leave the kind at 0.
    positions("1301,記録銘柄1,495,100,10:05:00,2026/12/16,2\n1301,記録銘柄1,498,100,朝,,x\n");
    run(pass::tickfile, day.at(10, 31));
    ASSERT_EQ(sim.positiontable.size(), 2u);
    EXPECT_EQ(sim.simpositionkind, 0);
    const positionrecord& plain = sim.positiontable[2];
    EXPECT_EQ(std::tie(plain.entryslot, plain.entrytime, plain.entrydate, plain.kind),
              std::make_tuple(std::int16_t{1}, std::string("09:00:00"), platform::formatDate(day.day()),
                              std::string("0")));
    EXPECT_FLOAT_EQ(plain.entryprice, 498);
}

TEST_F(ScreeningRecordedPass, OnePassHandsOnOneExitAndEveryPositionTakesTheRunsExitStage)
{
    settings::realtimesettings.AutoDealAnalysisTitle_Combo = 4;  // title 5: no other title before the exits
    const std::string two = "1301,記録銘柄1,495,100,09:30:00,2026/12/16,0\n1301,記録銘柄1,497,100,09:40:00,2026/12/16,0\n";
    for (const bool registered : {true, false}) {
        freshstates();
        title(5, "分足終値(0)>0");
        title(3, "分足終値(0)>0");
        title(4, "分足終値(0)>0");
        auto& sim = state(pass::tickfile);
        sim.exitsplitcount = 2;
        if (!registered) {
            sim.registeredstocks = {};
        }
        positions(two);
        // Two positions hit, one exit is handed on after the new order.
        passresult result = run(pass::tickfile, day.at(10, 0));
        EXPECT_EQ(titles(result), (std::vector<int>{5, 3})) << registered;
        ASSERT_EQ(result.orders.size(), 2u);
        EXPECT_EQ(result.orders[1][3], 1);
        EXPECT_EQ(sim.simexitsent, -1);
        EXPECT_EQ(sim.simexithitflags[2], -1);
        EXPECT_EQ(titles(run(pass::tickfile, day.at(10, 1))), (std::vector<int>{})) << "until the list is read again";
        // Read again, the next exit of the stock is watched on the next title.
        positions(two);
        result = run(pass::tickfile, day.at(10, 2));
        EXPECT_EQ(titles(result), (std::vector<int>{4})) << registered;
        // The run's one state, which the step's new-bar reset puts back, took the stages.
        const autotradestate& stock = registered ? sim.autotradestates[1] : sim.simtradestate;
        EXPECT_EQ(stock.exitstage, 3) << registered;
        EXPECT_TRUE(sim.positionstates.empty()) << registered;
        // Past the last stage nothing is evaluated.
        positions(two);
        EXPECT_EQ(titles(run(pass::tickfile, day.at(10, 3))), (std::vector<int>{})) << registered;
    }
}

TEST_F(ScreeningRecordedPass, AnExitStagePastTheLastTitleOrARefusedExitHandsNothingOn)
{
    settings::realtimesettings.AutoDealAnalysisTitle2_Combo = 9;  // title 10 exits
    title(1, "分足終値(0)<0");
    title(10, "分足終値(0)>0");
    auto& sim = state(pass::tickfile);
    sim.exitsplitcount = 2;
    sim.autotradestates.reset(1);
    sim.autotradestates[1].exitstage = 2;
    positions("1301,記録銘柄1,495,100,09:30:00,2026/12/16,0\n");
    passresult result = run(pass::tickfile, day.at(10, 0));
    EXPECT_EQ(titles(result), (std::vector<int>{10})) << "an ordinary hit while no exit watches title 10";
    EXPECT_TRUE(result.orders.empty());
    EXPECT_EQ(sim.analysisstepcode, 322);

    // The program refuses the exit: the record was tried, waited for, and counts as not sent.
    sim.autotradestates[1].exitstage = 1;
    library.script(1, {1});
    result = run(pass::tickfile, day.at(10, 1));
    EXPECT_EQ(titles(result), (std::vector<int>{10}));
    EXPECT_EQ(result.orders.size(), 1u);
    EXPECT_EQ(sim.simexitsent, 0);
    EXPECT_EQ(sim.autotradestates[1].exitstage, 1);
}

TEST_F(ScreeningRecordedPass, ALimitOrderWaitsForItsCancelTitleAndEveryRecordIsFollowedByAWait)
{
    title(1, "分足終値(0)>0");
    title(7, "分足終値(0)>0");
    auto& options = settings::realtimesettings;
    options.AutoDealCancelAnalysis = 7;
    options.AutoDealMarketOrderKbn_Option = 0;
    auto& sim = state(pass::tickfile);
    const platform::DateTime moment = day.at(10, 0);
    day.storeuntil(moment);
    std::swap(screeningwindow, sim);
    runstockset(pass::tickfile, moment);
    screeningpasssim();
    EXPECT_EQ(platform::formatTime(platform::now()), "10:00:05");
    std::swap(screeningwindow, sim);
    EXPECT_EQ(sim.autotradestates[1].entrytitleoffset, 6);

    const passresult cancel = run(pass::tickfile, day.at(10, 1));
    EXPECT_EQ(titles(cancel), (std::vector<int>{7}));
    ASSERT_EQ(cancel.orders.size(), 1u);
    EXPECT_EQ(cancel.orders[0][3], 2);
    EXPECT_EQ(sim.autotradestates[1].entrytitleoffset, 0);
    EXPECT_EQ(sim.autotradestates[1].entrycancelled, -1);
    EXPECT_EQ(sim.lasthitstate, 313);

    // A market order leaves the new-order title watched.
    freshstates();
    title(1, "分足終値(0)>0");
    options.AutoDealMarketOrderKbn_Option = 1;
    EXPECT_EQ(run(pass::quick, day.at(10, 2)).orders.size(), 1u);
    EXPECT_EQ(state(pass::quick).autotradestates[1].entrytitleoffset, 0);
    EXPECT_EQ(state(pass::quick).lasthitstate, 213);
}

// The pass loads its stock for each kind of title: a hit of an earlier title is seen by the
// later ones in the same pass, and so is a tick stored while an order's wait lets events run.
TEST_F(ScreeningRecordedPass, LaterTitlesSeeTheHitsAndTicksThatCameEarlierInTheSamePass)
{
    settings::realtimesettings.AutoDealAnalysisTitle_Combo = 2;  // title 3 places the order
    settings::realtimesettings.AutoDealAnalysisTitle2_Combo = 3;
    title(2, "分足終値(0)>0");
    title(3, "分足分析結果２(0)>0");
    EXPECT_EQ(titles(run(pass::tickfile, day.at(10, 0))), (std::vector<int>{2, 3}));

    // 1301's close at 10:00 and at 10:30; the ticks up to 10:30 are stored during the wait
    // after the new order, before the exit title is evaluated.
    const auto closeat = [this](platform::DateTime moment) {
        float close = 0;
        for (const replaytick& tick : day.ticks()) {
            if (tick.code == stockcode && tick.ticktime <= moment) {
                close = tick.price;
            }
        }
        return close;
    };
    const float later = closeat(day.at(10, 30));
    ASSERT_NE(later, closeat(day.at(10, 1)));
    freshstates();
    settings::realtimesettings.AutoDealAnalysisTitle_Combo = 0;
    settings::realtimesettings.AutoDealAnalysisTitle2_Combo = 2;
    title(1, "分足終値(0)>0");
    title(3, "分足終値(0)=" + platform::formatNumber(later));
    positions("1301,記録銘柄1,495,100,09:30:00,2026/12/16,0\n");
    bool stored = false;
    notifier.onyield = [&] {
        if (!stored) {
            day.storeuntil(day.at(10, 30));
            stored = true;
        }
        day.clock().set(platform::now() + 1.0 / 86400);
    };
    const passresult result = run(pass::tickfile, day.at(10, 1));
    EXPECT_TRUE(stored);
    EXPECT_EQ(titles(result), (std::vector<int>{1, 3}));
    EXPECT_EQ(result.orders.size(), 2u);
}

TEST_F(ScreeningRecordedPass, WithoutAnActiveOrderTitleOnlyTheOrderVariablesAreCleared)
{
    title(2, "分足終値(0)>0");
    auto& sim = state(pass::tickfile);
    sim.context->orders.newlimitpriceid = 5;
    sim.context->barindex.realtime = true;
    EXPECT_TRUE(run(pass::tickfile, day.at(10, 0)).rows.empty());
    EXPECT_EQ(sim.context->orders.newlimitpriceid, 0);
    EXPECT_TRUE(sim.context->barindex.realtime);
}

}  // namespace
}  // namespace qarn::realtime
