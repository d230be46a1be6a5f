/*
 * Asks the user before each manual action and then leaves flags for the screening pass to read; no
 * order is built or sent here. The click handlers share the same path: a check on the number of
 * registered stocks, for exit and cancel also a check on the holdings file, then a question whose
 * answer sets or clears a request in the formula inputs. The mouse handler leads to two side
 * actions, writing a holdings file by hand and pausing the exits. State passes through
 * screeningwindow and its context, so the context must exist before a handler raises a request.
 */
#include "realtime/screening/orders/manual_orders.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/orders/position_list.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

// Shift states are sums, so 3 is Shift (1) plus Ctrl (2). They are compared for equality, so
// holding Alt as well (4 more) matches neither action.
constexpr int rightbutton = 2;
constexpr int shiftonly = 1;
constexpr int shiftctrl = 3;

const settings::realtimesettingsrecord& options() { return settings::realtimesettings; }
// A reference into the live context: a value written through it is what the formulas read on their
// next evaluation.
formula::FormulaInputs& inputs() { return screeningwindow.context->inputs; }

// Puts CRLF between the parts and none after the last; an empty part makes a blank line, so "a",
// "", "b" gives a, a blank line, then b.
std::string lines(const std::vector<std::string>& parts)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i > 0 ? "\r\n" : "") + parts[i];
    }
    return text;
}

// Answers other than Yes count as a refusal.
bool confirmed(platform::Notifier& notify, std::string_view title, const std::string& text,
               platform::MessageIcon icon = platform::MessageIcon::Information)
{
    return notify.ask(title, text, icon, platform::QuestionButtons::YesNo, platform::Answer::Yes) ==
           platform::Answer::Yes;
}

void say(platform::Notifier& notify, const std::string& text, platform::MessageIcon icon = platform::MessageIcon::Information)
{
    notify.message(platform::programtitle, text, icon);
}

/// Word of an option from a list, empty when none is chosen.
template <std::size_t n>
std::string chosenword(const std::array<const char*, n>& words, std::int16_t chosen)
{
    // The range test also covers -1, the value of an option with nothing chosen, so the index is
    // in range when the array is read.
    return chosen >= 0 && chosen < static_cast<std::int16_t>(n) ? words[static_cast<std::size_t>(chosen)] : "";
}

// Indexed by AutoDealTradeType_Option, so the order is fixed: cash buy, margin buy, margin sell,
// futures buy, futures sell.
const std::array<const char*, 5> tradekindwords = {"現物買い", "信用買い", "信用売り", "先物買い", "先物売り"};

/// A manual exit or cancel needs a holding: the exit holdings file exists and is not empty.
bool holdingsfound(platform::Notifier& notify)
{
    const std::string path = positionlistpath();
    // The error_code overloads keep a file that vanishes or cannot be read from throwing. On
    // failure file_size returns a huge value, not 0, so error has to be tested after it.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0 ||
        error) {
        say(notify, "新規注文が発注されいていない状態です。");
        return false;
    }
    return true;
}

/// The registered stock under manual control: only when it is the only one.
bool onestockscreened(platform::Notifier& notify, const char* refusal)
{
    // The requests carry no stock code, so with two stocks nothing would say which one is meant.
    // Zero stocks are refused as well.
    if (screeningwindow.registeredcount() != 1) {
        say(notify, refusal);
        return false;
    }
    return true;
}

/// The manual exit or cancel ("返済" or "取消", read by the formula word 分足手動取引 and
/// the word given) asked for: nothing when it is refused, else the answer.
std::optional<bool> holdingrequestasked(platform::Notifier& notify, const char* refusal, std::string_view title,
                                        const std::string& kind, const std::string& word)
{
    // The stock count is tested first and the test stops there, so a refusal shows one message. An
    // empty result means the question was never put and the caller leaves its request as it was;
    // false means the user said no and the caller clears it.
    if (!onestockscreened(notify, refusal) || !holdingsfound(notify)) {
        return std::nullopt;
    }
    // kind and word are spliced into the text: "返済" and "イグジット" name the condition 分足手動取引イグジット =
    // 1, without which the exit formula does not react to the request.
    return confirmed(notify, title,
                     lines({"手動で" + kind + "注文しますか？", "", "以下の注意事項があります。",
                            "１．手動" + kind + "は" + kind + "のタイミングを手動で行うための機能です。",
                            "２．" + kind + "分析式に分足手動取引" + word + " = 1 の指定が必要です。",
                            "はい　：\t手動" + kind + "を実行します。", "いいえ：\t手動" + kind + "を実行しません。"}));
}

struct holdingline {
    std::string price;
    std::string quantity;
    std::string date;
    std::string time;
    std::string suffix;
};

/// The holding typed: price, quantity, date, time and multi-system number; nothing when
/// the answer does not hold them.
std::optional<holdingline> holdingread(const std::string& answer)
{
    // Parts are read from index 1: "10000,5,date,time,0" gives price 10000 in parts[1] and the
    // system number 0 in parts[5]. Parts six to ten are accepted but not used; more than ten
    // refuse the answer.
    const common::TextParts parts = common::textsplit(answer, ",");
    if (parts.size() < 5 || parts.size() > 10 || !platform::isNumeric(parts[1]) || !platform::isNumeric(parts[2]) ||
        !platform::parseDate(parts[3]) || !platform::parseTime(parts[4])) {
        return std::nullopt;
    }
    // Text that is no number, or one that does not convert to 16 bits, refuses the whole answer.
    const auto system = platform::parseNumber(parts[5]);
    const auto number = system ? platform::toInt16(*system) : std::nullopt;
    if (!number) {
        return std::nullopt;
    }
    // The system number becomes a file name suffix: 5 gives "_005", while 0 or less gives no
    // suffix.
    return holdingline{parts[1], parts[2], parts[3], parts[4],
                       *number <= 0 ? std::string() : "_" + platform::formatPattern(*number, "000")};
}

/// The holdings file of the new-order frame's trade kind and account.
std::string holdingsfilename(const std::string& suffix)
{
    // Kinds 3 and 4 are futures and have one account word whatever the account option says. Kind 1
    // with account option 0 and suffix "_005" gives 一般口座_持ち株情報_信用買い_005.txt.
    const std::int16_t kind = options().AutoDealTradeType_Option;
    const std::string account = kind >= 3 ? "先物口座" : options().AutoDealAccountCd_Option == 0 ? "一般口座" : "特定口座";
    // Kind 0 is 現物 here but 現物買い in tradekindwords, so the two lists cannot be merged without
    // changing the file name.
    static const std::array<const char*, 5> words = {"現物", "信用買い", "信用売り", "先物買い", "先物売り"};
    return account + "_持ち株情報_" + chosenword(words, kind) + suffix + ".txt";
}

/// The folder of the order program, when it exists.
std::optional<std::string> holdingsfolder(platform::Notifier& notify)
{
    const std::string folder = settings::DadiVudeAppPath;
    std::error_code error;
    // Refusing an empty folder here is also what allows back() to be called below.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        say(notify, "「株ぽるおーと」のフォルダ（" + folder + "）が見つからないため、持ち株情報を出力できません。",
            platform::MessageIcon::Warning);
        return std::nullopt;
    }
    return folder.back() == '/' ? folder : folder + "/";
}

// Checks everything that can refuse before asking, and writes only after the typed values have
// been read back to the user and confirmed. The holding goes to the first registered stock, even
// when several are registered.
void holdingrecord(platform::Notifier& notify)
{
    if (screeningwindow.registeredcount() < 1) {
        say(notify, "スクリーニング対象銘柄が登録されていないため、持ち株情報を出力できません。",
            platform::MessageIcon::Warning);
        return;
    }
    const auto folder = holdingsfolder(notify);
    if (!folder) {
        return;
    }
    // Taken once, so that the offered date and time belong to the same moment even around
    // midnight.
    const platform::DateTime moment = platform::now();
    const std::string offered = "10000," + options().AutoDealOrderValue_Text + "," + platform::formatDate(moment) + "," +
                                platform::formatTime(moment) + "," +
                                platform::formatPattern(platform::parseNumber(options().AutoDealMultiSystemId).value_or(0), "000");
    const auto answer = notify.inputBox(platform::programtitle,
                                        "売買価格、売買枚数、売買日付、売買時刻、マルチＩＤを指定してください。"
                                        "例）10000,5,2010/09/01,14:00:00,0",
                                        offered);
    // Cancelling the input box ends the action without a message, unlike a wrong answer.
    if (!answer) {
        return;
    }
    const auto holding = holdingread(*answer);
    if (!holding) {
        say(notify, "売買価格、売買枚数、売買日付、売買時刻、マルチＩＤの指定が正しくありません。" "\r\n例）10000,5,2010/09/01,14:00:00,0",
            platform::MessageIcon::Warning);
        return;
    }
    // Registered stocks are counted from 1.
    const screenstockrecord& stock = screeningwindow.registeredstocks[1];
    const std::string code = std::to_string(stock.code);
    const std::string name = common::blankremove(stock.name);
    const std::string file = holdingsfilename(holding->suffix);
    const std::string question = lines({"以下の情報を出力しますか？", "", "ファイル名：" + file, "銘柄コード：" + code,
                                        "銘柄名：" + name, "売買価格：" + holding->price, "売買枚数：" + holding->quantity,
                                        "売買時刻：" + holding->time, "売買日付：" + holding->date,
                                        "はい　：\tファイルを出力します。", "いいえ：\tファイルを出力しません。"});
    if (!confirmed(notify, platform::programtitle, question)) {
        return;
    }
    // The record holds time before date, the reverse of the order in which they are typed.
    const std::string line = code + "," + name + "," + holding->price + "," + holding->quantity + "," + holding->time +
                             "," + holding->date + "\r\n";
    const platform::WriteResult written = platform::writeFileAtomically(*folder + file, platform::cp932FromUtf8(line));
    if (!written) {
        say(notify, "持ち株情報を出力できませんでした。\r\n" + written.reason(), platform::MessageIcon::Error);
        return;
    }
    // Reached only after a successful write: the entry formula's mark for stock 1 becomes -1, in
    // step with the holding now on file. The title is used as an index, hence the range test, and
    // contains keeps the lookup from adding an entry for an unlisted stock.
    const std::int16_t entrytitle = options().AutoDealAnalysisTitle_Combo;
    if (entrytitle >= 0 && entrytitle < analysistitlecount && screeningwindow.listhitmarks.contains(1)) {
        screeningwindow.listhitmarks[1][static_cast<std::size_t>(entrytitle)] = -1;
    }
}

// Sets the state from the answer rather than flipping it: Yes pauses and No resumes, whatever the
// state was before. The frame caption changes with the flag so that the pause stays visible.
void exitpausetoggle(platform::Notifier& notify)
{
    const bool pause = confirmed(notify, platform::programtitle,
                                 lines({"自動売買の返済処理を一時停止しますか？", "", "はい　：\t自動売買の返済処理を一時停止します。",
                                        "いいえ：\t自動売買の返済処理を再開始します。"}));
    screeningwindow.exitpauseflag = pause ? -1 : 0;
    autodealview.captions[{"deal_Frame", 1}] = pause ? captionlook{"返済注文（自動売買の返済処理を一時停止中）", captioncolour::blue}
                                                     : captionlook{"返済注文", captioncolour::normal};
}

}  // namespace

void ManualDealEntryCommand_Click(platform::Notifier& notify)
{
    if (!onestockscreened(notify, "手動取引ができるのはスクリーニング対象銘柄数が１銘柄のみの場合です。")) {
        return;
    }
    const screenstockrecord& stock = screeningwindow.registeredstocks[1];
    static const std::array<const char*, 5> conditions = {"本日中", "今週中", "寄り付き", "引け", "不成"};
    static const std::array<const char*, 2> pricetypes = {"指し値", "成行"};
    // Only for the question: order value 5 with multiplier 100 shows 500, and unreadable text
    // shows 0. The order's own units are worked out later from the split stages and the entry
    // magnification, so they can differ.
    const double units = platform::parseNumber(options().AutoDealOrderValue_Text).value_or(0) * screeningwindow.quantitymultiplier;
    const std::string question =
        lines({"分析式の内容が正しい場合、以下の条件で新規取引しますか？", "",
               "銘柄名：" + common::blankremove(stock.name) + "（" + std::to_string(stock.code) + "）",
               "売買：" + chosenword(tradekindwords, options().AutoDealTradeType_Option),
               "執行条件：" + chosenword(conditions, options().AutoDealExecCondCd_Combo),
               "数量：" + platform::formatNumber(units),
               "価格タイプ：" + chosenword(pricetypes, options().AutoDealMarketOrderKbn_Option), "",
               "注）売買数量は条件により異なる場合があります。", "", "はい　：\t手動取引を実行します。",
               "いいえ：\t手動取引を実行しません。"});
    if (confirmed(notify, "株ぽるてむ（手動取引）", question)) {
        inputs().manualentryrequest = 1;
        inputs().manualtrade.entrytime = platform::now();
    } else {
        // No also withdraws a request left by an earlier press that has not been used yet.
        inputs().manualentryrequest = 0;
    }
}

void ManualDealExitCommand_Click(platform::Notifier& notify)
{
    const auto asked = holdingrequestasked(notify, "手動返済ができるのはスクリーニング対象銘柄数が１銘柄のみの場合です。",
                                           "株ぽるてむ（手動返済）", "返済", "イグジット");
    if (!asked) {
        return;
    }
    if (!*asked) {
        inputs().manualexitrequest = 0;
        return;
    }
    // This answer chooses only the extent of the exit: 1 asks for all the remaining stages at
    // once, 0 for the current stage. No here does not call the exit off.
    screeningwindow.manualbulkexitflag =
        confirmed(notify, platform::programtitle, "手動返済時、一括返済要求をしますか？", platform::MessageIcon::Warning) ? 1 : 0;
    // Raised last, so that a pass that sees the request also sees the bulk flag of this press and
    // not an older one.
    inputs().manualexitrequest = 1;
}

void ManualDealCancelCommand_Click(platform::Notifier& notify)
{
    const auto asked = holdingrequestasked(notify, "手動取り消しができるのはスクリーニング対象銘柄数が１銘柄のみの場合です。",
                                           platform::programtitle, "取消", "キャンセル");
    // A refused check leaves an earlier cancel request standing; an answered question overwrites
    // it either way.
    if (asked) {
        inputs().manualcancelrequest = *asked ? 1 : 0;
    }
}

void ManualDealEntryCommand_MouseDown(int button, int shift, platform::Notifier& notify)
{
    // Other buttons are ignored here; an ordinary press is handled by
    // ManualDealEntryCommand_Click.
    if (button != rightbutton) {
        return;
    }
    if (shift == shiftonly) {
        holdingrecord(notify);
    } else if (shift == shiftctrl) {
        exitpausetoggle(notify);
    }
}

}  // namespace qarn::realtime
