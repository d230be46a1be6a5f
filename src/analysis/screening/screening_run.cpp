/*
 * Runs one condition file over the stock master for one analysis day and leaves a numbered list of
 * the hits and an updated work list. screeningrun reads and checks the condition, runsetup turns
 * it into a RunSetup, and a Screening built from that loads, tests and records the stocks one
 * after another. Prices and the selected stock travel through the shared tables of the store, so
 * each load replaces what the test before it saw. The path of the work list goes back to the
 * caller through workresultpath, which finish clears when no list is kept. Lower slots feed higher
 * ones: their work lists are read at the start of a run and offered to the formula as dates.
 */
#include "analysis/screening/screening_run.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/market/breadth_date.h"
#include "analysis/screening/result_files.h"
#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "formula/condition.h"
#include "formula/formula_lookback.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

// Doubles as the mark of "no work list wanted": finish compares the name with this one and then
// removes the file instead of writing it.
constexpr std::string_view scratchworklist = "workresultfilename.txt";
constexpr int worklistdays = 120;

bool holdsword(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Gives nothing both for text that is not a number and for a number that toInt32 refuses, so
// callers choose between refusing the run and falling back to code 0.
std::optional<std::int32_t> code32(std::string_view text)
{
    const auto number = platform::parseNumber(text);
    return number ? platform::toInt32(*number) : std::nullopt;
}

// Which stocks a run visits: every master row, a single row, or the lines of a list file. It also
// decides which of the two market rules marketpasses applies.
enum class Scope { market, one, list };

// What the condition file sets up for a run.
struct RunSetup {
    std::string title;
    std::string folder;        // ends in "/"
    std::string worklistname;  // scratchworklist when the location is a folder
    platform::DateTime date = 0;
    int market = 0;
    std::string formula;
    // Set when the formula text mentions a second stock or a spread. It makes run load one for all
    // tests and keeps prepare from working out a lookback.
    bool second = false;
    std::optional<std::int32_t> secondcode;
    Scope scope = Scope::market;
    // A row of stockmaster, not a data slot; used with Scope::one only.
    int onerow = 0;
    std::string listpath;
    // 1 makes a new hit replace the stock's work list line; with other values the date is appended
    // to it.
    int newestflag = 0;
};

// Returns nothing when the condition cannot run, which screeningrun reports as not ran. The
// globals and the view may have been changed by then, as workresultpath is set before the date and
// the second code are checked.
std::optional<RunSetup> runsetup(const ConditionRead& read, const std::string& datetext, ScreeningView& view)
{
    const ConditionFields& f = read.fields;
    if (read.fault != ConditionFault::None || read.lines < 5) {
        return std::nullopt;
    }
    RunSetup run;
    run.title = f.title;
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0: the folder becomes empty and the
    // whole location the file name. "a/b.txt" gives "a/" and "b.txt", and "a/" gives "a/" and an
    // empty name.
    const std::size_t slash = f.location.rfind('/');
    run.folder = f.location.substr(0, slash + 1);
    run.worklistname = f.location.substr(slash + 1);
    workresultpath = run.worklistname.empty() ? std::string() : f.location;
    if (run.worklistname.empty()) {
        run.worklistname = scratchworklist;
    }
    // The file's own date counts only when the caller passes no text. A text that does not parse
    // refuses the run and does not fall back to the file's date.
    const std::optional<platform::DateTime> requested = datetext.empty() ? std::optional(read.date)
                                                                          : platform::parseDate(datetext);
    const std::optional<platform::DateTime> day = requested ? store::dailyaxisday(*requested) : std::nullopt;
    if (!day) {
        return std::nullopt;
    }
    run.date = *day;
    view.daylabel("分析日：" + platform::formatDate(run.date));
    // A market name that is not recognised becomes 0, which marketpasses lets through for every
    // stock.
    run.market = conditionmarketindex(f.market).value_or(0);
    run.formula = f.formula;
    run.second = holdsword(f.formula, "第二銘柄") || holdsword(f.formula, "さや");
    // An empty code is allowed and later means the market index; one that is filled in but is no
    // usable number refuses the run.
    if (!f.secondcode.empty()) {
        run.secondcode = code32(f.secondcode);
        if (!run.secondcode) {
            return std::nullopt;
        }
    }
    // One field serves two purposes: a number is a stock code, any other text the path of a list
    // file, and an empty field leaves the whole market.
    if (platform::isNumeric(f.single)) {
        // An unknown code shows the lookup's message and leaves the whole market.
        if (store::currentstockselect(code32(f.single).value_or(0)) != -999) {
            run.scope = Scope::one;
            run.onerow = store::currentstockindex;
        }
    } else if (!f.single.empty()) {
        run.scope = Scope::list;
        run.listpath = f.single;
    }
    run.newestflag = f.newestflag;
    return run;
}

// Over the whole market the listing code decides for markets 1 to 3, for chosen stocks the type
// does. A stock with listing 1 and type 4 passes market 1 either way, but with type 2 it passes
// market 1 only in a whole-market run.
bool marketpasses(const store::stockmasterrecord& stock, int market, bool wholemarket)
{
    const int listing = stock.listingcode;
    const int type = stock.listingtype;
    switch (market) {
    case 1: return wholemarket ? listing == 1 : (type == 1 || type == 4 || type == 5);
    case 2: return wholemarket ? listing == 2 : type == 2;
    case 3: return wholemarket ? listing == 3 : type == 3;
    case 4: return wholemarket ? (listing == 4 || type == 4 || type == 5) : (type == 4 || type == 5);
    case 5: return wholemarket ? (listing == 5 || type == 5) : type == 5;
    default: return true;
    }
}

// The dates each earlier slot's work list holds for a stock: its lines in file order, each
// as its fields 4 onwards.
using ListedLines = std::map<std::int32_t, std::vector<std::vector<std::string>>>;

// A file that cannot be read gives an empty map, so its slot counts as listing no stock. A code
// found on several lines keeps them all, in file order.
ListedLines listedlinesread(const std::string& path)
{
    ListedLines listed;
    for (const std::string& text : store::stocklistfilelines(path).value_or(std::vector<std::string>{})) {
        const store::stocklistline line = store::stocklistlineread(text);
        if (line.kind == store::stocklistlinekind::stock && line.fieldcount >= 4) {
            std::vector<std::string> dates;
            for (int f = 4; f <= line.fieldcount; ++f) {
                dates.push_back(line.field(f));
            }
            listed[line.code].push_back(std::move(dates));
        }
    }
    return listed;
}

// Marks entries as "no date listed", which stays distinct from the -999 resultdatesload stores for
// a date it cannot place.
std::array<std::int16_t, 10> emptyentries()
{
    std::array<std::int16_t, 10> entries;
    entries.fill(formula::nolisteddate);
    return entries;
}

// The running screening of one condition file.
class Screening {
public:
    // The view and the unflushed list are borrowed, not owned, and must outlive the run. A null
    // list means that each file is written with Lasting::now.
    Screening(RunSetup run, int slot, ScreeningView& view, UnflushedFiles* unflushed)
        : run_(std::move(run)), slot_(slot), view_(view), unflushed_(unflushed)
    {
    }

    int run();
    /// The lines of the work list the run kept, taken out of it.
    std::vector<std::string> takeworklist() { return std::move(worklist_); }

private:
    void worklistread();
    void dayaxisread();
    void earlierslotsread();
    void prepare();
    void test(int row, float progress, const store::stocklistline* listline);
    void inputsfill(int dataslot, std::int32_t code);
    bool holds();
    void hit(const store::stockmasterrecord& stock);
    void walkmarket();
    void walklist();
    void finish();
    platform::Lasting lasting() const { return unflushed_ ? platform::Lasting::bycaller : platform::Lasting::now; }
    // Called only after a write has succeeded. With a list given, the caller owes the flush of
    // these paths, since lasting() has then asked for Lasting::bycaller.
    void written(const std::string& path) const
    {
        if (unflushed_) {
            unflushed_->push_back(path);
        }
    }

    std::string datetext() const { return platform::formatDate(run_.date); }
    std::string worklistpath() const { return run_.folder + run_.worklistname; }

    RunSetup run_;
    int slot_;
    ScreeningView& view_;
    UnflushedFiles* unflushed_;
    formula::EvaluationContext context_;
    formula::PreparedCondition condition_;
    std::unique_ptr<store::MarketPass> pass_;
    std::vector<platform::DateTime> axis_;  // the days from the first block file to the analysis day
    std::array<ListedLines, screeningslots + 1> earlier_;
    DateWarnings warned_;
    std::vector<std::string> worklist_;
    std::map<std::int32_t, std::size_t> worklistrows_;  // the first line of each code
    std::vector<std::string> hits_;
};

// The order matters: dayaxisread loads a stock into the shared bars, so it comes before the tests,
// and prepare must have made pass_ before the first test. The result is the number of hits.
int Screening::run()
{
    view_.caption("株ぽるてむ（株価分析：" + run_.title + "）");
    view_.progress(0);
    worklistread();
    dayaxisread();
    earlierslotsread();
    if (run_.second) {
        // Without a code in the condition the second stock is the market index. An unknown code
        // loads nothing and the run goes on.
        const int slot = store::secondstockselect(run_.secondcode.value_or(marketindexcode));
        if (slot != -999) {
            store::dailypriceloadsecond(slot, run_.date);
        }
    }
    prepare();
    if (run_.scope == Scope::one) {
        test(run_.onerow, 100, nullptr);
    } else if (run_.scope == Scope::list) {
        walklist();
    } else {
        walkmarket();
    }
    finish();
    formula::tellfindings(context_.findings);
    return static_cast<int>(hits_.size());
}

// Lines of stocks found within the last 120 days stay (all of them in date-file runs).
void Screening::worklistread()
{
    for (const std::string& text : store::stocklistfilelines(worklistpath()).value_or(std::vector<std::string>{})) {
        const store::stocklistline line = store::stocklistlineread(text);
        const std::optional<platform::DateTime> first = line.dateat(4);
        // The limit itself falls out: a first date exactly 120 days before the analysis day is
        // dropped, one 119 days before stays. Dropped lines disappear from the file when finish
        // rewrites it.
        if (line.kind != store::stocklistlinekind::stock || !first ||
            (!datefilerun && *first + worklistdays <= run_.date)) {
            continue;
        }
        // try_emplace keeps the first line of a repeated code. Later duplicates stay in the list,
        // but hits update the first one only.
        worklistrows_.try_emplace(line.code, worklist_.size());
        worklist_.push_back(text);
    }
}

// The trading days the day indexes of the earlier slots' dates count: those of any stock's
// bare load as of the analysis day.
void Screening::dayaxisread()
{
    if (store::stockcount < 2) {
        return;
    }
    // Row 2 is the first stock row, as in walkmarket. The dates are copied into axis_ because
    // later loads reuse dailybars; day index 1 lands at position 0.
    store::dailypriceloadbare(store::masterrowslot(2), run_.date);
    for (int d = 1; d <= store::newestdayindex; ++d) {
        axis_.push_back(store::dailybars[d].date);
    }
}

void Screening::earlierslotsread()
{
    // Only checked slots below this one count. Their files are read anew in each run, so a work
    // list that a lower slot has just written is seen here.
    for (int k = 1; k < slot_; ++k) {
        const std::string& path = slotresultfiles[static_cast<std::size_t>(k)];
        if (!path.empty() && slotchecked[static_cast<std::size_t>(k)] && std::filesystem::exists(path)) {
            earlier_[static_cast<std::size_t>(k)] = listedlinesread(path);
        }
    }
}

// Prepared once; a condition with script statements again for each stock, on its data.
void Screening::prepare()
{
    condition_ = formula::preparecondition(run_.formula, context_);
    std::optional<store::Lookback> lookback;
    // A lookback is derived only from a condition that is fixed for the whole run and needs no
    // second stock; otherwise the pass is given none.
    if (!run_.second && !condition_.hadStatements) {
        lookback = formula::conditionlookback(condition_, *context_.resolver);
    }
    pass_ = std::make_unique<store::MarketPass>(run_.date, lookback);
}

// The same context serves every stock, so the arrays are zeroed and the lists of the earlier slots
// overwritten each time; otherwise a stock without entries would be tested on those of the one
// before. hitdaytable counts slots from 1, the inputs from 0.
void Screening::inputsfill(int dataslot, std::int32_t code)
{
    formula::FormulaInputs& inputs = context_.inputs;
    inputs.analysisdatedaily = {};
    inputs.analysisdateweekly = {};
    inputs.analysisdatemonthly = {};
    if (hitdaytable.contains(dataslot)) {
        const hitdayrecord& record = hitdaytable[dataslot];
        for (std::size_t k = 1; k <= screeningslots; ++k) {
            inputs.analysisdatedaily[k - 1] = record.rows[0][k];
            inputs.analysisdateweekly[k - 1] = record.rows[1][k];
            inputs.analysisdatemonthly[k - 1] = record.rows[2][k];
        }
    }
    inputs.analysisrunstartdaily = runstartdayindex;
    inputs.analysisrunstartweekly = runstartweekcount;
    inputs.analysisrunstartmonthly = runstartmonthcount;
    for (int k = 1; k < slot_; ++k) {
        auto& entries = inputs.analysisdatelists[static_cast<std::size_t>(k - 1)];
        const ListedLines& listed = earlier_[static_cast<std::size_t>(k)];
        const auto found = listed.find(code);
        entries = found == listed.end() ? emptyentries() : resultdatesload(found->second, axis_, warned_);
    }
}

bool Screening::holds()
{
    try {
        if (condition_.hadStatements) {
            condition_ = formula::preparecondition(run_.formula, context_);
        }
        // A FormulaError counts as "no hit" for this stock and the walk goes on. Other exceptions
        // end the run before finish has touched a file.
        return formula::conditionevaluate(condition_, context_);
    } catch (const formula::FormulaError&) {
        return false;
    }
}

void Screening::test(int row, float progress, const store::stocklistline* listline)
{
    const store::stockmasterrecord& stock = store::stockmaster[row];
    view_.progress(progress);
    view_.stocklabel(std::to_string(stock.code));
    const int dataslot = store::currentstockselect(stock.code);
    inputsfill(dataslot, stock.code);
    platform::notifier().yieldToEvents();
    // The filters come before pass_->load, so a stock that is left out costs no price load.
    if (!marketpasses(stock, run_.market, run_.scope == Scope::market) ||
        (stock.deletedflag != 0 && settings::deleteshow_check != 1)) {
        return;
    }
    pass_->load(dataslot);
    // Tells a pair line from an ordinary result line: in "1000,name,2000" field 3 is the code of
    // the second stock, while in "1000,name,500,date" it is the close. Without the check on field
    // 4 a close could be taken for a code.
    if (listline != nullptr && listline->hascode(1) && listline->hascode(3) && !listline->dateat(4)) {
        const int second = store::secondstockselect(listline->codeat(3));
        if (second != -999) {
            store::dailypriceloadsecond(second, run_.date);
        }
    }
    if (holds()) {
        hit(stock);
    }
}

void Screening::hit(const store::stockmasterrecord& stock)
{
    // Reads the bars that test has just loaded; a stock without any gets a close of 0.
    const float close = store::newestdayindex >= 1 ? store::dailybars[store::newestdayindex].close : 0;
    const std::string line = std::to_string(stock.code) + "," +
                             common::textbeforeblank(common::textleft(stock.companyname, 8)) + "," +
                             platform::formatSingle(close) + "," + datetext();
    hits_.push_back(line);
    const auto found = worklistrows_.find(stock.code);
    if (found == worklistrows_.end()) {
        worklistrows_.emplace(stock.code, worklist_.size());
        worklist_.push_back(line);
    } else if (run_.newestflag == 1) {
        worklist_[found->second] = line;
    } else {
        // A line "1000,name,500,D1" hit again on D2 becomes "1000,name,500,D1,D2". Field 4 remains
        // the first hit date, on which worklistread's age limit and the hit-day file depend.
        worklist_[found->second] += "," + datetext();
    }
}

void Screening::walkmarket()
{
    for (int row = 2; row <= store::stockcount; ++row) {
        test(row, static_cast<float>(row) / static_cast<float>(store::stockcount) * 100, nullptr);
    }
}

// A line of the list file is tested when its code is known; in date-file runs only when it
// is not dated after the analysis day.
void Screening::walklist()
{
    const std::vector<std::string> lines = store::stocklistfilelines(run_.listpath).value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const store::stocklistline line = store::stocklistlineread(lines[i]);
        if (!platform::isNumeric(line.field(1))) {
            continue;
        }
        // The lookup also sets currentstockindex, the master row handed to test below.
        if (store::currentstockselect(code32(line.field(1)).value_or(0)) == -999) {
            continue;
        }
        if (checkanalysisdayfile && line.dateat(4) && datetext() < line.field(4)) {
            continue;
        }
        test(store::currentstockindex, static_cast<float>(i + 1) / static_cast<float>(lines.size()) * 100, &line);
    }
}

// The files are written at the end only, so that a run that fails leaves them as they were.
void Screening::finish()
{
    const std::string compact = platform::formatDateCompact(run_.date);
    const std::string resultpath = run_.folder + "k" + compact + ".txt";
    std::error_code error;
    std::filesystem::remove(resultpath, error);
    if (!hits_.empty()) {
        char count[16];
        // Pads to four digits at least: 37 hits give "_0037", 12345 hits "_12345". As the count is
        // part of the name, a rerun with a different count writes another file.
        std::snprintf(count, sizeof count, "%04d", static_cast<int>(hits_.size()));
        // The result list goes straight into its numbered list, each file written once.
        const std::vector<std::string> result =
            store::stocklistlines(store::stocklistfilebytes(run_.title, datetext(), hits_));
        const std::string numberedpath = run_.folder + "k" + compact + "_" + count + ".txt";
        const platform::WriteResult merged =
            resultrankmerge(result, numberedpath, settings::appfolder + "rank/R" + compact + ".csv", lasting());
        if (!merged) {
            throw std::runtime_error(merged.reason());
        }
        written(numberedpath);
    }
    // False also when a named work list has run empty, for instance because all its lines aged out
    // and nothing hit; its old file is then removed.
    const bool keep = run_.worklistname != scratchworklist && !worklist_.empty();
    if (keep) {
        const platform::WriteResult kept = store::stocklistfilewrite(worklistpath(), run_.title, datetext(), worklist_, lasting());
        if (!kept) {
            throw std::runtime_error(kept.reason());
        }
        written(worklistpath());
    } else {
        std::filesystem::remove(worklistpath(), error);
        // The empty path tells the caller that there is no work list whose hit dates it could
        // record.
        workresultpath.clear();
        worklist_.clear();
    }
}

}  // namespace

std::array<std::int16_t, 10> resultdatesload(const std::vector<std::vector<std::string>>& lines,
                                             const std::vector<platform::DateTime>& axis, DateWarnings& warned)
{
    std::array<std::int16_t, 10> entries = emptyentries();
    for (const std::vector<std::string>& dates : lines) {
        std::size_t entry = 0;
        // Walks from the last field back, so entry 0 is the newest date. Of twelve dates D1 to
        // D12, entries 0 to 9 take D12 down to D3, and the two oldest are left out.
        for (auto date = dates.rbegin(); date != dates.rend() && entry < entries.size(); ++date, ++entry) {
            int index = -999;
            if (const std::optional<platform::DateTime> day = platform::parseDate(*date)) {
                // Needs the axis in ascending order. With an axis of D1, D2, D3 the date D2 is
                // found at offset 1 and becomes day index 2; a date after the analysis day is not
                // on the axis and gives -999.
                const auto at = std::lower_bound(axis.begin(), axis.end(), *day);
                if (at != axis.end() && *at == *day) {
                    index = static_cast<int>(at - axis.begin()) + 1;
                } else {
                    datewarning(*day, warned);
                }
            }
            entries[entry] = static_cast<std::int16_t>(index);
        }
    }
    return entries;
}

screeningresult screeningrun(const std::string& conditionpath, const std::string& datetext, int slot,
                             ScreeningView& view, UnflushedFiles* unflushed)
{
    screeningresult result;
    result.read = conditionfileread(conditionpath);
    // The work list is written last: a place it cannot have is refused before the result
    // list is written.
    if (auto refusal = locationfolderrefusal(result.read.fields.location);
        refusal && result.read.fault == ConditionFault::None) {
        result.refusal = std::move(*refusal);
        return result;
    }
    std::optional<RunSetup> setup = runsetup(result.read, datetext, view);
    if (!setup) {
        return result;
    }
    result.ran = true;
    Screening screening(std::move(*setup), slot, view, unflushed);
    result.hits = screening.run();
    result.worklist = screening.takeworklist();
    return result;
}

// Changes workresultpath only when the first two lines have the expected form, so the caller has
// to clear it first or a path from another slot would remain.
void resultplaceread(const std::string& conditionpath)
{
    const auto bytes = platform::readFileBytes(conditionpath);
    if (!bytes) {
        return;
    }
    const std::vector<std::string> lines = common::textlines(*bytes);
    if (lines.size() < 2) {
        return;
    }
    common::TextParts parts;
    // The parts count from 1. The label in parts[1] must be compared before the second split
    // refills parts. A title or location that itself contains "：" gives more than two parts and is
    // passed over.
    if (common::textsplitmulti(platform::utf8FromCp932Replacing(lines[0]), "：", parts) != 2 || parts[1] != "タイトル" ||
        common::textsplitmulti(platform::utf8FromCp932Replacing(lines[1]), "：", parts) != 2) {
        return;
    }
    const std::string& location = parts[2];
    workresultpath = location.ends_with('/') ? std::string() : location;
}

}  // namespace qarn::analysis
