/*
 * Runs a screening pass: loads the data of one stock after another, evaluates the titles'
 * conditions on it and records the hits in the result file and the window's tables. A pass object
 * carries the moment, the source and the faults met, while the series, the evaluation context and
 * the window are shared globals. The expected order is setup, headers, common gate, minute limits,
 * then prepare, test and record per stock, and last the lifting of the limits and finish. A guard
 * keeps a second pass from starting while one runs.
 */
#include "realtime/screening/engine/screening_pass.h"

#include <cmath>
#include <cstdlib>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "formula/condition.h"
#include "formula/formula_lookback.h"
#include "formula/minute/minute_pairing.h"
#include "formula/normalize.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/screening/engine/analysis_titles.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/minute_results.h"
#include "realtime/screening/engine/sq_day.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/realtime_work.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

// Set and cleared by screeningpassguard; it covers a pass being asked for again from within a
// running one.
bool passrunning = false;

/// A title's condition prepared once per text (again per stock when it holds a script).
struct preparedtitle {
    std::string text;
    formula::PreparedCondition condition;
    // The context the condition was prepared in; a different one forces a new preparation even
    // when the text is the same.
    const formula::EvaluationContext* preparedin = nullptr;
};
// Kept between passes, so an unchanged condition without a script is prepared once.
std::array<preparedtitle, analysistitlecount> preparedtitles;

formula::EvaluationContext& context() { return *screeningwindow.context; }

/// Title t's condition, prepared when its text changed (or for every stock when it holds a
/// script).
formula::PreparedCondition& titleprepared(int t)
{
    const std::string& text = screeningwindow.titles[static_cast<std::size_t>(t)].formula;
    preparedtitle& title = preparedtitles[static_cast<std::size_t>(t)];
    if (title.preparedin != &context() || title.text != text || title.condition.hadStatements) {
        formula::conditionreportmake(context());  // lines kept of the condition replaced
        title.condition = formula::preparecondition(text, context());
        title.text = text;
        title.preparedin = &context();
    }
    return title.condition;
}

/// The daily bars the titles that call daily words look back over; nothing when one cannot
/// say (a script, a word without a reach).
std::optional<store::Lookback> dailylookback()
{
    // Starts with an empty reach that each title can widen. An empty optional means no limit can
    // be given, and the loop then stops, since no later title could restore one.
    std::optional<store::Lookback> widest = store::Lookback{};
    for (int t = 0; t < analysistitlecount && widest; ++t) {
        const analysistitle& title = screeningwindow.titles[static_cast<std::size_t>(t)];
        if (!title.active() || !conditionneedsdaily(title.formula)) {
            continue;
        }
        const formula::PreparedCondition& condition = titleprepared(t);
        widest = condition.hadStatements ? std::nullopt
                                         : formula::widest(widest, formula::conditionlookback(condition, *context().resolver));
    }
    return widest;
}

/// The bars every active title looks back over; nothing when one cannot say. A title with
/// a script block is not prepared for it: its blocks run on each stock's data.
std::optional<store::Lookback> titleslookback()
{
    std::optional<store::Lookback> widest = store::Lookback{};
    for (int t = 0; t < analysistitlecount && widest; ++t) {
        const analysistitle& title = screeningwindow.titles[static_cast<std::size_t>(t)];
        if (!title.active()) {
            continue;
        }
        // The text is checked first because titleprepared would already prepare the script's
        // condition.
        widest = formula::formulahasstatements(title.formula)
                     ? std::nullopt
                     : formula::widest(widest, formula::conditionlookback(titleprepared(t), *context().resolver));
    }
    return widest;
}

// Text that is no number counts as 0. The sign is kept, because callers read a negative code as a
// request for automatic choice.
double textnumber(const std::string& text) { return platform::parseNumber(text).value_or(0); }

/// The correlation of the closes of the base series against the second series as loaded,
/// paired by time over 50 bars; -999 when it cannot be computed.
double secondcorrelation(std::int32_t code, const std::function<void(std::int32_t code)>& missing)
{
    const int slot = store::stocklookup(code);
    if (slot == -999) {
        if (missing) {
            missing(code);
        }
        return -999;
    }
    // This replaces the shared second series, so after a comparison it holds the candidate tried
    // last, not necessarily the chosen one.
    store::minutebarloadsecond(slot);
    return formula::correlationgammaminute(context(), 0, 50, 0, 1, -999).value_or(-999);
}

}  // namespace

std::int32_t chosensecondcode()
{
    // A minus sign is a marker and not part of the code: "-1234" gives 1234.
    return std::abs(static_cast<std::int32_t>(textnumber(secondcodechosen)));
}

namespace {

/// A correlation rounded to two decimals, as the label shows it.
std::string correlationtext(double value)
{
    const platform::Money money = platform::moneyFromDouble(value).value_or(0);
    return platform::formatNumber(platform::moneyToDouble(common::priceround(money, 3)));
}

}  // namespace

// Takes the candidate whose closes correlate better with the base series. With 0.55 for the first
// and 0.72 for the second, the second is chosen and the caption lists 0.72, then 0.55. A tie goes
// to the second. When the first cannot be computed it stays chosen and the second is not tried.
void secondstockchoose(const std::string& first, const std::string& second,
                       const std::function<void(std::int32_t code)>& missing, double* lastsecond)
{
    auto& window = screeningwindow;
    secondcodechosen = first;
    double g1 = secondcorrelation(std::abs(static_cast<std::int32_t>(textnumber(first))), missing);
    // If the second is not tried, the caption shows the value handed in by the caller, or 0.
    double g2 = lastsecond != nullptr ? *lastsecond : 0;
    if (g1 != -999) {
        g2 = secondcorrelation(std::abs(static_cast<std::int32_t>(textnumber(second))), missing);
        if (g2 != -999 && g2 >= g1) {
            secondcodechosen = second;
            // After the swap g1 belongs to the chosen stock, which the caption and the colour
            // below rely on.
            std::swap(g1, g2);
        }
    }
    if (lastsecond != nullptr) {
        *lastsecond = g2;
    }
    window.secondstockcaption = "第二：" + std::to_string(chosensecondcode()) + "|" + correlationtext(g1) + "," +
                                correlationtext(g2);
    // The limits are tested on the unrounded value: red from 0.7, blue from 0.4, otherwise black.
    window.secondstockcolour = g1 >= 0.7 ? platform::rgb(255, 0, 0) : g1 >= 0.4 ? platform::rgb(0, 0, 255) : 0;
}

bool titleactive(int t)
{
    // The range test comes first, so any number may be passed in.
    return t >= 0 && t < analysistitlecount && screeningwindow.titles[static_cast<std::size_t>(t)].active();
}

bool titleactivewithtext(int t)
{
    return titleactive(t) && !screeningwindow.titles[static_cast<std::size_t>(t)].formula.empty();
}

store::screeningresultrecord resultrecordof(const screeningresultrow& row)
{
    // Filled by position, so the order must follow the record's fields. The stock index and item
    // values are not stored in the file.
    return {row.code,
            row.name,
            row.titleindex,
            row.hittime,
            row.previousday.open,
            row.previousday.high,
            row.previousday.low,
            row.previousday.close,
            row.previousday.volume};
}

bool conditionneedsdaily(const std::string& condition)
{
    // Each part but the last is the text before an opening bracket. "5分足終値(0)>終値(1)" gives "5分足終値"
    // and "0)>終値"; the second lacks 分足, so daily data is needed. A condition without brackets
    // needs none.
    const common::TextParts parts = common::textsplit(condition, "(");
    for (std::size_t n = 1; n < parts.size(); ++n) {
        if (common::textsplit(parts[static_cast<long long>(n)], "分足").size() < 2) {
            return true;
        }
    }
    return false;
}

screeningpass::screeningpass(platform::DateTime moment, passsource source)
    : moment_(moment), source_(source), minutes_(screeningwindow.minutefiles)
{
    // The loop condition includes the source, so titles are searched for daily words only in a
    // live pass.
    for (int t = 0; t < analysistitlecount && source_ == passsource::live; ++t) {
        const analysistitle& title = screeningwindow.titles[static_cast<std::size_t>(t)];
        if (title.active() && conditionneedsdaily(title.formula)) {
            dailyneeded_ = true;
            break;
        }
    }
    // The report lines are read for hits only: they are made there, and when the pass ends.
    context().condition.reportdeferred = true;
    if (dailyneeded_) {
        // An empty reach from dailylookback passes on here as no limit.
        daily_ = std::make_unique<store::MarketPass>(platform::today(), dailylookback());
    }
}

screeningpass::~screeningpass()
{
    // The deferred report lines are made while the deferral is still on; then the shared flags go
    // back. Doing this in the destructor covers every way out of a pass, and the faults appear
    // together in one message.
    formula::conditionreportmake(context());
    context().condition.reportdeferred = false;
    context().barindex.realtime = false;
    if (!faulttext_.empty()) {
        platform::notifier().message(platform::programtitle, faulttext_, platform::MessageIcon::Warning);
    }
}

void screeningpass::fault(const std::string& text)
{
    // The same text is kept once, so a fault that repeats for hundreds of stocks gives a single
    // line.
    if (faults_.insert(text).second) {
        faulttext_ += (faulttext_.empty() ? "" : "\n") + text;
    }
}

// Static, so a caller can find out that there is nothing to do before it builds a pass.
bool screeningpass::anytitleactive()
{
    for (int t = 0; t < analysistitlecount; ++t) {
        if (titleactivewithtext(t)) {
            return true;
        }
    }
    return false;
}

void screeningpass::setup()
{
    // Stays set until the destructor clears it.
    context().barindex.realtime = true;
    sqlastdaycheck(moment_);
    if (source_ == passsource::live) {
        secondstockload();
    }
    store::rtwrecordsread();
}

// Two negative settings mean automatic choice and give 0. Otherwise the first code applies up to
// and including 09:00:00 and the second from 09:00:01; the text comparison relies on two-digit
// hours.
int screeningpass::secondstockcode() const
{
    const auto& settings = settings::realtimesettings;
    const auto first = static_cast<std::int32_t>(textnumber(settings.RssAnalysisMeigaraCode2x));
    const auto second = static_cast<std::int32_t>(textnumber(settings.RssAnalysisMeigaraCode2));
    if (first >= 0 || second >= 0) {
        return std::abs(platform::formatTime(moment_) <= "09:00:00" ? first : second);
    }
    return 0;
}

void screeningpass::secondstockload()
{
    const auto& settings = settings::realtimesettings;
    const auto first = static_cast<std::int32_t>(textnumber(settings.RssAnalysisMeigaraCode2x));
    const auto second = static_cast<std::int32_t>(textnumber(settings.RssAnalysisMeigaraCode2));
    std::int32_t code = secondstockcode();
    if (first < 0 && second < 0) {
        // Automatic choice is made when none exists yet and again in minutes divisible by 5: at
        // 09:07 the earlier choice stays, at 09:10 the candidates are compared anew.
        if (secondcodechosen.empty() || platform::timeOfDay(moment_).minute % 5 == 0) {
            secondstockchoose(settings.RssAnalysisMeigaraCode2x, settings.RssAnalysisMeigaraCode2,
                              [this](std::int32_t missing) { fault(store::stocknotfoundmessage(missing)); });
        }
        code = chosensecondcode();
    }
    const int slot = store::secondstockselect(code);
    if (slot == -999) {
        fault(store::stocknotfoundmessage(code));
        // Nothing is loaded in this case, so the second series stays as it was.
        return;
    }
    store::dailypriceloadsecond(slot, moment_);
    store::secondstockselect(code);
    // Needed even right after a choice, because the comparison may have left the other candidate's
    // bars loaded.
    store::minutebarloadsecond(slot);
}

void screeningpass::headerswrite()
{
    const titleheadertexts texts = titleheaders();
    try {
        store::screeningheadersrewrite(store::newestscreeningfilepath(), screeningwindow.minutefiledate, texts.items,
                                       texts.titles);
    } catch (const platform::FileError& error) {
        // A file error is only noted; the pass goes on.
        fault(platform::usertext(error));
    }
}

bool screeningpass::commongatecheck()
{
    constexpr int commontitle = analysistitlecount - 1;
    // -1 means open and 0 shut. The gate stays open when the common analysis is off or its title
    // is inactive or empty. A formula error in that title shuts it, because titleholds then
    // returns false.
    screeningwindow.commongate = -1;
    if (settings::realtimesettings.RssAnalysis_CommonAnalysis != 0 && titleactivewithtext(commontitle)) {
        screeningwindow.commongate = titleholds(commontitle) ? -1 : 0;
    }
    return screeningwindow.commongate == -1;
}

// Puts one stock's data into the shared series and inputs, on which titleholds then works. False
// means the stock has no slot and must be skipped; the inputs then still belong to the stock
// before. With loadminutes false the caller answers for the minute series.
bool screeningpass::stockprepare(const screenstockrecord& stock, float rankvalue, bool loadminutes)
{
    const int slot = store::masterrowslot(stock.stockindex);
    if (slot == -999) {
        fault(store::stocknotfoundmessage(stock.code));
        return false;
    }
    // Must be set before minutesasloaded, which compares it with the stock of the last load.
    store::currentstockindex = stock.stockindex;
    if (daily_) {
        daily_->load(slot);
    }
    formula::FormulaInputs& inputs = context().inputs;
    minuteresultsbuildall(stock.code, inputs);
    if (loadminutes && !minutesasloaded(slot)) {
        minuteseriesload(slot);
    }
    inputs.screenedrank = rankvalue;
    // A stock without a row in the work table gets a tick run of 0.
    inputs.screenedtickrun = store::realtimeworktable.contains(slot) ? store::realtimeworktable[slot].tickrun : 0;
    return true;
}

namespace {

// Number of the current load of each minute series; a changed one tells that the series was loaded
// again since.
std::array<std::uint64_t, 3> minutegenerations()
{
    using store::MinuteSeries;
    return {store::minuteseriesgeneration(MinuteSeries::base), store::minuteseriesgeneration(MinuteSeries::x),
            store::minuteseriesgeneration(MinuteSeries::y)};
}

}  // namespace

bool screeningpass::minutesasloaded(int slot) const
{
    // Reuse is limited to recorded passes; a live pass reads the bars for every stock. Slot, stock
    // and all generations must match.
    return source_ == passsource::recorded && minutesloaded_ && minutesloaded_->slot == slot && minutesloaded_->stockindex == store::currentstockindex &&
           minutesloaded_->generations == minutegenerations();
}

void screeningpass::minuteseriesload(int slot)
{
    using store::MinuteSeries;
    const auto read = [this](MinuteSeries series) {
        // Without limits each series is read; with them a series that no title looks back into is
        // skipped.
        return !minutereach_ || minutereach_->minutes[static_cast<std::size_t>(series)] > 0;
    };
    minutes_.forget();
    store::minutebarload(slot);  // always: it sets the previous day's values too
    if (read(MinuteSeries::x)) {
        store::minutebarloadx(slot);
    }
    if (read(MinuteSeries::y)) {
        store::minutebarloady(slot);
    }
    minuteslot_ = slot;
    // Noted after the loads, so that the generations are those of the series just read.
    minutesloaded_ = minutesload{slot, store::currentstockindex, minutegenerations()};
}

void screeningpass::minutereachlimit()
{
    using store::MinuteSeries;
    // Empty when some title's reach is unknown; the series are then read in full.
    minutereach_ = titleslookback();
    // Bars loaded before the limits changed must not be taken as already loaded.
    minutesloaded_.reset();
    if (!minutereach_) {
        return;
    }
    for (const MinuteSeries series : {MinuteSeries::base, MinuteSeries::x, MinuteSeries::y}) {
        minutes_.limit(series, minutereach_->minutes[static_cast<std::size_t>(series)]);
    }
}

void screeningpass::minutereachend()
{
    if (!minutereach_) {
        return;
    }
    for (const store::MinuteSeries series : {store::MinuteSeries::base, store::MinuteSeries::x, store::MinuteSeries::y}) {
        minutes_.limit(series, std::nullopt);
    }
    // Cleared before the reload below, which would otherwise still skip the series no title uses.
    // The reload gives later readers the last stock's full bars; slot 0 means no stock was loaded.
    minutereach_.reset();
    if (minuteslot_ != 0) {
        minuteseriesload(minuteslot_);
    }
}

bool screeningpass::titleholds(int t)
{
    try {
        return formula::conditionevaluate(titleprepared(t), context());
    } catch (const formula::FormulaError& error) {
        // A formula that fails counts as not met for this stock, and the remaining titles are
        // still tested.
        fault(platform::usertext(error));
        return false;
    }
}

// Records one hit, file first. If writing fails, no table or counter has changed and false is
// returned, so the caller leaves the mark unset and the title can hit in a later pass.
bool screeningpass::hitrecord(int t, const screenstockrecord& stock, std::int32_t code)
{
    auto& window = screeningwindow;
    screeningresultrow row;
    row.code = code;
    row.name = common::textleft(common::blankremove(stock.name), 8);
    row.stockindex = stock.stockindex;
    row.titleindex = static_cast<std::int16_t>(t);
    row.hittime = moment_;
    row.previousday = stock.previousday;
    try {
        // Record numbers follow the table: with 12 rows in memory the new hit is record 13.
        store::screeningrowwrite(store::newestscreeningfilepath(), window.screeningresultcount() + 1,
                                 resultrecordof(row));
    } catch (const platform::FileError& error) {
        fault(platform::usertext(error));
        return false;
    }
    const auto index = static_cast<std::size_t>(t);
    window.titleblinkcounts[index] = static_cast<std::int16_t>(2 * settings::realtimesettings.RssAnalysisBlinkCount);
    // Read from the shared condition state, so no other condition may be evaluated between
    // titleholds and this call.
    window.titlematchnumbers[index] = context().condition.conditiongroupnumber;
    window.titlehitcodes[index] = stock.code;
    window.titlehitcounts[index] += 1;
    // Added before the item values are computed, so that the new row is in the table by then.
    window.screeningresulttable.push_back(row);
    if (source_ == passsource::live) {
        realitemvalues(context().orders.buysellindex);
    } else {
        realitemvaluessim(context().orders.buysellindex);
    }
    return true;
}

void screeningpass::finish()
{
    auto& window = screeningwindow;
    for (std::size_t t = 0; t < analysistitlecount; ++t) {
        // One scroll maximum per title grid, with the registered stocks' in the slot after them;
        // VScroll1_Change clamps to these.
        window.scrollmaxima[t] = window.titlehitcounts[t];
    }
    window.scrollmaxima[analysistitlecount] = window.registeredcount();
}

std::int32_t ranklimit()
{
    // 0, also the result for text that is no number, means no limit.
    return static_cast<std::int32_t>(textnumber(screeningwindow.ranklimittext));
}

namespace {

/// The steps every plain pass takes over one stock table, with its hit marks beside it.
void plainpass(platform::Table<screenstockrecord>& stocks, platform::Table<titlemarks>& marks, bool ranked)
{
    if (!screeningpass::anytitleactive()) {
        return;
    }
    screeningpass pass(screeningwindow.passtime);
    // stockprepare overwrites the current stock, so it is saved here and put back after the loop.
    const int chartstock = store::currentstockindex;
    pass.setup();
    pass.headerswrite();
    if (pass.commongatecheck()) {
        pass.minutereachlimit();
        const std::int32_t limit = ranklimit();
        const auto count = static_cast<long long>(stocks.size());
        // Every stock needs a mark row before marks[j] is read; the table only grows, and earlier
        // marks stay.
        if (marks.size() < stocks.size()) {
            marks.resize(stocks.size());
        }
        for (long long j = 1; j <= count; ++j) {
            // A stock without a position gets rank 0 and passes any positive limit: with a limit
            // of 20, rank 21 is skipped and rank 0 is tested.
            const std::int32_t rank = ranked && screeningwindow.rankposition.contains(j) ? screeningwindow.rankposition[j] : 0;
            if (ranked && limit != 0 && rank > limit) {
                continue;
            }
            // A copy, so changes to the table while hits are recorded do not reach the row under
            // test.
            const screenstockrecord stock = stocks[j];
            if (!pass.stockprepare(stock, ranked ? static_cast<float>(rank) : -999.0f)) {
                continue;
            }
            for (int t = 0; t < analysistitlecount; ++t) {
                std::int16_t& mark = marks[j][static_cast<std::size_t>(t)];
                // The order matters: the condition is evaluated only for active titles without a
                // mark, and a hit is recorded only when it holds. The mark then keeps the stock
                // from hitting this title again.
                if (screeningwindow.titles[static_cast<std::size_t>(t)].active() && mark == 0 && pass.titleholds(t) &&
                    pass.hitrecord(t, stock, stock.code)) {
                    mark = -1;
                }
            }
        }
        pass.minutereachend();
    }
    store::currentstockindex = chartstock;
    // Runs even when the gate was shut, so the scroll maxima match the counts.
    screeningpass::finish();
}

}  // namespace

void screeningpassall()
{
    // A named object, so the guard lasts for the whole pass; if another pass is running, the call
    // does nothing.
    const screeningpassguard guard;
    if (guard.acquired()) {
        plainpass(screeningwindow.receivedstocks, screeningwindow.hitmarks, false);
    }
}

void screeningpasslist()
{
    const screeningpassguard guard;
    if (guard.acquired()) {
        // Uses its own marks, so a stock in both tables can hit a title once in each.
        plainpass(screeningwindow.registeredstocks, screeningwindow.listhitmarks, true);
    }
}

bool screeningpassbusy() { return passrunning; }

// acquired_ takes the old state before the flag is set; a refused guard finds it already true and
// changes nothing.
screeningpassguard::screeningpassguard() : acquired_(!passrunning) { passrunning = true; }

screeningpassguard::~screeningpassguard()
{
    // Only the guard that started the pass clears the flag; a refused one must not release the
    // running pass.
    if (acquired_) {
        passrunning = false;
    }
}

}  // namespace qarn::realtime
