/*
 * Orders are built directly through analysisitemdatawrite() and checked at three ends: the record
 * given to the recording library, the item data block and the trace file. SetUp() prepares a
 * margin buy with three exit stages, quotes around 1000 and a clock fixed at 10:00, and a test
 * then changes what its case is about. Settings, window and order program state are global, so
 * they are reset around the tests. The last test stands apart: it builds its own minute bars and
 * checks losscutcheck().
 */
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "realtime/feed/trace_append.h"
#include "realtime/orders/order_program.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "support/minute_series.h"
#include "support/recording_order_library.h"
#include "support/temp_folder.h"
#include "realtime/screening/engine/screening_day.h"

namespace qarn::realtime {
namespace {

using RecordingOrderLibrary = testing::RecordingOrderLibrary;
using Call = RecordingOrderLibrary::Call;
using testday::passday;


// Holds the temporary folder, the recording library and the position state that send() passes on.
// The members exist before SetUp() runs, which needs the folder and the library's path.
class ScreeningOrderBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        orderprogramreset();
        orderbuildreset();
        traceappendreset();
        settings::orderlibrary_file = RecordingOrderLibrary::path();
        settings::DadiVudeAppPath = (temp / "auto").string();
        std::filesystem::create_directory(temp / "auto");
        settings::systemfolder = temp.path().string() + "/";
        orderprogramready = -1;
        auto& options = settings::realtimesettings;
        options.AutoDealTradeType_Option = 1;     // 信用買い
        options.AutoDealTradeType2_Option = 2;    // 信用売り: the exit of a margin buy
        options.AutoDealMarketOrderKbn_Option = 1;
        options.AutoDealMarketOrderKbn2_Option = 1;
        options.AutoDealExecCondCd2_Combo = 0;    // 本日中
        options.AutoDeallMarketOrderPrice_Combo = 15;  // 現在値
        options.AutoDeallMarketOrderPrice2_Combo = 15;
        // The system number ends up in the record and in the file name. With analysis number 1,
        // system 7 gives 1007 and a file ending in 007; the reverse order uses 8, so 1008 and 008.
        options.AutoDealMultiSystemId = "7";
        options.AutoDealDotenSystemId = "8";
        options.AutoDealOrderValue_Text = "1";
        auto& window = screeningwindow;
        // The stages weigh 1, 1 and 2, together 4. With the magnification of 2 set below, a whole
        // position is 8 units, the first stage 2, and the second and third together 6.
        window.exitsplitlist.push_back(1);
        window.exitsplitlist.push_back(1);
        window.exitsplitlist.push_back(2);
        window.exitsplitcount = 3;
        // Last price, ask and bid all differ, so the price in a record tells which of them was
        // used.
        window.quotelastprice = 1000;
        window.quotebestask = 1001;
        window.quotebestbid = 999;
        context().orders.entrymagnification = 2;
        auto& condition = context().condition;
        // One condition group with one report line, the line that must appear in the item data
        // block.
        condition.conditiongroupnumber = 1;
        condition.conditionreportcounts.resize(1);
        condition.conditionreportcounts[1] = 1;
        condition.conditionreportlines.resize(1);
        condition.conditionreportlines[1].push_back("分足終値(0)：1000 ＞ 999");
        library.script(1, {0});
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        orderprogramreset();
    }
    static formula::EvaluationContext& context() { return *screeningwindow.context; }

    // The kind is a copy here. analysisitemdatawrite() may change the kind it is given, so a test
    // that wants to see the change has to call it with a variable of its own.
    std::int32_t send(std::int16_t kind)
    {
        return analysisitemdatawrite(1301, kind, position);
    }
    // Returns the raw cp932 bytes, so expected texts must be converted before comparing, whereas
    // trace() converts to UTF-8 itself. In both a missing file reads as an empty string, which
    // lets a test check that nothing was written.
    std::string itemdata(const std::string& prefix = "ANALYSIS_ITEM_DATA_", const std::string& system = "007") const
    {
        return platform::readFileBytes(temp / "auto" / (prefix + "20261216_" + system + ".txt")).value_or("");
    }
    std::string trace() const
    {
        return platform::utf8FromCp932(platform::readFileBytes(temp / "MailslotTrace_20261216.txt").value_or(""));
    }
    // Needs at least one recorded call; back() on an empty list is undefined.
    Call last() const { return library.calls().back(); }

    testing::TempFolder temp;
    RecordingOrderLibrary library;
    platform::FixedClock clock{testday::at(10, 0)};
    platform::ScriptedNotifier notifier;
    // Must come after the notifier: members are built in order of declaration and destroyed in
    // reverse.
    platform::NotifierScope scope{notifier};
    autotradestate position;
};

TEST_F(ScreeningOrderBuild, NewOrderRecordBlockAndTraceLine)
{
    context().orders.newlimitpriceid = 0;
    EXPECT_EQ(send(orderkinds::neworder), 0);
    // The record is a row of 32-bit values. The tick time, a double, takes two of them, low half
    // first, and the tick price goes in as the bits of a float. 1007 appears in the trace as
    // analysis number 1 and system 007.
    const Call expected = {2, 1007, 1301, 0, 2, 0, 0, 1, 8, 0, 0, 1, 0,
                           static_cast<std::int32_t>(autoorder.ticktimelow), autoorder.ticktimehigh,
                           autoorder.tickprice, 1, 0};
    EXPECT_EQ(last(), expected);
    EXPECT_EQ(autoorder.ticktime(), testday::at(10, 0));
    EXPECT_EQ(autoorder.tickpriceasfloat(), 1001);  // a buy at the best ask
    EXPECT_EQ(itemdata(), platform::cp932FromUtf8(
                              std::string(71, '-') + "\r\n" +
                              "10:00:00  新規売買  株価分析番号：001　（実行日時：2026/12/16 10:00:00）\r\n"
                              "分足終値(0)：1000 ＞ 999\r\n"
                              "++++++++++++++++++       特殊動的可変パラメタ       +++++++++++++++++++\r\n\r\n"
                              "新規指し値ＩＤ：0　,　返済指し値ＩＤ：0　,　エントリー倍率：2　,　返済分割数：0　,　"
                              "株ぽるてむ自動停止：0　,　一括返済：0　,　分析状態：0　,　動的シミュレーションモード：0\r\n\r\n"));
    EXPECT_EQ(trace(),
              "日付：2026/12/16 10:00:00,メッセージＩＤ：2,マルチシステム番号：007,分析番号：1,銘柄コード：1301,"
              "オーダー種別：0,取引種別：2,市場コード：0,信用区分：0,売買建玉：1,口数：8,指し値ID：0,執行条件：0,"
              "オーダー区分：1,口座区分：0,ＴＩＣＫ時刻：2026/12/16 10:00:00,ＴＩＣＫ現在値：1001,株ぽるおーと番号：1\r\n"
              "MailslotAutoDealSendDataDll情報：正常\r\n");
}

TEST_F(ScreeningOrderBuild, UnitsOfTheStagesAndOfTheWholePosition)
{
    send(orderkinds::neworder);
    // The whole position: (1 + 1 + 2) stages times 2.
    EXPECT_EQ(autoorder.units, 8);
    send(orderkinds::exit);
    // Only the first stage: 1 times 2.
    EXPECT_EQ(autoorder.units, 2);
    EXPECT_EQ(autoorder.tradekind, 3);
    EXPECT_EQ(position.exitstage, 1);  // the pass moves it on
    position.exitstage = 2;
    // 999 as the exit price id asks for everything that is left, at market. From stage 2 that is
    // (1 + 2) times 2 = 6 units, and the stage jumps to 3, the last, so the countdown is cleared
    // as well.
    context().orders.paylimitpriceid = 999;
    screeningwindow.activitycountdown = 86400;
    send(orderkinds::exit);
    EXPECT_EQ(autoorder.units, 6);
    EXPECT_EQ(autoorder.orderclass, 1);
    EXPECT_EQ(position.exitstage, 3);
    EXPECT_EQ(context().orders.fullpayment, 1);
    EXPECT_EQ(screeningwindow.activitycountdown, 0);
}

TEST_F(ScreeningOrderBuild, LimitPriceIds)
{
    // Last price 1000, tick 1, 指し値 for both: the trigger (the thousands) goes on in the
    // price id alone, the limit lies the id's ticks from the last price.
    struct Case {
        std::int32_t variable;
        std::int16_t kind;
        std::int32_t limitpriceid;
        float tickprice;
    };
    // In 2005 the 2 is the trigger and the 5 the distance in ticks: 1000 + 5 = 1005, and -2005
    // gives 995. A reverse order turns the sign of the id in the record, but its price still
    // follows the sign of the variable.
    const Case cases[] = {{2005, orderkinds::neworder, 2005, 1005}, {-2005, orderkinds::neworder, -2005, 995},
                          {2005, orderkinds::reverse, -2005, 1005}, {-2005, orderkinds::reverse, 2005, 995},
                          {7, orderkinds::neworder, 7, 1007},           {3004, orderkinds::exit, 3004, 1004},
                          {-3004, orderkinds::exit, -3004, 996}};
    // Both options are switched to limit orders, as the cases cover entries, reverses and exits.
    settings::realtimesettings.AutoDealMarketOrderKbn_Option = 0;
    settings::realtimesettings.AutoDealMarketOrderKbn2_Option = 0;
    for (const Case& c : cases) {
        // A fresh state per case, so that an exit starts from the first stage and not from where
        // the case before left it.
        position = {};
        (c.kind == orderkinds::exit ? context().orders.paylimitpriceid : context().orders.newlimitpriceid) = c.variable;
        send(c.kind);
        EXPECT_EQ(last()[9], c.limitpriceid) << c.variable;
        EXPECT_EQ(std::bit_cast<float>(last()[15]), c.tickprice) << c.variable;
        EXPECT_EQ(last()[11], 0) << c.variable;
    }
    // The option still says limit order, but 999 overrides it. The id goes out as 0, so it is not
    // taken for a distance of 999 ticks.
    context().orders.newlimitpriceid = 999;  // a market order whatever the options show
    send(orderkinds::neworder);
    EXPECT_EQ(autoorder.orderclass, 1);
    EXPECT_EQ(autoorder.limitpriceid, 0);
}

TEST_F(ScreeningOrderBuild, ReverseOfACashBuyAndACancel)
{
    settings::realtimesettings.AutoDealTradeType_Option = 0;
    send(orderkinds::reverse);
    EXPECT_EQ(autoorder.messageid, 0);
    EXPECT_EQ(autoorder.tradekind, 3);
    // Analysis number 1 with the reverse system 8, whose block goes to a file of its own.
    EXPECT_EQ(autoorder.analysissystemnumber, 1008);
    EXPECT_NE(itemdata("ANALYSIS_ITEM_DATA_", "008").find(platform::cp932FromUtf8("  ドデン売買")), std::string::npos);

    // Passed by reference: the call hands the kind back as a new order, while the record itself
    // carries order type 2.
    std::int16_t kind = orderkinds::cancel;
    context().inputs.manualcancelrequest = 1;
    analysisitemdatawrite(1301, kind, position);
    EXPECT_EQ(kind, orderkinds::neworder);
    EXPECT_EQ(autoorder.ordertype, 2);
    EXPECT_EQ(autoorder.tradekind, 0);
    // The manual request is used up by the order, so it cannot cancel a second time.
    EXPECT_EQ(context().inputs.manualcancelrequest, 0);
    EXPECT_NE(itemdata().find(platform::cp932FromUtf8("  取消要求")), std::string::npos);
}

TEST_F(ScreeningOrderBuild, MarketExitAfterTheCloseEntryTimeTakesThePositionAtTheClose)
{
    // At 15:12, and at 05:56 on the next calendar day, a market exit takes all 8 units with
    // execution condition 3 and moves straight to stage 3, the last. At 20:00 it stays an ordinary
    // first stage of 2 units, and the stage is left for the pass to move.
    const std::pair<platform::DateTime, bool> cases[] = {
        {testday::at(15, 12), true}, {passday + 1 + platform::timeSerial(5, 56, 0), true}, {testday::at(20, 0), false}};
    for (const auto& [moment, close] : cases) {
        clock.set(moment);
        position = {};
        send(orderkinds::exit);
        EXPECT_EQ(autoorder.units, close ? 8 : 2) << platform::formatDateTime(moment);
        EXPECT_EQ(autoorder.execcondition, close ? 3 : 0);
        EXPECT_EQ(position.closeorderset, close ? -1 : 0);
        EXPECT_EQ(position.exitstage, close ? 3 : 1);
    }
}

TEST_F(ScreeningOrderBuild, MorningCloseEntry)
{
    // 10:45 is past the set time and gets condition 3. 13:00 is past it too but gets 0, so being
    // later than the set time is not enough: the rule ends with the morning.
    settings::realtimesettings.AutoDealMorningCloseEntryTime = "10:30:00";
    clock.set(testday::at(10, 45));
    send(orderkinds::neworder);
    EXPECT_EQ(autoorder.execcondition, 3);
    clock.set(testday::at(13, 0));
    send(orderkinds::neworder);
    EXPECT_EQ(autoorder.execcondition, 0);
}

TEST_F(ScreeningOrderBuild, NothingWithoutAnAnsweringProgramOrMagnification)
{
    // The conditions are broken one at a time and the earlier ones restored, so each nohandoff has
    // a single cause.
    context().orders.entrymagnification = 0;
    EXPECT_EQ(send(orderkinds::neworder), nohandoff);
    context().orders.entrymagnification = 1;
    orderprogramready = 0;
    EXPECT_EQ(send(orderkinds::neworder), nohandoff);
    orderprogramready = -1;
    settings::DadiVudeAppPath.clear();  // said once, nothing written anywhere
    EXPECT_EQ(send(orderkinds::neworder), nohandoff);
    // The second try without a folder is refused as well, but the message count below stays at
    // one.
    EXPECT_EQ(send(orderkinds::neworder), nohandoff);
    EXPECT_TRUE(library.calls().empty());
    EXPECT_EQ(trace(), "");
    // A default-constructed iterator is the end, so equality means the folder is empty.
    EXPECT_EQ(std::filesystem::directory_iterator(temp / "auto"), std::filesystem::directory_iterator());
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, "「株ぽるおーと」のフォルダが設定されていません。");
}

TEST_F(ScreeningOrderBuild, HandOffResultsAreTracedAndAFailureChangesNoState)
{
    struct Case {
        std::initializer_list<std::int32_t> script;
        std::int32_t result;
        std::vector<std::string> lines;
    };
    const std::string ok = "正常", handle = "ファイルのハンドルは求まらなかった", written = "書き込みできなかった",
                      closed = "ハンドルのクローズが失敗した", other = "その他エラー";
    // Only result 2 is tried again. {2, 0} succeeds at the second call, while {2, 2, 2, 0} gives
    // up after three and leaves the 0 unused. 1, 3 and 7 end after one call.
    const Case cases[] = {{{0}, 0, {ok}},
                          {{1}, 1, {handle}},
                          {{3}, 3, {closed}},
                          {{7}, 7, {other}},
                          {{2, 0}, 0, {written, ok}},
                          {{2, 2, 2, 0}, 2, {written, written, written}}};
    // With the trace off the line describing the record is left out, so the file holds result
    // lines alone.
    screeningwindow.mailslottraceon = 0;  // the result lines are written all the same
    for (const Case& c : cases) {
        // The trace file is appended to, so lines of the case before would spoil the comparison.
        std::filesystem::remove(temp / "MailslotTrace_20261216.txt");
        // Drops the calls and any script values left over, so that the count below is this case's
        // own.
        library.reset();
        library.script(1, c.script);
        position = {};
        // The last of three stages, at a time when a market exit goes in for the close: a success
        // has both the close mark and the countdown to change, and a failure must leave both
        // alone.
        position.exitstage = 3;
        screeningwindow.exitsplitcount = 3;
        screeningwindow.activitycountdown = 86400;
        clock.set(testday::at(15, 12));
        EXPECT_EQ(send(orderkinds::exit), c.result);
        std::string expected;
        for (const std::string& line : c.lines) {
            expected += "MailslotAutoDealSendDataDll情報：" + line + "\r\n";
        }
        EXPECT_EQ(trace(), expected);
        EXPECT_EQ(library.calls().size(), c.lines.size());
        EXPECT_EQ(position.closeorderset, c.result == 0 ? -1 : 0);
        EXPECT_EQ(screeningwindow.activitycountdown, c.result == 0 ? 0 : 86400);
    }
    // A failure is said once until a hand-off succeeds again: at 1 (not at 3 and 7), and at
    // the three 2s after the 0 that followed a 2.
    EXPECT_EQ(notifier.shown().size(), 2u);
}

// No fixture stands behind this test, so it resets the window at the start, and the settings and
// window at the end, for the tests that follow.
TEST(ScreeningLosscut, TheNewestCloseAgainstTheEntryPriceByTradeKind)
{
    screeningwindowreset();
    testing::MinuteSeriesFixture minutes(3, 5, passday - 2);
    // Two closes, 1010 and then 1000. A check that used the older one would not cut the buy
    // entered at 1005, since 1010 lies above it.
    minutes.closes(store::MinuteSeries::base, 3, 9, 0, {1010, 1000});
    minutes.setclock(testday::at(9, 10));
    minutes.build();
    auto& options = settings::realtimesettings;
    auto& context = *screeningwindow.context;
    context.barindex.realtime = true;
    options.AutoDealTradeType_Option = 1;
    context.inputs.acquisitiontrack.price = 990;
    EXPECT_EQ(losscutcheck(), 0) << "the check is off";
    options.AutoDealLosscut_Check = 1;
    struct Case {
        const char* name;
        std::int16_t tradekind;
        float entry;
        std::int16_t expected;
    };
    // The newest close is 1000: a buy (cash, margin or the third kind) is cut at or below
    // its entry, a sell at or above it; an unknown kind never.
    const Case cases[] = {
        {"buy above the close", 0, 1005, -1}, {"margin buy at the close", 1, 1000, -1},
        {"margin buy below the close", 1, 995, 0}, {"third buy kind", 3, 1000, -1},
        {"margin sell below the close", 2, 995, -1}, {"margin sell at the close", 2, 1000, -1},
        {"second sell kind above", 4, 1005, 0}, {"unknown kind", 5, 2000, 0},
    };
    for (const Case& c : cases) {
        options.AutoDealTradeType_Option = c.tradekind;
        context.inputs.acquisitiontrack.price = c.entry;
        EXPECT_EQ(losscutcheck(), c.expected) << c.name;
    }
    // A buy at 2000 would be cut if a missing close were taken as 0, so this shows that having no
    // bar is handled separately.
    store::resetminutetables();  // no bar at all: nothing is cut
    options.AutoDealTradeType_Option = 1;
    context.inputs.acquisitiontrack.price = 2000;
    EXPECT_EQ(losscutcheck(), 0);
    settings::resetsettings();
    screeningwindowreset();
}

}  // namespace
}  // namespace qarn::realtime
