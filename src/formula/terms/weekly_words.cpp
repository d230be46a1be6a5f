// The weekly words of stage 1: prices, volume and margin balances of a week, the change
// against the week before, and the weekly members of the indicator library, the price sums,
// the energy measures, the kagi line and the channel mode, over the chart stock's weekly
// bars. A weekly ranking run reaches them by rewriting its daily words.
//
// No weekly word reads past the newest week: an offset argument that, with the bar offset,
// points past it fails the term (the kagi words check their window against the weekly
// chart's display end in the library, and 週中平均株価 takes an offset of 0 or more as the
// newest week).

#include "formula/terms/daily_words.h"

#include "formula/channel_mode.h"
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

/// Runs a handler once its offset argument (from 1) is known not to point past the newest week.
template <TermHandler Handler, int OffsetArgument>
double withinweeks(TermCall& call)
{
    if (call.offset(OffsetArgument) > 0) {
        throw TermError("a week past the newest week");
    }
    return Handler(call);
}

/// The week an inline word reads: its argument plus the weekly count plus the bar offset,
/// which must lie in 1 .. the weekly count.
const dailybar& weekbar(const TermCall& call, std::int64_t before = 0)
{
    return indicators::weeklyseries()[std::int64_t{inlinerow(call, Axis::weekly)} - before];
}

template <float dailybar::*Field>
double weekfield(TermCall& call)
{
    return weekbar(call).*Field;
}

/// The close of the week minus the close of the week before, in double precision.
double weekchange(TermCall& call)
{
    return static_cast<double>(weekbar(call).close) - weekbar(call, 1).close;
}

template <float store::marginbar::*Balance>
double marginbalance(TermCall& call)
{
    const std::int32_t row = inlinerow(call, Axis::weekly);
    if (!indicators::weeklyseries().contains(row)) {
        throw TermError("a margin week outside the weeks");
    }
    return loadedrow(store::marginbars, row).*Balance;
}

/// A library member (leading arguments..., offset, default) whose offset is the term's last
/// argument.
template <auto Function>
constexpr TermWord member(std::string_view word, TermReach reach = {})
{
    constexpr int offset = dailywords::detail::LibraryShape<decltype(Function)>::leading + 1;
    return {word, {offset}, &withinweeks<&library<Function>, offset>, OkRule::standard, -1, reach};
}

template <float (*Function)(int, int, int, int)>
constexpr TermWord risefallword(std::string_view word)
{
    return {word, {2, 3}, &withinweeks<&risefall<Function>, 2>, OkRule::standard, -1, window(S::weekly, 2, 1)};
}

template <DailyField Field>
constexpr TermWord pricesum(std::string_view word)
{
    return {word, {2}, &withinweeks<&pricesumword<PriceSumSeries::weekly, Field>, 2>, OkRule::standard, -1,
            window(S::weekly, 2)};
}

template <EnergyMeasure M>
constexpr TermWord energy(std::string_view word, std::int16_t before)
{
    return {word, {2}, &withinweeks<&energyword<Axis::weekly, M>, 2>, OkRule::standard, -1,
            window(S::weekly, 2, before)};
}

/// The volume of the week that holds the extreme, as the extreme's own call left it.
template <ExtremeField F, ExtremeKind K>
constexpr TermWord aside(std::string_view word)
{
    return {word, {2}, &withinweeks<&extremeaside<Axis::weekly, F, K, &dailybar::volume>, 2>, OkRule::aside, -1,
            window(S::weekly, 2)};
}

constexpr TermWord words[] = {
    {"週間始値", {1}, &weekfield<&dailybar::open>, OkRule::standard, -1, onebar(S::weekly)},
    {"週間高値", {1}, &weekfield<&dailybar::high>, OkRule::standard, -1, onebar(S::weekly)},
    {"週間安値", {1}, &weekfield<&dailybar::low>, OkRule::standard, -1, onebar(S::weekly)},
    {"週間終値", {1}, &weekfield<&dailybar::close>, OkRule::standard, -1, onebar(S::weekly)},
    {"前週比", {1}, &weekchange, OkRule::standard, -1, onebar(S::weekly, 1)},
    {"週間出来高", {1}, &weekfield<&dailybar::volume>, OkRule::volume, -1, onebar(S::weekly)},
    pricesum<&dailybar::open>("週間始値合計"),
    pricesum<&dailybar::high>("週間高値合計"),
    pricesum<&dailybar::low>("週間安値合計"),
    pricesum<&dailybar::close>("週間終値合計"),
    member<indicators::volumesumweekly>("週間出来高合計", window(S::weekly, 2)),
    member<indicators::movingaverageweekly>("週間移動平均", window(S::weekly, 2)),
    member<indicators::madivergenceweekly>("週間移動平均乖離率", window(S::weekly, 2)),
    member<indicators::highestpriceweekly>("週間最高値", window(S::weekly, 2)),
    aside<ExtremeField::high, ExtremeKind::maximum>("週間最高値出来高"),
    member<indicators::lowestpriceweekly>("週間最安値", window(S::weekly, 2)),
    aside<ExtremeField::low, ExtremeKind::minimum>("週間最安値出来高"),
    member<indicators::highestcloseweekly>("週間終値最高値", window(S::weekly, 2)),
    member<indicators::lowestcloseweekly>("週間終値最安値", window(S::weekly, 2)),
    member<indicators::maxvolumeweekly>("週間出来高最大値", window(S::weekly, 2)),
    member<indicators::minvolumeweekly>("週間出来高最小値", window(S::weekly, 2)),
    member<indicators::volumesummaxweekly>("週間出来高合計最大値"),
    member<indicators::volumesumminweekly>("週間出来高合計最小値"),
    member<indicators::rciweekly>("週間ＲＣＩ", window(S::weekly, 2)),
    member<indicators::rsiweekly>("週間ＲＳＩ", window(S::weekly, 2, 1)),
    member<indicators::volumeratioweekly>("週間ＶＲ"),
    member<indicators::stochastickweekly>("週間％Ｋ", window(S::weekly, 2)),
    member<indicators::stochasticdweekly>("週間％Ｄ"),
    {"週間かぎ足値", {4}, &kagivalue<indicators::kagivalueweekly>},
    {"週間かぎ足転換数", {3}, &kagiturns<indicators::kagiturncountweekly>},
    member<indicators::ichimokulineweekly>("週間基準値", window(S::weekly, 2)),
    member<indicators::ichimokulineweekly>("週間転換値", window(S::weekly, 2)),
    member<indicators::leadingspan1weekly>("週間先行スパン１"),
    member<indicators::leadingspan2weekly>("週間先行スパン２"),
    member<indicators::laggingspanweekly>("週間遅行スパン"),
    {"週間売り残", {1}, &marginbalance<&store::marginbar::sellbalance>, OkRule::standard, -1, onebar(S::weeklymargin)},
    {"週間買い残", {1}, &marginbalance<&store::marginbar::buybalance>, OkRule::standard, -1, onebar(S::weeklymargin)},
    member<indicators::marginsellmaxweekly>("週間売り残最大値", window(S::weeklymargin, 2)),
    member<indicators::volumeshareweekly>("週間出来高比率", window(S::weekly, 2)),
    member<indicators::volumesharesumweekly>("週間出来高比率合計"),
    member<indicators::upbarvolumesumweekly>("週間株価上昇週出来高合計", window(S::weekly, 2, 1)),
    member<indicators::downbarvolumesumweekly>("週間株価下降週出来高合計", window(S::weekly, 2, 1)),
    risefallword<indicators::upbarrisesumweekly>("週間株価上昇週上昇幅合計"),
    risefallword<indicators::downbarfallsumweekly>("週間株価下降週下降幅合計"),
    risefallword<indicators::upbarcountweekly>("週間株価上昇週数"),
    risefallword<indicators::downbarcountweekly>("週間株価下降週数"),
    member<indicators::bollingerbandweekly>("週間ボリンジャーバンド", window(S::weekly, 3)),
    member<indicators::barssincehighweekly>("週間最高値経過週数", window(S::weekly, 2)),
    member<indicators::barssincelowweekly>("週間最安値経過週数", window(S::weekly, 2)),
    member<indicators::macdweekly>("週間ＭＡＣＤ"),
    member<indicators::averagetruerangeweekly>("週間ＡＴＲ", window(S::weekly, 2, 1)),
    member<indicators::pdiweekly>("週間ＰＤＩ", window(S::weekly, 2, 1)),
    member<indicators::mdiweekly>("週間ＭＤＩ", window(S::weekly, 2, 1)),
    member<indicators::adxweekly>("週間ＡＤＸ"),
    member<indicators::sarweekly>("週間ＳＡＲ"),
    {"週中平均株価", {1}, &library<indicators::closeaverageinweek>},
    member<indicators::correlationalphaweekly>("週間α値", regression(S::weekly)),
    member<indicators::correlationbetaweekly>("週間β値", regression(S::weekly)),
    member<indicators::correlationgammaweekly>("週間γ値", regression(S::weekly)),
    energy<EnergyMeasure::strongenergy>("週間強エネルギー", 0),
    energy<EnergyMeasure::weakenergy>("週間弱エネルギー", 0),
    energy<EnergyMeasure::strongpopularity>("週間強人気", 1),
    energy<EnergyMeasure::weakpopularity>("週間弱人気", 1),
    energy<EnergyMeasure::plusenergy>("週間プラスエネルギー", 1),
    energy<EnergyMeasure::minusenergy>("週間マイナスエネルギー", 1),
    {"週間チャネルモード", {2}, &withinweeks<&channelmodeword<channelmodeweekly>, 2>},
};

}  // namespace

std::span<const TermWord> weeklywordtable() { return words; }

}  // namespace qarn::formula
