#pragma once
// The legends of the price charts: the daily chart's (the upper pane's caption), the
// weekly and monthly charts' and the second stock's daily, spread and price-ratio charts'
// (the lower pane's caption). They read the settings and the values the drawings left.

#include <array>
#include <string_view>

#include "chart/captions/legend_text.h"
#include "chart/period_chart.h"

namespace qarn::chart {

/// Lines 1 to 3 the averages, line 4 both bands, each present when its check is 1; unit is
/// the period's word ("日", "週", "月").
legendlines averagelegend(const periodlines& lines, std::string_view unit,
                          const std::array<platform::Money, 3>& averages, const std::array<platform::Money, 2>& bands);

/// The daily chart's legend from its last drawing.
legendlines dailylegend();
/// The weekly (kind 20) or monthly (30) chart's legend; with the margin sub-chart
/// (subkind 2) and balances in the window, lines 5 and 6 the margin balances.
legendlines periodlegend(int kind, int subkind);
/// The minute chart's two averages from its last drawing: each its period right-aligned
/// in three characters, "本移動平均" and the value, present when its check is 1.
legendlines minutelegend();
/// The legend of second-stock kind 910, 920 or 930 (940 has none).
legendlines secondstocklegend(int kind);

}  // namespace qarn::chart
