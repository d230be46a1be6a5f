/*
 * Drives the mouse handlers of the automatic trading controls with scripted dialog answers, then
 * checks the options, captions and trade values they leave behind. A test queues its answers
 * first, because a handler takes them from the notifier while it runs, and afterwards reads the
 * opened dialogs back through shown(). Settings, window state and view state are globals shared by
 * the handlers, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/notifier.h"
#include "platform/registry.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/autodeal_dialogs.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

constexpr int left = 1;
constexpr int right = 2;
constexpr int shift = 1;
constexpr int ctrl = 2;
// The modifiers are bits that add up: shift 1 plus ctrl 2 gives 3.
constexpr int shiftctrl = 3;

class AutodealDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        screeningviewreset();
        autodealviewreset();
        pricelevellistsfill();
        // Points the registry at a temporary folder, so that a dialog which saves its options
        // writes there and not into the user's own settings.
        platform::setRegistryFolder(registry.path());
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the registry stops using the
        // temporary folder while that folder still exists.
        platform::setRegistryFolder({});
        settings::resetsettings();
        screeningwindowreset();
        screeningviewreset();
        autodealviewreset();
    }
    static settings::realtimesettingsrecord& options() { return settings::realtimesettings; }
    // The index picks one control out of a group that shares a name; a control without a group is
    // read with index 0, as in {"Frame4", 0}.
    static captionlook caption(const char* control, int index = 0) { return autodealview.captions[{control, index}]; }
    // Goes through the window's context pointer, so the window must have a context when this is
    // called.
    static formula::ManualTrade& trade() { return screeningwindow.context->inputs.manualtrade; }
    /// The input box answered with the text (nothing: cancelled).
    void answer(std::optional<std::string> text) { notifier.queueInput(std::move(text)); }

    testing::TempFolder registry;
    platform::ScriptedNotifier notifier;
    // Declared after the notifier it refers to: members are built in this order and destroyed in
    // reverse, so the scope ends first.
    platform::NotifierScope scope{notifier};
};

TEST_F(AutodealDialogs, OnlyTheRightButtonWithShiftAndCtrlOpensADialog)
{
    // Index 0 of autodealmarketOrderKbn_Option is left out because it also opens a dialog on the
    // left button with Shift, which a later test covers.
    const std::function<void(int, int)> handlers[] = {
        [&](int b, int s) { Frame4_MouseDown(b, s, notifier); },
        [&](int b, int s) { Frame5_MouseDown(b, s, notifier); },
        [&](int b, int s) { Label5_MouseDown(b, s, notifier); },
        [&](int b, int s) { autodealmarketOrderKbn_Option_MouseDown(1, b, s, notifier); },
        [&](int b, int s) { autodealmarketOrderKbn2_Option_MouseDown(0, b, s, notifier); },
        [&](int b, int s) { autodealmarketOrderKbn2_Option_MouseDown(1, b, s, notifier); },
        [&](int b, int s) { autoDealDoten_Check_MouseDown(b, s, notifier); },
        [&](int b, int s) { autoDealOnly1Time_Check_MouseDown(b, s, notifier); },
        [&](int b, int s) { autodealSimulation_Check_MouseUp(b, s, notifier); },
        [&](int b, int s) { deal_Frame_MouseDown(0, b, s, notifier); },
    };
    for (const auto& handler : handlers) {
        // The four near misses: the right button with one modifier or none, and the left button
        // with both. No answer is queued, since none of these calls may ask for one.
        for (const auto& [button, modifiers] : {std::pair{right, shift}, {right, ctrl}, {right, 0}, {left, shiftctrl}}) {
            handler(button, modifiers);
        }
    }
    // The exit frame opens nothing even with Shift and Ctrl.
    deal_Frame_MouseDown(1, right, shiftctrl, notifier);
    EXPECT_TRUE(notifier.shown().empty());

    // A plain press on "成行" still clears the target prices.
    trade().targetprice = 1200;
    trade().targetprice2 = 1300;
    autodealmarketOrderKbn_Option_MouseDown(1, left, 0, notifier);
    EXPECT_EQ(trade().targetprice, 0);
    EXPECT_EQ(trade().targetprice2, 0);
}

// The order of the rows matters. The first one sets 10, and the wrong or cancelled answers after
// it must leave that 10 and its caption alone. The last one sets 1, where the caption drops the
// factor.
TEST_F(AutodealDialogs, TheQuantityMultiplierTakesOneToTen)
{
    struct row {
        std::optional<std::string> typed;
        int multiplier;
        const char* caption;
    };
    const row rows[] = {{"10", 10, "新規数量 * 10 倍"}, {"0", 10, "新規数量 * 10 倍"}, {"11", 10, "新規数量 * 10 倍"},
                        {"abc", 10, "新規数量 * 10 倍"}, {std::nullopt, 10, "新規数量 * 10 倍"}, {"1", 1, "新規数量"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed.value_or("(cancelled)"));
        answer(r.typed);
        Frame4_MouseDown(right, shiftctrl, notifier);
        EXPECT_EQ(screeningwindow.quantitymultiplier, r.multiplier);
        EXPECT_EQ(caption("Frame4").text, r.caption);
    }
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（新規数量倍数）");
    EXPECT_EQ(notifier.shown()[0].text, "新規数量を増加するための倍数を数字で指定してください。\r\n\r\n注）指定できる倍数は１～１０");
    EXPECT_EQ(notifier.shown()[0].initial, "1");
}

// Modes 0 to 2 are accepted. The answer 2 is stored and shown in the caption; the answer 3 is out
// of range and leaves the stored 2 as it was.
TEST_F(AutodealDialogs, TheStopOrderModeKeepsItsValueOnAWrongAnswer)
{
    options().AutoDealTradeType_Option = 3;
    options().AutoDealMarketOrderKbn_Option = 0;
    options().AutoDeallMarketOrderPrice_Combo = 13;  // the second best ask
    answer("2");
    Frame5_MouseDown(right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealReverseLimitOperationId, 2);
    EXPECT_EQ(caption("Frame5").text, "逆指し値：現在価格で指し値");
    answer("3");
    Frame5_MouseDown(right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealReverseLimitOperationId, 2);
    EXPECT_EQ(notifier.shown()[0].text, "逆指し値のターゲットに達した後の動作を数字で指定してください。\r\n\r\n"
                                        "０：成り行き\r\n１：ターゲット価格で指し値\r\n２：現在価格で指し値");
}

TEST_F(AutodealDialogs, TheExitIntervalIsOneToThreeThousandSixHundredSeconds)
{
    for (const std::optional<std::string>& typed : {std::optional<std::string>("0"), std::optional<std::string>(),
                                                    std::optional<std::string>("3601")}) {
        // Starts from 30 to tell a reset from a kept value: unlike the quantity multiplier, an
        // answer out of range or a cancelled box sets the interval back to 0, and the caption
        // returns to its plain text.
        options().RealPositionScreeningTime = 30;
        answer(typed);
        Label5_MouseDown(right, shiftctrl, notifier);
        EXPECT_EQ(options().RealPositionScreeningTime, 0);
        EXPECT_EQ(screeningview.label5caption, "スクリーニング分析間隔：");
        EXPECT_FALSE(screeningview.label5highlighted);
    }
    // A fraction is rounded to whole seconds and not cut off: 119.6 is stored as 120.
    answer("119.6");
    Label5_MouseDown(right, shiftctrl, notifier);
    EXPECT_EQ(options().RealPositionScreeningTime, 120);
    EXPECT_EQ(screeningview.label5caption, "返済間隔：120秒");
    EXPECT_TRUE(screeningview.label5highlighted);
}

TEST_F(AutodealDialogs, TheMorningCloseTimeAndTheTargetPrices)
{
    // "00:00:00" stands for no morning close time, and the caption is then the plain one. The box
    // opens with the stored value as its initial text.
    options().AutoDealMorningCloseEntryTime = "00:00:00";
    answer("10:15:00");
    autodealmarketOrderKbn_Option_MouseDown(1, right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealMorningCloseEntryTime, "10:15:00");
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option", 1).text, "成行（10:15:00以降は[午前引け」）");
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option", 1).colour, captioncolour::blue);
    EXPECT_EQ(notifier.shown()[0].initial, "00:00:00");
    // Text that is no time does not keep the earlier 10:15:00 but switches the setting off again.
    answer("abc");
    autodealmarketOrderKbn_Option_MouseDown(1, right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealMorningCloseEntryTime, "00:00:00");
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option", 1).text, "成行");

    // The target prices: the left button with Shift on "指し値".
    answer("1200,1300.5");
    autodealmarketOrderKbn_Option_MouseDown(0, left, shift, notifier);
    EXPECT_EQ(trade().targetprice, 1200);
    EXPECT_EQ(trade().targetprice2, 1300.5);
    EXPECT_EQ(caption("Frame5").text, "価格: 1200　価格２: 1300.5");
    EXPECT_EQ(caption("Frame5").colour, captioncolour::blue);
    // Two prices separated by a comma are needed. A single number clears both prices, including
    // the 1200 it repeats, and the frame's caption goes back to plain. The box had offered the
    // stored pair in the same comma form it accepts.
    answer("1200");
    autodealmarketOrderKbn_Option_MouseDown(0, left, shift, notifier);
    EXPECT_EQ(notifier.shown().back().initial, "1200,1300.5");
    EXPECT_EQ(trade().targetprice, 0);
    EXPECT_EQ(trade().targetprice2, 0);
    EXPECT_EQ(caption("Frame5").text, "価格");
}

// Two questions decide the mode: Yes then No gives 2, Yes then Yes gives 3, and No to the first
// gives 0 without asking the second. The two option groups store their modes in separate options
// and show separate price lists, so one can be changed without the other.
TEST_F(AutodealDialogs, TheWLimitModeOfEitherFrame)
{
    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueAnswer(platform::Answer::No);
    autodealmarketOrderKbn2_Option_MouseDown(0, right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealWLimitOption2, 2);
    EXPECT_EQ(caption("autodealmarketOrderKbn2_Option").text, "Ｗ指値");
    EXPECT_EQ(caption("autodealmarketOrderKbn2_Option").colour, captioncolour::red);
    EXPECT_TRUE(autodealview.wpricelist2shown);
    EXPECT_EQ(notifier.shown()[0].text, "Ｗ指値の指定をしますか？");
    EXPECT_EQ(notifier.shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(notifier.shown()[1].text, "ターゲット価格に達した後、成行の指定をしますか？");

    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueAnswer(platform::Answer::Yes);
    autodealmarketOrderKbn_Option_MouseDown(0, right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealWLimitOption, 3);
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option").text, "Ｗ指成");
    EXPECT_TRUE(autodealview.wpricelistshown);
    // One answer is enough here, because the second question follows only a Yes. The caption, its
    // colour and the price list all return to the plain limit order state.
    notifier.queueAnswer(platform::Answer::No);
    autodealmarketOrderKbn_Option_MouseDown(0, right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealWLimitOption, 0);
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option").text, "指し値");
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option").colour, captioncolour::normal);
    EXPECT_FALSE(autodealview.wpricelistshown);
}

TEST_F(AutodealDialogs, TheDotenDialogSavesTheOptionsAtOnce)
{
    notifier.queueAnswer(platform::Answer::Yes);
    // The yes/no question comes first and the input box second, so the box is shown()[1]. An
    // unreadable time keeps the stored 14:30:00, where the morning close dialog would have reset
    // its own.
    answer("abc");
    options().AutoDealDotenLimitTime = "14:30:00";
    autoDealDoten_Check_MouseDown(right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealDotenMarketOrderKbn, 1);
    EXPECT_EQ(caption("autoDealDoten_Check").text, "ドテン（返済に加えて逆の新規：成行）");
    EXPECT_EQ(caption("autoDealDoten_Check").colour, captioncolour::blue);
    EXPECT_EQ(options().AutoDealDotenLimitTime, "14:30:00");
    EXPECT_EQ(notifier.shown()[1].initial, "14:30:00");
    // Clearing the field in memory before loading group 24 proves the save: the 1 that comes back
    // can only have been read from the registry.
    options().AutoDealDotenMarketOrderKbn = 0;
    settings::registrygroupload(24);
    EXPECT_EQ(options().AutoDealDotenMarketOrderKbn, 1);

    // No to the market order question still leads to the time box, and "14:50" is stored with its
    // seconds filled in as "14:50:00".
    notifier.queueAnswer(platform::Answer::No);
    answer("14:50");
    autoDealDoten_Check_MouseDown(right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealDotenMarketOrderKbn, 0);
    EXPECT_EQ(options().AutoDealDotenLimitTime, "14:50:00");
    EXPECT_EQ(caption("autoDealDoten_Check").text, "ドテン（返済に加えて逆の新規売買）");
}

TEST_F(AutodealDialogs, TheOnceADayModeAndTheTemporarySimulation)
{
    notifier.queueAnswer(platform::Answer::Yes);
    autoDealOnly1Time_Check_MouseDown(right, shiftctrl, notifier);
    EXPECT_EQ(options().AutoDealOnly1TimeDay, 1);
    EXPECT_EQ(caption("autoDealOnly1Time_Check").text, "一日一度のみ新規注文を有効にし、二度目の新規注文を抑止");
    EXPECT_EQ(caption("autoDealOnly1Time_Check").colour, captioncolour::blue);

    notifier.queueAnswer(platform::Answer::Yes);
    autodealSimulation_Check_MouseUp(right, shiftctrl, notifier);
    // The temporary simulation is held in the window state as -1 for on and 0 for off, apart from
    // the option behind the check box, which the last check finds unchanged at 0.
    EXPECT_EQ(screeningwindow.temporarysimulation, -1);
    EXPECT_EQ(caption("autodealSimulation_Check").text, "「株ぽるおーと」で、売買を一時的にシミュレーション（発注を中止）");
    EXPECT_EQ(caption("autodealSimulation_Check").colour, captioncolour::blue);
    notifier.queueAnswer(platform::Answer::No);
    autodealSimulation_Check_MouseUp(right, shiftctrl, notifier);
    EXPECT_EQ(screeningwindow.temporarysimulation, 0);
    EXPECT_EQ(caption("autodealSimulation_Check").text, "「株ぽるおーと」で、売買をシミュレーション（証券会社への発注を中止）");
    EXPECT_EQ(options().AutoDealSimulation_Check, 0);  // the check box keeps its value
}

TEST_F(AutodealDialogs, TheCancelAnalysisComesAfterTheNewOrderTitle)
{
    // The combo counts from 0 while the typed title counts from 1, so 1 here means title 2 and the
    // cancel title has to lie between 3 and 10.
    options().AutoDealAnalysisTitle_Combo = 1;  // title 2
    struct row {
        std::optional<std::string> typed;
        int title;
        const char* caption;
    };
    // 2 is refused because it equals the new order title, and 11 because it is past the last
    // title. Valid answers come before refused or cancelled ones, so the 0 expected afterwards
    // shows that the stored title is cleared and not kept.
    const row rows[] = {{"3", 3, "新規注文分析＋キャンセル分析3"}, {"2", 0, "新規注文"}, {"11", 0, "新規注文"},
                        {"10", 10, "新規注文分析＋キャンセル分析10"}, {std::nullopt, 0, "新規注文"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed.value_or("(cancelled)"));
        answer(r.typed);
        deal_Frame_MouseDown(0, right, shiftctrl, notifier);
        EXPECT_EQ(options().AutoDealCancelAnalysis, r.title);
        EXPECT_EQ(caption("deal_Frame").text, r.caption);
        EXPECT_EQ(caption("deal_Frame").colour, r.title != 0 ? captioncolour::blue : captioncolour::normal);
    }
}

}  // namespace
}  // namespace qarn::realtime
