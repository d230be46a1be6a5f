// The tick-file run screens a recorded day as the live window did: the same hits, the same
// order records but for their message id, the same minute files.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/board/tick_replay.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/engine/screening_pass_fixture.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/auto_pass.h"
#include "realtime/screening/orders/middle_item_data.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/rehearsals/tick_file_run.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/screening_files.h"
#include "store/system_tables.h"
#include "support/recorded_day.h"
#include "support/recording_order_library.h"
#include "support/yielding_notifier.h"

namespace qarn::realtime {
namespace {

using testing::RecordedDay;
using RecordingOrderLibrary = testing::RecordingOrderLibrary;
using Call = RecordingOrderLibrary::Call;


/// What a screening of the recorded day left.
struct dayoutcome {
    std::vector<store::screeningresultrecord> hits;  // the result file's rows
    std::vector<rowitemvalues> items;                // the hit table's item values
    std::vector<Call> orders;
    std::array<std::string, 3> minutefiles;          // .dat, .da1, .da2 of the day, whole
    std::string middlefile;                          // the middle item data written
};

/// One side of the comparison: the recorded day in a folder of its own, the window's
/// titles and options, stock 1301 the one registered stock, and the recording order
/// program answering every order.
class screeningside {
public:
    screeningside()
    {
        orderprogramreset();
        orderbuildreset();
        orderprogramready = -1;
        settings::orderlibrary_file = RecordingOrderLibrary::path();
        settings::DadiVudeAppPath = temp.path().string();
        library.script(1, {0});
        // The five seconds' wait after an order passes as the window's events run.
        notifier.onyield = [this] { day.clock().set(platform::now() + 1.0 / 86400); };
        auto& options = settings::realtimesettings;
        testday::orderoptionsset();
        options.AutoDealAnalysis_Check = 1;
        options.AutoDealMultiSystemId = "0";
        options.RssAnalysisMeigaraCode2 = options.RssAnalysisMeigaraCode2x = "1001";
        options.RssScrAnalysisOutCountText = "1";
        screeningview.screeninginterval = 60;
        screeningwindowreset();
        auto& window = screeningwindow;
        testday::receivedstocksadd(RecordedDay::firstrow, RecordedDay::firstrow, {});
        window.minutefiledate = day.day();
        window.registeredstocks = window.receivedstocks;
        window.listhitmarks.reset(1);
        window.rankposition.reset(1);
        window.autotradestates.reset(1);
        window.exitsplitlist.push_back(1);
        window.exitsplitcount = 1;
        window.positionlistname = "返済銘柄";
        window.dailyfiletext = "qarnt0003.dat";
        window.displayitemtexts = {"現在値", "出来高", "前日比"};
        const char* formulas[] = {"分足終値(0)>分足終値(-6)", "分足終値(0)<分足終値(-3)", "分足終値(0)<分足終値(-2)"};
        for (int t = 0; t < 3; ++t) {
            window.titles[static_cast<std::size_t>(t)].formula = formulas[t];
            window.titles[static_cast<std::size_t>(t)].checkvalue = 1;
        }
        // From 10:40 the order program lists a position of the stock, which the exit title sells.
        platform::replaceFile(temp / "返済銘柄.txt", platform::cp932FromUtf8("1301,記録銘柄1,495,100,10:05:00,2026/12/16,0\n"));
    }
    ~screeningside()
    {
        orderprogramreset();
        tickfilerunreset();
        quickanalysisoptionsreset();
        screeningwindowreset();
        screeningviewreset();
        schedulerstate = {};
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        store::resetminutetables();
    }

    dayoutcome outcome()
    {
        dayoutcome out;
        out.hits = store::screeningfileread(store::screeningfilepath(3)).rows;
        for (const screeningresultrow& row : screeningwindow.screeningresulttable.rows()) {
            out.items.push_back(row.itemvalues);
        }
        out.orders = library.calls();
        for (int f = 0; f < 3; ++f) {
            const auto path = store::minutefilepath(settings::minutefolder, 3, store::minutedataextensions[f]);
            out.minutefiles[static_cast<std::size_t>(f)] = platform::readFileBytes(path).value_or("");
        }
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
            if (entry.path().filename().string().starts_with("ANALYSIS_MIDDLE_ITEM_DATA_")) {
                out.middlefile = platform::readFileBytes(entry.path().string()).value_or("");
            }
        }
        return out;
    }

    testing::TempFolder temp;
    RecordedDay day{temp};
    RecordingOrderLibrary library;
    testing::YieldingNotifier notifier;
    platform::NotifierScope scope{notifier};
};

/// The middle item data as text, less what a run over recorded data writes apart: the
/// clock of writing in each heading and the first digit of the step codes (分析状態).
std::string middlecompared(const std::string& cp932)
{
    std::string text = platform::utf8FromCp932(cp932);
    for (std::size_t at = text.find("実行日時："); at != std::string::npos; at = text.find("実行日時：", at + 1)) {
        text.erase(at, text.find('\r', at) - at);
    }
    const std::string state = "分析状態：";
    for (std::size_t at = text.find(state); at != std::string::npos; at = text.find(state, at + 1)) {
        text[at + state.size()] = '#';
    }
    return text;
}

TEST(TickFileLiveReplay, TheRunScreensTheRecordedDayAsTheLiveWindowDid)
{
    // Replay: the tick-file run over stock 1301's recorded ticks, the pass moments noted.
    std::vector<platform::DateTime> moments;
    dayoutcome replay;
    {
        screeningside side;
        platform::replaceFile(side.temp / "stocks.txt", "1301\r\n");
        settings::realtimesettings.RssUpdateAnalysisText = (side.temp / "stocks.txt").string();
        tickfilerunview view;
        view.clockshown = [&] { moments.push_back(replayticktable[screeningwindow.currenttickrow].ticktime); };
        rss_update_Command_Click(view, side.notifier);
        replay = side.outcome();
    }
    ASSERT_GT(moments.size(), 300u);

    // Live: the same ticks stored as they arrive, the automatic pass at those moments.
    dayoutcome live;
    {
        screeningside side;
        std::vector<replaytick> ticks;
        for (const replaytick& tick : side.day.ticks()) {
            if (tick.code == 1301) {
                ticks.push_back(tick);
            }
        }
        // The live day's file starts as the replay's load leaves it: the stock's record emptied.
        std::size_t stored = 0;
        for (const platform::DateTime moment : moments) {
            for (; stored < ticks.size() && ticks[stored].ticktime <= moment; ++stored) {
                side.day.clock().set(ticks[stored].ticktime);
                replayrowstore(ticks[stored]);
            }
            side.day.clock().set(moment);
            if (newbarbegins(moment, schedulerstate.lastminuteslot)) {
                newbarreset();
            }
            schedulerstate.lastminuteslot = minuteslotkey(moment);
            screeningwindow.passtime = moment;
            registeredrowsteps();
            screeningpassauto();
            middleitemdatawrite();
        }
        for (; stored < ticks.size(); ++stored) {
            side.day.clock().set(ticks[stored].ticktime);
            replayrowstore(ticks[stored]);
        }
        live = side.outcome();
    }

    // The day gives hits of all three titles, new orders and exits.
    ASSERT_GT(live.hits.size(), 10u);
    ASSERT_EQ(replay.hits.size(), live.hits.size());
    for (std::size_t n = 0; n < live.hits.size(); ++n) {
        const auto& a = live.hits[n];
        const auto& b = replay.hits[n];
        EXPECT_EQ(std::tie(b.code, b.titlenumber, b.hittime, b.previousopen, b.previoushigh, b.previouslow,
                           b.previousclose, b.previousvolume),
                  std::tie(a.code, a.titlenumber, a.hittime, a.previousopen, a.previoushigh, a.previouslow,
                           a.previousclose, a.previousvolume))
            << "hit " << n;
    }
    EXPECT_EQ(replay.items, live.items);
    EXPECT_NE(live.items.back()[1], 0) << "the hits carry their item values";
    ASSERT_GE(live.orders.size(), 2u);
    ASSERT_EQ(replay.orders.size(), live.orders.size());
    for (std::size_t n = 0; n < live.orders.size(); ++n) {
        Call expected = live.orders[n];
        expected[0] = ordermessage::recorded;  // the one field a run over recorded data sets apart
        EXPECT_EQ(replay.orders[n], expected) << "order " << n;
    }
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_TRUE(replay.minutefiles[f] == live.minutefiles[f]) << "minute file " << f;
    }
    EXPECT_FALSE(live.middlefile.empty());
    EXPECT_EQ(middlecompared(replay.middlefile), middlecompared(live.middlefile));
}

}  // namespace
}  // namespace qarn::realtime
