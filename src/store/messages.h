#pragma once
// What the store's message boxes share.

#include <string_view>

namespace qarn::store {

/// The title of the program's message boxes.
inline constexpr std::string_view programtitle = "株ぽるてむ";

}  // namespace qarn::store
