#pragma once
// The opening and closing of the real-time screening window without its widgets: what its
// load prepares, in a fixed order, and what its closing saves and puts back. The window
// calls these around its own widgets; the quote window's replay calls the load alone when
// it needs the window's titles while the window is not shown.

#include <cstdint>
#include <string>

#include "platform/notifier.h"

namespace qarn::realtime {

/// The load: the window's starting state, the settings of groups 23 and 24, the weekend
/// message or the roll of the result files to a new day, today's trading day, the lists,
/// the newest day and its grids, the chart stock's daily prices, the analysis-day file
/// gone and the question on the minute view. Opens the window's flag.
void screeningwindowload(platform::Notifier& notify);

/// The closing: groups 23 and 24 saved, the first block file and the chart stock's daily
/// prices put back, the flag cleared, the pop-up closed and the countdown off.
void screeningwindowunload();

/// The caption of Frame3 from the chart redisplay switch, and the evening-analysis frame's
/// from its option, with the highlight each takes.
void frame3captionshow();
/// The screening-interval label: "返済間隔：" and the exit interval while one is set.
void label5captionshow();
void analysisframecaptionshow();


}  // namespace qarn::realtime
