/*
 * Keeps one volume offset per futures code and session half, so that the minute files are read
 * once a day and not at each quote. An entry dated other than today is computed again and
 * replaced, and futuresoffsetsreset empties the table.
 */
#include "realtime/feed/futures_offsets.h"

#include "platform/clock.h"
#include "realtime/feed/futures_fx_rows.h"
#include "realtime/feed/quote_rows.h"

namespace qarn::realtime {
namespace {

double offsetfor(std::int32_t code, bool evening, int dataslot)
{
    const platform::DateTime today = platform::today();
    auto found = futuresoffsets.find({code, evening});
    if (found == futuresoffsets.end() || found->second.date != today) {
        // A result of 0 is kept like any other until the date changes or the table is reset.
        const float thousands = evening ? todaydaysessionvolume(dataslot) : preveveningvolume(dataslot);
        found = futuresoffsets.insert_or_assign({code, evening}, futuresoffset{today, 1000.0f * thousands}).first;
    }
    return found->second.shares;
}

}  // namespace

double dayvolumeoffset(std::int32_t code, int dataslot) { return offsetfor(code, false, dataslot); }

double eveningvolumeoffset(std::int32_t code, int dataslot) { return offsetfor(code, true, dataslot); }

void futuresoffsetsreset() { futuresoffsets.clear(); }

}  // namespace qarn::realtime
