/*
 * Walks each chosen stock day by day, tests the set conditions as of that day and turns their
 * signals into fills. A run goes from simulationrun through the staging folder of
 * simulationresultsrewrite to simulationrunstep, whose SimulationRun picks the stocks, loads them
 * one after another and hands closed trades to simulationresultput. The conditions see a day only
 * through the store's global day pointers, which daypointers moves, so bars must be loaded and the
 * period's bounds looked up before the walk starts. The trade in progress lives in the run's
 * state, while marks and last fills live in the evaluation context that all conditions share. A
 * failed write stops the walk, and the staging folder is then not committed.
 */
#include "analysis/simulation/simulation_run.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/simulation/simulation_result.h"
#include "analysis/statistics/text_fields.h"
#include "common/text_units.h"
#include "formula/condition.h"
#include "formula/formula_lookback.h"
#include "formula/splitters.h"
#include "indicators/date_mapping.h"
#include "platform/clock.h"
#include "platform/folder_rewrite.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

// The list has gaps (1003 is not in it), so a range test cannot take the place of the lookup.
constexpr std::array<std::int32_t, 17> indexcodes = {1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009, 1051,
                                                     1052, 1053, 1054, 1061, 1062, 1071, 1072, 1073};

/// The market choice of a market run: 0 every stock, 1-3 the listing code, 4 stocks with
/// margin trading (listing type 4 or 5), 5 the 225 (type 5); any other value none.
bool marketchoicepasses(const store::stockmasterrecord& stock, int choice)
{
    // Choices 1 to 3 compare the listing code, 4 and 5 the listing type; a stock of type 5 passes
    // both 4 and 5.
    switch (choice) {
    case 0: return true;
    case 1:
    case 2:
    case 3: return stock.listingcode == choice;
    case 4: return stock.listingtype == 4 || stock.listingtype == 5;
    case 5: return stock.listingtype == 5;
    default: return false;
    }
}

/// The last day index (from 1 to newest) whose date is not after the date; 1 when every
/// day lies after it.
int dayindexnotafter(platform::DateTime date)
{
    // Day 1 is the fallback and is not compared itself. With days dated 10, 11 and 14, the date 12
    // gives index 2, 20 gives 3 and 5 gives 1. The search starts at the store's newest day, so it
    // must run before daypointers lowers that value.
    for (int t = store::newestdayindex; t > 1; --t) {
        if (store::dailybars[t].date <= date) {
            return t;
        }
    }
    return 1;
}

// A file that cannot be read and a file without one valid date both give an empty list, which
// entrywindow takes as no limit on entries. Lines that do not parse as a date are skipped.
std::vector<platform::DateTime> targetdaysread()
{
    std::vector<platform::DateTime> days;
    for (const std::string& line : inputfilelines(settings::appfolder + targetdaysfile).value_or(
             std::vector<std::string>{})) {
        if (auto date = platform::parseDate(line)) {
            days.push_back(*date);
        }
    }
    return days;
}

// The values are part of an index: side * 3 + stage - 1 puts the buy analyses at 0 to 2 and the
// sell analyses at 3 to 5, so sell stage 2 is 4.
enum class side { buy = 0, sell = 1 };

/// A condition text cut at its first "Not": the part that must hold and the part that
/// gives up the trade; each prepared once (again each day when it holds script
/// statements, which are resolved on the day's data).
class RunCondition {
public:
    // Needed because the array of six conditions is created first and filled in the constructor's
    // body.
    RunCondition() = default;
    explicit RunCondition(const std::string& text)
    {
        const std::vector<std::string> parts = formula::formulanotsplit(text);
        if (!parts.empty()) {
            holdtext_ = parts[0];
        }
        // Without a "Not" the drop text stays unset and drops() is false on every day. Parts after
        // the second are not kept.
        if (parts.size() > 1) {
            droptext_ = parts[1];
        }
    }
    bool holds(formula::EvaluationContext& context) { return evaluate(holdtext_, hold_, context); }
    /// The bars its parts read back from the tested day; nothing when some term cannot say
    /// or a part holds script statements.
    std::optional<store::Lookback> lookback(formula::EvaluationContext& context)
    {
        std::optional<store::Lookback> reach = store::Lookback{};
        // What is prepared here stays in hold_ and drop_, so the daily tests use it again instead
        // of preparing the text a second time.
        for (auto [text, prepared] : {std::pair{&holdtext_, &hold_}, std::pair{&droptext_, &drop_}}) {
            if (!*text || (*text)->empty()) {
                continue;
            }
            *prepared = formula::preparecondition(**text, context);
            // Statements take their meaning from the day's data, so how far they read back cannot
            // be told before the walk.
            if ((*prepared)->hadStatements || !(*prepared)->error.empty()) {
                return std::nullopt;
            }
            reach = formula::widest(reach, formula::conditionlookback(**prepared, *context.resolver));
        }
        return reach;
    }
    bool drops(formula::EvaluationContext& context) { return evaluate(droptext_, drop_, context); }

private:
    // An unset or empty text counts as not holding, and so does a formula error, so a faulty
    // condition gives no signal instead of ending the run. When preparing throws, nothing new is
    // stored and the next day tries again.
    static bool evaluate(const std::optional<std::string>& text, std::optional<formula::PreparedCondition>& prepared,
                         formula::EvaluationContext& context)
    {
        if (!text || text->empty()) {
            return false;
        }
        try {
            if (!prepared || prepared->hadStatements) {
                prepared = formula::preparecondition(*text, context);
            }
            return formula::conditionevaluate(*prepared, context);
        } catch (const formula::FormulaError&) {
            return false;
        }
    }

    std::optional<std::string> holdtext_;
    std::optional<std::string> droptext_;
    std::optional<formula::PreparedCondition> hold_;
    std::optional<formula::PreparedCondition> drop_;
};

class SimulationRun {
public:
    SimulationRun(simulationrunstate& state, std::int32_t money, SimulationView& view)
        : state_(state), money_(money), view_(view), settings_(settings::simulationsettings)
    {
        // This order must match the index side * 3 + stage - 1 and the field table in analysis(),
        // or a stage would test another stage's text.
        const std::array<const std::string*, 6> texts = {
            &settings_.sim_buy_analysis,  &settings_.sim_buy_analysis2,  &settings_.sim_buy_analysis3,
            &settings_.sim_sale_analysis, &settings_.sim_sale_analysis2, &settings_.sim_sale_analysis3};
        for (std::size_t k = 0; k < texts.size(); ++k) {
            conditions_[k] = RunCondition(*texts[k]);
        }
        // Nothing of a run reads the readable lines of a condition's test: they are kept,
        // not written out, at each of its many tests.
        context_.condition.reportdeferred = true;
    }

    platform::WriteResult run();
    /// Hands what the evaluations met to the run's state.
    void findingskeep() { state_.findings.take(context_.findings); }

private:
    std::optional<store::Lookback> runlookback(platform::DateTime today);
    bool stockselected(const store::stockmasterrecord& stock) const;
    platform::WriteResult stockrun(const store::stockmasterrecord& stock);
    void dayloop();
    void daypointers(int t);
    std::int32_t sharesof(int t) const;
    bool entrywindow(int t) const;
    /// The analysis (1 to 3) of a side, empty when it is not set.
    const std::string& analysis(side s, int stage) const;
    RunCondition& condition(side s, int stage) { return conditions_[static_cast<std::size_t>(s) * 3 + stage - 1]; }
    void marksrecord(side s, int stage);
    /// The day t fill of a side: returns the day index the loop goes on from.
    int entryfill(side s, int t);
    platform::WriteResult exitfill(side s, int t);
    void lastfillset(side s, float price, platform::DateTime date);

    simulationrunstate& state_;
    std::int32_t money_;
    SimulationView& view_;
    // A copy, so that settings changed while the run yields to window events do not alter the
    // stocks still to come.
    const settings::simulationsettingsrecord settings_;
    std::array<RunCondition, 6> conditions_;
    formula::EvaluationContext context_;
    std::vector<platform::DateTime> targetdays_;
    // Set only when more than one row is walked; while it is null, stockrun loads through the
    // chart stock's loader.
    std::unique_ptr<store::MarketPass> pass_;
    int newest_ = 0;  // the loaded newest day N
    // The week and month counts as loaded. daypointers cuts the store's own counts for each day
    // and needs these to start from.
    int weeks_ = 0;
    int months_ = 0;
    // The analysis now waited for, 1 to 3. Entry and exit share it, so it goes back to 1 whenever
    // the position opens, closes or is dropped.
    int stage_ = 1;
    // Carries a failed write out of dayloop, which returns nothing; it also ends the day loop.
    std::optional<platform::WriteResult> failure_;
};

platform::WriteResult SimulationRun::run()
{
    simulationrunreset(state_);
    const platform::DateTime today = platform::today();
    targetdaysread().swap(targetdays_);
    const int second = store::secondstockselect(settings_.sim_meigaracode2);
    if (second == -999) {
        return platform::WriteResult::failure("");
    }
    store::dailypriceloadsecond(second, today);
    // Must be set before the first condition is prepared or tested, since the conditions read
    // their inputs from this context.
    context_.inputs.simulationsweepvalue = simulationparameter;

    int firstrow = 2;
    int lastrow = store::stockcount;
    // Four or more characters name a single stock. A shorter text such as "12" leaves all rows in
    // the walk, and stockselected keeps the codes that start with it.
    if (settings_.sim_analysis_option == 1 && common::textlength(settings_.sim_meigaracode) >= 4) {
        const auto code = platform::toInt32(platform::parseNumber(settings_.sim_meigaracode).value_or(-1));
        const int row = code && store::currentstockselect(*code) != -999 ? store::stockmasterrow(*code) : -999;
        // Rows 1 to 0 make the stock loop empty: a code that is not found simulates nothing, yet
        // the start and end steps still run.
        firstrow = row == -999 ? 1 : row;
        lastrow = row == -999 ? 0 : row;
    }
    // In a sweep the value becomes part of the names, so that runs do not overwrite each other:
    // value 5 writes simulation/qarnsim5.ver, a plain run simulation/qarnsim.ver.
    const std::string p = state_.sweepmode ? std::to_string(simulationparameter) : std::string();
    const std::string reportname = "simulation/qarnsim" + p + ".ver";
    state_.reportpath = resultsroot(state_) + reportname;
    state_.listpath = resultsroot(state_) + "simulation/シミュレーション結果" + p + ".txt";
    (void)simulationresultput(state_, resultmode::runstart);
    // One stock is read through the chart stock's loader; more walk the market pass.
    if (firstrow != lastrow) {
        pass_ = std::make_unique<store::MarketPass>(today, runlookback(today), second);
    }
    for (int row = firstrow; row <= lastrow; ++row) {
        const store::stockmasterrecord& stock = store::stockmaster[row];
        if (!stockselected(stock)) {
            continue;
        }
        // The first failure leaves at once, without the run-end step.
        if (auto done = stockrun(stock); !done) {
            return done;
        }
    }
    if (auto written = simulationresultput(state_, resultmode::runend); !written) {
        return written;
    }
    // Names the application folder and not the staging folder, because the commit that follows the
    // run puts the files there.
    view_.status("シミュレーション結果格納場所：" + settings::appfolder + reportname);
    return platform::WriteResult::success();
}

// The days of the period and the bars the conditions read before its first day: the
// market pass then reads the newest block files alone.
std::optional<store::Lookback> SimulationRun::runlookback(platform::DateTime today)
{
    std::optional<store::Lookback> reach = store::Lookback{};
    for (RunCondition& condition : conditions_) {
        reach = formula::widest(reach, condition.lookback(context_));
    }
    if (!reach || store::stockcount < 2) {
        return std::nullopt;
    }
    // The period's days on the day axis that every stock shares.
    store::dailypriceloadbare(store::masterrowslot(2), today);
    const int newest = store::newestdayindex;
    // Without a loaded day before the start date the period cannot be placed on the day axis, so
    // no reach is given.
    if (newest < 1 || store::dailybars[1].date >= settings_.sim_start_date) {
        return std::nullopt;
    }
    const int first = dayindexnotafter(settings_.sim_start_date);
    const double calendar = store::dailybars[newest].date - store::dailybars[first].date;
    // Counts up to the newest day and not to the period's end, as the reach goes back from the
    // newest bar. With newest 1000 and first 801 it adds 200 days.
    reach->daily += newest - first + 1;
    // A reach of 0 stays 0, as no condition reads weekly bars. Otherwise 280 calendar days add 280
    // / 7 + 2 = 42 weeks; the 2 makes up for the cut fraction and for weeks begun at either end.
    reach->weekly += reach->weekly > 0 ? static_cast<int>(calendar / 7) + 2 : 0;
    // Dividing by 28, the shortest month, keeps the estimate from falling short: 280 days give 12
    // months.
    reach->monthly += reach->monthly > 0 ? static_cast<int>(calendar / 28) + 2 : 0;
    return reach;
}

bool SimulationRun::stockselected(const store::stockmasterrecord& stock) const
{
    if (stock.deletedflag != 0 && settings::deleteshow_check != 1) {
        return false;
    }
    // With this option the code text alone decides; the index filter and the market choice below
    // are not applied. An empty text matches every code.
    if (settings_.sim_analysis_option == 1) {
        return std::to_string(stock.code).starts_with(settings_.sim_meigaracode);
    }
    if (!state_.includeindices && simulationindexcode(stock.code)) {
        return false;
    }
    return marketchoicepasses(stock, settings_.sim_jyoujyou);
}

platform::WriteResult SimulationRun::stockrun(const store::stockmasterrecord& stock)
{
    state_.stockshortname = store::shortname(stock.companyname);
    std::string label = "売買シミュレーション中の銘柄：" + state_.stockshortname + "（" + std::to_string(stock.code) + "）";
    if (state_.sweepmode) {
        label += "　　可変パラメタ：　" + std::to_string(simulationparameter);
    }
    view_.status(label);
    platform::notifier().yieldToEvents();
    const int slot = store::currentstockselect(stock.code);
    // A stock that cannot be selected is passed over as a success, without a stock-end step, so
    // that the others still run.
    if (slot == -999) {
        return platform::WriteResult::success();
    }
    if (pass_) {
        pass_->load(slot);
    } else {
        store::dailypriceload(slot, platform::today());
    }
    // Clears the stock's part of the state before its first day; the stock-end step below closes
    // what is gathered from here on, even when the stock has no bars.
    simulationstockreset(state_);
    stage_ = 1;
    dayloop();
    if (failure_) {
        return *failure_;
    }
    return simulationresultput(state_, resultmode::stockend);
}

void SimulationRun::dayloop()
{
    // Saved before the walk, because daypointers overwrites all three in the store.
    newest_ = store::newestdayindex;
    weeks_ = store::weeklycount;
    months_ = store::monthlycount;
    if (newest_ < 1) {
        return;
    }
    // Both bounds must be found here, while the store's newest day is still the loaded one. A
    // start date before all the data begins at day 1.
    const int first = dayindexnotafter(settings_.sim_start_date);
    const int last = dayindexnotafter(settings_.sim_end_date);
    const bool shorttrades = settings_.sim_option == 1;
    for (int t = first; t <= last && !failure_; ++t) {
        daypointers(t);
        // Long trades enter on the buy side, short trades on the sell side.
        const bool buying = shorttrades == state_.positionopen;
        // A long run buys while no position is open and sells while one is; a short run sells
        // first and then buys back.
        const side s = buying ? side::buy : side::sell;
        RunCondition& tested = condition(s, stage_);
        state_.shares = sharesof(t);
        // Target days limit entries only. While no position is open, the second and third analysis
        // must fall inside the window too.
        const bool counts = state_.positionopen || entrywindow(t);
        // Only the stage now waited for is tested, for its signal and for its "Not" part alike. A
        // day with neither leaves the stage as it is, so a pending analysis waits without a time
        // limit.
        if (!tested.holds(context_) || !counts || state_.shares <= 0) {
            if (tested.drops(context_)) {
                state_.positionopen = false;
                stage_ = 1;
            }
            continue;
        }
        // The next analysis is first tested on the following day. An empty second analysis fills
        // at once, even when a third is set.
        if (stage_ < 3 && !analysis(s, stage_ + 1).empty()) {
            marksrecord(s, stage_);
            ++stage_;
            continue;
        }
        if (state_.positionopen) {
            // The newest loaded day has no bar after it, so no fill is made there in any fill
            // mode. When the period ends earlier, a fill may take its price from the day after the
            // period.
            if (t != newest_) {
                if (auto done = exitfill(s, t); !done) {
                    failure_ = done;
                }
            }
            marksrecord(s, stage_);
            state_.positionopen = false;
        } else {
            // The marks are taken from the store's day pointers, which still stand at the signal
            // day, and t moves only after that. For a same-day fill on day 50, next is 49 and the
            // loop's increment returns to day 50 for the exit test.
            const int next = t != newest_ ? entryfill(s, t) : t;
            marksrecord(s, stage_);
            state_.positionopen = true;
            t = next;
        }
        stage_ = 1;
    }
}

// Every formula term with offset 0 then means day t.
void SimulationRun::daypointers(int t)
{
    // Later bars stay loaded behind the pointer; the fills rely on that when they read day t + 1.
    store::newestdayindex = t;
    store::displayendindex = t;
    const platform::DateTime date = store::dailybars[t].date;
    // The full count goes back first, so that the lookup does not work on the count cut for an
    // earlier day. The months below follow the same order.
    store::weeklycount = weeks_;
    store::weeklycount = indicators::weekbarofdate(date);
    store::weeklydisplayendindex = store::weeklycount;
    store::monthlycount = months_;
    store::monthlycount = indicators::monthbarofdate(date);
    store::monthlydisplayendindex = store::monthlycount;
}

// With 1,000,000 yen, a close of 1,500 and a unit of 100, q is 666.7 and the result 600. At a
// close of 12,000, q is 83.3, less than a unit, and the result 0 keeps the day from counting as a
// signal.
std::int32_t SimulationRun::sharesof(int t) const
{
    const std::int32_t unit = store::currentfinanceunit();
    const double close = store::dailybars[t].close;
    if (money_ == 0 || close == 0) {
        return unit;
    }
    const double q = money_ / close;
    // Also guards the division by the unit below.
    if (unit <= 0 || q < unit) {
        return 0;
    }
    if (simulationindexcode(store::stockmaster[store::currentstockindex].code)) {
        return unit;
    }
    return static_cast<std::int32_t>(q / unit) * unit;
}

bool SimulationRun::entrywindow(int t) const
{
    if (targetdays_.empty()) {
        return true;
    }
    const platform::DateTime date = store::dailybars[t].date;
    // Both ends count: a target day on the 10th admits entries from the 10th to the 15th, in
    // calendar days.
    return std::any_of(targetdays_.begin(), targetdays_.end(),
                       [date](platform::DateTime d) { return d <= date && date <= d + 5; });
}

// The reference points into the run's own copy of the settings and is valid as long as the run
// object.
const std::string& SimulationRun::analysis(side s, int stage) const
{
    static const std::array<std::string settings::simulationsettingsrecord::*, 6> fields = {
        &settings::simulationsettingsrecord::sim_buy_analysis,  &settings::simulationsettingsrecord::sim_buy_analysis2,
        &settings::simulationsettingsrecord::sim_buy_analysis3, &settings::simulationsettingsrecord::sim_sale_analysis,
        &settings::simulationsettingsrecord::sim_sale_analysis2, &settings::simulationsettingsrecord::sim_sale_analysis3};
    return settings_.*fields[static_cast<std::size_t>(s) * 3 + stage - 1];
}

void SimulationRun::marksrecord(side s, int stage)
{
    // The same index as for the conditions, so each analysis has its own slot, overwritten each
    // time it is met again.
    const std::size_t k = static_cast<std::size_t>(s) * 3 + stage - 1;
    formula::FormulaInputs& inputs = context_.inputs;
    inputs.simulationmarkdaily[k] = static_cast<std::int16_t>(store::newestdayindex);
    inputs.simulationmarkweekly[k] = static_cast<std::int16_t>(store::weeklycount);
    inputs.simulationmarkmonthly[k] = static_cast<std::int16_t>(store::monthlycount);
}

// The side is that of the fill, not of the trade: the entry of a short trade sets the last sell.
// The price is kept as read from the bar, before its conversion to money.
void SimulationRun::lastfillset(side s, float price, platform::DateTime date)
{
    formula::FormulaInputs& inputs = context_.inputs;
    (s == side::buy ? inputs.lastbuyprice : inputs.lastsellprice) = price;
    (s == side::buy ? inputs.lastbuydate : inputs.lastselldate) = date;
}

int SimulationRun::entryfill(side s, int t)
{
    const store::stockmasterrecord& stock = store::stockmaster[store::currentstockindex];
    state_.stockcode = stock.code;
    state_.stockname8 = common::textleft(stock.companyname, 8);
    // At the open or the close of day t the same day is tested again, now for the exit.
    const bool sameday = state_.fillatopen || state_.fillatclose;
    const store::dailybar& bar = store::dailybars[sameday ? t : t + 1];
    // Fill at open wins when both flags are set; with neither, the bar is the next day's and its
    // open is used. A price that does not convert to money becomes 0.
    const float price = state_.fillatopen ? bar.open : sameday ? bar.close : bar.open;
    state_.entryprice = platform::moneyFromDouble(price).value_or(0);
    state_.entrydate = bar.date;
    lastfillset(s, price, bar.date);
    return sameday ? t - 1 : t;
}

platform::WriteResult SimulationRun::exitfill(side s, int t)
{
    float price = 0;
    platform::DateTime date = 0;
    if (state_.exitatclose) {
        // Left in the context by the test that gave this signal, so the fill must come before any
        // further evaluation. A value other than 0 replaces the close and is counted as a loss
        // cut.
        const float losscut = context_.condition.conditiontradeprice;
        price = losscut != 0 ? losscut : store::dailybars[t].close;
        state_.losscutcount += losscut != 0 ? 1 : 0;
        date = store::dailybars[t].date;
    } else {
        // Day t + 1 exists because dayloop does not call this on the newest day.
        price = store::dailybars[t + 1].open;
        date = store::dailybars[t + 1].date;
    }
    state_.exitprice = platform::moneyFromDouble(price).value_or(0);
    state_.exitdate = date;
    lastfillset(s, price, date);
    // The bookkeeping step reads the trade from the state, so the exit price and date must be
    // stored before this call.
    return simulationresultput(state_, settings_.sim_option == 1 ? resultmode::shorttrade : resultmode::longtrade);
}

}  // namespace

bool simulationindexcode(std::int32_t code)
{
    return std::find(indexcodes.begin(), indexcodes.end(), code) != indexcodes.end();
}

platform::WriteResult simulationrun(simulationrunstate& state, std::int32_t money, SimulationView& view)
{
    return simulationresultsrewrite(state, [&] { return simulationrunstep(state, money, view); });
}

platform::WriteResult simulationrunstep(simulationrunstate& state, std::int32_t money, SimulationView& view)
{
    SimulationRun run(state, money, view);
    const platform::WriteResult result = run.run();
    // Handed over after a failed run too, since the context ends with the run object.
    run.findingskeep();
    return result;
}

platform::WriteResult simulationresultsrewrite(simulationrunstate& state,
                                               const std::function<platform::WriteResult()>& steps)
{
    // The files are written straight into the staging folder, without a temporary file or a
    // flush each: the commit flushes them all at once and puts the folder in place whole.
    platform::FolderRewrite rewrite(settings::appfolder + "simulation");
    if (!rewrite.begun()) {
        return rewrite.begun();
    }
    // The file names begin with "simulation/" themselves, so the root has to be the parent of the
    // staging folder.
    state.resultroot = rewrite.staging().parent_path().string() + "/";
    // Works in its destructor, so the paths are put right on success, on failure and when a step
    // throws. A path below the staging root keeps its tail and gets the application folder in
    // front; other paths stay untouched.
    struct FinalPaths {
        simulationrunstate& state;
        ~FinalPaths()
        {
            for (std::string* path : {&state.reportpath, &state.listpath, &state.summarypath, &state.tradefilepath}) {
                if (path->starts_with(state.resultroot)) {
                    *path = settings::appfolder + path->substr(state.resultroot.size());
                }
            }
            state.resultroot.clear();
        }
    } finalpaths{state};
    const platform::WriteResult result = steps();
    // Only a success of all steps is committed, and a failure of the commit itself becomes the
    // result.
    const platform::WriteResult committed = result ? rewrite.commit() : result;
    // Told once for all steps, whatever the result, so a sweep reports its findings together.
    formula::tellfindings(state.findings);
    return committed;
}

}  // namespace qarn::analysis
