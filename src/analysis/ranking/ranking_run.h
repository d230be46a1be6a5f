#pragma once
// The ranking run of the price-update window: the seven ranking items of the settings
// evaluated for every stock of the master as of the analysis date over daily, weekly or
// monthly bars (rankingperiod), the market breadth counted on the way, the ranks handed
// out, then qarn.rnk, qarn.ana and the day's ranking CSV replaced whole. A run that fails
// leaves every file as it was and the master header's block range restored.

#include <functional>
#include <string>

#include "analysis/ranking/ranking_order.h"

namespace qarn::analysis {

/// The window a run is started from: its status controls and its analysis-date box.
struct rankingwindow {
    rankingview view;
    std::function<std::string()> analysisday;
    std::function<void(const std::string&)> analysisdayset;
    std::function<void(bool)> analysisdayenabled;
    /// The option 別ファイル: run every date of rankday.txt in the system folder.
    bool separatefiles = false;
};

/// One run for the date in the analysis-date box over the period in rankingperiod. Ends
/// with the master's last stock as the chart stock and the comparison stock
/// (correlation_meigaracode) as the second stock. A comparison stock missing from the
/// master stops the run with the lookup's message before anything is written; false then,
/// or when the box holds no date.
bool rankanalysisrun(const rankingwindow& window);

/// The window's 分析 button: with separatefiles, a run and a generation shift for each
/// date line of rankday.txt (other lines skipped); otherwise one run, shifted only when
/// daily. The analysis-date box is disabled meanwhile.
void rankanalysisdates(const rankingwindow& window);

/// The view with its label and progress bar repainted at the first call and then at most
/// every 50 ms (platform::RepaintPace), the newest text then, so that painting never costs
/// more than the ranks; the caption, the bar's showing and the yield pass at once.
rankingview rankingviewthrottled(const rankingview& view);

}  // namespace qarn::analysis
