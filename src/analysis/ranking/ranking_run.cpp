/*
 * Evaluates the ranking formulas stock by stock, ranks the results and replaces the stored files,
 * for one date or for a list of dates. rankanalysisdates drives rankanalysisrun, which parses the
 * date and goes through runrestoring to a RankingRun holding the state of that one run. Within it
 * the comparison stock is loaded first because it dates the run, then the formulas are prepared
 * because the market pass needs their lookback. Results travel through shared tables such as
 * rankingrows and currentrankingheader, and files are written only after the ranks are in them.
 */
#include "analysis/ranking/ranking_run.h"

#include <array>
#include <memory>
#include <optional>

#include "analysis/analysis_tables.h"
#include "analysis/breadth_tally.h"
#include "analysis/ranking/ranking_csv.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "analysis/ranking/ranking_sorts.h"
#include "analysis/screening/analysis_days.h"
#include "analysis/screening/screening_driver.h"
#include "common/text_units.h"
#include "formula/formula_lookback.h"
#include "formula/prepare.h"
#include "platform/notifier.h"
#include "platform/repaint_pace.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "store/user_files.h"

namespace qarn::analysis {

namespace {

constexpr std::array<const char*, 3> periodcaptions = {
    "株ぽるてむ（株価ランキング分析）", "株ぽるてむ（週間株価ランキング分析）", "株ぽるてむ（月間株価ランキング分析）"};

bool contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// One active item: its formula prepared once for the run.
struct PreparedItem {
    // Item number 1 to 7, which is also the index of its result in a row's values.
    int k = 0;
    // Kept because a formula with statements is prepared anew from its text for each stock.
    std::string text;
    formula::PreparedFormula prepared;
};

// The chart stock's loader of the period: daily bars alone, no months, or every series.
void periodload(int dataslot, platform::DateTime asof)
{
    switch (rankingperiod) {
    case 0: store::dailypriceloadbare(dataslot, asof); break;
    case 1: store::dailypriceloadnomonthly(dataslot, asof); break;
    default: store::dailypriceload(dataslot, asof); break;
    }
}

// Takes the stock's index in the master, unlike periodload, which takes its data slot.
void periodtally(int stockindex)
{
    switch (rankingperiod) {
    case 0: breadthtallydaily(stockindex); break;
    case 1: breadthtallyweekly(stockindex); break;
    default: breadthtallymonthly(stockindex); break;
    }
}

// Serves a single run: itemsprepare appends to items_, so a second call of run() on the same
// object would evaluate each item twice.
class RankingRun {
public:
    RankingRun(const rankingwindow& window, platform::DateTime asof)
        : window_(window), rowview_(rankingviewthrottled(window.view)), asof_(asof)
    {
        // Set before itemsprepare, so that the formulas are prepared in a context that already
        // knows the period.
        context_.inputs.rankingseriesmode = rankingperiod;
    }

    /// False when the comparison stock is not in the master (nothing written).
    bool run();

private:
    bool comparisonload();
    void headerfill();
    void itemsprepare();
    std::optional<store::Lookback> lookback() const;
    void stockrun(int i, store::MarketPass& pass);
    double itemvalue(PreparedItem& item);
    void write();

    // Held by reference, so the window has to outlive the run.
    const rankingwindow& window_;
    // The throttled view serves calls made once per stock; one-time calls such as the caption use
    // window_.view directly.
    rankingview rowview_;
    platform::DateTime asof_;
    formula::EvaluationContext context_;
    std::vector<PreparedItem> items_;
    rankingheader header_;
    int secondslot_ = 0;  // the comparison stock's data slot
};

bool RankingRun::run()
{
    if (!comparisonload()) {
        return false;
    }
    // Any period other than 0 and 1 ends at index 2, even a negative one, since it converts to a
    // huge size_t. This matches the default branches of periodload and periodtally.
    showstatus(window_.view.caption, periodcaptions.at(std::min<std::size_t>(rankingperiod, 2)));
    if (window_.view.progress) {
        window_.view.progress(0);
    }
    if (window_.view.progressshown) {
        window_.view.progressshown(true);
    }
    // The rows must have their size before stockrun writes to them by index.
    rankingrowsreset();
    headerfill();
    itemsprepare();
    {
        // The comparison stock is the second stock, lined up with each stock's days.
        store::MarketPass pass(asof_, lookback(), secondslot_);
        // Stocks start at master index 2 and rows at 1, so index 2 fills row 1 and index
        // stockcount fills row stockcount - 1.
        for (int i = 2; i <= store::stockcount; ++i) {
            stockrun(i, pass);
        }
    }
    // The last stock stays the chart stock with the series its period's loader gives.
    if (store::stockcount >= 2) {
        periodload(store::stockmaster[store::stockcount].dataslot, asof_);
    }
    // rankrowsheld takes its row count from currentrankingheader, so the run's header has to be in
    // place before it is called.
    currentrankingheader = header_;
    rankrowsheld(rowview_);
    write();
    formula::tellfindings(context_.findings);
    return true;
}

// The comparison stock is the chart stock and the second stock; its newest bar on or
// before the analysis date dates the run.
bool RankingRun::comparisonload()
{
    const std::int32_t code = settings::correlation_meigaracode;
    const int slot = store::currentstockselect(code);
    // -999 is the lookup's answer for a code it does not find. Returning here comes before any
    // table is cleared or changed by this run.
    if (slot == -999) {
        return false;
    }
    store::dailypriceload(slot, asof_);
    secondslot_ = store::secondstockselect(code);
    store::dailypriceloadsecond(slot, asof_);
    // For a Sunday whose newest bar is Friday's, the run is dated Friday. With no bar at all
    // (index below 1) the requested date stays.
    const platform::DateTime day = store::newestdayindex >= 1 ? store::dailybars[store::newestdayindex].date : asof_;
    store::analysisstate.analysisdate = day;
    store::analysisstate.analysisperiod = rankingperiod;
    // The tally adds stock after stock to these tables, so they have to start empty.
    breadthtablesclear();
    header_.analysisdate = day;
    return true;
}

void RankingRun::headerfill()
{
    // Master index 1 has no row: a stockcount of 4001 gives 4000 rows. That also keeps rowcount
    // below stockcount, without which rankingrowsort does nothing.
    header_.rowcount = static_cast<std::int16_t>(store::stockcount - 1);
    header_.period = rankingperiod;
    for (int k = 1; k <= 7; ++k) {
        const rankingitemsettings item = rankingitem(k);
        // Readers test for nonzero, -1 being the stored mark of an active item.
        header_.itemactive[static_cast<std::size_t>(k - 1)] = item.formula.empty() ? 0 : -1;
        header_.itemtitle[static_cast<std::size_t>(k - 1)] = common::textleft(item.name, 5);
    }
}

void RankingRun::itemsprepare()
{
    for (int k = 1; k <= 7; ++k) {
        const std::string& text = rankingitem(k).formula;
        if (!text.empty()) {
            // Items without a formula get no entry here, so stockrun leaves their values as the
            // row's reset set them.
            items_.push_back({k, text, formula::prepareformula(text, context_)});
        }
    }
}

// The days every item and the breadth look back over; the whole history when an item's
// script is resolved per stock or it reads the second stock, whose series lie on the
// whole day axis.
std::optional<store::Lookback> RankingRun::lookback() const
{
    // Two bars of the run's period are the least that is loaded, even when no item has a formula;
    // the loop can only widen this.
    std::optional<store::Lookback> widest = rankingperiod == 0   ? store::Lookback{.daily = 2}
                                            : rankingperiod == 1 ? store::Lookback{.weekly = 2}
                                                                 : store::Lookback{.monthly = 2};
    for (const PreparedItem& item : items_) {
        // The words are searched for in the formula's plain text, wherever they stand in it.
        if (item.prepared.hadStatements || contains(item.text, "第二銘柄") || contains(item.text, "さや")) {
            return std::nullopt;
        }
        widest = formula::widest(widest, formula::formulalookback(item.prepared, *context_.resolver));
    }
    return widest;
}

void RankingRun::stockrun(int i, store::MarketPass& pass)
{
    const store::stockmasterrecord& stock = store::stockmaster[i];
    rankingrecord& row = rankingrows[i - 1];
    row = {};
    row.code = stock.code;
    // The code is stored as value 0 as well, because the sorts take their key from values and
    // column 0 stands for the code.
    row.values[0] = stock.code;
    // Remembers the row's place in master order, which sorting the rows would otherwise lose.
    row.rownumber = static_cast<std::int16_t>(i - 1);
    row.name = stock.companyname;
    showstatus(rowview_.label, std::to_string(stock.code));
    if (rowview_.progress) {
        // Stock 1000 of 4000 shows 25, and the last stock shows exactly 100.
        rowview_.progress(static_cast<int>(static_cast<float>(i) / static_cast<float>(store::stockcount) * 100.0F));
    }
    if (rowview_.yield) {
        rowview_.yield();
    }
    // Selection and load come before the tally and the formulas, so that both work on this stock's
    // bars and not on the previous one's.
    store::currentstockselect(stock.code);
    pass.load(stock.dataslot);
    // An excluded stock is left out of the breadth only; its items are still evaluated and ranked.
    if (!breadthexcluded(stock.code)) {
        periodtally(i);
    }
    for (PreparedItem& item : items_) {
        row.values[static_cast<std::size_t>(item.k)] = itemvalue(item);
    }
}

double RankingRun::itemvalue(PreparedItem& item)
{
    try {
        // Such a formula is resolved against the stock now loaded, so the result prepared for the
        // previous stock cannot be reused. Doing it inside the try gives a failed preparation the
        // default value too.
        if (item.prepared.hadStatements) {
            item.prepared = formula::prepareformula(item.text, context_);
        }
        std::int32_t offset = 0;
        const double value = formula::evaluateprepared(item.prepared, offset, context_);
        // A result marked as not ok becomes RankErrDefault, so the stock keeps its row and is
        // sorted by that value.
        return context_.ok ? value : settings::RankErrDefault;
    } catch (const formula::FormulaError&) {
        // Only formula errors cost a single value; any other exception ends the whole run through
        // runrestoring.
        return settings::RankErrDefault;
    }
}

// Every file is replaced only now, once the rows are complete and ranked. The CSV goes
// first: its folder may be gone, and until it is written nothing else has changed.
void RankingRun::write()
{
    // The viewer shares this selector, and a market left in it would make the sorts below order
    // that market's set instead of all rows.
    rankingmarketselect = 0;
    rankingrowsort(settings::ranksortkey, settings::ranksortarray);
    rankcsvfilewrite({.kind = 0, .market = 0, .maxcount = store::stockcount});
    rankingrowsort(0, 0);  // the file's rows stand in master order
    rankingfilereplace(currentrankingfile, currentrankingheader, rankingrows);
    store::marketanalysissave();
    // The rows in memory go back to the user's order after the file has been written in master
    // order.
    rankingrowsort(settings::ranksortkey, settings::ranksortarray);
}

// Runs with the first block file taken from the settings. HeaderRestore is created before that
// field is changed and is destroyed when the try block is left, whether by return or by exception,
// so ahead of the catch body.
bool runrestoring(const rankingwindow& window, platform::DateTime asof)
{
    const store::analysisstaterecord saved = store::analysisstate;
    try {
        const HeaderRestore header;
        store::masterheader.firstblockfile =
            static_cast<std::int16_t>(usablefirstfile(settings::AnalysisSystemFirstFile, header.saved().lastblockfile));
        return RankingRun(window, asof).run();
    } catch (...) {
        // The tables and rows in memory go back to what the files hold.
        store::analysisstate = saved;
        rankingfileload(currentrankingfile);
        throw;
    }
}

}  // namespace

bool rankanalysisrun(const rankingwindow& window)
{
    const std::optional<platform::DateTime> asof =
        platform::parseDate(window.analysisday ? window.analysisday() : std::string());
    if (!asof) {
        platform::notifier().message(platform::programtitle, "分析日付が正しくありません。", platform::MessageIcon::Error);
        return false;
    }
    if (!runrestoring(window, *asof)) {
        return false;
    }
    showstatus(window.view.label, "");
    if (window.view.progressshown) {
        window.view.progressshown(false);
    }
    // The pass lined the second stock up with one stock after another, so it is selected and
    // loaded afresh once the run is over.
    const int slot = store::secondstockselect(settings::correlation_meigaracode);
    if (slot != -999) {
        store::dailypriceloadsecond(slot, *asof);
    }
    return true;
}

void rankanalysisdates(const rankingwindow& window)
{
    if (window.analysisdayenabled) {
        window.analysisdayenabled(false);
    }
    // The destructor enables the date box again, so this happens on each return below and also
    // when a run throws.
    struct Enable {
        const rankingwindow& window;
        ~Enable()
        {
            if (window.analysisdayenabled) {
                window.analysisdayenabled(true);
            }
        }
    } enable{window};
    if (!window.separatefiles) {
        // The run stands first in the condition, so weekly and monthly runs still take place and
        // only the shift is left out.
        if (rankanalysisrun(window) && rankingperiod == 0) {
            rankfilerotate();
        }
        return;
    }
    const std::string path = settings::systemfolder + "rankday.txt";
    const auto lines = datelistlines(path);
    if (!lines) {
        platform::notifier().message(platform::programtitle,
                                     "ランキング分析日付ファイル（rankday.txt）が見つかりません。",
                                     platform::MessageIcon::Error);
        return;
    }
    for (const std::string& line : *lines) {
        const std::optional<platform::DateTime> date = platform::parseDate(line);
        if (!date) {
            continue;
        }
        if (window.analysisdayset) {
            // rankanalysisrun takes its date from the box, so each date has to be written there
            // before the call.
            window.analysisdayset(platform::formatDate(*date));
        }
        // The shift keeps this date's result as a generation before the next date replaces
        // qarn.rnk. A run that returns false shifts nothing, and the loop goes on with the next
        // line.
        if (rankanalysisrun(window)) {
            rankfilerotate();
        }
    }
}

rankingview rankingviewthrottled(const rankingview& view)
{
    // Two paces, so that a label repaint does not use up the progress bar's turn.
    struct Paces {
        platform::RepaintPace label;
        platform::RepaintPace progress;
    };
    // std::function copies its callable, and sharing the paces keeps all copies of the throttled
    // view on one clock.
    auto paces = std::make_shared<Paces>();
    rankingview throttled = view;
    if (view.label) {
        throttled.label = [view, paces](const std::string& text) {
            // A call that is not due is dropped, not queued. The final clearing of the label
            // therefore goes through the window's own view.
            if (paces->label.due()) {
                view.label(text);
            }
        };
    }
    if (view.progress) {
        throttled.progress = [view, paces](int value) {
            if (paces->progress.due()) {
                view.progress(value);
            }
        };
    }
    return throttled;
}

}  // namespace qarn::analysis
