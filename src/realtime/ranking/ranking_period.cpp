/*
 * Builds the two period lists and turns the entries chosen in them into a range of minute slots.
 * Slot n stands at list position n because one fixed entry comes before the slot times, so a slot
 * time needs no parsing. periodslot looks at the text first, for the fixed entry and the entries
 * relative to now, and falls back on the position.
 */
#include "realtime/ranking/ranking_period.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/session_time.h"
#include "realtime/recording/minute_slot.h"
#include "store/minute_files.h"

namespace qarn::realtime {

namespace {

constexpr std::array<int, 9> nowoffsets = {60, 30, 20, 10, 5, 4, 3, 2, 1};
constexpr int secondsperday = 86400;

std::string clocktext(int secondsofday)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondsofday / 3600, secondsofday / 60 % 60,
                  secondsofday % 60);
    return text;
}

std::string nowentrytext(int minutes)
{
    return std::string(nowentry) + " - " + std::to_string(minutes);
}

std::vector<std::string> periodentries(std::string_view first, std::string_view seconds, std::string_view last)
{
    std::vector<std::string> entries;
    entries.reserve(rankperiodentrycount);
    entries.emplace_back(first);
    for (int slot = 1; slot <= store::minuteslotsperday; ++slot) {
        // Slot 1 is 09:00, slot 901 wraps to 00:00 and slot 1440 is 08:59.
        entries.push_back(clocktext((9 * 60 + slot - 1) % (24 * 60) * 60).substr(0, 5) + std::string(seconds));
    }
    for (int minutes : nowoffsets) {
        entries.push_back(nowentrytext(minutes));
    }
    entries.emplace_back(last);
    return entries;
}

/// The slot of a clock time, an hour up to 8 counting as the end of the minute day.
std::optional<int> clockslot(int secondsofday)
{
    const std::string slot = timetominuteslot(common::hourplus24upto8(clocktext(secondsofday)), 0);
    int value = 0;
    const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), value);
    // The whole text has to be a number; empty or partly numeric text gives no slot.
    if (slot.empty() || error != std::errc{} || end != slot.data() + slot.size()) {
        return std::nullopt;
    }
    return value;
}

/// The slot of a "現在時刻" entry, or nothing when the text is none of them.
std::optional<std::optional<int>> nowslot(std::string_view text, int secondsofday)
{
    // The outer optional is empty for any other text. The inner one is empty when the time has no
    // slot, and periodslot then takes its fixed slot.
    if (text == nowentry) {
        return clockslot(secondsofday);
    }
    for (int minutes : nowoffsets) {
        if (text == nowentrytext(minutes)) {
            // The addition makes a negative remainder positive: 10 minutes before 00:05 is 300 -
            // 600 = -300, which becomes 86100, or 23:55.
            return clockslot(((secondsofday - minutes * 60) % secondsperday + secondsperday) % secondsperday);
        }
    }
    return std::nullopt;
}

int periodslot(int position, std::string_view text, std::string_view fixedentry, int fixedslot, int secondsofday)
{
    if (text.empty() || text == fixedentry) {
        return fixedslot;
    }
    if (const auto now = nowslot(text, secondsofday)) {
        return now->value_or(fixedslot);
    }
    return position >= 1 && position <= store::minuteslotsperday ? position : fixedslot;
}

}  // namespace

std::vector<std::string> rankstartentries()
{
    return periodentries(sessionstartentry, ":00", nowentry);
}

std::vector<std::string> rankendentries()
{
    return periodentries(nowentry, ":59", sessionendentry);
}

rankperiod rankperiodslots(int startposition, std::string_view starttext, int endposition,
                           std::string_view endtext, int secondsofday)
{
    rankperiod period;
    period.first = periodslot(startposition, starttext, sessionstartentry, 1, secondsofday);
    period.last = periodslot(endposition, endtext, sessionendentry, store::minuteslotsperday, secondsofday);
    // A start at 10:00 (slot 61) with an end at 09:30 (slot 31) becomes 31 to 61.
    if (period.last < period.first) {
        std::swap(period.first, period.last);
    }
    period.fromsessionstart = starttext == sessionstartentry;
    return period;
}

}  // namespace qarn::realtime
