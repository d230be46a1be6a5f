/*
 * Turns the box's comma-separated text into three numbers held in the shared screeningwindow.
 * partwithin checks the parts, and ruleset stores the three together, either directly or after the
 * user's answer. The answer decides both what the window holds and what the box shows.
 */
#include "realtime/screening/engine/invalid_result.h"

#include <array>

#include "common/text_split.h"
#include "platform/numbers.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

// A part of the setting as a whole number within low .. high, else 0.
int partwithin(const std::string& part, int low, int high)
{
    // The range is tested before rounding: within 1 .. 10, 2.5 becomes 2 (half to even), while 0.6
    // and 10.4 give 0 rather than 1 and 10.
    auto value = platform::parseNumber(part);
    if (!value || *value < low || *value > high) {
        return 0;
    }
    return static_cast<int>(platform::roundHalfEven(*value));
}

void ruleset(int a, int b, int bars)
{
    auto& window = screeningwindow;
    window.invalidresulttitlea = static_cast<std::int16_t>(a);
    window.invalidresulttitleb = static_cast<std::int16_t>(b);
    window.invalidresultminutes = bars * settings::minutesperbar;
}

}  // namespace

void invalidresultset(std::string& text, platform::Notifier* ask)
{
    common::TextParts parts = common::textsplit(text, ",");
    parts.resize(std::max<std::size_t>(parts.size(), 3));
    const int a = partwithin(parts[1], 1, 10);
    const int b = partwithin(parts[2], 1, 10);
    const int bars = partwithin(parts[3], 1, 60);
    if (!ask) {
        ruleset(a, b, bars);
        return;
    }
    const std::string question = "結果を無効にする分析項目ＮＯは" + std::to_string(a) + "と" + std::to_string(b) + "で" +
                                 "無効にする間隔は" + std::to_string(bars * settings::minutesperbar) + "分です。\r\n" +
                                 "この情報をセットしますか？\r\n\r\n" + "はい　：\tこの情報をセットします。\r\n" +
                                 "いいえ：\t0,0,0をセットします。（結果を無効にしない）";
    if (ask->ask("株ぽるてむ", question, platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                 platform::Answer::Yes) == platform::Answer::Yes) {
        ruleset(a, b, bars);
        // The box takes the bars, not the minutes shown in the question, because ruleset does the
        // multiplication.
        text = std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(bars);
    } else {
        // Any answer other than Yes comes here, and the window and the box are cleared together so
        // that they agree.
        ruleset(0, 0, 0);
        text = "0,0,0";
    }
}

}  // namespace qarn::realtime
