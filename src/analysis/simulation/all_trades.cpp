/*
 * Turns the closed trades of a run into account figures and two report files. alltradesput first
 * sorts the list by exit date, because equitycurve depends on that order for its peaks and
 * streaks. The trade list is then written to disk, and periodevaluationput reads that same file
 * back to make the evaluation by period.
 */
#include "analysis/simulation/all_trades.h"

#include <algorithm>

#include "analysis/report_writer.h"
#include "analysis/simulation/period_evaluation.h"
#include "common/heapsort.h"

namespace qarn::analysis {

namespace {

const std::string tradesheader = "新規売買日付,返済売買日付,銘柄コード,銘柄名,新規売買株価,返済売買株価,売買株数,損益,総損益";

// A profit that does not fit the money type counts as 0 in the sums, though its sign still decides
// the streaks.
platform::Money profitmoney(const simulationtrade& trade)
{
    return platform::moneyFromDouble(trade.profit).value_or(0);
}

/// Walks the ordered trades as one account.
void equitycurve(simulationrunstate& state)
{
    state.equity = 0;
    state.equitypeak = 0;
    state.maxdrawdown = 0;
    state.winstreak = 0;
    state.lossstreak = 0;
    state.maxwinstreak = 0;
    state.maxlossstreak = 0;
    state.flatdays = 0;
    const long long count = state.tradecount();
    if (count == 0) {
        return;
    }
    const auto& trades = state.tradelist;
    // The trade list is numbered from 1, so its last entry is trades[count].
    state.peakdate = trades[1].exitdate;
    state.drawdownstartdate = trades[1].exitdate;
    state.flatstartdate = trades[1].exitdate;
    state.flatenddate = trades[count].exitdate;
    bool indrawdown = false;
    // A trade with a profit of exactly 0 changes neither the equity nor a running streak.
    for (const simulationtrade& trade : trades) {
        if (trade.profit > 0) {
            state.equity += profitmoney(trade);
            ++state.winstreak;
            state.lossstreak = 0;
            state.maxwinstreak = std::max(state.maxwinstreak, state.winstreak);
            // Merely getting back to the old peak is not a recovery: the equity has to pass it
            // before the flat period closes.
            if (state.equity > state.equitypeak) {
                state.equitypeak = state.equity;
                state.peakdate = trade.exitdate;
                if (indrawdown) {
                    state.flatstartdate = state.drawdownstartdate;
                    state.flatenddate = trade.exitdate;
                    state.flatdays = static_cast<std::int32_t>(platform::dateOnly(trade.exitdate) -
                                                               platform::dateOnly(state.drawdownstartdate));
                    indrawdown = false;
                }
            }
        } else if (trade.profit < 0) {
            state.equity += profitmoney(trade);
            ++state.lossstreak;
            state.winstreak = 0;
            state.maxlossstreak = std::max(state.maxlossstreak, state.lossstreak);
            // A dip counts only when it is deeper than the largest so far. With +10, -5, -3, +20,
            // -2 the equity runs 10, 5, 2, 22, 20: the last dip of 2 is below 8, so the recovered
            // period stays as it was.
            if (state.equitypeak - state.equity > state.maxdrawdown) {
                state.maxdrawdown = state.equitypeak - state.equity;
                state.drawdownstartdate = state.peakdate;
                indrawdown = true;
            }
        }
    }
    // The largest drawdown was never made up.
    if (state.drawdownstartdate > state.flatstartdate) {
        state.flatstartdate = state.drawdownstartdate;
        state.flatdays = -999;
    }
}

ReportText tradestext(const simulationrunstate& state)
{
    ReportText text;
    text.add(tradesheader);
    platform::Money total = 0;
    for (const simulationtrade& trade : state.tradelist) {
        // Adds the same rounded amounts as equitycurve, so the last line's total equals
        // state.equity.
        total += profitmoney(trade);
        text.add(platform::formatDate(trade.entrydate) + "," + platform::formatDate(trade.exitdate) + "," +
                 std::to_string(trade.code) + "," + trade.name + "," + reportmoney(trade.entryprice) + "," +
                 reportmoney(trade.exitprice) + "," + std::to_string(trade.shares) + "," +
                 reportsingle(trade.profit) + "," + reportmoney(total));
    }
    return text;
}

}  // namespace

void tradelistsort(simulationrunstate& state)
{
    common::heapsortby(
        state.tradelist, state.tradecount(), [](const simulationtrade& trade) { return trade.exitdate; }, false);
}

platform::WriteResult alltradesput(simulationrunstate& state, const std::string& root)
{
    tradelistsort(state);
    // Runs for an empty list too, so that figures of an earlier run are reset.
    equitycurve(state);
    if (state.tradecount() == 0) {
        return platform::WriteResult::success();
    }
    const std::string tradespath = root + alltradesfile;
    if (auto written = tradestext(state).write(tradespath, resultslasting(state)); !written) {
        return written;
    }
    // 2 and 8 are the places of the exit date and the profit in tradesheader; moving a column
    // there means changing them here. The trade file must already be written, as it is the input.
    return periodevaluationput(tradespath, root + allperiodsfile, 2, 8, resultslasting(state));
}

}  // namespace qarn::analysis
