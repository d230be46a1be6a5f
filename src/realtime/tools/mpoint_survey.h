#pragma once
// The M-point and Bollinger-band survey of four futures and currency series at six bar
// lengths (60, 30, 10, 5, 3 and 1 minutes): the buy and sell M-point breaks over a range
// of bars, the 100-bar and 20-bar bands with the directions of their averages, the bar
// length of each series' main chart to trade (the longest whose 100-bar band is narrower
// than the series' threshold) and the latest one-minute closes, as dated reports in the
// application folder. The feed window and the system maintenance window both run it; what
// differs between them is the layout below.

#include <cstdint>
#include <optional>
#include <string>

namespace qarn::realtime {

struct surveylayout {
    /// The length of the line of "-" that opens each section.
    int dashes;
    /// The length of the lines of "+" around the main-chart sentence.
    int pluses;
    /// The main chart of a series whose band is never narrow enough.
    std::int16_t fallbackminutes;
};
inline constexpr surveylayout feedwindowsurvey{133, 128, 0};
inline constexpr surveylayout maintenancesurvey{120, 120, 1};

/// The survey range of bars when none is given.
inline constexpr std::int32_t defaultsurveyrange = 480;

/// Runs the survey over `range` bars and writes the reports D + "_Ｍポイント情報１.txt" and
/// "_ボリンジャーバンド情報１.txt" (２ from 15:00 on), "_トレードするメインチャートの分足.txt",
/// its history (appended) and "_分足終値情報.txt". Values are taken at the newest bar, at
/// the bar before it during the 8 o'clock hour. The main charts found go into
/// formula::trademainminutes, ...dow and ...usd. A series the stock master lacks is
/// surveyed as empty after the lookup's message. On every way out the bar length settings
/// are put back and code 1005 is the chart stock with its minute bars reloaded. The
/// message of a report that could not be written.
std::optional<std::string> mpointsurvey(const surveylayout& layout, std::int32_t range);

}  // namespace qarn::realtime
