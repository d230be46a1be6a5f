#pragma once
// Words of the tests' own for the term chain, one for each rule of the stage frame, and the
// price fixtures the chain's tests and the formula cases run on.
//
// Stage 1: 試験終値(o) the close of daily row o + newestdayindex + bar offset; 試験引数(a[,b[,c]])
// its last argument; 試験位置(o) the offset argument plus the bar offset; 試験出来高(v) v under
// the volume rule; 試験脇(v) v, then 42 left aside; 週間試験引数(a).
// Stage 2: 第二試験引数(a), 月間試験引数(a) their argument.
// Stage 5: 試験分足(n, o[, f]) a standard call of minuteprobe (n x 100 + combined offset; n = 99
// gives -999); 試験異常(o) a standard call whose built-in sets the loop shift and throws;
// 試験分足引数(a[,b[,c]]) and 試験分足引数Ｘ(a) their last argument as the minute resolver
// left it. Stage 6: 分足時刻試験(a[,b[,c]]) and 分足特殊文字値試験(a) the same.
// Stage 10: 試験基礎(a) a under the rule "0 fails"; 時価総額(a) 1234 + a, 週間時価総額(a) 5678.

#include "formula/terms/term_chain.h"
#include "formula/terms/term_word_lists.h"
#include "indicators/series.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/indicator_series.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qarn::formula::testing {

/// What a standard-call built-in received.
struct ProbeCall {
    std::int16_t period;
    std::int32_t offset;
    std::int16_t flag;
    std::int16_t fallback;
    std::int16_t argshift;
    std::int16_t loopshift;
};

inline std::vector<ProbeCall>& probecalls()
{
    static std::vector<ProbeCall> calls;
    return calls;
}

inline float minuteprobe(EvaluationContext& context, std::int16_t n, std::int32_t offset, std::int16_t flag,
                         std::int16_t fallback)
{
    probecalls().push_back(
        {n, offset, flag, fallback, context.barindex.argshift, context.barindex.loopshift});
    return n == 99 ? fallback : static_cast<float>(n * 100 + offset);
}

inline float throwingprobe(EvaluationContext& context, std::int32_t offset, std::int16_t)
{
    context.barindex.loopshift = 3;
    throw std::out_of_range("slot " + std::to_string(offset) + " outside the series");
}

inline double testclose(TermCall& call)
{
    return indicators::dailyseries().close(call.seriesrow(1, store::newestdayindex));
}

inline double lastargument(TermCall& call) { return call.number(call.count()); }
inline double combinedoffset(TermCall& call) { return call.offset(1); }
inline double leavesaside(TermCall& call)
{
    call.aside = 42;
    return call.number(1);
}
inline double marketvalue(TermCall& call) { return 1234 + call.number(1); }
inline double weeklymarketvalue(TermCall&) { return 5678; }

/// The program's words and the tests' own.
inline TermChain& testtermchain()
{
    static TermChain chain = [] {
        TermChain words;
        // Ahead of the program's words, whose market value they stand in for.
        words.addwords(TermStage::formulatermstage10,
                       {
                           {"試験基礎", {1}, &lastargument, OkRule::zerofails},
                           {"時価総額", {1}, &marketvalue},
                           {"週間時価総額", {1}, &weeklymarketvalue},
                       });
        addprogramwords(words);
        words.addwords(TermStage::formulatermvalue,
                       {
                           {"試験終値", {1}, &testclose},
                           {"試験引数", {1, 2, 3}, &lastargument},
                           {"試験位置", {1}, &combinedoffset},
                           {"試験出来高", {1}, &lastargument, OkRule::volume},
                           {"試験脇", {1}, &leavesaside, OkRule::aside},
                           {"週間試験引数", {1}, &lastargument},
                       });
        words.addwords(TermStage::formulatermvalue2, {
                                                         {"第二試験引数", {1}, &lastargument},
                                                         {"月間試験引数", {1}, &lastargument},
                                                     });
        words.addwords(TermStage::formulatermstage5, {
                                                         standardword<&minuteprobe>("試験分足"),
                                                         standardword<&throwingprobe>("試験異常"),
                                                         {"試験分足引数", {1, 2, 3}, &lastargument},
                                                         {"試験分足引数Ｘ", {1}, &lastargument},
                                                     });
        words.addwords(TermStage::formulatermstage6, {
                                                         {"分足時刻試験", {1, 2, 3}, &lastargument},
                                                         {"分足特殊文字値試験", {1}, &lastargument},
                                                     });
        return words;
    }();
    return chain;
}

/// The fixture "daily10": ten trading days 2024-01-08 … 2024-01-19 closing 101 … 110 (the
/// second stock 201 … 210), their two weeks and one month, the store holding just these
/// days (H = 10), and three minute days of 4 slots (the session days 01-17, 01-18 and 01-19,
/// the last slot of each dated the next calendar day) with the newest one shown.
inline void loaddaily10()
{
    std::vector<float> closes;
    std::vector<float> seconds;
    for (int i = 1; i <= 10; ++i) {
        closes.push_back(100.0F + static_cast<float>(i));
        seconds.push_back(200.0F + static_cast<float>(i));
    }
    auto days = tests::closebars(closes);
    tests::loaddaily(days);
    tests::loadsecond(tests::closebars(seconds));
    tests::loadweekly({days[0], days[5]});
    tests::loadmonthly({days[0]});
    store::masterheader.firstblockfile = 1;
    store::masterheader.lastblockfile = 1;
    store::masterheader.daysinlastblock = 10;
    store::resetminutetables();
    settings::barsperday = 4;
    store::minutebars.reset(12);
    for (int day = 1; day <= 3; ++day) {
        platform::DateTime session = days[static_cast<std::size_t>(day + 6)].date;
        for (int k = 1; k <= 4; ++k) {
            // 09:00, 15:00, 21:00 and, the last slot, 03:00 of the next calendar day.
            store::minutebars[(day - 1) * 4 + k].datetime = session + (9.0 + 6.0 * (k - 1)) / 24;
        }
    }
    store::minutedisplayday = 3;
}

/// Empties what loaddaily10 filled.
inline void unloadprices()
{
    store::resetpricetables();
    store::resetminutetables();
    store::masterheader = {};
    settings::resetsettings();
}

}  // namespace qarn::formula::testing
