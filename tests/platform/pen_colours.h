#pragma once
// The pen colours the canvas tests draw with.

#include "platform/canvas.h"

namespace qarn::platform {

inline constexpr Color kRed = rgb(255, 0, 0);
inline constexpr Color kGreen = rgb(0, 255, 0);
inline constexpr Color kYellow = rgb(255, 255, 0);

}  // namespace qarn::platform
