#pragma once
// The values the parts of the trading simulator hand to each other: the run state (what
// the window sets, the trade in progress, the run's sums and the all-stock account figures)
// and the list of closed trades. Money is scaled by 10,000, dates are day counts.
//
// The window sets the options and starts a run; the run fills in the trade in progress; the
// trade step keeps the sums and appends to the trade list; the all-stock pass orders the
// list and recomputes the account figures that the reports print.

#include <array>
#include <cstdint>
#include <string>

#include "analysis/report_writer.h"
#include "formula/evaluation_findings.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/table.h"

namespace qarn::analysis {

/// One closed trade.
struct simulationtrade {
    std::int32_t code = 0;
    /// The first 8 characters of the stock's short name, blank-padded.
    std::string name;
    platform::DateTime entrydate = 0;
    platform::Money entryprice = 0;
    platform::DateTime exitdate = 0;
    platform::Money exitprice = 0;
    std::int32_t shares = 0;
    /// Proceeds minus cost, fees and taxes included.
    float profit = 0;
};

struct simulationrunstate {
    /// The folder below which the run's files go as "simulation/…" (ends in "/"): while a
    /// run writes them, the staging folder of the results folder's rewrite; empty for the
    /// application folder itself.
    std::string resultroot;
    // Output files of the run (the report, the result list, a sweep's summary, the current
    // stock's trade file): their paths and their lines, each file written whole when it is
    // complete.
    std::string reportpath;
    ReportText report;
    std::string listpath;
    ReportText resultlist;
    std::string summarypath;
    ReportText summary;
    std::string tradefilepath;
    ReportText tradefile;
    /// What the conditions' evaluations met over the run (a sweep's every step), told once
    /// at its end.
    formula::EvaluationFindings findings;

    // Options set by the window. Entry at the open, at the close, or (neither) at the next
    // day's open; exit at the close or the loss-cut price, or at the next day's open.
    bool fillatopen = false;
    bool fillatclose = false;
    bool exitatclose = false;
    bool includeindices = true;
    bool sweepmode = false;
    /// Start, end and step of a sweep as typed.
    std::array<std::string, 3> sweepvalues;

    // The trade in progress.
    bool positionopen = false;
    /// The master name up to its first half-width blank; its first 8 characters without one.
    std::string stockshortname;
    std::int32_t stockcode = 0;
    /// The first 8 characters of the 16-character master name, blank-padded.
    std::string stockname8;
    platform::Money entryprice = 0;
    platform::DateTime entrydate = 0;
    platform::Money exitprice = 0;
    platform::DateTime exitdate = 0;
    std::int32_t shares = 0;
    std::int32_t losscutcount = 0;

    // Sums of the trade step.
    std::int32_t laststockcode = 0;
    platform::Money totalcost = 0;
    platform::Money totalproceeds = 0;
    platform::Money stockcost = 0;
    platform::Money stockproceeds = 0;
    std::int32_t totalwins = 0;
    std::int32_t totallosses = 0;
    std::int32_t totaldraws = 0;
    std::int32_t stockwins = 0;
    std::int32_t stocklosses = 0;
    std::int32_t stockdraws = 0;
    platform::Money grossprofit = 0;
    /// Zero or negative.
    platform::Money grossloss = 0;
    platform::Money maxprofit = 0;
    platform::Money maxloss = 0;
    platform::DateTime firsttradedate = 0;
    platform::DateTime lasttradedate = 0;
    /// Sum over all trades of exit date - entry date + 1.
    std::int32_t holdingdays = 0;
    std::string listline;
    platform::Money stockcumprofit = 0;

    // Account figures of the all-stock pass.
    platform::Money equity = 0;
    platform::Money equitypeak = 0;
    /// The largest fall of equity below its peak, as a positive amount.
    platform::Money maxdrawdown = 0;
    std::int32_t winstreak = 0;
    std::int32_t lossstreak = 0;
    std::int32_t maxwinstreak = 0;
    std::int32_t maxlossstreak = 0;
    platform::DateTime peakdate = 0;
    platform::DateTime drawdownstartdate = 0;
    /// The flat period: the time the largest drawdown took to recover.
    platform::DateTime flatstartdate = 0;
    platform::DateTime flatenddate = 0;
    /// -999 while the largest drawdown has not been made up.
    std::int32_t flatdays = 0;

    /// Closed trades, rows 1 to tradecount(), in the order they closed until the all-stock
    /// pass orders them by exit date.
    platform::Table<simulationtrade> tradelist;
    long long tradecount() const { return static_cast<long long>(tradelist.size()); }
};

/// The value of the variable parameter that the formula word simulationvariableparm1
/// reads; only a sweep changes it.
extern std::int32_t simulationparameter;

/// state.resultroot, or the application folder when it is empty.
std::string resultsroot(const simulationrunstate& state);
/// How a run writes its result files: straight into the staging folder of the results'
/// rewrite, else each through a temporary file, flushed by the caller.
platform::Lasting resultslasting(const simulationrunstate& state);

/// The options a newly loaded window starts with (the sweep mode is kept).
void simulationwindowload(simulationrunstate& state);
/// The sums, the trade list and the streaks emptied at the start of every run.
void simulationrunreset(simulationrunstate& state);
/// The trade in progress and the stock's sums emptied before each stock.
void simulationstockreset(simulationrunstate& state);

}  // namespace qarn::analysis
