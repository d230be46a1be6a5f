// The daily words of stage 1: prices of a day, the indicator library's daily members,
// the price sums, the energy measures, the channel mode, the range and true-range words,
// the trend line's slope, the M-point value and the economic-indicator days.

#include "formula/terms/daily_words.h"

#include "formula/channel_mode.h"
#include "formula/mpoint_daily.h"
#include "formula/price_sums.h"
#include "formula/terms/daily_handlers.h"
#include "indicators/averages.h"
#include "indicators/correlation.h"
#include "indicators/directional.h"
#include "indicators/ichimoku.h"
#include "indicators/kagi.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/ranges.h"
#include "indicators/regression.h"
#include "indicators/risefall.h"
#include "indicators/volumes.h"

namespace qarn::formula {

namespace {

using namespace dailywords;
using indicators::EnergyMeasure;
using indicators::ExtremeField;
using indicators::ExtremeKind;
using store::dailybar;
using S = TermReach::Series;

// Shared by the mode word and the run word, which take the same two arguments: n, and an offset
// that already includes the bar offset. The result is never empty, because a search that returns
// nothing ends in the throw below, so both callers dereference it without a test. Anyone who makes
// this return an empty optional must add that test to them.
std::optional<DailyChannelMode> dailychannel(TermCall& call)
{
    auto found = channelmodedaily(call.int16(1), call.offset16(2), termdefault);
    if (!found) {
        // This is a different outcome from a search that finds no mode: that one comes back
        // filled, with -999 inside, and passes through as a value. Only an empty result becomes a
        // run-time error of the term.
        throw TermError("a channel day past the newest day");
    }
    return found;
}

// The shared channelmodeword handler takes a function that returns a bare optional float. The
// daily search returns the mode and its run together, so the daily words need handlers of their
// own. Each of the two words runs the search again; nothing is kept between them.
double channelmode(TermCall& call) { return dailychannel(call)->mode; }

// The run's days when a mode was found; a run of -999 fails the term.
double channelrun(TermCall& call)
{
    const DailyChannelMode found = *dailychannel(call);
    // Both fields are tested because the run means nothing without a mode. With mode -999 and run
    // 4 the word gives -999, not 4; with a mode found and run 4 it gives 4.
    if (found.mode == termdefault || found.run == termdefault) {
        return termdefault;
    }
    return found.run;
}

// 1 on a day with an announcement (of level 2), else 0 and the term fails.
template <bool Level2>
double economicday(TermCall& call)
{
    // The flags come ready-made from the run's inputs, and the term's argument is never read, so
    // 経済指標発表日(0) and 経済指標発表日(5) give the same answer. The argument is still part of the word's
    // form: the bare spelling 経済指標発表日 is rewritten to one with "(0)", while the level 2 word is
    // not among the bare aliases and has to be written with its argument.
    const EconomicCalendar& calendar = call.context.inputs.economiccalendar;
    const bool listed = Level2 ? calendar.econdaylevel2flag : calendar.econdayflag;
    // The rows of both words carry OkRule::custom, which leaves the flag to the handler, so it has
    // to be set on the listed and the unlisted path alike. One assignment from the same flag as
    // the value keeps the two in step.
    call.ok = listed;
    return listed ? 1 : 0;
}

// The library template can pass only leading integers, an offset and the default. This function
// also wants the intraday prices, so the call is written out here. 第二銘柄レンジ率 takes no such prices
// and goes through the template.
double rangeratio(TermCall& call)
{
    const FormulaInputs& in = call.context.inputs;
    // The four prices are matched by position, in the order open, high, low, close.
    return indicators::rangeratiodaily(call.int16(1), call.int16(2), call.offset16(3), termdefault,
                                       {in.intradayopen, in.intradayhigh, in.intradaylow, in.intradayclose});
}

// ＭＰＯＩＮＴ値(n, direction, item, mode, offset): search modes 0 and 2 search first; any
// other mode reads what the context's last daily search left.
double mpointvalue(TermCall& call)
{
    const std::int16_t mode = call.int16(4);
    // The search leaves its result in the context, where later terms find it. After ＭＰＯＩＮＴ値(20, 1,
    // 3, 0, 0), the term ＭＰＯＩＮＴ値(20, 1, 4, 1, 0) reads item 4 of that same search, and its own n,
    // direction and offset have no effect. The order in which such terms are evaluated therefore
    // matters.
    if (mode == 0 || mode == 2) {
        // The offset is taken in 32 bits here, unlike the 16-bit offsets of most handlers in this
        // table.
        mpointvaluedaily(call.int16(1), call.int16(2), mode, call.offset(5), call.context.mpoint);
    }
    // The item is picked only after the search has had its chance to refill the context; read
    // earlier, modes 0 and 2 would return an item of the previous search.
    const auto value = mpointitem(call.context.mpoint.daily, call.int16(3), MpointItemRule::daily);
    if (!value) {
        throw TermError("no M-point value");
    }
    return *value;
}

// Builds the row of an energy or popularity word. The second parameter is how many bars before the
// window the measure also reads: 0 for the two plain energies, 1 for the popularity, plus and
// minus measures.
template <EnergyMeasure M>
constexpr TermWord energy(std::string_view word, std::int16_t before)
{
    return {word, {2}, &energyword<Axis::daily, M>, OkRule::standard, -1, window(S::daily, 2, before)};
}

// Builds the row of a word that searches by one field and answers with another: 最高値出来高 looks for
// the highest high and gives that bar's volume. OkRule::aside has to go with this handler, since
// it returns the extreme itself and leaves the wanted field in call.aside.
template <ExtremeField F, ExtremeKind K, float dailybar::*Aside>
constexpr TermWord aside(std::string_view word)
{
    return {word, {2}, &extremeaside<Axis::daily, F, K, Aside>, OkRule::aside, -1, window(S::daily, 2)};
}

// A row gives the word, its permitted argument counts, handler, ok rule and the bars it reads. The
// counts must suit the handler: library takes its leading arguments from the function's signature,
// so 移動平均 has {2} for n and offset, and 先行スパン１ has {4} for three numbers and offset. The number
// given to window is the position of the offset argument, which is why 株価上昇日数 keeps 2 though it
// accepts a third. A final 1 adds the bar before, as 前日比 needs for its difference. 基準値 and 転換値
// share one function and differ only in the n the formula writes.
constexpr TermWord words[] = {
    {"始値", {1}, &barfield<Axis::daily, &dailybar::open>, OkRule::standard, -1, onebar(S::daily)},
    {"高値", {1}, &barfield<Axis::daily, &dailybar::high>, OkRule::standard, -1, onebar(S::daily)},
    {"安値", {1}, &barfield<Axis::daily, &dailybar::low>, OkRule::standard, -1, onebar(S::daily)},
    {"終値", {1}, &barfield<Axis::daily, &dailybar::close>, OkRule::standard, -1, onebar(S::daily)},
    {"前日比", {1}, &barchange<Axis::daily>, OkRule::standard, -1, onebar(S::daily, 1)},
    {"出来高", {1}, &barfield<Axis::daily, &dailybar::volume>, OkRule::standard, -1, onebar(S::daily)},
    {"経済指標発表日", {1}, &economicday<false>, OkRule::custom, -1, {S::none}},
    {"経済指標発表日レベル２", {1}, &economicday<true>, OkRule::custom, -1, {S::none}},
    {"始値合計", {2}, &pricesumword<PriceSumSeries::daily, &dailybar::open>, OkRule::standard, -1, window(S::daily, 2)},
    {"高値合計", {2}, &pricesumword<PriceSumSeries::daily, &dailybar::high, true>, OkRule::standard, -1, window(S::daily, 2)},
    {"安値合計", {2}, &pricesumword<PriceSumSeries::daily, &dailybar::low>, OkRule::standard, -1, window(S::daily, 2)},
    {"終値合計", {2}, &pricesumword<PriceSumSeries::daily, &dailybar::close>, OkRule::standard, -1, window(S::daily, 2)},
    {"出来高合計", {2}, &library<indicators::volumesumdaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"移動平均", {2}, &library<indicators::movingaveragedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"移動平均乖離率", {2}, &library<indicators::madivergencedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"最高値", {2}, &library<indicators::highestpricedaily>, OkRule::standard, -1, window(S::daily, 2)},
    aside<ExtremeField::high, ExtremeKind::maximum, &dailybar::volume>("最高値出来高"),
    {"最安値", {2}, &library<indicators::lowestpricedaily>, OkRule::standard, -1, window(S::daily, 2)},
    aside<ExtremeField::low, ExtremeKind::minimum, &dailybar::volume>("最安値出来高"),
    {"終値最高値", {2}, &library<indicators::highestclosedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"終値最安値", {2}, &library<indicators::lowestclosedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"出来高最大値", {2}, &library<indicators::maxvolumedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"出来高最小値", {2}, &library<indicators::minvolumedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"出来高合計最大値", {3}, &library<indicators::volumesummaxdaily>},
    {"出来高合計最小値", {3}, &library<indicators::volumesummindaily>},
    aside<ExtremeField::volume, ExtremeKind::maximum, &dailybar::high>("最大出来高日高値"),
    aside<ExtremeField::volume, ExtremeKind::maximum, &dailybar::low>("最大出来高日安値"),
    {"最大値幅", {2}, &library<indicators::widestrangedaily>, OkRule::standard, -1, window(S::daily, 2)},
    aside<ExtremeField::range, ExtremeKind::maximum, &dailybar::high>("最大値幅日高値"),
    aside<ExtremeField::range, ExtremeKind::maximum, &dailybar::low>("最大値幅日安値"),
    {"ＲＣＩ", {2}, &library<indicators::rcidaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"ＲＳＩ", {2}, &library<indicators::rsidaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"ＶＲ", {2}, &library<indicators::volumeratiodaily>},
    {"％Ｋ", {2}, &library<indicators::stochastickdaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"％Ｄ", {3}, &library<indicators::stochasticddaily>},
    {"かぎ足値", {4}, &kagivalue<indicators::kagivaluedaily>},
    {"かぎ足転換数", {3}, &kagiturns<indicators::kagiturncountdaily>},
    {"基準値", {2}, &library<indicators::ichimokulinedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"転換値", {2}, &library<indicators::ichimokulinedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"先行スパン１", {4}, &library<indicators::leadingspan1daily>},
    {"先行スパン２", {3}, &library<indicators::leadingspan2daily>},
    {"遅行スパン", {2}, &library<indicators::laggingspandaily>},
    {"出来高比率", {2}, &library<indicators::volumesharedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"出来高比率合計", {3}, &library<indicators::volumesharesumdaily>},
    {"株価上昇日出来高合計", {2}, &library<indicators::upbarvolumesumdaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"株価下降日出来高合計", {2}, &library<indicators::downbarvolumesumdaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"株価上昇日上昇幅合計", {2, 3}, &risefall<indicators::upbarrisesumdaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"株価下降日下降幅合計", {2, 3}, &risefall<indicators::downbarfallsumdaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"株価上昇日数", {2, 3}, &risefall<indicators::upbarcountdaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"株価下降日数", {2, 3}, &risefall<indicators::downbarcountdaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"ボリンジャーバンド", {3}, &library<indicators::bollingerbanddaily>, OkRule::standard, -1, window(S::daily, 3)},
    {"最高値経過日数", {2}, &library<indicators::barssincehighdaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"最安値経過日数", {2}, &library<indicators::barssincelowdaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"ＭＡＣＤ", {3}, &library<indicators::macddaily>},
    {"ＰＤＩ", {2}, &library<indicators::pdidaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"ＭＤＩ", {2}, &library<indicators::mdidaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"ＡＤＸ", {3}, &library<indicators::adxdaily>},
    {"ＳＡＲ", {1}, &library<indicators::sardaily>},
    // The regressions read n + m bars (two arguments) of the chart stock and of the second stock.
    {"α値", {3}, &library<indicators::correlationalphadaily>, OkRule::standard, -1, regression(S::daily)},
    {"β値", {3}, &library<indicators::correlationbetadaily>, OkRule::standard, -1, regression(S::daily)},
    {"γ値", {3}, &library<indicators::correlationgammadaily>, OkRule::standard, -1, regression(S::daily)},
    energy<EnergyMeasure::strongenergy>("強エネルギー", 0),
    energy<EnergyMeasure::weakenergy>("弱エネルギー", 0),
    energy<EnergyMeasure::strongpopularity>("強人気", 1),
    energy<EnergyMeasure::weakpopularity>("弱人気", 1),
    energy<EnergyMeasure::plusenergy>("プラスエネルギー", 1),
    energy<EnergyMeasure::minusenergy>("マイナスエネルギー", 1),
    {"チャネルモード", {2}, &channelmode},
    {"チャネルモード連続日数", {2}, &channelrun},
    {"出来高比率合計最大値", {4}, &library<indicators::volumesharesummaxdaily>},
    {"出来高比率合計最小値", {4}, &library<indicators::volumesharesummindaily>},
    {"ＡＴＲ", {2}, &library<indicators::averagetruerangedaily>, OkRule::standard, -1, window(S::daily, 2, 1)},
    {"ドレンドライン傾き", {2}, &library<indicators::regressionslopedaily>, OkRule::standard, -1, window(S::daily, 2)},
    {"レンジ率", {3}, &rangeratio, OkRule::standard, -1, window(S::daily, 3, 1)},
    {"第二銘柄レンジ率", {3}, &library<indicators::rangeratiosecond>, OkRule::standard, -1, window(S::daily, 3, 1)},
    {"ＭＰＯＩＮＴ値", {5}, &mpointvalue},
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
// Nothing is built on the first call, unlike the fundamental words' table.
std::span<const TermWord> dailywordtable() { return words; }

}  // namespace qarn::formula
