#include "app/qt_ranking_hooks.h"

#include <memory>

#include "analysis/ranking/ranking_order.h"
#include "analysis/ranking/ranking_place.h"
#include "analysis/ranking/ranking_run.h"
#include "analysis/ranking/rankselect_form.h"
#include "chart/captions/ranking_lines.h"
#include "download/download_tables.h"
#include "download/price_update_run.h"
#include "download/update_form.h"
#include "picking/picking_hooks.h"
#include "platform/notifier.h"
#include "platform/repaint_pace.h"

namespace qarn::app {

namespace {

// The price-update window as the ranking run sees it.
analysis::rankingwindow updatewindow()
{
    const download::runview& view = download::importview;
    analysis::rankingwindow window;
    window.view.caption = view.caption;
    window.view.label = view.label;
    window.view.progress = view.progress;
    window.view.progressshown = view.progressshown;
    // The run yields at every stock; the window's events pass when a repaint is due.
    window.view.yield = [pace = std::make_shared<platform::RepaintPace>()] {
        if (pace->due()) {
            platform::notifier().yieldToEvents();
        }
    };
    window.analysisday = view.analysisday;
    window.analysisdayset = view.analysisdayset;
    window.analysisdayenabled = view.analysisdayenabled;
    window.separatefiles = view.separatefiles && view.separatefiles();
    return window;
}

}  // namespace

void rankinghooksinstall(QWidget& mainwindow)
{
    picking::pickinghooks().rankingpick = [&mainwindow] { return analysis::rankingpick(&mainwindow); };
    chart::rankingsource() = analysis::rankingplaceof;
    // The import shifts the generations only after a run that wrote its files: a shift after
    // a run that could not start would make an earlier (perhaps weekly) qarn.rnk the newest.
    auto ranked = std::make_shared<bool>(false);
    download::updatestephooks.rankanalysisrun = [ranked] {
        *ranked = false;
        *ranked = analysis::rankanalysisrun(updatewindow());
    };
    download::updatestephooks.rankfilerotate = [ranked] {
        if (*ranked) {
            analysis::rankfilerotate();
        }
    };
    download::updateformcalls.rankanalysisdates = [] { analysis::rankanalysisdates(updatewindow()); };
}

}  // namespace qarn::app
