#pragma once
// The text colour of a value cell of a real-time analysis item, shared by the real-time
// ranking and screening grids.

#include <cstdint>
#include <string_view>

namespace qarn::realtime {

/// The colour for the item (one of the real-time analysis item names, compared exactly)
/// and its value, from the colour settings as they stand: the comparison items take the
/// up colour above 0, the down colour below 0 and the text colour at 0; "現在値" the Nikkei
/// 225 menu colour; "出来高" the volume chart colour; every other name the text colour.
std::int32_t realitemcolour(std::string_view item, float value);

}  // namespace qarn::realtime
