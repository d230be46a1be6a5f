#pragma once
// The captions of the order options that tell a setting the controls do not show: each
// is set from the setting it tells, in blue or red while that setting differs from its
// plain state.

namespace qarn::realtime {

/// The captions the window's set-up shows from the stored settings: the once-check, the
/// doten check, the market option with the morning close-entry time, the new-order frame
/// with the cancel analysis, and both limit options with their W modes.
void hiddensettingcaptionsshow();

/// The "指し値" option of the new-order frame (exit: of the exit frame) from its W-limit
/// mode, and whether the frame's W price list shows.
void wlimitcaptionshow(bool exit);
void onlyoncecaptionshow();
void dotencaptionshow();
/// The "成行" option with the morning close-entry time; the set-up calls it "前場引け",
/// the dialog that sets the time "午前引け".
void morningclosecaptionshow(const char* closename);
void cancelanalysiscaptionshow();

}  // namespace qarn::realtime
