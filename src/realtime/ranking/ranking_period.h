#pragma once
// The ranking period: the two period lists of the ranking window (1,451 entries each) and
// the first and last minute slot that their choices stand for at a given time of day.

#include <string>
#include <string_view>
#include <vector>

namespace qarn::realtime {

constexpr int rankperiodentrycount = 1451;
inline constexpr std::string_view sessionstartentry = "取引開始時刻";
inline constexpr std::string_view sessionendentry = "取引終了時刻";
inline constexpr std::string_view nowentry = "現在時刻";

/// The start list: "取引開始時刻", the 1,440 slot times "hh:nn:00", "現在時刻 - 60" to
/// "現在時刻 - 1", "現在時刻".
std::vector<std::string> rankstartentries();
/// The end list: "現在時刻", the slot times "hh:nn:59", "現在時刻 - 60" to "現在時刻 - 1",
/// "取引終了時刻".
std::vector<std::string> rankendentries();

/// Slots first .. last (1 <= first <= last <= 1440) of the ranking period.
struct rankperiod {
    int first = 1;
    int last = 1440;
    /// The start entry is "取引開始時刻": the day's changes and gaps compare with the
    /// previous day (the 09:00 slot entry compares with the period's first trade).
    bool fromsessionstart = true;
};

/// The period of the two choices (list position and text of each) at `secondsofday`
/// (0 .. 86399, the clock's time of day). The "現在時刻" entries take the slot of that time
/// (less their minutes, wrapped within the day), hours up to 8 counting as the end of the
/// minute day; a slot time keeps its position. A choice outside its list, or a time without
/// a slot, gives the day's first slot as start and its last as end. A start after the end
/// is swapped with it.
rankperiod rankperiodslots(int startposition, std::string_view starttext, int endposition,
                           std::string_view endtext, int secondsofday);

}  // namespace qarn::realtime
