/*
 * Asks the user for the settings of the minute charts and applies the answers. Mouse actions on
 * two labels and a separate call for the bar lengths lead to input boxes, a date picker or Yes/No
 * questions. A typed answer is cut at commas where it holds several values, parsed and checked
 * against its range, and then written to settings, chartstate or the store. Settings that decide
 * which bars are loaded are written before the reload, and the reload comes before the redraw. An
 * empty answer brings no message.
 */
#include "chart/minute_prompts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/minute_view_options.h"
#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/minute_tables.h"

namespace qarn::chart {

namespace {

using platform::Answer;
using platform::MessageIcon;
using platform::QuestionButtons;

using platform::programtitle;

bool minutechartshown() { return settings::charttype == 35; }

/// A Yes/No question with the warning icon and No as the default: true on Yes.
bool warningaskedyes(const std::string& text)
{
    // A reply other than Yes counts as No, so the callers store the "off" value for it.
    return platform::notifier().ask(programtitle, text, MessageIcon::Warning, QuestionButtons::YesNo, Answer::No) ==
           Answer::Yes;
}

/// The first four values of an answer cut at commas; a value not given keeps its preset.
std::array<std::string, 4> answerparts(const std::string& answer, std::array<std::string, 4> presets)
{
    const common::TextParts parts = common::textsplit(answer, ",");
    // The parts count from 1 and the presets from 0, hence i - 1. The answer "3,1" with the
    // presets "", "0", "0:00" and "12:00" gives "3", "1", "0:00" and "12:00"; a fifth part is
    // ignored.
    for (std::size_t i = 1; i <= parts.size() && i <= presets.size(); ++i) {
        presets[i - 1] = parts[static_cast<long long>(i)];
    }
    return presets;
}

/// A bar length typed into the minute-interval entry: one of the lengths the series know.
std::optional<std::int16_t> barlength(const std::string& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    // The number is checked before it is narrowed, so the cast below gets an accepted bar length.
    if (!settings::isminutebarlength(*value)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

/// One series at a new bar length, loaded again and shown from its newest bar.
void barlengthapply(store::MinuteSeries series, std::int16_t minutes)
{
    const auto refs = store::minuteseriesrefs(series);
    if (series == store::MinuteSeries::base) {
        settings::minutesperbar = minutes;
        // A day has 1440 minutes, so 5-minute bars give 288 a day and 60-minute bars 24. The
        // length must not be 0; the callers pass what barlength has accepted.
        settings::barsperday = 1440 / minutes;
    } else if (series == store::MinuteSeries::x) {
        settings::minutesperbarx = minutes;
        settings::barsperdayx = 1440 / minutes;
    } else {
        settings::minutesperbary = minutes;
        settings::barsperdayy = 1440 / minutes;
    }
    // The reload is told just the series, so the new length has to be in the settings before this
    // call.
    minuteseriesreload(series);
    *refs.displayend = refs.count;
}

/// The number of newest minute days loaded, for this session: 2 up to the day files kept.
void minuteviewcountask(const inputboxfunction& inputbox)
{
    const std::string answer = inputbox("株ぽるてむ（表示可能な最大数）",
                                        "一時的に変更する分足チャートの表示数を数字で指定してください。",
                                        std::to_string(settings::DaytimeFileViewcount));
    const std::optional<double> value = platform::parseNumber(answer);
    // The upper limit is the number of day files, at most 9999. With fewer than two files no
    // number passes the check below.
    const int most = std::min(9999, static_cast<int>(settings::minutefilecount));
    if (!value || *value < 2 || *value > most) {
        if (!answer.empty()) {  // an empty answer or キャンセル asks for nothing
            platform::notifier().message(platform::programtitle, common::numberrefused("表示数", 2, most),
                                         platform::MessageIcon::Warning);
        }
        return;
    }
    const std::int16_t count = *platform::toInt16(*value);
    if (count < settings::DaytimeFileViewcount) {
        // Compared with the old count, so this has to stand before the assignment below. With 10
        // files and a change from 5 days to 3, days 8 to 10 stay loaded; a shown day 6 would be
        // gone, so the newest, 10, is shown.
        store::minutedisplayday = settings::minutefilecount;  // the shown day may be unloaded now
    }
    settings::DaytimeFileViewcount = count;
    reloadandredraw();
}

/// A time of day as "hh:nn", an hour up to 08 counted from the previous midnight.
std::string sessionclock(platform::DateTime time)
{
    // The first five characters are "hh:nn" with a two-digit hour. An hour of the night is raised
    // by 24, so 00:00 becomes "24:00" and sorts after the evening times.
    return common::hourplus24upto8(platform::formatTime(time).substr(0, 5));
}

/// "hh:nn" as minutes after 09:00.
int minutesafternine(const std::string& clock)
{
    // Needs two digits each for hour and minute. "16:30" gives 7 * 60 + 30 = 450, "11:00" gives
    // 120 and "24:00" gives 900.
    return (std::stoi(clock.substr(0, 2)) - 9) * 60 + std::stoi(clock.substr(3, 2));
}

void minutemultidayask(const inputboxfunction& inputbox)
{
    const std::string answer = inputbox(
        "株ぽるてむ（複数日のチャート表示）",
        "何日分の分足チャートを表示するかを数字で指定してください。\n指定可能な日数は１～５です。\n\n"
        "二番目はオプションです。（表示日数が２日の時のみ有効）\n0:日中＋夕場\n1:前日表示時刻＋本日表示時刻\n"
        "三番目はオプションです。\n（二番目が１の時のみ有効：16:30～）\n四番目はオプションです。\n"
        "（二番目が１の時のみ有効：～16:30）\n",
        "2,1,0:00,12:00");
    // The two-day times go back to 16:30 and 11:00 whatever the answer.
    chartstate.minutemultidaystart = 450;
    chartstate.minutemultidayend = 120;
    // The number of days has no usable preset, so an answer without it is refused; the option and
    // the two times may be left out.
    const auto [daystext, optiontext, starttext, endtext] = answerparts(answer, {"", "0", "0:00", "12:00"});
    const std::optional<double> days = platform::parseNumber(daystext);
    const std::optional<double> option = platform::parseNumber(optiontext);
    const std::optional<platform::DateTime> start = platform::parseTime(starttext);
    const std::optional<platform::DateTime> end = platform::parseTime(endtext);
    // A refused answer is said: days with the range the day files allow (one more is
    // needed), an option or time that does not read with the whole answer.
    const auto refused = [&answer](bool daysatfault) {
        if (answer.empty()) {
            return;  // an empty answer or キャンセル asks for nothing
        }
        // One day file more than the days shown is needed, so 4 files allow up to 3 days. The
        // clamp keeps the named limit between 1 and 5.
        const int most = std::clamp(static_cast<int>(settings::minutefilecount) - 1, 1, 5);
        platform::notifier().message(platform::programtitle,
                                     daysatfault ? common::numberrefused("表示日数", 1, most)
                                                 : common::valuerefused("複数日のチャート表示", answer),
                                     platform::MessageIcon::Warning);
    };
    if (!days || !option || !start || !end) {
        refused(!days);
        return;
    }
    const std::optional<std::int16_t> d = platform::toInt16(*days);
    const std::optional<std::int16_t> heldneeded = platform::toInt16(*days + 1);
    if (d == 1) {
        // A single day switches the view off and needs no further day files, so the file check and
        // the reload are passed by.
        chartstate.minutemultiday = false;
        chartstate.minutemultidaydays = 1;
        commands().chartredraw();
        return;
    }
    if (!d || *d < 2 || *d > 5 || !heldneeded || *heldneeded > settings::minutefilecount) {
        refused(true);
        return;
    }
    chartstate.minutemultiday = true;
    chartstate.minutemultidaydays = *d;
    // The option counts for two days alone; with 3 to 5 days it stays 0, whatever was typed.
    chartstate.minutemultidayoption = 0;
    if (*d == 2) {
        const std::optional<std::int16_t> choice = platform::toInt16(*option);
        chartstate.minutemultidayoption = choice.value_or(0);
        const std::string from = sessionclock(*start);
        const std::string to = sessionclock(*end);
        // Comparing as text works because both clocks are "hh:nn" of equal width. The proposed
        // answer "2,1,0:00,12:00" gives "24:00" and "12:00", which pass and become 900 and 180. An
        // end at 8:30 turns into "32:30" and fails, so the start and end set above, 450 and 120,
        // stay.
        if (from <= "32:59" && from >= "16:30" && to <= "16:30" && choice.value_or(0) >= 1) {
            chartstate.minutemultidaystart = minutesafternine(from);
            chartstate.minutemultidayend = minutesafternine(to);
        }
    }
    // The count of loaded days is raised where it is too small and is not lowered: two days need
    // 3, while a count of 5 stays 5.
    if (settings::DaytimeFileViewcount < *d + 1) {
        settings::DaytimeFileViewcount = static_cast<std::int16_t>(*d + 1);
    }
    minuteseriesreload();
    commands().chartredraw();
}

/// The loaded minute day dated as picked becomes the shown one.
void minutedaypick(const std::function<std::string()>& pickdate)
{
    const std::optional<platform::DateTime> picked = platform::parseDate(pickdate());
    if (!picked) {
        return;
    }
    const int newest = settings::minutefilecount;
    // Day files are numbered from 1 up to the newest. With 10 files and 3 days loaded the search
    // runs over 10, 9 and 8; a date outside them changes nothing.
    const int oldest = std::max(1, newest - settings::DaytimeFileViewcount + 1);
    for (int n = newest; n >= oldest; --n) {
        // The dates are compared as formatted text, so a time of day in either value does not
        // matter. A day file without a readable date is skipped.
        if (const std::optional<platform::DateTime> date = minutefiledate(settings::minutefolder, n);
            date && platform::formatDate(*date) == platform::formatDate(*picked)) {
            store::minutedisplayday = n;
            const int kind = settings::chartsubtype;
            // The picked day is kept for each chart subtype, but the redraw is asked for with
            // subtypes 1 and 3 to 7.
            if (kind == 1 || (kind >= 3 && kind <= 7)) {
                commands().chartredraw();
            }
            return;
        }
    }
}

}  // namespace

void minutebarlengthsask(const inputboxfunction& inputbox)
{
    const std::string answer = inputbox(
        "株ぽるてむ（分足チャートの分足値）",
        "何分足チャートを表示するのかを数字で指定してください。\n"
        "　（　第一分足チャート　，　第二分足チャート　，交換スイッチ　，　第三分足チャート　　）\n\n"
        "　１：　１分足チャート\n　２：　２分足チャート\n　３：　３分足チャート\n　５：　５分足チャート\n"
        "１０：１０分足チャート\n１５：１５分足チャート\n３０：３０分足チャート\n６０：６０分足チャート",
        std::to_string(settings::minutesperbar) + "," + std::to_string(settings::minutesperbarx) + "," +
            std::to_string(chartstate.minuteseriesswap) + "," + std::to_string(settings::minutesperbary));
    // Leaving here keeps the swap switch as it was; going on with an empty answer would set it to
    // 0.
    if (answer.empty()) {
        return;
    }
    // Values not given stay empty text, which is no bar length, so the series concerned keeps its
    // present one.
    std::array<std::string, 4> values = answerparts(answer, {});
    chartstate.minuteseriesswap = platform::parseNumber(values[2]) == 1.0 ? 1 : 0;
    if (chartstate.minuteseriesswap == 1) {
        // With the switch at 1 the first two lengths change places: "5,1,1,15" gives the base
        // series 1 minute, series x 5 and series y 15.
        std::swap(values[0], values[1]);
    }
    if (const std::optional<std::int16_t> minutes = barlength(values[0])) {
        barlengthapply(store::MinuteSeries::base, *minutes);
        commands().chartredraw();
    }
    if (const std::optional<std::int16_t> minutes = barlength(values[1])) {
        barlengthapply(store::MinuteSeries::x, *minutes);
    }
    if (const std::optional<std::int16_t> minutes = barlength(values[3])) {
        barlengthapply(store::MinuteSeries::y, *minutes);
    }
}

void Label7_DblClick()
{
    // The question is also offered for chart type 10 while the price table choice is 4.
    const bool minutetable = settings::charttype == 10 && settings::pricetablechoice == 4;
    if (!minutechartshown() && !minutetable) {
        return;
    }
    const bool toend = warningaskedyes(
        "分足分析式の情報をチャートの最後まで表示しますか？\nはい　：チャートの最後まで表示。\n"
        "いいえ：分足チャートの場所まで表示。");
    settings::RealChartLastView = toend ? -1 : 0;
    commands().chartredraw();
}

void Label10_MouseDown(int button, int shift, const minuteprompter& ask)
{
    if (!minutechartshown()) {
        return;
    }
    // The left button opens the date picker whatever keys are held; the keys matter for the right
    // button alone.
    if (button == leftbutton) {
        minutedaypick(ask.pickdate);
        return;
    }
    if (button != rightbutton) {
        return;
    }
    // The whole key state is compared, so a combination without a case of its own, such as Shift
    // with Alt, does nothing.
    switch (shift) {
    case shiftkey:
        minuteviewcountask(ask.inputbox);
        break;
    case ctrlkey:
        minutemultidayask(ask.inputbox);
        break;
    case shiftkey + ctrlkey:
        // Both replies are stored, so answering No is the way to turn the display off again.
        chartstate.minuteremaintime = warningaskedyes(
            "次の分足ローソク足を表示するまでの残時間を表示しますか？\nはい　：残時間を表示する。\n"
            "いいえ：日付を表示する。\n\n注）リアルタイム株価取得時のみ有効です。");
        break;
    case altkey:
        chartstate.tooltipalways = warningaskedyes(
            "テクニカル情報（Tooltip）を常に表示しますか？\nはい　：常に表示する。\nいいえ：常に表示しない。\n\n"
            "注）リアルタイムスクリーニング時のみ有効です。");
        break;
    default:
        break;
    }
}

}  // namespace qarn::chart
