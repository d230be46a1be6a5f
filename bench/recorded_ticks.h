#pragma once
// A recorded day's tick file for a benchmark: one stock's trades of one day in the feed's
// tick-file layout, each with its quotes, as the recording writes them.

#include <fstream>
#include <functional>
#include <string>

#include "platform/dates.h"
#include "platform/encoding.h"

namespace qarn::bench {

/// Writes path as stock code's tick file of day with trades lines: trade t at the second
/// of the day secondof(t), priced priceof(t), 100 shares, the quotes one tick apart around it.
inline void tickfilewrite(const std::string& path, const std::string& code, platform::DateTime day, int trades,
                          const std::function<int(int)>& secondof, const std::function<int(int)>& priceof)
{
    const std::string date = platform::formatDate(day);
    std::string text = code + ",\"銘柄\"\r\n日付,時刻,約定値,約定数量（千株）\r\n";
    for (int t = 0; t < trades; ++t) {
        const std::string clock = platform::formatTime(platform::timeSerial(0, 0, secondof(t)));
        text += date + "," + clock + "," + std::to_string(priceof(t)) + ",0.1," + std::to_string(1001 + t % 13) +
                "," + std::to_string(999 + t % 13) + ",12,34,560,780\r\n";
    }
    std::ofstream(path, std::ios::binary) << platform::cp932FromUtf8Replacing(text);
}

}  // namespace qarn::bench
