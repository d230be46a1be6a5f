#include "realtime/feed/futures_offsets.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/clock.h"
#include "realtime/feed/futures_fx_rows.h"

namespace qarn::realtime {
namespace {

struct offset {
    platform::DateTime date = 0;
    double shares = 0;
};

/// By futures code: the day offset, then the evening one.
std::map<std::pair<std::int32_t, bool>, offset> offsets;

double offsetfor(std::int32_t code, bool evening, int dataslot)
{
    const platform::DateTime today = platform::today();
    auto found = offsets.find({code, evening});
    if (found == offsets.end() || found->second.date != today) {
        const float thousands = evening ? todaydaysessionvolume(dataslot) : preveveningvolume(dataslot);
        found = offsets.insert_or_assign({code, evening}, offset{today, 1000.0f * thousands}).first;
    }
    return found->second.shares;
}

}  // namespace

double dayvolumeoffset(std::int32_t code, int dataslot) { return offsetfor(code, false, dataslot); }

double eveningvolumeoffset(std::int32_t code, int dataslot) { return offsetfor(code, true, dataslot); }

void futuresoffsetsreset() { offsets.clear(); }

}  // namespace qarn::realtime
