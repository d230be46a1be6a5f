/*
 * Turns a click with the right button and modifier keys into a question or input box, stores the
 * answer and refreshes the caption that shows it. Lasting options go to realtimesettings, while
 * the quantity multiplier, the temporary simulation and the manual target prices live in
 * screeningwindow. Numeric answers mostly pass through answernumber, and each handler decides
 * whether a refused answer keeps the old value or falls back to 0. The boxes return their answer
 * before the handler goes on, so store and caption follow in order.
 */
#include "realtime/screening/window/autodeal_dialogs.h"

#include <optional>
#include <string>

#include "common/text_split.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "realtime/screening/orders/autodeal_captions.h"
#include "realtime/screening/orders/autodeal_options.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/screening_window_life.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

constexpr int leftbutton = 1;
constexpr int rightbutton = 2;
constexpr int shiftonly = 1;
// Shift 1 plus Ctrl 2. The shift state is compared for equality, so Alt held as well (7) does not
// match.
constexpr int shiftctrl = 3;

// A reference to the shared settings, so an assignment through it takes effect at once without a
// save.
settings::realtimesettingsrecord& options() { return settings::realtimesettings; }

bool shiftctrlright(int button, int shift) { return button == rightbutton && shift == shiftctrl; }

bool yes(platform::Notifier& notify, const char* question, platform::MessageIcon icon)
{
    // Any answer other than Yes counts as no.
    return notify.ask(platform::programtitle, question, icon, platform::QuestionButtons::YesNo,
                      platform::Answer::Yes) == platform::Answer::Yes;
}

/// The answer of an input box as a whole number within the bounds; nothing for an empty,
/// cancelled or other answer. The value is rounded (halves to even) after the bounds test
/// when `roundfirst` is false.
std::optional<std::int32_t> answernumber(const std::optional<std::string>& answer, double lowest, double highest,
                                         bool roundfirst)
{
    const auto value = answer ? platform::parseNumber(*answer) : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    const double rounded = platform::roundHalfEven(*value);
    // With bounds 1 to 10 and roundfirst false, 10.4 is refused although it would round to 10.
    // With bounds 1 to 3600 and roundfirst true, 0.6 becomes 1 and is accepted, while 0.5 goes to
    // the even 0 and is refused. The test also keeps the cast below within the range of the
    // integer.
    const double tested = roundfirst ? rounded : *value;
    if (tested < lowest || tested > highest) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

/// The W-limit questions of the new-order frame or the exit frame.
void wlimitdialog(bool exit, platform::Notifier& notify)
{
    // The stored mode is 0 when the first question is declined, 2 for a W-limit without a market
    // order after the target, and 3 with one. The second question appears only after a Yes to the
    // first.
    std::int16_t mode = 0;
    if (yes(notify, "Ｗ指値の指定をしますか？", platform::MessageIcon::Warning)) {
        mode = yes(notify, "ターゲット価格に達した後、成行の指定をしますか？", platform::MessageIcon::Warning) ? 3 : 2;
    }
    (exit ? options().AutoDealWLimitOption2 : options().AutoDealWLimitOption) = mode;
    wlimitcaptionshow(exit);
}

void morningclosetimedialog(platform::Notifier& notify)
{
    std::string& time = options().AutoDealMorningCloseEntryTime;
    const auto answer = notify.inputBox(platform::programtitle,
                                        "前場で、この時間以降に「成り行き」新規売買した場合に\r\n"
                                        "取引区分を「引け」に変更する時間を指定してください。\r\n"
                                        "後場の場合、「引け」に変更しないで「成り行き」新規注文します。\r\n"
                                        "00:00:00を指定すると、「引け」に変更しないで「成り行き」新規注文します。",
                                        time);
    // A cancelled box, text that is no time and 00:00:00 itself all store 00:00:00, which switches
    // the change to a closing order off; the earlier time is not kept. An accepted time is stored
    // as typed.
    time = answer && *answer != "00:00:00" && platform::parseTime(*answer) ? *answer : "00:00:00";
    morningclosecaptionshow("午前引け");
}

void targetpricesdialog(platform::Notifier& notify)
{
    auto& trade = screeningwindow.context->inputs.manualtrade;
    const auto answer = notify.inputBox(platform::programtitle, "手動で売買するときのターゲット価格を指定してください。",
                                        platform::formatNumber(trade.targetprice) + "," +
                                            platform::formatNumber(trade.targetprice2));
    // The parts count from 1: "1500,1520" gives 1500 as parts[1] and 1520 as parts[2]. The prices
    // are set as a pair, so a cancelled box, a single number or one unreadable half clears both to
    // 0.
    const common::TextParts parts = common::textsplit(answer.value_or(""), ",");
    const auto first = parts.size() >= 2 ? platform::parseNumber(parts[1]) : std::nullopt;
    const auto second = parts.size() >= 2 ? platform::parseNumber(parts[2]) : std::nullopt;
    if (first && second) {
        trade.targetprice = *first;
        trade.targetprice2 = *second;
        autodealview.captions[{"Frame5", 0}] = {"価格: " + platform::formatNumber(*first) + "　価格２: " +
                                                     platform::formatNumber(*second),
                                                 captioncolour::blue};
    } else {
        trade.targetprice = 0;
        trade.targetprice2 = 0;
        autodealview.captions[{"Frame5", 0}] = {"価格", captioncolour::normal};
    }
}

}  // namespace

void Frame4_MouseDown(int button, int shift, platform::Notifier& notify)
{
    if (!shiftctrlright(button, shift)) {
        return;
    }
    std::int16_t& multiplier = screeningwindow.quantitymultiplier;
    const auto answer = notify.inputBox("株ぽるてむ（新規数量倍数）",
                                        "新規数量を増加するための倍数を数字で指定してください。\r\n\r\n"
                                        "注）指定できる倍数は１～１０",
                                        "1");
    // A refused or cancelled answer leaves the multiplier as it was, and the caption below is
    // built from whichever value now holds. 2.5 is within the bounds and becomes 2.
    if (const auto chosen = answernumber(answer, 1, 10, false)) {
        multiplier = static_cast<std::int16_t>(*chosen);
    }
    autodealview.captions[{"Frame4", 0}] = {
        multiplier == 1 ? std::string("新規数量") : "新規数量 * " + std::to_string(multiplier) + " 倍",
        captioncolour::normal};
}

void Frame5_MouseDown(int button, int shift, platform::Notifier& notify)
{
    if (!shiftctrlright(button, shift)) {
        return;
    }
    const auto answer = notify.inputBox(platform::programtitle,
                                        "逆指し値のターゲットに達した後の動作を数字で指定してください。\r\n\r\n"
                                        "０：成り行き\r\n１：ターゲット価格で指し値\r\n２：現在価格で指し値",
                                        "0");
    // The bounds are tested on the typed value, so 1.5 becomes 2 but 2.4 is refused. A refused
    // answer keeps the earlier operation.
    if (const auto chosen = answernumber(answer, 0, 2, false)) {
        options().AutoDealReverseLimitOperationId = static_cast<std::int16_t>(*chosen);
    }
    stopordercaption();
}

void Label5_MouseDown(int button, int shift, platform::Notifier& notify)
{
    if (!shiftctrlright(button, shift)) {
        return;
    }
    std::int32_t& interval = options().RealPositionScreeningTime;
    // The interval is already 0, and shown so, while the box is open.
    interval = 0;
    label5captionshow();
    const auto answer = notify.inputBox(platform::programtitle,
                                        "返済注文時の分析間隔（秒）を指定してください。\r\n\r\n"
                                        "０：新規注文のスクリーニング間隔と同じ。\r\n１～３６００まで有効。",
                                        "0");
    // 0 lies outside the bounds on purpose of the fallback: it ends as 0 through value_or, just
    // like a cancelled or unreadable answer.
    interval = answernumber(answer, 1, 3600, true).value_or(0);
    label5captionshow();
}

void autodealmarketOrderKbn_Option_MouseDown(int index, int button, int shift, platform::Notifier& notify)
{
    // The target prices are cleared before the button and keys are looked at, so a plain left
    // click does it too. The context must be set by then, as it is dereferenced without a test.
    if (index == 1) {
        auto& trade = screeningwindow.context->inputs.manualtrade;
        trade.targetprice = 0;
        trade.targetprice2 = 0;
        if (shiftctrlright(button, shift)) {
            morningclosetimedialog(notify);
        }
    } else if (index == 0 && shiftctrlright(button, shift)) {
        wlimitdialog(false, notify);
    } else if (index == 0 && button == leftbutton && shift == shiftonly) {
        targetpricesdialog(notify);
    }
}

void autodealmarketOrderKbn2_Option_MouseDown(int index, int button, int shift, platform::Notifier& notify)
{
    if (index == 0 && shiftctrlright(button, shift)) {
        // True selects AutoDealWLimitOption2, the exit orders' own mode, and leaves that of new
        // orders alone.
        wlimitdialog(true, notify);
    }
}

void autoDealDoten_Check_MouseDown(int button, int shift, platform::Notifier& notify)
{
    if (!shiftctrlright(button, shift)) {
        return;
    }
    auto& o = options();
    // The answer is stored and shown before the time is asked for, so cancelling the time box does
    // not undo it.
    o.AutoDealDotenMarketOrderKbn =
        yes(notify, "ドテン売買を強制的に成り行き注文しますか？", platform::MessageIcon::Information) ? 1 : 0;
    dotencaptionshow();
    const auto answer =
        notify.inputBox(platform::programtitle, "ドテン売買可能な最終時刻を指定してください。例）14:50:00", o.AutoDealDotenLimitTime);
    // Only a readable time replaces the limit, and it is stored in the form formatTime gives, not
    // as typed; otherwise the earlier limit stays.
    if (const auto time = answer ? platform::parseTime(*answer) : std::nullopt) {
        o.AutoDealDotenLimitTime = platform::formatTime(*time);
    }
    // Runs whether or not a time was accepted, since the market-order choice above may have
    // changed.
    settings::registrygroupsave(24);
}

void autoDealOnly1Time_Check_MouseDown(int button, int shift, platform::Notifier& notify)
{
    if (shiftctrlright(button, shift)) {
        // Declining the question sets the option back to 0, so the same click serves to turn it on
        // and off.
        options().AutoDealOnly1TimeDay =
            yes(notify, "一日一度のみ新規注文を有効にしますか？", platform::MessageIcon::Information) ? 1 : 0;
        onlyoncecaptionshow();
    }
}

void autodealSimulation_Check_MouseUp(int button, int shift, platform::Notifier& notify)
{
    if (!shiftctrlright(button, shift)) {
        return;
    }
    const bool on = yes(notify, "売買を一時的にシミュレーションしますか？", platform::MessageIcon::Information);
    // Kept in screeningwindow, apart from the AutoDealSimulation_Check setting, which stays
    // unchanged here. On is -1 and off is 0.
    screeningwindow.temporarysimulation = on ? -1 : 0;
    autodealview.captions[{"autodealSimulation_Check", 0}] =
        on ? captionlook{"「株ぽるおーと」で、売買を一時的にシミュレーション（発注を中止）", captioncolour::blue}
           : captionlook{"「株ぽるおーと」で、売買をシミュレーション（証券会社への発注を中止）", captioncolour::normal};
}

void deal_Frame_MouseDown(int index, int button, int shift, platform::Notifier& notify)
{
    if (index != 0 || !shiftctrlright(button, shift)) {
        return;
    }
    const auto answer = notify.inputBox(platform::programtitle,
                                        "キャンセル分析する場合の分析式番号を指定してください。\r\n"
                                        "　０：キャンセル分析しない\r\n　ｎ：キャンセル分析番号",
                                        "0");
    // The cancelling title must come after the entry title. A combo value of 2 gives entry title
    // 3, so 4 to 10 are accepted and anything else, a cancelled box included, stores 0. With a
    // combo value of 9 the lower bound is 11 and no number is accepted.
    const int entrytitle = options().AutoDealAnalysisTitle_Combo + 1;
    options().AutoDealCancelAnalysis =
        static_cast<std::int16_t>(answernumber(answer, entrytitle + 1, 10, true).value_or(0));
    cancelanalysiscaptionshow();
}

}  // namespace qarn::realtime
