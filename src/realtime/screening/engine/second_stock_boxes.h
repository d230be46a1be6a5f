#pragma once
// Two inputs of the screening window that feed the analysis formulas: the second-stock
// box (two stock codes, either of which may carry a minus sign) and the limit price that
// the formula word 指し値価格 returns. Each handler takes the box's text and gives back
// what the box shows afterwards.

#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace qarn::realtime {

/// The box's text made of the two stored codes.
std::string secondstockboxtext();
/// A code picked in the stock search (0: none): it becomes the second code.
std::string secondstockpicked(std::int32_t picked);
/// The box left: two numeric codes that the stock master holds (by their absolute values)
/// are stored as typed; anything else brings the stored codes back. Label7 shows its own
/// caption again either way.
std::string secondstockboxleft(const std::string& text);

/// Label7's caption and colour (0: the window's text colour), which the screening engine
/// sets when it chooses the second stock itself.
struct label7look {
    std::string caption;
    platform::Color colour = 0;
};
label7look label7();

/// The limit price's default for the new-order trade type: 9999999 for a buy, 0 for a sell.
std::string limitpricedefault();
/// A double click: the newest close of the second minute series for the second codes
/// 1005 and 1006, else of the base series; the default without a bar.
std::string limitpricedoubleclick();
/// The box left: a text that is not a number becomes the default; the value is then the
/// limit price of the formulas.
std::string limitpriceleft(const std::string& text);

}  // namespace qarn::realtime
