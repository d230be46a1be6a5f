#pragma once
// The mouse buttons as the chart window's mouse handlers receive them, summed while
// several are held.

namespace qarn::chart {

inline constexpr int leftbutton = 1;
inline constexpr int rightbutton = 2;
inline constexpr int middlebutton = 4;

}  // namespace qarn::chart
