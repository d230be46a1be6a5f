/*
 * Turns the events of a simulation run into its report, result list and per-stock files. A closed
 * trade is priced with its fees, added to the sums of the stock and the run, and put into texts
 * held in the run state. The stock end writes the trade file and has further tables made from it;
 * the run end adds the account figures and writes the remaining texts. The state must be reset
 * before the run start, and a stock's trades must come in a row, followed by its stock end, before
 * the next stock begins.
 */
#include "analysis/simulation/simulation_result.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/report_writer.h"
#include "analysis/simulation/all_trades.h"
#include "analysis/simulation/period_evaluation.h"
#include "analysis/statistics/range_probability.h"
#include "analysis/verification/verify_report.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "trades/trade_money.h"

namespace qarn::analysis {

namespace {

using platform::Money;

// The order of the columns is shared: tradeput builds its rows to match, and stockendput passes 2
// and 6, which counted from 1 are the exit date and the profit.
const std::string tradefileheader = "新規売買日付,返済売買日付,新規売買株価,返済売買株価,売買株数,損益,総損益";

/// Only these index codes get price-range tables of their trades.
bool rangetablescode(std::int32_t code) { return code == 1001 || code == 1005 || code == 1006; }

double money(Money value) { return platform::moneyToDouble(value); }

std::string ratetext(double rate) { return reportnumber(reportrate(rate)); }

/// A purchase at the price: commission, tax and cost under the chosen fee table.
verifytrade buyside(platform::DateTime date, Money price, std::int32_t shares)
{
    // A float keeps about seven significant digits, and the fees are worked out from this value;
    // the trade list and the trade file take the Money price from the state instead.
    verifytrade side{date, static_cast<float>(money(price))};
    std::int16_t broker = store::feetableheader.feetablechoice;
    trades::buycostcalc(side.price, shares, side.commission, side.tax, side.amount, broker);
    return side;
}

/// A sale at the price: commission, taxes and proceeds, the transfer tax by the tax method.
verifytrade saleside(platform::DateTime date, Money price, std::int32_t shares)
{
    verifytrade side{date, static_cast<float>(money(price))};
    std::int16_t broker = store::feetableheader.feetablechoice;
    std::int16_t taxmethod = settings::taxsettings.capitalgain_tax;
    trades::saleproceedstransfertax(side.price, shares, side.commission, side.tax, side.amount, broker, taxmethod);
    return side;
}

// Goes at the end of a stock's file names, so that the steps of a sweep do not overwrite each
// other's files.
std::string parametertext(const simulationrunstate& state)
{
    return state.sweepmode ? std::to_string(simulationparameter) : std::string();
}

// The code keeps two stocks with the same short name apart. For short name ABC, code 1234, kind
// "の損益データ" and sweep value 5 the path ends in "simulation/ABC(1234)の損益データ5.csv"; outside a sweep
// the 5 is left out.
std::string stockfilepath(const simulationrunstate& state, const std::string& kind)
{
    return resultsroot(state) + "simulation/" + tradefilename(state.stockshortname) + "(" +
           std::to_string(state.stockcode) + ")" + kind + parametertext(state) + ".csv";
}

void runstartput(simulationrunstate& state)
{
    state.report.add(starline());
    state.report.add(blankbanner());
    state.report.add(banner("   シミュレーション結果リスト   "));
    state.report.add(blankbanner());
    state.report.add(starline());
    state.resultlist.add("T:シミュレーション結果");
    state.resultlist.add("D:" + platform::formatDate(platform::today()));
}

/// The stock's heading in the report, its result-list line and its trade file begin.
void firsttradeput(simulationrunstate& state, bool shorttrade)
{
    verifystockput(state.report, std::to_string(state.stockcode), state.stockname8);
    // The field after the name is 1 for a long and 2 for a short trade, taken from the stock's
    // first trade; tradeput then appends an entry and an exit date per trade.
    state.listline = std::to_string(state.stockcode) + "," + state.stockshortname + (shorttrade ? ",2" : ",1");
    // The running total is cleared here and not in simulationstockreset, so it starts over with
    // the first trade of a stock.
    state.stockcumprofit = 0;
    state.tradefilepath = stockfilepath(state, "の損益データ");
    state.tradefile = ReportText();
    state.tradefile.add(tradefileheader);
}

// Losses keep their sign. Profits of 300, -100 and -250 give a gross profit of 300, a gross loss
// of -350 and a largest loss of -250; a profit of exactly 0 counts as a draw and changes no
// amount.
void resultcount(simulationrunstate& state, Money profit)
{
    if (profit > 0) {
        ++state.stockwins;
        ++state.totalwins;
        state.grossprofit += profit;
        state.maxprofit = std::max(state.maxprofit, profit);
    } else if (profit < 0) {
        ++state.stocklosses;
        ++state.totallosses;
        state.grossloss += profit;
        state.maxloss = std::min(state.maxloss, profit);
    } else {
        ++state.stockdraws;
        ++state.totaldraws;
    }
}

void tradeput(simulationrunstate& state, bool shorttrade)
{
    // A long trade buys at the entry and sells at the exit, a short trade the reverse.
    const verifytrade opening = shorttrade ? saleside(state.entrydate, state.entryprice, state.shares)
                                           : buyside(state.entrydate, state.entryprice, state.shares);
    const verifytrade closing = shorttrade ? buyside(state.exitdate, state.exitprice, state.shares)
                                           : saleside(state.exitdate, state.exitprice, state.shares);
    // Sorted by role instead of time, so that sold minus bought is the profit in both directions.
    // Leaving fees aside, 100 shares sold short at 1,000 and bought back at 900 give 100,000 -
    // 90,000 = 10,000.
    const verifytrade& bought = shorttrade ? closing : opening;
    const verifytrade& sold = shorttrade ? opening : closing;
    state.stockcost += bought.amount;
    state.totalcost += bought.amount;
    state.stockproceeds += sold.amount;
    state.totalproceeds += sold.amount;
    // Must be tested before laststockcode is updated below, and before anything is added to the
    // list line or the trade file, because firsttradeput starts both afresh.
    if (state.laststockcode != state.stockcode) {
        firsttradeput(state, shorttrade);
    }
    ReportText& report = state.report;
    report.add(banner(shorttrade ? "               売り              " : "               買い              "));
    report.add(buyheading());
    report.add(buyrow(opening));

    const Money profit = sold.amount - bought.amount;
    resultcount(state, profit);
    // The purchase amount is the base for short trades too: 100,000 sold against 90,000 bought is
    // about 11.11 percent. A purchase amount of 0 gives 0 in place of a division by zero.
    const double rate = bought.amount == 0 ? 0 : (money(sold.amount) / money(bought.amount) - 1) * 100;
    report.add(banner(shorttrade ? "   　　　買い（反対売買）　　    " : "   　　　売り（反対売買）　　    "));
    report.add(saleheading());
    report.add(ReportRow()
                   .at(1, platform::formatDate(state.exitdate))
                   .value(12, reportsingle(closing.price))
                   .value(22, std::to_string(closing.commission))
                   .value(34, std::to_string(closing.tax))
                   .value(47, reportmoney(closing.amount))
                   .value(58, reportmoney(profit))
                   .value(68, ratetext(rate)));

    state.laststockcode = state.stockcode;
    state.listline += "," + platform::formatDate(state.entrydate) + "," + platform::formatDate(state.exitdate);
    state.firsttradedate = std::min({state.firsttradedate, state.entrydate, state.exitdate});
    state.lasttradedate = std::max({state.lasttradedate, state.entrydate, state.exitdate});
    state.tradelist.push_back({state.stockcode, (state.stockshortname + std::string(8, ' ')).substr(0, 8),
                               state.entrydate, state.entryprice, state.exitdate, state.exitprice, state.shares,
                               static_cast<float>(money(profit))});
    // Both end days count: a trade opened and closed on the same day adds 1, one entered on the
    // 10th and left on the 14th adds 5.
    state.holdingdays += static_cast<std::int32_t>(platform::roundHalfEven(state.exitdate - state.entrydate + 1));
    // Comes before the trade file row, whose last column is the total including this trade.
    state.stockcumprofit += profit;
    state.tradefile.add(platform::formatDateKanji(state.entrydate) + "," +
                        platform::formatDateKanji(state.exitdate) + "," + reportmoney(state.entryprice) + "," +
                        reportmoney(state.exitprice) + "," + std::to_string(state.shares) + "," + reportmoney(profit) + "," +
                        reportmoney(state.stockcumprofit));
}

ReportRow totalheading() { return ReportRow().at(40, "勝率").at(49, "投資額").at(59, "損益").at(65, "損益率"); }

platform::WriteResult stockendput(simulationrunstate& state)
{
    state.report.add();
    const std::int32_t trades = state.stockwins + state.stocklosses + state.stockdraws;
    // Draws alone print no total, yet such a stock still gets its files below. Draws do count in
    // the win rate: two wins, one loss and one draw make 50 percent.
    if (state.stockwins + state.stocklosses != 0 && state.stockcost != 0) {
        state.report.add(banner("　　　ＴＯＴＡＬ（個別銘柄）　  "));
        state.report.add(totalheading());
        state.report.add(
            ReportRow()
                .value(34, ratetext(static_cast<double>(state.stockwins) / trades * 100))
                .value(47, reportmoney(state.stockcost))
                .value(58, reportmoney(state.stockproceeds - state.stockcost))
                .value(68, ratetext((money(state.stockproceeds) / money(state.stockcost) - 1) * 100)));
        verifystockend(state.report);
        state.report.add();
    }
    // The list line is filled by the stock's first trade and emptied by simulationstockreset, so
    // empty means that no trade closed and there is no trade file to write.
    if (state.listline.empty()) {
        return platform::WriteResult::success();
    }
    // The stock traded in this run: its line, its trade file and the files read from it.
    state.resultlist.add(state.listline);
    // Written without a flush each (straight into the folder being rewritten): its commit
    // flushes them all at once.
    if (auto written = state.tradefile.write(state.tradefilepath, resultslasting(state)); !written) {
        return written;
    }
    // Reads the trade file from disk, so that file has to be written first.
    if (auto evaluated = periodevaluationput(state.tradefilepath, stockfilepath(state, "の期間別評価"), 2, 6,
                                             resultslasting(state));
        !evaluated) {
        return evaluated;
    }
    const std::string rangepath = stockfilepath(state, "の値幅確率");
    // The && keeps the range tables from being computed for other codes, which therefore cannot
    // fail here.
    if (rangetablescode(state.stockcode) && !traderangeprobability(state.tradefilepath, rangepath, 2, 6)) {
        return platform::WriteResult::failure(rangepath);
    }
    return platform::WriteResult::success();
}

/// The run's account in the texts that the report's detail lines and the summary row
/// share; a ratio over nothing has no value.
struct runfigures {
    std::string period;
    std::string holding;
    std::string winrate;
    std::string flat;
    // The optional ratios are left without a value when their divisor would be 0; detailput then
    // prints "-" and summaryrow "0".
    std::optional<std::string> profitfactor;
    std::optional<std::string> averagewin;
    std::optional<std::string> averageloss;
    std::optional<std::string> payoff;
};

// Needs at least one trade, as it divides by their number, and needs alltradesput to have run,
// since the flat period comes from the state. runendput ensures both.
runfigures figuresof(const simulationrunstate& state)
{
    const std::int32_t trades = state.totalwins + state.totallosses + state.totaldraws;
    const double gross = money(state.grossprofit);
    const double loss = money(state.grossloss);
    runfigures f;
    f.period = platform::formatDateKanji(state.firsttradedate) + " － " + platform::formatDateKanji(state.lasttradedate);
    f.holding = ratetext(static_cast<double>(state.holdingdays) / trades) + "日";
    f.winrate = ratetext(static_cast<double>(state.totalwins) / trades * 100);
    f.flat = state.flatdays == -999
                 ? platform::formatDateKanji(state.flatstartdate) + " ～ 最大ドローダウンを現在回復中"
                 : platform::formatDateKanji(state.flatstartdate) + " ～ " + platform::formatDateKanji(state.flatenddate) + "　（" +
                       std::to_string(state.flatdays) + "日）";
    if (state.grossloss != 0) {
        // The gross loss is negative, so -1 turns the ratio positive. Three wins totalling 600 and
        // two losses totalling -200 give a profit factor of 3 here and, from averages of 200 and
        // -100, a payoff ratio of 2 below.
        f.profitfactor = ratetext(gross / loss * -1);
    }
    if (state.totalwins != 0) {
        f.averagewin = ratetext(gross / state.totalwins);
    }
    if (state.totallosses != 0) {
        f.averageloss = ratetext(loss / state.totallosses);
    }
    if (state.totalwins != 0 && state.totallosses != 0) {
        f.payoff = ratetext(gross / state.totalwins / (loss / state.totallosses) * -1);
    }
    return f;
}

/// The run's net after the income and resident tax of the self-assessed method.
Money taxednet(const simulationrunstate& state)
{
    const Money net = state.totalproceeds - state.totalcost;
    // Tax method 0 and a run without a net gain leave the net as it is.
    if (settings::taxsettings.capitalgain_tax == 0 || net <= 0) {
        return net;
    }
    const double rate =
        static_cast<double>(settings::taxsettings.syotoku_zeiritu) + settings::taxsettings.jyumin_zeiritu;
    // The two rates are percentages, and the tax is rounded to whole yen, halves to even. With
    // rates of 15 and 5, a net of 100,000 bears 20,000 and leaves 80,000. Only the total row shows
    // this figure; the detail lines and the summary use the gross sums.
    return net - trades::moneyofyen(static_cast<std::int64_t>(platform::roundHalfEven(money(net) * rate / 100)));
}

void detailput(ReportText& report, const simulationrunstate& state, const runfigures& f)
{
    const std::int32_t trades = state.totalwins + state.totallosses + state.totaldraws;
    const std::vector<std::string> lines = {
        "評価期間：" + f.period,
        "平均保有期間：" + f.holding,
        "売買回数：" + std::to_string(trades),
        "勝ちトレード数：" + std::to_string(state.totalwins),
        "負けトレード数：" + std::to_string(state.totallosses),
        "分けトレード数：" + std::to_string(state.totaldraws),
        "ロスカット数：" + std::to_string(state.losscutcount),
        "連続勝ちトレード数：" + std::to_string(state.maxwinstreak),
        "連続負けトレード数：" + std::to_string(state.maxlossstreak),
        "勝率：" + f.winrate,
        "最大利益：" + reportmoney(state.maxprofit),
        "最大損失：" + reportmoney(state.maxloss),
        "最大ドローダウン：" + reportmoney(-state.maxdrawdown),
        "最大フラット期間：" + f.flat,
        "総利益：" + reportmoney(state.grossprofit),
        "総損失：" + reportmoney(state.grossloss),
        "損益：" + reportmoney(state.grossprofit + state.grossloss),
        "プロフィットファクター：" + f.profitfactor.value_or("-"),
        "勝ちトレードの平均利益：" + f.averagewin.value_or("-"),
        "負けトレードの平均損失：" + f.averageloss.value_or("-"),
        "ペイオフレシオ：" + f.payoff.value_or("-"),
    };
    for (const std::string& line : lines) {
        report.add(line);
    }
}

// Yields 21 columns, the parameter and 20 fields. A field added here also needs the zero row in
// runendput extended. The loss-cut count appears in the detail lines only.
std::string summaryrow(const simulationrunstate& state, const runfigures& f)
{
    const std::int32_t trades = state.totalwins + state.totallosses + state.totaldraws;
    const std::vector<std::string> fields = {
        f.period,
        f.holding,
        std::to_string(trades),
        std::to_string(state.totalwins),
        std::to_string(state.totallosses),
        std::to_string(state.totaldraws),
        std::to_string(state.maxwinstreak),
        std::to_string(state.maxlossstreak),
        f.winrate,
        reportmoney(state.maxprofit),
        reportmoney(state.maxloss),
        reportmoney(-state.maxdrawdown),
        f.flat,
        reportmoney(state.grossprofit),
        reportmoney(state.grossloss),
        reportmoney(state.grossprofit + state.grossloss),
        f.profitfactor.value_or("0"),
        f.averagewin.value_or("0"),
        f.averageloss.value_or("0"),
        f.payoff.value_or("0"),
    };
    std::string row = std::to_string(simulationparameter);
    for (const std::string& field : fields) {
        row += "," + field;
    }
    return row;
}

platform::WriteResult runendput(simulationrunstate& state)
{
    ReportText& report = state.report;
    report.add();
    report.add(banner("　　　ＴＯＴＡＬ（全銘柄）　    "));
    report.add(totalheading());
    const std::int32_t trades = state.totalwins + state.totallosses + state.totaldraws;
    std::string row = std::to_string(simulationparameter);
    // Also taken when every trade was a draw. The all-stock pass and the detail lines are then
    // skipped, and a sweep still gets a full row, with zeros in columns 2 to 21.
    if (state.totalwins + state.totallosses == 0 || state.totalcost == 0) {
        report.add(ReportRow().value(34, "-").value(47, "-").value(58, "-").value(68, "-"));
        for (int field = 2; field <= 21; ++field) {
            row += ",0";
        }
    } else {
        const Money net = taxednet(state);
        // Passing through Money cuts the ratio to four decimals, hence the percentage to two:
        // 12,345 on 1,000,000 is 0.012345, kept as 0.0123 and shown as 1.23. A ratio that Money
        // cannot hold becomes 0.
        const Money ratio = platform::moneyFromDouble(money(net) / money(state.totalcost)).value_or(0);
        // Has to precede figuresof, which reads the flat period, and the texts built after it,
        // which read the streaks and the drawdown.
        if (auto written = alltradesput(state, resultsroot(state)); !written) {
            return written;
        }
        report.add(ReportRow()
                       .value(34, ratetext(static_cast<double>(state.totalwins) / trades * 100))
                       .value(47, reportmoney(state.totalcost))
                       .value(58, reportmoney(net))
                       .value(68, ratetext(100 * money(ratio))));
        const runfigures figures = figuresof(state);
        detailput(report, state, figures);
        row = summaryrow(state, figures);
    }
    if (state.sweepmode) {
        state.summary.add(row);
    }
    // The first failed write ends the run's output, so the files after it are not written.
    for (const auto& [text, path] : {std::pair{&state.report, &state.reportpath},
                                     std::pair{&state.resultlist, &state.listpath}}) {
        if (auto written = text->write(*path, resultslasting(state)); !written) {
            return written;
        }
    }
    // The summary gains a row per sweep step and is written again in full after each one.
    return state.sweepmode ? state.summary.write(state.summarypath, resultslasting(state))
                           : platform::WriteResult::success();
}

}  // namespace

std::string tradefilename(const std::string& shortname)
{
    std::string name = shortname;
    for (char& c : name) {
        // The cast matters where char is signed: bytes from 0x80 up, as in Japanese names in
        // UTF-8, would otherwise be negative, fall below 0x20 and be replaced.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '_';
        }
    }
    // Keeps the name from starting with a dot: "../x" becomes ".._x" in the loop and "_._x" here.
    if (name.starts_with('.')) {
        name[0] = '_';
    }
    return name;
}

// Trades and the run start only collect text, so a failure can come from the stock end or the run
// end alone.
platform::WriteResult simulationresultput(simulationrunstate& state, resultmode mode)
{
    switch (mode) {
    case resultmode::runstart: runstartput(state); break;
    case resultmode::longtrade: tradeput(state, false); break;
    case resultmode::shorttrade: tradeput(state, true); break;
    case resultmode::stockend: return stockendput(state);
    case resultmode::runend: return runendput(state);
    }
    return platform::WriteResult::success();
}

}  // namespace qarn::analysis
