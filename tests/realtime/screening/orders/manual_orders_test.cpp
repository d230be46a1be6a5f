/*
 * Tests the manual entry, exit and cancel buttons and the mouse presses on the entry button that
 * record a holding by hand or pause the automatic exits. The buttons check that one stock is
 * registered and, for exit and cancel, that a holdings file with content exists; then they ask and
 * leave a request flag in the formula inputs. Recording a holding reads one typed line, confirms
 * it and replaces a holdings file in the program folder. Queued inputs and answers are consumed in
 * the order they were queued, so each test queues them in the order the dialogs appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/orders/manual_orders.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "support/folder_snapshot.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

// The fixed clock's time; entry stamps and the prefilled date and time are compared with it.
const platform::DateTime moment = platform::dateSerial(2026, 12, 16) + platform::timeSerial(10, 0, 0);

class ManualOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        autodealviewreset();
        // The closing slash is needed because file names are joined directly to this path.
        settings::DadiVudeAppPath = program.path().string() + "/";
        settings::realtimesettings.AutoDeallPositionList2_Combo = 4;  // 特定口座_持ち株情報_信用買い
        // Setting the option alone is not enough: the click handler is what turns the index into
        // the holdings file name.
        autodealPositionList2_Combo_Click();
        registered(1);
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        autodealviewreset();
        // The write fault is a global hook, so one left set by an aborted test would disturb later
        // file writes.
        platform::replacestepfault = nullptr;
    }
    static settings::realtimesettingsrecord& options() { return settings::realtimesettings; }
    static formula::FormulaInputs& inputs() { return screeningwindow.context->inputs; }
    // Replaces the registered stocks with count entries coded from 1331, and the hit marks with
    // them so that both lists stay the same length. The names hold a half-width and a full-width
    // space, which messages and files must drop.
    static void registered(int count)
    {
        screeningwindow.registeredstocks.clear();
        screeningwindow.listhitmarks.clear();
        for (int k = 1; k <= count; ++k) {
            screenstockrecord stock;
            stock.code = 1330 + k;
            stock.name = "日本 水産　";
            screeningwindow.registeredstocks.push_back(stock);
            screeningwindow.listhitmarks.push_back({});
        }
    }
    static const captionlook& exitframe() { return autodealview.captions[{"deal_Frame", 1}]; }
    std::filesystem::path file(const std::string& name) const { return program.path() / name; }
    void holdings(const std::string& name, const std::string& bytes) const { testing::writeBytes(file(name), bytes); }
    // A missing file reads as (none), which keeps it apart from an empty one.
    std::string read(const std::string& name) const { return platform::readFileBytes(file(name)).value_or("(none)"); }

    testing::TempFolder program;
    platform::FixedClock clock{moment};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

// Runs each button with no stock and with two, the counts on either side of the one allowed. A
// refusal is a plain message, not a question, and leaves all three request flags at 0.
TEST_F(ManualOrders, EachButtonNeedsExactlyOneScreenedStock)
{
    struct row {
        void (*click)(platform::Notifier&);
        const char* refusal;
    };
    const row rows[] = {
        {ManualDealEntryCommand_Click, "手動取引ができるのはスクリーニング対象銘柄数が１銘柄のみの場合です。"},
        {ManualDealExitCommand_Click, "手動返済ができるのはスクリーニング対象銘柄数が１銘柄のみの場合です。"},
        {ManualDealCancelCommand_Click, "手動取り消しができるのはスクリーニング対象銘柄数が１銘柄のみの場合です。"},
    };
    for (int count : {0, 2}) {
        registered(count);
        for (const row& r : rows) {
            SCOPED_TRACE(r.refusal);
            r.click(notifier);
            EXPECT_EQ(notifier.shown().back().text, r.refusal);
            EXPECT_FALSE(notifier.shown().back().question);
        }
    }
    EXPECT_EQ(inputs().manualentryrequest, 0);
    EXPECT_EQ(inputs().manualexitrequest, 0);
    EXPECT_EQ(inputs().manualcancelrequest, 0);
}

TEST_F(ManualOrders, TheEntryQuestionShowsTheOrderAndYesStampsTheTime)
{
    options().AutoDealTradeType_Option = 2;
    options().AutoDealExecCondCd_Combo = 2;
    options().AutoDealOrderValue_Text = "3";
    options().AutoDealMarketOrderKbn_Option = 1;
    // The multiplier applies to the displayed quantity: 3 units times 2 give the 6 in the
    // question.
    screeningwindow.quantitymultiplier = 2;
    notifier.queueAnswer(platform::Answer::Yes);
    ManualDealEntryCommand_Click(notifier);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（手動取引）");
    EXPECT_EQ(notifier.shown()[0].text,
              "分析式の内容が正しい場合、以下の条件で新規取引しますか？\r\n\r\n銘柄名：日本水産（1331）\r\n売買：信用売り\r\n"
              "執行条件：寄り付き\r\n数量：6\r\n価格タイプ：成行\r\n\r\n注）売買数量は条件により異なる場合があります。\r\n\r\n"
              "はい　：\t手動取引を実行します。\r\nいいえ：\t手動取引を実行しません。");
    EXPECT_EQ(inputs().manualentryrequest, 1);
    EXPECT_EQ(inputs().manualtrade.entrytime, moment);

    // The clock moves on to 10:05, so a stamp written in spite of the no would show. The request
    // flag is cleared, but the earlier entry time stays.
    clock.set(moment + platform::timeSerial(0, 5, 0));
    notifier.queueAnswer(platform::Answer::No);
    ManualDealEntryCommand_Click(notifier);
    EXPECT_EQ(inputs().manualentryrequest, 0);
    EXPECT_EQ(inputs().manualtrade.entrytime, moment);
}

TEST_F(ManualOrders, ExitAndCancelNeedAHoldingsFileThatIsNotEmpty)
{
    const char* nothingordered = "新規注文が発注されいていない状態です。";
    // No holdings file exists yet; the empty one created next must get the same refusal.
    ManualDealExitCommand_Click(notifier);
    EXPECT_EQ(notifier.shown().back().text, nothingordered);
    holdings("特定口座_持ち株情報_信用買い.txt", "");
    ManualDealCancelCommand_Click(notifier);
    EXPECT_EQ(notifier.shown().back().text, nothingordered);

    // With multi-system number 7 the file carries "_007".
    holdings("特定口座_持ち株情報_信用買い.txt", "1331,日本水産,500,1,10:00:00,2026/12/16\r\n");
    options().AutoDealMultiSystemId = "7";
    // The file without the suffix now has content, but it is not the one looked for, so the exit
    // is still refused.
    ManualDealExitCommand_Click(notifier);
    EXPECT_EQ(notifier.shown().back().text, nothingordered);
    // One byte is enough here, as this check only asks whether the file is empty.
    holdings("特定口座_持ち株情報_信用買い_007.txt", "x");
    // The first answer confirms the exit and the second declines the bulk exit, so the request is
    // set and the bulk flag stays 0.
    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueAnswer(platform::Answer::No);
    ManualDealExitCommand_Click(notifier);
    EXPECT_EQ(inputs().manualexitrequest, 1);
    EXPECT_EQ(screeningwindow.manualbulkexitflag, 0);
    const auto& asked = notifier.shown();
    // Two questions were shown by this click, so the exit confirmation is the last but one.
    EXPECT_EQ(asked[asked.size() - 2].title, "株ぽるてむ（手動返済）");
    EXPECT_EQ(asked[asked.size() - 2].text,
              "手動で返済注文しますか？\r\n\r\n以下の注意事項があります。\r\n１．手動返済は返済のタイミングを手動で行うための機能です。\r\n"
              "２．返済分析式に分足手動取引イグジット = 1 の指定が必要です。\r\nはい　：\t手動返済を実行します。\r\n"
              "いいえ：\t手動返済を実行しません。");
    EXPECT_EQ(asked.back().text, "手動返済時、一括返済要求をしますか？");
    EXPECT_EQ(asked.back().icon, platform::MessageIcon::Warning);

    // Yes to both asks for the whole holding; No to the first keeps the bulk choice.
    notifier.queueAnswer(platform::Answer::Yes);
    notifier.queueAnswer(platform::Answer::Yes);
    ManualDealExitCommand_Click(notifier);
    EXPECT_EQ(screeningwindow.manualbulkexitflag, 1);
    // A single answer suffices: no to the exit ends the click before the bulk question.
    notifier.queueAnswer(platform::Answer::No);
    ManualDealExitCommand_Click(notifier);
    EXPECT_EQ(inputs().manualexitrequest, 0);
    EXPECT_EQ(screeningwindow.manualbulkexitflag, 1);

    notifier.queueAnswer(platform::Answer::Yes);
    ManualDealCancelCommand_Click(notifier);
    EXPECT_EQ(inputs().manualcancelrequest, 1);
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ");
    EXPECT_EQ(notifier.shown().back().text.substr(0, std::string("手動で取消注文しますか？").size()), "手動で取消注文しますか？");
    notifier.queueAnswer(platform::Answer::No);
    ManualDealCancelCommand_Click(notifier);
    EXPECT_EQ(inputs().manualcancelrequest, 0);
}

TEST_F(ManualOrders, AHoldingRecordedByHandReplacesTheHoldingsFile)
{
    struct row {
        std::int16_t kind, account;
        const char* answer;
        const char* file;
    };
    // Account 1 gives 特定, account 0 一般, and a futures kind 先物. A system number of 2 adds _002,
    // while 0 and the negative -4 add no suffix.
    const row rows[] = {
        {2, 1, "10000,5,2010/09/01,14:00:00,0", "特定口座_持ち株情報_信用売り.txt"},
        {2, 1, "10000,5,2010/09/01,14:00:00,2", "特定口座_持ち株情報_信用売り_002.txt"},
        {0, 0, "10000,5,2010/09/01,14:00:00,-4", "一般口座_持ち株情報_現物.txt"},
        {3, 0, "10000,5,2010/09/01,14:00:00,0", "先物口座_持ち株情報_先物買い.txt"},
    };
    // The chosen analysis title decides which hit mark is set: column 2 becomes -1 and column 1
    // stays 0.
    options().AutoDealAnalysisTitle_Combo = 2;
    for (const row& r : rows) {
        SCOPED_TRACE(r.file);
        options().AutoDealTradeType_Option = r.kind;
        options().AutoDealAccountCd_Option = r.account;
        // The old line belongs to another stock and must be gone afterwards, because the file is
        // replaced and not appended to.
        holdings(r.file, "9999,古い,1,1,09:00:00,2026/12/15\r\n");
        notifier.queueInput(r.answer);
        notifier.queueAnswer(platform::Answer::Yes);
        // Button 2 is the right button and shift state 1 is Shift alone, the combination that
        // records a holding.
        ManualDealEntryCommand_MouseDown(2, 1, notifier);
        // Date and time change places: they are typed as date, time but written as time, date,
        // behind the code and the name without its spaces. The system number goes into the file
        // name only.
        EXPECT_EQ(read(r.file), platform::cp932FromUtf8("1331,日本水産,10000,5,14:00:00,2010/09/01\r\n"));
        EXPECT_EQ(notifier.shown().back().text,
                  std::string("以下の情報を出力しますか？\r\n\r\nファイル名：") + r.file +
                      "\r\n銘柄コード：1331\r\n銘柄名：日本水産\r\n売買価格：10000\r\n売買枚数：5\r\n売買時刻：14:00:00\r\n"
                      "売買日付：2010/09/01\r\nはい　：\tファイルを出力します。\r\nいいえ：\tファイルを出力しません。");
    }
    EXPECT_EQ(screeningwindow.listhitmarks[1][2], -1);
    EXPECT_EQ(screeningwindow.listhitmarks[1][1], 0);
    options().AutoDealOrderValue_Text = "3";
    options().AutoDealMultiSystemId = "7";
    // No value stands for a cancelled input box; the box is still recorded, so its prefilled text
    // can be read. There 3 comes from the quantity option, the date and time from the clock, and
    // 007 from the system number.
    notifier.queueInput(std::nullopt);
    ManualDealEntryCommand_MouseDown(2, 1, notifier);
    EXPECT_EQ(notifier.shown().back().initial, "10000,3,2026/12/16,10:00:00,007");
    EXPECT_EQ(notifier.shown().back().text, "売買価格、売買枚数、売買日付、売買時刻、マルチＩＤを指定してください。例）10000,5,2010/09/01,14:00:00,0");
}

TEST_F(ManualOrders, AWrongOrCancelledHoldingChangesNothing)
{
    options().AutoDealTradeType_Option = 1;
    options().AutoDealAccountCd_Option = 1;
    const std::string name = "特定口座_持ち株情報_信用買い.txt";
    const std::string before = "1331,日本水産,500,1,10:00:00,2026/12/16\r\n";
    holdings(name, before);
    // Takes the bytes of the whole folder, so a leftover temporary file would be noticed as well
    // as a changed holdings file.
    const testing::FolderBytes untouched = testing::folderbytes(program.path());
    // The faults in turn are a price that is no number, month 13, the time 25:61, a missing fifth
    // field, a system number of 40000 and an empty line. Each must end in a warning before the
    // confirmation is asked.
    for (const char* typed : {"abc,5,2010/09/01,14:00:00,0", "10000,5,2010/13/01,14:00:00,0", "10000,5,2010/09/01,25:61,0",
                              "10000,5,2010/09/01,14:00:00", "10000,5,2010/09/01,14:00:00,40000", ""}) {
        SCOPED_TRACE(typed);
        notifier.queueInput(std::string(typed));
        ManualDealEntryCommand_MouseDown(2, 1, notifier);
        EXPECT_FALSE(notifier.shown().back().question);
        EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Warning);
    }
    // Cancelling the input is a different path from entering an empty line, and so is declining
    // the confirmation below; neither may write.
    notifier.queueInput(std::nullopt);
    ManualDealEntryCommand_MouseDown(2, 1, notifier);
    notifier.queueInput("10000,5,2010/09/01,14:00:00,0");
    notifier.queueAnswer(platform::Answer::No);
    ManualDealEntryCommand_MouseDown(2, 1, notifier);
    EXPECT_EQ(testing::folderbytes(program.path()), untouched);
    EXPECT_EQ(screeningwindow.listhitmarks[1][0], 0);

    // Without a registered stock, or with the program's folder gone, nothing is asked.
    registered(0);
    ManualDealEntryCommand_MouseDown(2, 1, notifier);
    EXPECT_EQ(notifier.shown().back().text, "スクリーニング対象銘柄が登録されていないため、持ち株情報を出力できません。");
    registered(1);
    settings::DadiVudeAppPath = (program.path() / "gone").string() + "/";
    ManualDealEntryCommand_MouseDown(2, 1, notifier);
    EXPECT_FALSE(notifier.shown().back().question);
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

// Interrupts the file replacement at each of its steps, once by an error and once by killing the
// process, and requires the holdings file to be wholly old or wholly new.
TEST_F(ManualOrders, AFailedOrKilledWriteLeavesTheHoldingsFileWhole)
{
    options().AutoDealTradeType_Option = 1;
    options().AutoDealAccountCd_Option = 1;
    const std::string name = "特定口座_持ち株情報_信用買い.txt";
    const std::string before = platform::cp932FromUtf8("1331,日本水産,500,1,10:00:00,2026/12/16\r\n");
    const std::string after = platform::cp932FromUtf8("1331,日本水産,10000,5,14:00:00,2010/09/01\r\n");
    // One complete successful entry, shared by both kinds of interruption so that they differ in
    // the fault alone.
    const auto record = [&] {
        notifier.queueInput("10000,5,2010/09/01,14:00:00,0");
        notifier.queueAnswer(platform::Answer::Yes);
        ManualDealEntryCommand_MouseDown(2, 1, notifier);
    };
    for (const platform::ReplaceStep step : {platform::ReplaceStep::create, platform::ReplaceStep::fill,
                                             platform::ReplaceStep::sync, platform::ReplaceStep::rename,
                                             platform::ReplaceStep::folderSync}) {
        for (const bool kill : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(step)) + (kill ? " killed" : " failed"));
            holdings(name, before);
            screeningwindow.listhitmarks[1][0] = 0;
            // The hook is called with each step and reports failure at the chosen one only, so the
            // earlier steps really run. In the kill case the process ends inside the hook.
            platform::replacestepfault = [&](platform::ReplaceStep at) {
                if (at == step && kill) {
                    testing::killself();
                }
                return at == step;
            };
            if (kill) {
                // The killed run happens in a child process, which lets the test go on and inspect
                // the file left behind.
                EXPECT_TRUE(testing::killedinchild(record));
            } else {
                record();
            }
            platform::replacestepfault = nullptr;
            const std::string now = read(name);
            EXPECT_TRUE(now == before || now == after);
            // Up to and including the rename step the old file must still be in place. At the
            // folder sync the rename is already done, so either content is accepted. The
            // comparison relies on the enum listing the steps in order.
            if (step < platform::ReplaceStep::folderSync) {
                EXPECT_EQ(now, before);
            }
            // A killed process cannot report anything, so the error message and the unset hit mark
            // are checked for plain failures only.
            if (!kill) {
                EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Error);
                EXPECT_EQ(screeningwindow.listhitmarks[1][0], 0);
            }
        }
    }
}

TEST_F(ManualOrders, ShiftAndCtrlPausesTheAutomaticExits)
{
    notifier.queueAnswer(platform::Answer::Yes);
    // Shift state 3 is Shift (1) plus Ctrl (2). Yes sets the pause flag to -1; no is not a cancel
    // but resumes the exits and restores the frame caption.
    ManualDealEntryCommand_MouseDown(2, 3, notifier);
    EXPECT_EQ(screeningwindow.exitpauseflag, -1);
    EXPECT_EQ(exitframe().text, "返済注文（自動売買の返済処理を一時停止中）");
    EXPECT_EQ(exitframe().colour, captioncolour::blue);
    EXPECT_EQ(notifier.shown().back().text,
              "自動売買の返済処理を一時停止しますか？\r\n\r\nはい　：\t自動売買の返済処理を一時停止します。\r\n"
              "いいえ：\t自動売買の返済処理を再開始します。");
    notifier.queueAnswer(platform::Answer::No);
    ManualDealEntryCommand_MouseDown(2, 3, notifier);
    EXPECT_EQ(screeningwindow.exitpauseflag, 0);
    EXPECT_EQ(exitframe().text, "返済注文");
    EXPECT_EQ(exitframe().colour, captioncolour::normal);

    // Without Shift, with Ctrl alone or with Alt, a right press does nothing.
    const std::size_t shown = notifier.shown().size();
    // The states are none, Ctrl (2), Alt (4) and Shift with Alt (5), so Shift being among the
    // pressed keys is not sufficient.
    for (int shift : {0, 2, 4, 5}) {
        ManualDealEntryCommand_MouseDown(2, shift, notifier);
    }
    // The left button with Shift must do nothing either; an unchanged message count covers all
    // five presses.
    ManualDealEntryCommand_MouseDown(1, 1, notifier);
    EXPECT_EQ(notifier.shown().size(), shown);
}

}  // namespace
}  // namespace qarn::realtime
