#include "realtime/screening/rehearsals/simulated_run.h"

#include "common/session_time.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/screening/rehearsals/recorded_pass.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

std::int32_t rowcode(int row) { return store::stockmaster.contains(row) ? store::stockmaster[row].code : 0; }

/// Each run trades its days afresh: the marks of the titles that hit and the exits an
/// earlier run handed on belong to that run's simulated position. The new-order title of
/// a cash buy stays marked once it hit (no new bar clears it), so an earlier run's mark
/// would keep this run from ever entering.
void simulatedmarksclear()
{
    auto& window = screeningwindow;
    window.simentryhitflags.fill(0);
    window.simexithitflags.fill(0);
    simulatedtradestate() = autotradestate{};
    window.simexitsent = 0;
    window.simmarksreset = 0;
}

}  // namespace

void simulationmodeset(bool on)
{
    auto& window = screeningwindow;
    window.recordeddatamode = on ? -1 : 0;
    store::realtimeanalysisactive = on ? -1 : 0;
    window.context->barindex.replay = on;
    window.context->inputs.replayclockon = on;
}

void simulatedclockset(platform::DateTime moment)
{
    formula::FormulaInputs& inputs = screeningwindow.context->inputs;
    inputs.replayclock = moment;
    inputs.replaytimeofday = common::timeofdayplus1before6(moment);
}

simulatedrunscope::simulatedrunscope(simulatedrunview view)
    : view_(std::move(view)),
      minutefilecount_(settings::minutefilecount),
      minutefileviewcount_(settings::DaytimeFileViewcount),
      chartcode_(rowcode(store::currentstockindex)),
      secondcode_(store::secondstockindex != 0 ? rowcode(store::secondstockindex) : 0)
{
    simulationmodeset(true);
    simulatedmarksclear();
    if (view_.runningshow) {
        view_.runningshow(true);
    }
}

simulatedrunscope::~simulatedrunscope()
{
    try {
        putback(true);
    } catch (...) {
        // The live state is put back as far as it goes; the window is given back below.
    }
    simulationmodeset(false);
    if (view_.runningshow) {
        view_.runningshow(false);
    }
}

void simulatedrunscope::restore() { putback(false); }

void simulatedrunscope::putback(bool stocksofthestart)
{
    if (restored_) {
        return;
    }
    restored_ = true;
    settings::minutefilecount = minutefilecount_;
    settings::DaytimeFileViewcount = minutefileviewcount_;
    store::barindexendshift = store::barindexendshiftx = store::barindexendshifty = 0;
    screeningwindow.currentbar = 0;
    if (stocksofthestart) {
        if (secondcode_ != 0) {
            store::secondstockselect(secondcode_);
        }
        if (chartcode_ == 0 || store::currentstockselect(chartcode_) == -999) {
            return;
        }
    }
    if (rowcode(store::currentstockindex) != 0) {
        chartstockreshow(chartstockslot(), true);
    }
}

void simulatedrunscope::progress(const std::string& label, int percent) const
{
    if (view_.progressshow) {
        view_.progressshow(label, percent);
    }
}

}  // namespace qarn::realtime
