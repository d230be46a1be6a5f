/*
 * Tests the automatic-order options by writing to the shared settings record, calling the control
 * handlers and reading back the enabled controls, captions and corrected texts. A recording order
 * library answers the readiness probe from a script, and that answer decides whether the listed
 * controls can be enabled at all. A scripted notifier supplies the answers to questions and keeps
 * the messages shown, so a test can also prove that nothing was asked. Options, window state and
 * view state are global: the fixture resets them around each test, while within a test they carry
 * over from row to row unless a row sets them again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/notifier.h"
#include "platform/registry.h"
#include "realtime/orders/order_program.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/screening_state.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "support/recording_order_library.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using RecordingOrderLibrary = testing::RecordingOrderLibrary;

// Sends the registry to a temporary folder, so an option group saved by a test lands there, and
// loads the recording library through the same two path settings the program uses.
class AutodealOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resets come first because resetting the settings later would wipe the library folder
        // and file name assigned below.
        settings::resetsettings();
        screeningwindowreset();
        autodealviewreset();
        orderprogramreset();
        platform::setRegistryFolder(registry.path());
        settings::DadiVudeAppPath = RecordingOrderLibrary::folder();
        settings::orderlibrary_file = RecordingOrderLibrary::filename;
        pricelevellistsfill();
    }
    void TearDown() override
    {
        platform::setRegistryFolder({});
        settings::resetsettings();
        screeningwindowreset();
        autodealviewreset();
        orderprogramreset();
    }
    static settings::realtimesettingsrecord& options() { return settings::realtimesettings; }
    // Index 0 serves both a single control and the first member of a control array.
    static bool enabled(const char* control, int index = 0) { return autodealenabled({control, index}); }
    static captionlook caption(const char* control, int index = 0) { return autodealview.captions[{control, index}]; }

    testing::TempFolder registry;
    RecordingOrderLibrary library;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

// Stops at the first enabled control. An empty control list would also give true, so the tests
// pair this with checks that named controls do become enabled.
bool alldisabled()
{
    for (const controlid& control : autodealcontrollist()) {
        if (autodealenabled(control)) {
            return false;
        }
    }
    return true;
}

TEST_F(AutodealOptions, TheBrokerChoiceProbesTheOrderProgram)
{
    // No order library: every listed control is disabled, silently, and nothing is sent.
    settings::orderlibrary_file.clear();
    autodealoptionsetup(notifier);
    EXPECT_TRUE(alldisabled());
    EXPECT_EQ(orderprogramready, 0);
    EXPECT_TRUE(notifier.shown().empty());
    EXPECT_TRUE(library.calls().empty());

    // A probe answered 0 for broker 野村ネット証券 (index 2, program number 3).
    settings::orderlibrary_file = RecordingOrderLibrary::filename;
    options().AutoDealCompanyId_Combo = 2;
    // The script is keyed by program number, which is one above the combo index: index 2 is
    // program 3, and the recorded call carries that 3 at position 16.
    library.script(3, {0});
    AutodealCompanyId_Combo_Click(notifier);
    ASSERT_EQ(library.calls().size(), 1u);
    EXPECT_EQ(library.calls()[0][0], 0);
    EXPECT_EQ(library.calls()[0][16], 3);
    // Readiness is stored as -1 for yes and 0 for no, so a comparison with 1 would fail.
    EXPECT_EQ(orderprogramready, -1);
    EXPECT_TRUE(enabled("evening_stop_check"));
    EXPECT_TRUE(enabled("autodealtradeType2_Option", 6));

    // Any other answer disables the controls again with the three-line warning.
    library.script(3, {3});
    AutodealCompanyId_Combo_Click(notifier);
    EXPECT_EQ(orderprogramready, 0);
    EXPECT_TRUE(alldisabled());
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（株ぽるおーとチェック）");
    EXPECT_EQ(notifier.shown()[0].text,
              "「株ぽるおーと」の準備ができていないため、自動売買ができません。\r\n"
              "自動売買するためには「株ぽるおーと」を起動＆ログイン後、\r\n"
              "リアルタイム株価スクリーニングを行う必要があります。");
    EXPECT_EQ(notifier.shown()[0].icon, platform::MessageIcon::Warning);
    // Controls outside the list keep their state.
    EXPECT_TRUE(enabled("AutodealCompanyId_Combo"));
    EXPECT_TRUE(enabled("ManualDealCancelCommand"));
}

// Takes the options on a round trip through the registry: they are set, saved as a group, wiped,
// and read back by the setup call.
TEST_F(AutodealOptions, OpeningLoadsTheOptionsChecksTheSimulationAndShowsTheHiddenSettings)
{
    options().AutoDealSimulation_Check = 0;
    options().AutoDealOnly1TimeDay = 1;
    options().AutoDealWLimitOption2 = 3;
    options().AutoDealMarketOrderKbn2_Option = 0;
    options().AutoDealMorningCloseEntryTime = "10:30:00";
    options().AutoDealCancelAnalysis = 4;
    options().AutoDealCompanyId_Combo = 1;
    options().AutoDeallPositionList2_Combo = 5;
    settings::registrygroupsave(24);
    // After this reset the asserted values can only come from the saved group. It also clears the
    // library paths, which is why they are assigned again before the setup call.
    settings::resetsettings();
    settings::DadiVudeAppPath = RecordingOrderLibrary::folder();
    settings::orderlibrary_file = RecordingOrderLibrary::filename;
    // The leading full-width spaces and the space inside the title must both be gone in the list
    // entry.
    screeningwindow.titles[0].caption = "　　寄り 付き";
    // Saved combo index 1 probes program 2, and the answer 3 means not ready.
    library.script(2, {3});

    autodealoptionsetup(notifier);
    // The check was saved as 0, yet opening the window turns it on: the load does not win here.
    EXPECT_EQ(options().AutoDealSimulation_Check, 1);
    EXPECT_EQ(autodealview.titleentries[0], "寄り付き");
    EXPECT_EQ(library.calls().size(), 1u);
    EXPECT_EQ(notifier.shown().size(), 1u);  // the warning once, for the choice the load made
    // These captions come from settings that have no control of their own: once per day gives the
    // blue text, the entry time 10:30:00 appears in the market-order caption, and cancel analysis
    // 4 is appended to the frame title.
    EXPECT_EQ(caption("autoDealOnly1Time_Check").text, "一日一度のみ新規注文を有効にし、二度目の新規注文を抑止");
    EXPECT_EQ(caption("autoDealOnly1Time_Check").colour, captioncolour::blue);
    EXPECT_EQ(caption("autoDealDoten_Check").text, "ドテン（返済に加えて逆の新規売買）");
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option", 1).text, "成行（10:30:00以降は[前場引け」）");
    EXPECT_EQ(caption("deal_Frame").text, "新規注文分析＋キャンセル分析4");
    // Only the exit side was given a W-limit value (3), so its caption turns red and its second
    // price list appears, while the entry side keeps the plain caption and hidden list.
    EXPECT_EQ(caption("autodealmarketOrderKbn2_Option").text, "Ｗ指成");
    EXPECT_EQ(caption("autodealmarketOrderKbn2_Option").colour, captioncolour::red);
    EXPECT_TRUE(autodealview.wpricelist2shown);
    EXPECT_FALSE(autodealview.wpricelistshown);
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option").text, "指し値");
    // Holdings index 5 selects this name.
    EXPECT_EQ(screeningwindow.positionlistname, "特定口座_持ち株情報_信用売り");
}

TEST_F(AutodealOptions, TheEnablingRulesFollowTradeKindsPriceKindsAndTheHoldingsFile)
{
    // The six numbers after the name are the options put in; the remaining columns are what the
    // rules must produce from them.
    struct row {
        const char* name;
        std::int16_t kind, price, exitkind, exitprice, holdings, account2;
        bool margin, account, pricelist;
        const char* limit;
        // No value means that the rules leave the unit box alone, and it then counts as enabled.
        std::optional<bool> exitunits;
        bool days, account2enabled;
        std::int16_t account2chosen;
        bool condition, pricelist2;
    };
    // Trade kinds 1 and 2 enable the margin term, kinds 0 to 2 the account, and price kind 0 the
    // price list. For exit kinds 0 and 1 the holdings file forces the exit account: file 1 turns a
    // chosen 1 into 0, file 4 turns 0 into 1. Exit kinds 3, 4 and 6 keep the user's choice, and 3
    // and 4 also disable the execution condition.
    const row rows[] = {
        {"cash, limit; cash exit of a 一般 file", 0, 0, 0, 0, 1, 1, false, true, true, "9999999", true, false, false, 0, true, true},
        {"margin buy; margin exit of a 特定 file", 1, 1, 1, 1, 4, 0, true, true, false, "9999999", false, true, false, 1, true, false},
        {"margin sell; 現渡し keeps the user's account", 2, 0, 3, 0, 1, 1, true, true, true, "0", false, true, true, 1, false, true},
        {"futures buy; 現引き", 3, 1, 4, 1, 7, 0, false, false, false, "9999999", false, true, true, 0, false, false},
        {"futures sell; futures exit leaves units and account", 4, 0, 6, 0, 1, 1, false, false, true, "0", std::nullopt, true, false, 1, true, true},
    };
    // The order program has to be ready first, since a failed probe disables the whole control
    // list and the rows expecting enabled controls could not hold.
    library.script(1, {0});
    AutodealCompanyId_Combo_Click(notifier);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this a row would inherit the previous row's rules; the last row depends on the
        // unit box having no rule.
        autodealview.ruleenabled.clear();
        options().AutoDealTradeType_Option = r.kind;
        options().AutoDealMarketOrderKbn_Option = r.price;
        options().AutoDealTradeType2_Option = r.exitkind;
        options().AutoDealMarketOrderKbn2_Option = r.exitprice;
        options().AutoDeallPositionList2_Combo = r.holdings;
        options().AutoDealAccountCd2_Option = r.account2;
        autodealoptionenable();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(enabled("autodealmgnMaturityCd_Option", i), r.margin);
            EXPECT_EQ(enabled("autodealaccountCd_Option", i), r.account);
            EXPECT_EQ(enabled("autodealaccountCd2_Option", i), r.account2enabled);
        }
        EXPECT_EQ(enabled("Frame8"), r.margin);
        EXPECT_EQ(enabled("Frame10"), r.account);
        EXPECT_EQ(enabled("autodealmarketOrderPrice_Combo"), r.pricelist);
        EXPECT_EQ(autodealview.limitpricetext, r.limit);
        // The text shown and the number the formulas read must be the same price.
        EXPECT_EQ(screeningwindow.context->inputs.screeninglimitprice, std::stod(r.limit));
        EXPECT_EQ(enabled("autodealorderValue2_Text"), r.exitunits.value_or(true));
        EXPECT_EQ(enabled("autodealOderDay2_Combo"), r.days);
        EXPECT_EQ(enabled("Frame10", 1), r.account2enabled);
        EXPECT_EQ(options().AutoDealAccountCd2_Option, r.account2chosen);
        EXPECT_EQ(enabled("Frame9", 1), r.condition);
        EXPECT_EQ(enabled("autodealexecCondCd2_Combo"), r.condition);
        EXPECT_EQ(enabled("autodealmarketOrderPrice2_Combo"), r.pricelist2);
    }
}

// A market order resets the W-limit option from 2 to 0. Going back to a limit order does not bring
// it back, because the old value is not kept.
TEST_F(AutodealOptions, AMarketOrderEndsTheWLimitModeForGood)
{
    options().AutoDealWLimitOption = 2;
    options().AutoDealMarketOrderKbn_Option = 1;
    autodealmarketOrderKbn_Option_Click();
    EXPECT_EQ(options().AutoDealWLimitOption, 0);
    EXPECT_FALSE(autodealview.wpricelistshown);
    EXPECT_EQ(caption("autodealmarketOrderKbn_Option").text, "指し値");
    options().AutoDealMarketOrderKbn_Option = 0;
    autodealmarketOrderKbn_Option_Click();
    EXPECT_EQ(options().AutoDealWLimitOption, 0);
    EXPECT_FALSE(autodealview.wpricelistshown);
}

TEST_F(AutodealOptions, AFuturesLimitBeyondTheMarketShowsTheStopOrderCaption)
{
    // The last number before the caption selects what follows the trigger: 0 a market order, 1 a
    // limit at the target price, 2 a limit at the current price.
    struct row {
        std::int16_t kind, price, level, after;
        const char* caption;
        captioncolour colour;
    };
    // For a futures buy (3) a level above zero is a stop order, for a futures sell (4) a level
    // below zero. The opposite direction, a market order or a margin buy keeps the plain caption.
    const row rows[] = {
        {3, 0, 2, 0, "逆指し値：成り行き", captioncolour::blue},
        {3, 0, -2, 0, "価格", captioncolour::normal},
        {3, 0, 2, 1, "逆指し値：ターゲット価格で指し値", captioncolour::blue},
        {4, 0, -3, 2, "逆指し値：現在価格で指し値", captioncolour::blue},
        {4, 1, -3, 2, "価格", captioncolour::normal},
        {1, 0, 2, 1, "価格", captioncolour::normal},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.level));
        options().AutoDealTradeType_Option = r.kind;
        options().AutoDealMarketOrderKbn_Option = r.price;
        // Combo index 15 is level 0 and the index falls as the level rises: level 2 is index 13,
        // level -3 is index 18.
        options().AutoDeallMarketOrderPrice_Combo = static_cast<std::int16_t>(15 - r.level);
        options().AutoDealReverseLimitOperationId = r.after;
        autodealmarketOrderPrice_Combo_Click();
        EXPECT_EQ(caption("Frame5").text, r.caption);
        EXPECT_EQ(caption("Frame5").colour, r.colour);
    }
}

TEST_F(AutodealOptions, TheNewQuantityMustBeWholeUnitsAndTenOrMoreAsks)
{
    struct row {
        const char* typed;
        std::optional<platform::Answer> answer;
        const char* kept;
    };
    // Text that is no number becomes 1, whereas zero, a negative and a fraction bring back the
    // earlier 4. From 10 units on a question is asked, and answering no gives 1 unit.
    const row rows[] = {
        {"9", std::nullopt, "9"},      {"10", platform::Answer::Yes, "10"}, {"12", platform::Answer::No, "1"},
        {"abc", std::nullopt, "1"},    {"0", std::nullopt, "4"},            {"-3", std::nullopt, "4"},
        {"2.5", std::nullopt, "4"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed);
        options().AutoDealOrderValue_Text = "4";
        const std::size_t before = notifier.shown().size();
        // An answer is queued only where a question is expected; the message count below shows
        // that the other rows ask nothing.
        if (r.answer) {
            notifier.queueAnswer(*r.answer);
        }
        EXPECT_EQ(autodealorderValue_Text_LostFocus(r.typed, notifier), r.kept);
        EXPECT_EQ(options().AutoDealOrderValue_Text, r.kept);
        EXPECT_EQ(notifier.shown().size(), before + (r.answer ? 1 : 0));
    }
    // The first message belongs to the typed 10: 10 units of 1000 shares are the 10000 shares it
    // names.
    EXPECT_EQ(notifier.shown()[0].text,
              "ここで指定する数量は株数ではなく口数を指定します。\r\n単位株数が1000株の場合、10000株を売買要求します。\r\n"
              "この数量で売買要求してもよいですか？");
    EXPECT_TRUE(notifier.shown()[0].question);
}

TEST_F(AutodealOptions, TheExitPartsMustAddUpToTheNewQuantity)
{
    struct row {
        const char* typed;
        const char* kept;
        int parts;
        bool warned;
    };
    // 2,2 adds up to 4 against a new quantity of 3, so it is replaced by the single part 3 with a
    // warning. In a,2 the unreadable part counts as 1, and 1 + 2 fits.
    const row rows[] = {
        {"1,2", "1,2", 2, false},
        {"2,2", "3", 1, true},
        {"a,2", "1,2", 2, false},
        {"1,0", "3", 1, false},  // a part below one unit: the text before the edit stays
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed);
        options().AutoDealOrderValue_Text = "3";
        options().AutoDealOrderValue2_Text = "3";
        // An accepted split leaves the count at 2, so it is put back before each row.
        screeningwindow.exitsplitcount = 1;
        const std::size_t before = notifier.shown().size();
        EXPECT_EQ(autodealorderValue2_Text_LostFocus(r.typed, notifier), r.kept);
        EXPECT_EQ(options().AutoDealOrderValue2_Text, r.kept);
        EXPECT_EQ(screeningwindow.exitsplitcount, r.parts);
        EXPECT_EQ(notifier.shown().size(), before + (r.warned ? 1 : 0));
    }
    // The last row shows nothing, so the newest message is still the one from 2,2.
    EXPECT_EQ(notifier.shown().back().text, "新規売買数と返済売買数が異なります。");

    // A part of ten units or more asks; "いいえ" makes it one unit.
    options().AutoDealOrderValue_Text = "11";
    // One answer is enough for two parts, because only the part of 10 reaches the asking limit.
    notifier.queueAnswer(platform::Answer::No);
    EXPECT_EQ(autodealorderValue2_Text_LostFocus("10,1", notifier), "11");  // 1 + 1 differs from 11
    notifier.queueAnswer(platform::Answer::Yes);
    EXPECT_EQ(autodealorderValue2_Text_LostFocus("10,1", notifier), "10,1");
    // The split list is filled from index 1, so the first part is at 1 and not at 0.
    EXPECT_EQ(screeningwindow.exitsplitlist[1], 10);
    EXPECT_EQ(screeningwindow.exitsplitlist[2], 1);
}

TEST_F(AutodealOptions, TheSystemNumbersStayWithinRangeAndNeedTheOnceCheck)
{
    // The first column chooses the handler: the multi-system number when true, otherwise the
    // reversal system number.
    struct row {
        bool multi;
        std::int16_t oncecheck;
        const char* typed;
        const char* kept;
        const char* message;
    };
    const char* multirange = "マルチシステム番号は０～９９９までが指定可能です。";
    const char* onceneeded =
        "マルチシステム番号を指定するためには\r\n新規注文した建て玉が返済されるまでその銘柄の新規注文を抑止する必要があります。";
    // Unreadable text becomes 0 silently, while a number outside 0 to 999 becomes 0 with a
    // message. A multi-system number other than 0 also needs the once-check; 0 is accepted without
    // it.
    const row rows[] = {
        {false, 0, "abc", "0", nullptr},
        {false, 0, "1000", "0", "ドテンシステム番号は０～９９９までが指定可能です。"},
        {false, 0, "12", "12", nullptr},
        {true, 1, "-1", "0", multirange},
        {true, 0, "5", "0", onceneeded},
        {true, 0, "0", "0", nullptr},
        {true, 1, "5", "5", nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed);
        options().AutoDealOnly1Time_Check = r.oncecheck;
        const std::size_t before = notifier.shown().size();
        const std::string kept = r.multi ? autodealMultisystemId_LostFocus(r.typed, notifier)
                                         : autodealDotensystemId_LostFocus(r.typed, notifier);
        EXPECT_EQ(kept, r.kept);
        EXPECT_EQ(r.multi ? options().AutoDealMultiSystemId : options().AutoDealDotenSystemId, r.kept);
        ASSERT_EQ(notifier.shown().size(), before + (r.message ? 1 : 0));
        if (r.message) {
            EXPECT_EQ(notifier.shown().back().text, r.message);
        }
    }

    // Turning the once-check off takes the multi-system number back to 0, with a warning.
    options().AutoDealOnly1Time_Check = 0;
    // The last row left 5 stored, which gives this handler something to reset.
    autoDealOnly1Time_Check_LostFocus(notifier);
    EXPECT_EQ(options().AutoDealMultiSystemId, "0");
    EXPECT_EQ(notifier.shown().back().text,
              "「新規注文した建て玉が返済されるまでその銘柄の新規注文を抑止」しない指定のため、\r\n"
              "マルチシステム番号は指定できません。マルチシステム番号をゼロに変更します。");
    const std::size_t before = notifier.shown().size();
    // The number is already 0 by now, so a second call has nothing to change and stays silent.
    autoDealOnly1Time_Check_LostFocus(notifier);
    EXPECT_EQ(notifier.shown().size(), before);
}

}  // namespace
}  // namespace qarn::realtime
