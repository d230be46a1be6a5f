#pragma once
// The feed watchdog: links can go quiet without an error, so each pass looks at every
// board row's last change times and relinks a row whose quotes have stood still too long
// while they should move, or counts the passes in which its last price moves without its
// volume; ten such passes in a row queue it for a relink.

namespace qarn::realtime {

/// One pass over every board row.
void feedwatch();
/// Relinks the first row whose close-only count passed 9, one row per call; clears
/// closeonlyrelinkpending when none is left.
void closeonlyrelink();

}  // namespace qarn::realtime
