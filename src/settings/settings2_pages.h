#pragma once
// The pages of the second settings dialog ini2_Form as field tables: minute composite
// charts 2 to 5 (chart 5 on two tabs) and the columns of the two minute price tables, on
// sixteen tabs of which the last nine are spare.

#include <span>

#include "settings/settings_fields.h"

namespace qarn::settings {

inline constexpr const char* ini2dialogcaption = "株ぽるてむ(初期設定２)";
inline constexpr const char* closingquestion2 = "初期設定２を更新して終了しますか?";
inline constexpr const char* chart5averagequestion = "分足チャートの移動平均の値を複合チャート５に表示しますか？";

/// The sixteen pages in tab order.
std::span<const Page> ini2dialogpages();

/// The help context of a tab; 0 where the help button does nothing.
int ini2dialoghelpcontext(int tab);

/// The caption of chart 5's second frame, which shows complexchart5_idou.
const char* chart52caption(int complexchart5_idou);

}  // namespace qarn::settings
