#pragma once
// The volume offsets of the index futures rows. The feed counts a futures volume from the
// start of its trading day's evening session, and again from zero in the evening: in the
// day session the previous evening's volume is taken off, in the evening today's day
// session is added. Each offset is computed at its first use on a calendar date, so that a
// window left open over night takes the new day's files, and afresh after every start of
// acquisition.

#include <cstdint>

namespace qarn::realtime {

/// The previous evening session's volume of the futures code's stock, in shares (the
/// product of the thousands kept in 32-bit floats, as the files hold them).
double dayvolumeoffset(std::int32_t code, int dataslot);
/// Today's day-session volume of the futures code's stock, in shares.
double eveningvolumeoffset(std::int32_t code, int dataslot);

/// Forgets every offset (the start of acquisition, the window loads).
void futuresoffsetsreset();

}  // namespace qarn::realtime
