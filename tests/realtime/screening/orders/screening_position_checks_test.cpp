/*
 * Checks what surrounds an automatic order: whether holdings confirm a fill, whether orders are in
 * progress, whether a paired hit is withdrawn, whether a reverse is due, how a wait behaves and
 * what the analysis output files hold. The tested functions take their input from global settings,
 * screeningwindow and text files, so the fixture points the folders at a temporary one and fixes
 * the clock at 10:00. Results come back through the same globals, through files, or as calls noted
 * by a recording order library. The middle item tests build on the same fixture and add a
 * condition report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "realtime/orders/order_program.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/orders/middle_item_data.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/orders/position_checks.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/screening_files.h"
#include "support/minute_series.h"
#include "support/recording_order_library.h"
#include "support/temp_folder.h"
#include "realtime/screening/engine/screening_day.h"

namespace qarn::realtime {
namespace {

using RecordingOrderLibrary = testing::RecordingOrderLibrary;
using testday::passday;


class ScreeningPositionChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        orderprogramreset();
        orderbuildreset();
        settings::DadiVudeAppPath = temp.path().string();
        // This folder is stored with a closing slash, unlike DadiVudeAppPath above.
        settings::settingsfolder = temp.path().string() + "/";
        settings::orderlibrary_file = RecordingOrderLibrary::path();
        settings::minutefilecount = 3;
    }
    void TearDown() override
    {
        // The settings hold paths into the temporary folder, which goes away with the fixture, so
        // they are dropped here.
        settings::resetsettings();
        screeningwindowreset();
        orderprogramreset();
    }
    void file(const std::string& name, const std::string& text)
    {
        // The text is UTF-8 in the source but is stored as CP932, the encoding the tests also use
        // to read the output files back.
        platform::replaceFile(temp / name, platform::cp932FromUtf8(text));
    }
    // Fetched through the window on each call, so no reference is kept from before a reset.
    static formula::FormulaInputs& inputs() { return screeningwindow.context->inputs; }

    testing::TempFolder temp;
    platform::FixedClock clock{testday::at(10, 0)};
    platform::ScriptedNotifier notifier;
    // Declared after the notifier it refers to, so it is destroyed first.
    platform::NotifierScope scope{notifier};
};

TEST_F(ScreeningPositionChecks, HoldingsConfirmTheFillWhenTheyGrew)
{
    auto& options = settings::realtimesettings;
    options.AutoDealTradeType_Option = 1;  // 信用買い, account 一般, broker 1
    // Only rows of the asked code add up, and a quantity that is no number adds nothing: 100 + 200
    // = 300, without the 900 of 1302.
    file("一般口座_持ち株情報_信用買い_証券会社_1.txt", "1301,x,y,100\r\n1302,x,y,900\r\n1301,x,y,200\r\n1301,x,y,abc\r\n");
    autotradestate state;
    holdingscheck(1301, state, 1);
    EXPECT_EQ(state.heldquantity, 300);
    // With 1 as the last argument the quantity is only taken over: it rose from 0 to 300 and still
    // confirms nothing. With 11 the file is compared with the quantity held before.
    EXPECT_EQ(inputs().acquisitiontrack.confirmed, 0);
    state.heldquantity = 100;
    holdingscheck(1301, state, 11);
    EXPECT_EQ(inputs().acquisitiontrack.confirmed, 1);
    state.heldquantity = 300;
    // 300 held and 300 in the file is no growth, so the fill stays unconfirmed.
    holdingscheck(1301, state, 11);
    EXPECT_EQ(inputs().acquisitiontrack.confirmed, 0);

    // Futures read their own file whatever the account; a missing file confirms.
    options.AutoDealTradeType_Option = 3;
    options.AutoDealAccountCd_Option = 1;
    // The broker choice counts from 0 and the file names from 1, so choice 1 reads the file of
    // broker 2.
    options.AutoDealCompanyId_Combo = 1;
    file("先物口座_持ち株情報_先物買い_証券会社_2.txt", "1301,,,5\r\n");
    holdingscheck(1301, state, 1);
    EXPECT_EQ(state.heldquantity, 5);
    // No file exists for this trade type: the quantity falls to 0 and the fill counts as
    // confirmed, even with 1 as the last argument.
    options.AutoDealTradeType_Option = 4;
    holdingscheck(1301, state, 1);
    EXPECT_EQ(state.heldquantity, 0);
    EXPECT_EQ(inputs().acquisitiontrack.confirmed, 1);

    // A market order or a simulation counts as filled without any file.
    options.AutoDealTradeType_Option = 1;
    options.AutoDealCompanyId_Combo = 0;
    options.AutoDealMarketOrderKbn_Option = 1;
    // The same 300 against 300 that failed to confirm above, so the confirmation can only come
    // from the market order option.
    state.heldquantity = 300;
    holdingscheck(1301, state, 11);
    EXPECT_EQ(inputs().acquisitiontrack.confirmed, 1);
}

TEST_F(ScreeningPositionChecks, OrdersInProgressOnlyWithPositions)
{
    // The length decides: 11 characters count as an order in progress, the 10 written further down
    // do not.
    file("楽天証券_注文執行中情報.txt", "12345678901");
    inputs().orderinprogress = 1;
    // Without a position the flag is cleared even though the file alone would set it.
    ordersinprogresscheck();
    EXPECT_EQ(inputs().orderinprogress, 0);
    screeningwindow.positiontable.push_back({});
    ordersinprogresscheck();
    EXPECT_EQ(inputs().orderinprogress, 1);
    file("楽天証券_注文執行中情報.txt", "1234567890");
    ordersinprogresscheck();
    EXPECT_EQ(inputs().orderinprogress, 0);
}

TEST_F(ScreeningPositionChecks, PairedTitleWithdrawsWithinTheInterval)
{
    auto& window = screeningwindow;
    // Titles are numbered from 1 here and from 0 in the result rows, so 2 and 5 pair the title
    // indexes 1 and 4.
    window.invalidresulttitlea = 2;
    window.invalidresulttitleb = 5;
    window.invalidresultminutes = 15;  // 3 bars of 5 minutes
    const auto row = [](std::int32_t code, int t, platform::DateTime time) {
        screeningresultrow r;
        r.code = code;
        r.name = "テスト";
        r.titleindex = static_cast<std::int16_t>(t);
        r.hittime = time;
        return r;
    };
    window.screeningresulttable.push_back(row(1301, 1, testday::at(9, 50)));
    window.screeningresulttable.push_back(row(1301, 1, testday::at(10, 0)));
    window.screeningresulttable.push_back(row(1302, 1, testday::at(10, 5)));
    EXPECT_EQ(resultpairwithdraw(1301, 4, testday::at(10, 15)), 1301);  // 15 minutes later: both stand
    EXPECT_EQ(resultpairwithdraw(1301, 3, testday::at(10, 14)), 1301);  // not a paired title
    // 10:14 is 14 minutes after the hit at 10:00, inside the limit of 15; exactly 15 minutes is
    // already outside. A withdrawal negates the code, both in the return value and in the earlier
    // row.
    EXPECT_EQ(resultpairwithdraw(1301, 4, testday::at(10, 14)), -1301);
    EXPECT_EQ(window.screeningresulttable[2].code, -1301);
    const auto stored = store::screeningfileread(store::newestscreeningfilepath()).rows;
    // The file holds two rows although the table has three. The vector counts from 0 and the table
    // from 1, so stored[1] is table row 2.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].code, -1301);
    EXPECT_EQ(stored[1].hittime, testday::at(10, 0));
    // The newest is withdrawn already: the one before it is compared.
    EXPECT_EQ(resultpairwithdraw(1301, 4, testday::at(10, 4)), -1301);
    EXPECT_EQ(window.screeningresulttable[1].code, -1301);
    // An interval of 0 turns the pairing off: one minute after the hit of 1302 nothing is
    // withdrawn.
    window.invalidresultminutes = 0;
    EXPECT_EQ(resultpairwithdraw(1302, 4, testday::at(10, 6)), 1302);
}

TEST(ScreeningReverseDue, AtALossUpToItsLimitTime)
{
    screeningwindowreset();
    testing::MinuteSeriesFixture minutes(3, 5, passday - 2);
    // The last close 990 leaves a buy at 1000 with a loss of 10 and a sell at 1000 with a gain.
    minutes.closes(store::MinuteSeries::base, 3, 9, 0, {1000, 995, 990});
    minutes.setclock(testday::at(14, 30));
    minutes.build();
    auto& options = settings::realtimesettings;
    options.AutoDealTradeType_Option = 1;  // a margin buy entered at 1000
    auto& context = *screeningwindow.context;
    context.inputs.acquisitiontrack.price = 1000;
    context.barindex.realtime = true;
    EXPECT_EQ(dotenduecheck(), 0);  // the option is off
    options.AutoDealDoten_Check = 1;
    EXPECT_EQ(dotenduecheck(), -1);
    // The limit time is inclusive: 14:30:00 is still due, one second later is not.
    minutes.setclock(testday::at(14, 30, 1));
    EXPECT_EQ(dotenduecheck(), 0);
    // Back inside the time limit, so the 0 that follows comes from the gain alone.
    minutes.setclock(testday::at(14, 30));
    options.AutoDealTradeType_Option = 2;  // a margin sell at 1000 gained
    EXPECT_EQ(dotenduecheck(), 0);
    screeningwindowreset();
}

/// A notifier whose event loop moves the clock on by a second and ticks the window's timer.
class TickingNotifier : public platform::ScriptedNotifier {
public:
    explicit TickingNotifier(platform::FixedClock& clock, platform::DateTime start) : clock_(clock), now_(start) {}
    int ticks = 0;

protected:
    void passevents() override
    {
        // One second as a fraction of a day. The fixed clock does not advance by itself, so a wait
        // makes progress only through this step.
        now_ += 1.0 / 86400;
        clock_.set(now_);
        ++ticks;
        // Stands for a timer that fires during the wait; a pass guard held by the caller must keep
        // this call from running a pass.
        screeningpassall();
    }

private:
    platform::FixedClock& clock_;
    platform::DateTime now_;
};

TEST_F(ScreeningPositionChecks, WaitLetsEventsRunButNoPassAndEndsAtMidnight)
{
    screeningwindow.titles[0].checkvalue = 1;
    screeningwindow.titles[0].formula = "1=1";
    {
        TickingNotifier ticking(clock, testday::at(10, 0));
        platform::NotifierScope waiting(ticking);
        const screeningpassguard pass;
        analysiswaitseconds(5);
        EXPECT_EQ(ticking.ticks, 5);
    }
    // Checked before the second wait, which holds no pass guard.
    EXPECT_FALSE(std::filesystem::exists(store::newestscreeningfilepath()));  // no pass ran
    clock.set(testday::at(23, 59, 58));
    TickingNotifier late(clock, testday::at(23, 59, 58));
    platform::NotifierScope waiting(late);
    analysiswaitseconds(5);
    // The first tick reaches 23:59:59 and the second midnight, where the wait ends with three of
    // its five seconds left.
    EXPECT_EQ(late.ticks, 2);
}

class ScreeningMiddleItemData : public ScreeningPositionChecks {
protected:
    void SetUp() override
    {
        // Must come first: it resets the window and the order program, which would wipe what is
        // set below.
        ScreeningPositionChecks::SetUp();
        orderprogramready = -1;
        settings::realtimesettings.AutoDealMultiSystemId = "4";
        auto& condition = screeningwindow.context->condition;
        condition.conditiongroupcount = 3;
        condition.conditionreportcounts.resize(3);
        condition.conditionreportcounts[1] = 2;
        // The report lines count from 1. Only group 1 gets lines; groups 2 and 3 appear in the
        // output as bare headers.
        condition.conditionreportlines.resize(1);
        condition.conditionreportlines[1].push_back("一行目");
        condition.conditionreportlines[1].push_back("二行目");
        library.script(1, {0});
    }
    std::string middle() const
    {
        // The name carries the day and the system id 4 padded to three digits. A missing file
        // reads as empty, so a test can ask for it before anything is written.
        return platform::utf8FromCp932(
            platform::readFileBytes(temp / "ANALYSIS_MIDDLE_ITEM_DATA_20261216_004.txt").value_or(""));
    }
    std::string payment() const
    {
        return platform::utf8FromCp932(
            platform::readFileBytes(temp / "ANALYSIS_PAYMENT_INFORMATION_004.txt").value_or(""));
    }
    static std::string block(int state = 0)
    {
        const std::string header = "  株価分析番号：";
        const std::string when = "　（実行日時：2026/12/16 10:00:00）\r\n";
        return std::string(71, '-') + "\r\n10:00:00" + header + "001" + when + "一行目\r\n二行目\r\n10:00:00" + header +
               "002" + when + "10:00:00" + header + "003" + when +
               "\r\n++++++++++++++++++       特殊動的可変パラメタ       +++++++++++++++++++\r\n\r\n"
               "新規指し値ＩＤ：0　,　返済指し値ＩＤ：0　,　エントリー倍率：1　,　返済分割数：0　,　"
               "株ぽるてむ自動停止：0　,　一括返済：0　,　分析状態：" + std::to_string(state) +
               "　,　動的シミュレーションモード：0\r\n\r\n";
    }
    RecordingOrderLibrary library;
};

TEST_F(ScreeningMiddleItemData, EveryNthPass)
{
    middleitemdatawrite();  // N 0: off
    EXPECT_EQ(middle(), "");
    settings::realtimesettings.RssScrAnalysisOutCountText = "3";
    for (int pass = 1; pass <= 6; ++pass) {
        middleitemdatawrite();
        // With N = 3 the passes 3 and 6 write, and the second block is added behind the first:
        // nothing up to pass 2, one block for passes 3 to 5, two at pass 6.
        EXPECT_EQ(middle(), pass < 3 ? "" : pass < 6 ? block() : block() + block()) << pass;
    }
    EXPECT_TRUE(library.calls().empty());
    screeningwindow.middleoutputoff = -1;
    middleitemdatawrite();
    EXPECT_EQ(screeningwindow.middleoutputcounter, 0);
}

TEST_F(ScreeningMiddleItemData, PaymentInformationOncePerHit)
{
    settings::realtimesettings.RssScrAnalysisOutCountText = "1";
    auto& window = screeningwindow;
    // Equal to the step code below, so the first pass sees no new hit.
    window.lasthitstate = 113;
    window.analysisstepcode = 113;
    middleitemdatawrite();
    EXPECT_EQ(payment(), "");
    window.analysisstepcode = 122;
    middleitemdatawrite();
    window.analysisstepcode = 122;
    middleitemdatawrite();
    window.analysisstepcode = 322;  // still no new hit
    middleitemdatawrite();
    // One block for four passes: only the change from 113 to 122 counts as a hit, and its code
    // appears in the block as the analysis state.
    EXPECT_EQ(payment(), block(122));
    ASSERT_EQ(library.calls().size(), 1u);
    EXPECT_EQ(library.calls()[0][0], 11);
    EXPECT_EQ(window.lasthitstate, 122);
}

}  // namespace
}  // namespace qarn::realtime
