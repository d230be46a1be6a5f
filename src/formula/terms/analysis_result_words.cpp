// The analysis-result words of stages 7, 8 and 9: what the real-time screening recorded
// for the screened stock under each of its ten analysis titles, from the base, Ｘ and Ｙ
// list sets. "分足分析結果ｎ" reads the latest result's time and item values or an earlier
// result's time, date, date-time, bars since (base set only) and invalidated results;
// "分足分析結果数ｎ" the number of results. A recorded value of -999 is a value here.

#include "common/session_time.h"
#include "formula/minute/minute_accessors.h"
#include "formula/terms/minute_words.h"

#include <array>
#include <deque>
#include <utility>
#include <string>
#include <vector>

namespace qarn::formula {

namespace {

constexpr std::array<std::string_view, 10> fullwidthnumbers = {
    "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０",
};

const AnalysisResultLists& listsof(const FormulaInputs& inputs, ResultSet set)
{
    switch (set) {
    case ResultSet::x: return inputs.analysisresultlistsx;
    case ResultSet::y: return inputs.analysisresultlistsy;
    default: return inputs.analysisresultlists;
    }
}

template <ResultSet Set, int Title>
const AnalysisResultList& listof(const TermCall& call)
{
    return listsof(call.context.inputs, Set)[Title - 1];
}

// Result k (from 1, the latest) as the list counts them; k beyond 16 bits is an error.
bool resultexists(const AnalysisResultList& list, int k)
{
    if (k > INT16_MAX) {
        throw TermError("a result number beyond 16 bits");
    }
    return list.resultcount >= static_cast<float>(k);
}

template <typename T>
T resultat(const std::vector<T>& values, int k)
{
    if (k < 1 || static_cast<std::size_t>(k) > values.size()) {
        throw TermError("no such result in the list");
    }
    return values[static_cast<std::size_t>(k - 1)];
}

// (i): i = 0 the latest result's time of day, 1 to 7 the item values recorded with it
// (failing while it is blanked), -1 and below an earlier result's time of day.
double latestform(TermCall& call, const AnalysisResultList& list)
{
    const int i = call.int16(1);
    if (i >= 8) {
        throw TermError("an analysis item beyond 7");
    }
    if (i >= 1) {
        call.ok = list.latestresult[0] != 0;
        return list.latestresult[static_cast<std::size_t>(i)];
    }
    if (i == 0) {
        call.ok = true;
        return common::timeofdayplus1before6(list.latestresult[0]);
    }
    const int k = 1 - i;
    call.ok = resultexists(list, k);
    return *call.ok ? common::timeofdayplus1before6(resultat(list.resulttimes, k)) : 0;
}

// (i, m): of result k = 1 - i, m = 0 the seconds of its time (hours to 06:59 counted on
// from 24), 1 its trading date, 2 its date-time, 3 the base bars since it (BarsSince), 4
// the invalidated results before it. A result that does not exist fails, the latest one
// included: with no result at all its time of 0 is no result.
template <bool BarsSince>
double resultform(TermCall& call, const AnalysisResultList& list)
{
    const int i = call.int16(1);
    const int m = call.int16(2);
    call.ok = false;
    if (call.count() > 2 || i >= 1) {
        return 0;
    }
    const int k = 1 - i;
    if (!resultexists(list, k)) {
        return 0;
    }
    const double t = resultat(list.resulttimes, k);
    call.ok = true;
    switch (m) {
    case 0: return common::secondsplus24upto6(t);
    case 1: return common::sessiondatebefore9(t);
    case 2: return t;
    case 4: return resultat(list.resultinvalidated, k);
    case 3:
        if (BarsSince) {
            const auto bars = barssincetimeminute(call.context, t, 0, 0);
            if (!bars) {
                throw TermError("no bars since the result");
            }
            return *bars;
        }
        [[fallthrough]];
    default: call.ok = false; return 0;
    }
}

template <ResultSet Set, int Title>
double resultword(TermCall& call)
{
    const AnalysisResultList& list = listof<Set, Title>(call);
    return call.count() == 1 ? latestform(call, list) : resultform<Set == ResultSet::base>(call, list);
}

template <ResultSet Set, int Title>
double countword(TermCall& call)
{
    return listof<Set, Title>(call).resultcount;
}

template <ResultSet Set, std::size_t... T>
constexpr std::array<std::array<TermHandler, 2>, 10> handlersof(std::index_sequence<T...>)
{
    return {{{&resultword<Set, T + 1>, &countword<Set, T + 1>}...}};
}

// The twenty words of a set: the ten result-list words, then the ten count words.
template <ResultSet Set>
std::vector<TermWord> setrows(std::string_view setletter)
{
    static std::deque<std::string> spellings;  // the rows only view their words
    constexpr auto handlers = handlersof<Set>(std::make_index_sequence<10>{});
    std::vector<TermWord> rows;
    for (std::string_view stem : {"分足分析結果", "分足分析結果数"}) {
        const bool count = stem != "分足分析結果";
        for (std::size_t t = 0; t < handlers.size(); ++t) {
            spellings.push_back(std::string(stem) + std::string(setletter) + std::string(fullwidthnumbers[t]));
            rows.push_back(count ? TermWord{spellings.back(), {1}, handlers[t][1], OkRule::always}
                                 : TermWord{spellings.back(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, handlers[t][0], OkRule::custom});
        }
    }
    return rows;
}

}  // namespace

std::span<const TermWord> analysisresultwordtable(ResultSet set)
{
    static const std::array<std::vector<TermWord>, 3> tables = {
        setrows<ResultSet::base>(""),
        setrows<ResultSet::x>("Ｘ"),
        setrows<ResultSet::y>("Ｙ"),
    };
    return tables[static_cast<std::size_t>(set)];
}

}  // namespace qarn::formula
