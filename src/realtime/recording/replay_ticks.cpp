/*
 * Defines the shared table of replay ticks and its clearing.
 */
#include "realtime/recording/replay_ticks.h"

namespace qarn::realtime {

platform::Table<replaytick> replayticktable;

void replayticksreset()
{
    replayticktable.clear();
}

}  // namespace qarn::realtime
