/*
 * Turns what the user enters for the screening scheduler into settings, and mirrors some of it
 * where the running window reads it. Each handler writes settings::realtimesettings; the interval,
 * stop times and output count also go to screeningview, and the evening stop to the screening
 * context. The handlers for text boxes return the text that the box should then show, so a refused
 * entry is replaced at once. The two hidden choices open with the right button and Shift+Ctrl and
 * end by rebuilding their frame's caption.
 */
#include "realtime/screening/window/scheduler_settings.h"

#include <algorithm>
#include <cmath>

#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/window/screening_window_life.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

constexpr int rightbutton = 2;
constexpr int shiftandctrl = 3;
constexpr int stoptimecount = 10;

bool yes(platform::Notifier& ask, const std::string& question)
{
    return ask.ask(platform::programtitle, question, platform::MessageIcon::Information,
                   platform::QuestionButtons::YesNo, platform::Answer::Yes) == platform::Answer::Yes;
}

/// A stop time as "hh:nn:ss", or nothing when it is no time of the trading day.
std::optional<std::string> stoptime(const std::string& part)
{
    // Text that parseTime refuses gets a second try as a date; only its time of day goes on from
    // here.
    auto value = platform::parseTime(part);
    if (!value) {
        value = platform::parseDate(part);
    }
    if (!value) {
        return std::nullopt;
    }
    const std::string time = platform::formatTime(*value);
    // The night hours are counted past 24 so that plain text comparison follows the trading day:
    // "02:30:00" becomes "26:30:00" and sorts after "23:00:00". The returned time keeps its clock
    // form.
    const std::string counted = common::hourplus24upto8(time);
    if (counted < "09:00:00" || counted > common::hourplus24upto8("08:59") + ":59") {
        return std::nullopt;
    }
    return time;
}

}  // namespace

void timer_Combo_Click(int index)
{
    settings::realtimesettings.RealScreeningReshowTimeId = static_cast<std::int16_t>(index);
    screeningview.screeninginterval = timerentryseconds(index);
    // The interval is held twice, and the caption is computed from screeningview's copy, so both
    // are set before the caption is rebuilt.
    screeningwindow.screeninginterval = screeningview.screeninginterval;
    frame3captionshow();
}

// An entry that is no number, or does not fit 16 bits, leaves the offset as it was, and the
// returned text brings the old value back.
std::string timer_gap_LostFocus(const std::string& text)
{
    const auto number = platform::parseNumber(text);
    const auto offset = number ? platform::toInt16(*number) : std::nullopt;
    if (offset) {
        settings::realtimesettings.RssAnalysisTimer_Gap = *offset;
    }
    return std::to_string(settings::realtimesettings.RssAnalysisTimer_Gap);
}

void Frame3_MouseDown(int button, int shift, platform::Notifier& ask)
{
    if (button != rightbutton || shift != shiftandctrl) {
        return;
    }
    auto& options = settings::realtimesettings;
    if (!yes(ask, "スクリーニング後、表示中の銘柄チャートを再表示しますか？")) {
        options.ScrReshowKabuchartSwitch = 0;
        frame3captionshow();
        return;
    }
    // Redisplay is switched on before the multiplier is asked for, so cancelling the box or
    // entering 0 or 1001 leaves it on with the former multiplier.
    options.ScrReshowKabuchartSwitch = -1;
    const auto answer = ask.inputBox(platform::programtitle, "再表示間隔倍率（１～１０００倍）を数字で指定してください。", "1");
    const auto number = answer ? platform::parseNumber(*answer) : std::nullopt;
    if (number && *number >= 1 && *number <= 1000) {
        options.RealscreeningReshowMagnification = platform::toInt16(*number).value_or(1);
    }
    frame3captionshow();
}

void analysis_Frame_MouseUp(int button, int shift, platform::Notifier& ask)
{
    if (button != rightbutton || shift != shiftandctrl) {
        return;
    }
    settings::realtimesettings.DowAnalysisTimeCheck =
        yes(ask, "ダウ先物分析のために15:15～16:30の間も株価分析しますか？") ? -1 : 0;
    analysisframecaptionshow();
}

void evening_stop_check_Click(bool checked)
{
    settings::realtimesettings.AutoDealEveningStopCheck = checked ? 1 : 0;
    // The same choice is kept as 1 in the settings but as -1 in the inputs.
    screeningwindow.context->inputs.eveningscreeningstop = checked ? -1 : 0;
}

std::string auto_stop_Text_LostFocus(const std::string& text)
{
    const common::TextParts parts = common::textsplit(text, ",");
    std::string rebuilt;
    // The parts count from 1, and entries after the tenth are dropped.
    const int count = std::min(static_cast<int>(parts.size()), stoptimecount);
    for (int k = 1; k <= count; ++k) {
        const auto time = stoptime(parts[k]);
        if (!time) {
            // One bad entry discards the times already collected as well: "09:30,abc" ends as
            // "00:00:00" alone.
            rebuilt = "00:00:00";
            break;
        }
        rebuilt += (k == 1 ? "" : ",") + *time;
    }
    screeningview.stoptimetext = rebuilt;
    settings::realtimesettings.AutoDealQarnStopTime = rebuilt;
    return rebuilt;
}

std::string RssScrAnalysisOutCountText_LostFocus(const std::string& text)
{
    // A numeric entry is kept as typed, not reformatted; other text becomes "0".
    screeningview.outcounttext = platform::parseNumber(text) ? text : "0";
    settings::realtimesettings.RssScrAnalysisOutCountText = screeningview.outcounttext;
    return screeningview.outcounttext;
}

}  // namespace qarn::realtime
