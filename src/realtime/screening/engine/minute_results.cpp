#include "realtime/screening/engine/minute_results.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

namespace {

constexpr int titles = analysistitlecount;

/// The words by which a formula names result N of one series.
struct resultwords {
    const char* result;    // followed by N in full-width digits
    const char* time;      // followed by N in ASCII digits
    const char* interval;  // followed by N in ASCII digits
};

constexpr resultwords basewords{"分足分析結果", "dailyanalysistime", "dailyanalysisinterval"};
constexpr resultwords xwords{"分足分析結果Ｘ", "dailyanalysistimex", "dailyanalysisintervalx"};
constexpr resultwords ywords{"分足分析結果Ｙ", "dailyanalysistimey", "dailyanalysisintervaly"};

std::string fullwidthnumber(int n)
{
    static constexpr std::array<const char*, 10> digits = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string text;
    for (char c : std::to_string(n)) {
        text += digits[static_cast<std::size_t>(c - '0')];
    }
    return text;
}

bool contains(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

/// Bit N - 1 set for each result N that an active title's formula names. The search is
/// exact and finds a word inside a longer one ("分足分析結果１０" names result 1 too).
std::uint16_t resultmask(const analysistitle& title, const resultwords& words)
{
    std::uint16_t mask = 0;
    if (!title.active()) {
        return mask;
    }
    for (int n = 1; n <= titles; ++n) {
        const std::string ascii = std::to_string(n);
        if (contains(title.formula, words.result + fullwidthnumber(n)) ||
            contains(title.formula, words.time + ascii) || contains(title.formula, words.interval + ascii)) {
            mask = static_cast<std::uint16_t>(mask | (1u << (n - 1)));
        }
    }
    return mask;
}

/// The hits of the stock per title from the table's rows (in table order), with the
/// withdrawn rows before each, into the lists emptied with their storage kept (a pass builds
/// them for every stock, a run over recorded data at every step). The rows are read from
/// the newest back, in the lists' order: only the newest hit's item values are taken, and
/// the withdrawn rows met before a hit are counted to the later hit taken just before it.
void gather(std::int32_t code, const std::vector<long long>& rows, formula::AnalysisResultLists& lists)
{
    std::array<std::int32_t, titles> withdrawn{};
    for (formula::AnalysisResultList& list : lists) {
        list.latestresult = {};
        list.resulttimes.clear();
        list.resultinvalidated.clear();
    }
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        const screeningresultrow& row = screeningwindow.screeningresulttable[*r];
        if ((row.code != code && row.code != -code) || row.titleindex < 0 || row.titleindex >= titles) {
            continue;
        }
        const auto t = static_cast<std::size_t>(row.titleindex);
        if (row.code != code) {
            ++withdrawn[t];
            continue;
        }
        formula::AnalysisResultList& list = lists[t];
        if (list.resulttimes.empty()) {
            // the newest hit: withdrawn rows after it belong to no hit
            list.latestresult[0] = row.hittime;
            for (int k = 1; k <= displayitemcount; ++k) {
                list.latestresult[static_cast<std::size_t>(k)] = row.itemvalues[static_cast<std::size_t>(k)];
            }
        } else {
            list.resultinvalidated.back() = withdrawn[t];
        }
        list.resulttimes.push_back(row.hittime);
        list.resultinvalidated.push_back(0);
        withdrawn[t] = 0;
    }
    for (std::size_t t = 0; t < lists.size(); ++t) {
        formula::AnalysisResultList& list = lists[t];
        list.resultcount = static_cast<float>(list.resulttimes.size());
        if (list.resulttimes.empty()) {
            list.resulttimes.push_back(0);
            list.resultinvalidated.push_back(0);
        } else {
            list.resultinvalidated.back() = withdrawn[t];  // the rows before the oldest hit
        }
    }
}

using titlemasks = std::array<std::uint16_t, titles>;

titlemasks masksof(const resultwords& words)
{
    titlemasks masks{};
    for (int t = 0; t < titles; ++t) {
        masks[static_cast<std::size_t>(t)] = resultmask(screeningwindow.titles[static_cast<std::size_t>(t)], words);
    }
    return masks;
}

/// A title that names another result sees that result's newest hit only when it is later
/// than the title's own; titles in order, each with the times as they stand.
void blanknamed(const titlemasks& masks, formula::AnalysisResultLists& lists)
{
    if (std::ranges::all_of(masks, [](std::uint16_t mask) { return mask == 0; })) {
        return;  // no title names a result
    }
    for (int i = 0; i < titles; ++i) {
        for (int r = 0; r < titles; ++r) {
            if (r == i || (masks[static_cast<std::size_t>(i)] & (1u << r)) == 0) {
                continue;
            }
            double& named = lists[static_cast<std::size_t>(r)].latestresult[0];
            if (named <= lists[static_cast<std::size_t>(i)].latestresult[0]) {
                named = 0;
            }
        }
    }
}

void build(std::int32_t code, const std::vector<long long>& rows, const titlemasks& masks,
           formula::AnalysisResultLists& lists)
{
    gather(code, rows, lists);
    blanknamed(masks, lists);
}

minuteresultspass::index* activeindex = nullptr;

/// The titles' masks of each series with the texts and states they were taken from, kept
/// from one pass to the next: taken again only once a title's text or state changed.
struct keptmasks {
    std::array<std::string, titles> texts;
    std::array<bool, titles> active{};
    std::array<titlemasks, 3> masks{};
    bool taken = false;

    const titlemasks& of(int series) { return all()[static_cast<std::size_t>(series)]; }

    /// The masks of the base, Ｘ and Ｙ series.
    const std::array<titlemasks, 3>& all()
    {
        bool same = taken;
        for (std::size_t t = 0; t < titles && same; ++t) {
            same = screeningwindow.titles[t].formula == texts[t] && screeningwindow.titles[t].active() == active[t];
        }
        if (!same) {
            for (std::size_t t = 0; t < titles; ++t) {
                texts[t] = screeningwindow.titles[t].formula;
                active[t] = screeningwindow.titles[t].active();
            }
            masks = {masksof(basewords), masksof(xwords), masksof(ywords)};
            taken = true;
        }
        return masks;
    }
};
keptmasks keptresultmasks;

}  // namespace

/// The hit table's rows by the code they were recorded under (a withdrawn row's negated
/// code finds the same rows).
struct minuteresultspass::index {
    std::unordered_map<std::int32_t, std::vector<long long>> rows;
    std::size_t indexed = 0;
    // The last row indexed, by which a table replaced since is known.
    std::int32_t lastcode = 0;
    platform::DateTime lasttime = 0;

    /// Whether rows are only added to the table since it was indexed: rows change in place
    /// only by the sign of their codes.
    bool grownonly() const
    {
        const auto& table = screeningwindow.screeningresulttable;
        if (indexed == 0) {
            return true;
        }
        if (table.size() < indexed) {
            return false;
        }
        const screeningresultrow& last = table[static_cast<long long>(indexed)];
        return std::abs(last.code) == lastcode && last.hittime == lasttime;
    }

    const std::vector<long long>& rowsof(std::int32_t code)
    {
        const auto& table = screeningwindow.screeningresulttable;
        if (!grownonly()) {  // the table was replaced: index it afresh
            rows.clear();
            indexed = 0;
        }
        for (; indexed < table.size(); ++indexed) {
            const auto r = static_cast<long long>(indexed + 1);
            lastcode = std::abs(table[r].code);
            lasttime = table[r].hittime;
            rows[lastcode].push_back(r);
        }
        static const std::vector<long long> none;
        const auto found = rows.find(std::abs(code));
        return found == rows.end() ? none : found->second;
    }
};

minuteresultspass::minuteresultspass() : index_(std::make_unique<index>())
{
    if (activeindex == nullptr) {
        activeindex = index_.get();
    }
}

minuteresultspass::~minuteresultspass()
{
    if (activeindex == index_.get()) {
        activeindex = nullptr;
    }
}

namespace {

void build(std::int32_t code, int series, const resultwords& words, formula::AnalysisResultLists& lists)
{
    if (activeindex != nullptr) {
        build(code, activeindex->rowsof(code), keptresultmasks.of(series), lists);
        return;
    }
    std::vector<long long> rows(screeningwindow.screeningresulttable.size());
    std::iota(rows.begin(), rows.end(), 1);
    build(code, rows, masksof(words), lists);
}

}  // namespace

void minuteresultsbuild(std::int32_t code, formula::FormulaInputs& inputs)
{
    build(code, 0, basewords, inputs.analysisresultlists);
}

void minuteresultsbuildx(std::int32_t code, formula::FormulaInputs& inputs)
{
    build(code, 1, xwords, inputs.analysisresultlistsx);
}

void minuteresultsbuildy(std::int32_t code, formula::FormulaInputs& inputs)
{
    build(code, 2, ywords, inputs.analysisresultlistsy);
}

void minuteresultsbuildall(std::int32_t code, formula::FormulaInputs& inputs)
{
    if (activeindex == nullptr) {
        minuteresultsbuild(code, inputs);
        minuteresultsbuildx(code, inputs);
        minuteresultsbuildy(code, inputs);
        return;
    }
    const std::array<titlemasks, 3>& masks = keptresultmasks.all();
    gather(code, activeindex->rowsof(code), inputs.analysisresultlists);
    inputs.analysisresultlistsx = inputs.analysisresultlists;
    inputs.analysisresultlistsy = inputs.analysisresultlists;
    blanknamed(masks[0], inputs.analysisresultlists);
    blanknamed(masks[1], inputs.analysisresultlistsx);
    blanknamed(masks[2], inputs.analysisresultlistsy);
}

}  // namespace qarn::realtime
