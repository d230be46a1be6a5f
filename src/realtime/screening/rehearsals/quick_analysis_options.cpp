/*
 * Collects the quick analysis's options from mouse gestures and input dialogs, and answers a run's
 * questions about them. Most of them live in the shared record quickanalysisoptions, while the
 * price mode and the mark of a user run go to screeningwindow. The gestures only store values; a
 * run picks them up later through provisionalday and forcedendstops. Flags hold -1 for set and 0
 * for not set.
 */
#include "realtime/screening/rehearsals/quick_analysis_options.h"

#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {
namespace {

constexpr int rightbutton = 2;
constexpr int shiftkey = 1;
constexpr int ctrlkey = 2;
constexpr int shiftctrl = 3;

void showndayhitsdrop() { screeningwindow.screeningresulttable.clear(); }

void provisionalpricesask(platform::Notifier& notify)
{
    auto& options = quickanalysisoptions;
    const std::optional<std::string> answer = notify.inputBox(
        "株ぽるてむ（事前株価分析）", "事前株価分析時、仮の本日株価を指定してください。", "始値,高値,安値,終値,出来高");
    const common::TextParts parts = common::textsplit(answer.value_or(""), ",");
    for (int k = 1; k <= 5; ++k) {
        // The flag goes on only after all five parts have passed. An answer of 100,110,95,105 has
        // no fifth part and turns it off, although four values are already copied; provisionalday
        // ignores them while the flag is off.
        if (!parts.contains(k) || !platform::isNumeric(parts[k])) {
            options.provisionalpricesflag = 0;
            return;
        }
        options.provisionalprices[static_cast<std::size_t>(k - 1)] = parts[k];
    }
    options.provisionalpricesflag = -1;
}

void pricemodeask(platform::Notifier& notify)
{
    const std::optional<std::string> answer =
        notify.inputBox("株ぽるてむ（売買値モード指定）",
                        "簡易分析時、始値で売買するかどうかを指定してください。\r\n\r\n"
                        "０：新規注文、返済注文とも始値で売買しない。\r\n"
                        "１：新規注文のみ始値で売買する。\r\n"
                        "２：返済注文のみ始値で売買する。\r\n"
                        "３：新規注文、返済注文とも始値で売買する。",
                        "0");
    // A cancelled dialog or a text that is no number leaves both modes as they were.
    if (!answer || !platform::isNumeric(*answer)) {
        return;
    }
    // Compared as text: "1.0" is another number and sets both to 0.
    auto& window = screeningwindow;
    window.entryatopen = (*answer == "1" || *answer == "3") ? -1 : 0;
    window.exitatopen = (*answer == "2" || *answer == "3") ? -1 : 0;
}

/// A date or clock time typed; "2000/01/01" for anything else.
platform::DateTime forcedendparse(std::string& text)
{
    if (const auto date = platform::parseDate(text)) {
        return *date;
    }
    if (const auto time = platform::parseTime(text)) {
        return *time;
    }
    // The caller's text is replaced too, so the caption shows the date that really applies.
    text = "2000/01/01";
    return platform::dateSerial(2000, 1, 1);
}

}  // namespace

quickanalysisoptionsrecord quickanalysisoptions;

void quickanalysisoptionsreset() { quickanalysisoptions = {}; }

void AbbreviatedanAlysisCommand_MouseDown() { screeningwindow.keptanalysisrun = 0; }

void AbbreviatedanAlysisCommand_MouseUp(int button, int shift, platform::Notifier& notify,
                                        const std::function<void()>& analysisdayrecordrun)
{
    if (button != rightbutton) {
        return;
    }
    auto& options = quickanalysisoptions;
    // The click count is tested before the keys: after five clicks even a release with Shift and
    // Ctrl starts the record and asks for no price mode.
    if (options.sessionoptionclicks >= 5) {
        options.sessionoptionclicks = 0;
        showndayhitsdrop();
        analysisdayrecordrun();
        return;
    }
    switch (shift) {
    case shiftkey:
        if (notify.ask("株ぽるてむ（前日の株価分析）", "強制的に前日の株価分析を行いますか？", platform::MessageIcon::Information,
                       platform::QuestionButtons::YesNo, platform::Answer::Yes) == platform::Answer::Yes) {
            showndayhitsdrop();
            analysisdayrecordrun();
        }
        break;
    case ctrlkey: provisionalpricesask(notify); break;
    case shiftctrl: pricemodeask(notify); break;
    default: break;
    }
}

void Effective_analysis_time_Label_MouseUp(int button, int shift, platform::Notifier& notify)
{
    if (button != rightbutton || shift != shiftctrl) {
        return;
    }
    auto& options = quickanalysisoptions;
    if (notify.ask(platform::programtitle, "簡易分析を強制終了しますか？", platform::MessageIcon::Warning,
                   platform::QuestionButtons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) {
        // Declining also removes a forced end set earlier and brings back the last run's day
        // caption.
        options.forcedend.flag = 0;
        options.effectivelastcaption = options.lastdaycaption;
        return;
    }
    forcedendask(notify);
}

void forcedendask(platform::Notifier& notify)
{
    std::string text = notify.inputBox("株ぽるてむ（簡易分析終了指定）",
                                       "簡易分析の最終実行日付または時刻を指定してください。\r\n（指定日より後は強制終了）",
                                       "2000/01/01")
                           .value_or("");
    auto& options = quickanalysisoptions;
    // Parsing comes before the caption is built because it may change text.
    options.forcedend.at = forcedendparse(text);
    options.forcedend.flag = -1;
    options.effectivelastcaption = "（" + text + "）";
}

void Effective_analysis_time_Option_Click() { ++quickanalysisoptions.sessionoptionclicks; }

void Frame1_DblClick() { screeningwindow.middleoutputoff = -1; }

std::optional<store::dailyslot> provisionalday()
{
    const auto& options = quickanalysisoptions;
    if (options.provisionalpricesflag != -1) {
        return std::nullopt;
    }
    std::array<float, 5> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
        const auto number = platform::parseNumber(options.provisionalprices[k]);
        if (!number) {
            return std::nullopt;
        }
        // The fifth value, the volume, is stored in thousands: 250000 typed becomes 250.
        values[k] = static_cast<float>(k == 4 ? *number / 1000 : *number);
    }
    return store::dailyslot{values[0], values[1], values[2], values[3], values[4]};
}

bool forcedendstops(platform::DateTime day)
{
    const forcedendrecord& end = quickanalysisoptions.forcedend;
    if (end.flag != -1) {
        return false;
    }
    const std::string endtime = platform::formatTime(end.at);
    // A date lets its own day run: an end on the 10th stops the run at the 11th.
    if (endtime == "00:00:00") {
        return platform::dateOnly(day) > end.at;
    }
    const std::string clock = platform::formatTime(platform::now());
    // Before six both times are compared as they stand: at 01:00:00 an end of 00:30:00 stops the
    // run, one of 15:00:00 does not.
    if (clock < "06:00:00") {
        return clock > endtime;
    }
    // From six on, an end of 02:00:00 counts as 26:00:00, so a run at 23:00:00 goes on.
    return common::hourplus24upto6(clock) > common::hourplus24upto6(endtime);
}

}  // namespace qarn::realtime
