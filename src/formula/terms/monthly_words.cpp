// The monthly words of stage 2: prices and margin balances of a month and the monthly
// members of the indicator library, the price sums, the energy measures and the channel
// mode, over the chart stock's monthly bars.

#include "formula/channel_mode.h"
#include "formula/price_sums.h"
#include "formula/terms/daily_handlers.h"
#include "formula/terms/daily_words.h"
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

// The balance is chosen by a member pointer at compile time, so the sell and buy words share this
// body and still have the plain handler signature that a table row stores. The float read from the
// row widens to double without changing its value. A whole balance above 16,777,216 may therefore
// already carry the rounding of a float, and the wider return type does not bring the lost digits
// back.
template <float store::marginbar::*Balance>
double marginbalance(TermCall& call)
{
    // The row is worked out first, on the same monthly axis as the price words, and only then used
    // in the margin store. The result belongs to the intended month only while both number their
    // months alike. The table rows name the margin series as their reach, not the price series,
    // because this is the store that is read.
    return loadedrow(store::monthlymarginbars, inlinerow(call, Axis::monthly)).*Balance;
}

// The measure is fixed at compile time, while the number of earlier months is passed by each row,
// since it depends on the measure. The strong and weak energy rows pass 0, the popularity and the
// plus and minus rows pass 1. Over a window of 12 months that makes a reach of 12 or 13 months. A
// new measure that looks at the month before its first bar has to pass 1 too.
template <EnergyMeasure M>
constexpr TermWord energy(std::string_view word, std::int16_t before)
{
    // The fields are filled by position, so the rule and the -1 have to be written out to get to
    // the reach that follows them.
    return {word, {2}, &energyword<Axis::monthly, M>, OkRule::standard, -1, window(S::monthly, 2, before)};
}

// These words look for an extreme of one field but give the volume of the month that holds it.
// With highs of 100, 120 and 110 and volumes of 5, 8 and 9, the word for the highest price gives
// 8, not the largest volume 9. F selects the field searched and K the direction, so a row has to
// pair them to suit its word: high or close with maximum, low with minimum.
template <ExtremeField F, ExtremeKind K>
constexpr TermWord aside(std::string_view word)
{
    // OkRule::aside is the rule the minute companion words use as well: the extreme decides
    // whether the word fails, and the value set aside becomes the result. With the standard rule
    // the word would give the extreme price in place of the volume. The window needs no earlier
    // month, since the extreme and its volume come from the same bar.
    return {word, {2}, &extremeaside<Axis::monthly, F, K, &dailybar::volume>, OkRule::aside, -1, window(S::monthly, 2)};
}

// A row holds the word, the argument counts it accepts, its handler and, where given, the failure
// rule, a default and the reach. The handler and the reach are set separately, so a change to one
// needs a look at the other. Words that compare a month with the one before, such as RSI, ATR and
// the rise and fall words, add 1 to their reach: 14 months of changes need 15 bars. The base and
// conversion lines share one function and differ only in the period the formula passes. Rows that
// stop after the handler keep the defaults of TermWord.
constexpr TermWord words[] = {
    {"月間始値", {1}, &barfield<Axis::monthly, &dailybar::open>, OkRule::standard, -1, onebar(S::monthly)},
    {"月間高値", {1}, &barfield<Axis::monthly, &dailybar::high>, OkRule::standard, -1, onebar(S::monthly)},
    {"月間安値", {1}, &barfield<Axis::monthly, &dailybar::low>, OkRule::standard, -1, onebar(S::monthly)},
    {"月間終値", {1}, &barfield<Axis::monthly, &dailybar::close>, OkRule::standard, -1, onebar(S::monthly)},
    {"前月比", {1}, &barchange<Axis::monthly>, OkRule::standard, -1, onebar(S::monthly, 1)},
    {"月間出来高", {1}, &barfield<Axis::monthly, &dailybar::volume>, OkRule::volume, -1, onebar(S::monthly)},
    {"月間始値合計", {2}, &pricesumword<PriceSumSeries::monthly, &dailybar::open>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間高値合計", {2}, &pricesumword<PriceSumSeries::monthly, &dailybar::high>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間安値合計", {2}, &pricesumword<PriceSumSeries::monthly, &dailybar::low>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間終値合計", {2}, &pricesumword<PriceSumSeries::monthly, &dailybar::close>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間出来高合計", {2}, &library<indicators::volumesummonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間移動平均", {2}, &library<indicators::movingaveragemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間移動平均乖離率", {2}, &library<indicators::madivergencemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間最高値", {2}, &library<indicators::highestpricemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    aside<ExtremeField::high, ExtremeKind::maximum>("月間最高値出来高"),
    aside<ExtremeField::close, ExtremeKind::maximum>("月間終値最高値出来高"),
    {"月間最安値", {2}, &library<indicators::lowestpricemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    aside<ExtremeField::low, ExtremeKind::minimum>("月間最安値出来高"),
    {"月間終値最高値", {2}, &library<indicators::highestclosemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間終値最安値", {2}, &library<indicators::lowestclosemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間出来高最大値", {2}, &library<indicators::maxvolumemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間出来高最小値", {2}, &library<indicators::minvolumemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間出来高合計最大値", {3}, &library<indicators::volumesummaxmonthly>},
    {"月間出来高合計最小値", {3}, &library<indicators::volumesumminmonthly>},
    {"月間ＲＣＩ", {2}, &library<indicators::rcimonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間ＲＳＩ", {2}, &library<indicators::rsimonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間ＶＲ", {2}, &library<indicators::volumeratiomonthly>},
    {"月間％Ｋ", {2}, &library<indicators::stochastickmonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間％Ｄ", {3}, &library<indicators::stochasticdmonthly>},
    {"月間かぎ足値", {4}, &kagivalue<indicators::kagivaluemonthly>},
    {"月間かぎ足転換数", {3}, &kagiturns<indicators::kagiturncountmonthly>},
    {"月間基準値", {2}, &library<indicators::ichimokulinemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間転換値", {2}, &library<indicators::ichimokulinemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間先行スパン１", {4}, &library<indicators::leadingspan1monthly>},
    {"月間先行スパン２", {3}, &library<indicators::leadingspan2monthly>},
    {"月間遅行スパン", {2}, &library<indicators::laggingspanmonthly>},
    {"月間売り残", {1}, &marginbalance<&store::marginbar::sellbalance>, OkRule::standard, -1, onebar(S::monthlymargin)},
    {"月間買い残", {1}, &marginbalance<&store::marginbar::buybalance>, OkRule::standard, -1, onebar(S::monthlymargin)},
    {"月間出来高比率", {2}, &library<indicators::volumesharemonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間出来高比率合計", {3}, &library<indicators::volumesharesummonthly>},
    {"月間株価上昇月出来高合計", {2}, &library<indicators::upbarvolumesummonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間株価下降月出来高合計", {2}, &library<indicators::downbarvolumesummonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間株価上昇月上昇幅合計", {2, 3}, &risefall<indicators::upbarrisesummonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間株価下降月下降幅合計", {2, 3}, &risefall<indicators::downbarfallsummonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間株価上昇月数", {2, 3}, &risefall<indicators::upbarcountmonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間株価下降月数", {2, 3}, &risefall<indicators::downbarcountmonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間ボリンジャーバンド", {3}, &library<indicators::bollingerbandmonthly>, OkRule::standard, -1, window(S::monthly, 3)},
    {"月間最高値経過月数", {2}, &library<indicators::barssincehighmonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間最安値経過月数", {2}, &library<indicators::barssincelowmonthly>, OkRule::standard, -1, window(S::monthly, 2)},
    {"月間ＭＡＣＤ", {3}, &library<indicators::macdmonthly>},
    {"月間ＡＴＲ", {2}, &library<indicators::averagetruerangemonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間ＰＤＩ", {2}, &library<indicators::pdimonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間ＭＤＩ", {2}, &library<indicators::mdimonthly>, OkRule::standard, -1, window(S::monthly, 2, 1)},
    {"月間ＡＤＸ", {3}, &library<indicators::adxmonthly>},
    {"月間ＳＡＲ", {1}, &library<indicators::sarmonthly>},
    {"月中平均株価", {1}, &library<indicators::closeaverageinmonth>},
    {"月間α値", {3}, &library<indicators::correlationalphamonthly>, OkRule::standard, -1, regression(S::monthly)},
    {"月間β値", {3}, &library<indicators::correlationbetamonthly>, OkRule::standard, -1, regression(S::monthly)},
    {"月間γ値", {3}, &library<indicators::correlationgammamonthly>, OkRule::standard, -1, regression(S::monthly)},
    energy<EnergyMeasure::strongenergy>("月間強エネルギー", 0),
    energy<EnergyMeasure::weakenergy>("月間弱エネルギー", 0),
    energy<EnergyMeasure::strongpopularity>("月間強人気", 1),
    energy<EnergyMeasure::weakpopularity>("月間弱人気", 1),
    energy<EnergyMeasure::plusenergy>("月間プラスエネルギー", 1),
    energy<EnergyMeasure::minusenergy>("月間マイナスエネルギー", 1),
    {"月間チャネルモード", {2}, &channelmodeword<channelmodemonthly>},
};

}  // namespace

// Returns a view of the constant rows, without copying or building anything, so repeated calls
// give the same table and the caller has nothing to free.
std::span<const TermWord> monthlywordtable() { return words; }

}  // namespace qarn::formula
