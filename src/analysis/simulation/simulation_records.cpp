/*
 * Prepares the run state at three levels, window load, run start and stock start, and decides
 * where result files go and how they are flushed. The run reset leaves the summary and the
 * findings alone, since a sweep gathers both over its steps.
 */
#include "analysis/simulation/simulation_records.h"

#include "settings/settings.h"

namespace qarn::analysis {

std::int32_t simulationparameter = 0;

std::string resultsroot(const simulationrunstate& state)
{
    return state.resultroot.empty() ? settings::appfolder : state.resultroot;
}

platform::Lasting resultslasting(const simulationrunstate& state)
{
    return state.resultroot.empty() ? platform::Lasting::bycaller : platform::Lasting::staged;
}

void simulationwindowload(simulationrunstate& state)
{
    state.fillatopen = false;
    state.fillatclose = false;
    state.exitatclose = false;
    state.includeindices = true;
}

void simulationrunreset(simulationrunstate& state)
{
    state.maxwinstreak = 0;
    state.maxlossstreak = 0;
    state.winstreak = 0;
    state.lossstreak = 0;
    state.maxprofit = 0;
    state.maxloss = 0;
    state.maxdrawdown = 0;
    state.grossprofit = 0;
    state.grossloss = 0;
    // Sentinels that any trade date replaces.
    state.firsttradedate = platform::dateSerial(2100, 1, 1);
    state.lasttradedate = platform::dateSerial(1900, 1, 1);
    state.drawdownstartdate = platform::dateSerial(1900, 1, 1);
    state.holdingdays = 0;
    state.tradelist.clear();
    state.totalcost = 0;
    state.totalproceeds = 0;
    state.totalwins = 0;
    state.totallosses = 0;
    state.totaldraws = 0;
    state.losscutcount = 0;
    // No trade has been reported yet, so the run's first trade opens its stock's heading and trade
    // file even if the previous run ended on the same stock.
    state.laststockcode = 0;
    state.listline.clear();
    state.report = ReportText();
    state.resultlist = ReportText();
}

void simulationstockreset(simulationrunstate& state)
{
    state.positionopen = false;
    state.stockcost = 0;
    state.stockproceeds = 0;
    state.stockwins = 0;
    state.stocklosses = 0;
    state.stockdraws = 0;
    // An empty line tells the stock end that nothing was traded.
    state.listline.clear();
}

}  // namespace qarn::analysis
