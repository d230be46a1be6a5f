#pragma once
// The handlers of the screening scheduler's settings: the interval list, its offset, the
// chart redisplay and the evening analysis (reached with the right button and Shift+Ctrl),
// the evening stop, the automatic-stop times and the analysis output count. Bad entries
// are repaired as the box is left; nothing is reported.

#include <string>

#include "platform/notifier.h"

namespace qarn::realtime {

/// An entry of timer_Combo (0 .. 69) chosen: the interval and Frame3's caption.
void timer_Combo_Click(int index);
/// Returns the text the offset box shows.
std::string timer_gap_LostFocus(const std::string& text);
/// `shift` 1 Shift, 2 Ctrl, 4 Alt added up; `button` 2 the right button.
void Frame3_MouseDown(int button, int shift, platform::Notifier& ask);
void analysis_Frame_MouseUp(int button, int shift, platform::Notifier& ask);
void evening_stop_check_Click(bool checked);
/// The times apart by "," rewritten "hh:nn:ss", or "00:00:00" when one is not a time of
/// the trading day (09:00:00 to 32:59:59 with the night hours counted on).
std::string auto_stop_Text_LostFocus(const std::string& text);
std::string RssScrAnalysisOutCountText_LostFocus(const std::string& text);

}  // namespace qarn::realtime
