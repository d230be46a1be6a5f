#include "realtime/recording/minute_slot.h"

#include <optional>

#include "common/text_split.h"
#include "platform/numbers.h"

namespace qarn::realtime {

namespace {

constexpr int slotsperday = 1440;

std::optional<int> wholenumber(std::string_view text)
{
    const std::optional<double> value = platform::parseNumber(text);
    if (!value || *value != platform::fix(*value) || *value < -100000 || *value > 100000) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

std::string timetominuteslot(std::string_view time, std::int16_t skip)
{
    common::TextParts parts;
    if (skip == -1 || common::textsplit(time, ":", parts) < 2) {
        return {};
    }
    const std::optional<int> hour = wholenumber(parts[1]);
    const std::optional<int> minute = wholenumber(parts[2]);
    if (!hour || !minute) {
        return {};
    }
    if (*hour == 8) {
        return "1";
    }
    if (*hour < 9 || *hour > 32 || (*hour == 32 && *minute > 59)) {
        return {};
    }
    const int slot = (*hour - 9) * 60 + *minute + 1;
    // A minute beyond 59 counts on into the next hour; a slot outside the day (a negative
    // minute) would index past a day record.
    if (slot < 1 || slot > slotsperday) {
        return {};
    }
    return std::to_string(slot);
}

}  // namespace qarn::realtime
