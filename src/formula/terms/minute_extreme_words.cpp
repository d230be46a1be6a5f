// Stage 4: the highest and lowest values of the last n minute bars with the volume and
// opposite price of the bar that held them, volume extremes, the oscillators RCI, RSI, VR,
// %K and %D, the kagi line and the Ichimoku lines. The trailing flag of the extremes is
// the trading-day flag (0 only the bars of the evaluated bar's trading day), -1 when left
// out.

#include "formula/minute/minute_extremes.h"
#include "formula/minute/minute_ichimoku.h"
#include "formula/minute/minute_kagi.h"
#include "formula/minute/minute_oscillators.h"
#include "formula/minute/minute_volumes.h"
#include "formula/terms/minute_words.h"

namespace qarn::formula {

inline double termvalue(const MinuteExtreme& found) { return found.value; }

namespace {

using enum store::MinuteSeries;
using enum MinuteExtremeKind;

// The extreme built-in; over the base series the highs and lows also leave the volume
// and opposite price of their bar in the context, where the companion words read them (a
// window that visits no bar leaves the last ones found).
template <MinuteExtremeKind Kind>
std::optional<MinuteExtreme> extrememinute(EvaluationContext& context, store::MinuteSeries series,
                                           std::int16_t n, std::int32_t offset, std::int16_t flag,
                                           std::int16_t defaultvalue)
{
    auto found = minuteextreme(context, series, Kind, n, offset, flag, defaultvalue);
    if (found && found->companion) {
        ExtremeCompanions& companions = context.extremecompanions;
        if constexpr (Kind == highestprice) {
            companions.highvolume = found->companion->volume;
            companions.lowathigh = found->companion->opposite;
        } else if constexpr (Kind == lowestprice) {
            companions.lowvolume = found->companion->volume;
            companions.highatlow = found->companion->opposite;
        }
    }
    return found;
}

// The volume or opposite price of the bar that holds the extreme: the extreme's standard
// call decides failure, the companion becomes the value.
template <MinuteExtremeKind Kind, float ExtremeCompanions::*Companion>
double companionword(TermCall& call)
{
    const double extreme = standardcall<&extrememinute<Kind>, base>(call);
    call.aside = call.context.extremecompanions.*Companion;
    return extreme;
}

template <MinuteExtremeKind Kind, float ExtremeCompanions::*Companion>
constexpr TermWord companion(std::string_view word)
{
    return {word, {2, 3}, &companionword<Kind, Companion>, OkRule::aside};
}

constexpr TermWord words[] = {
    standardword<&extrememinute<highestprice>, base>("分足最高値"),
    standardword<&extrememinute<highestprice>, second>("分足最高値２"),
    standardword<&extrememinute<highestprice>, x>("分足最高値Ｘ"),
    standardword<&extrememinute<highestprice>, y>("分足最高値Ｙ"),
    companion<highestprice, &ExtremeCompanions::highvolume>("分足最高値出来高"),
    companion<highestprice, &ExtremeCompanions::lowathigh>("分足最高値時安値"),
    standardword<&extrememinute<lowestprice>, base>("分足最安値"),
    standardword<&extrememinute<lowestprice>, second>("分足最安値２"),
    standardword<&extrememinute<lowestprice>, x>("分足最安値Ｘ"),
    standardword<&extrememinute<lowestprice>, y>("分足最安値Ｙ"),
    companion<lowestprice, &ExtremeCompanions::lowvolume>("分足最安値出来高"),
    companion<lowestprice, &ExtremeCompanions::highatlow>("分足最安値時高値"),
    standardword<&extrememinute<highestclose>, base>("分足終値最高値"),
    standardword<&extrememinute<lowestclose>, base>("分足終値最安値"),
    standardword<&volumeextrememinute, true>("分足出来高最大値"),
    standardword<&volumeextrememinute, false>("分足出来高最小値"),
    standardword<&volumesumextrememinute, true>("分足出来高合計最大値"),
    standardword<&volumesumextrememinute, false>("分足出来高合計最小値"),
    standardword<&rciminute, base>("分足ＲＣＩ"),
    standardword<&rciminute, second>("分足ＲＣＩ２"),
    standardword<&rciminute, x>("分足ＲＣＩＸ"),
    standardword<&rciminute, y>("分足ＲＣＩＹ"),
    reaching(standardword<&rsiminute>("分足ＲＳＩ"), minutewindow(base, 1)),
    standardword<&volumeratiominute>("分足ＶＲ"),
    standardword<&stochastickminute>("分足％Ｋ"),
    standardword<&stochasticdminute>("分足％Ｄ"),
    standardword<&stochasticdextrememinute, true>("分足％Ｄ最大値"),
    standardword<&stochasticdextrememinute, false>("分足％Ｄ最小値"),
    standardword<&kagivalueminute>("分足かぎ足値"),
    standardword<&kagiturncountminute>("分足かぎ足転換数"),
    standardword<&ichimokulineminute, base>("分足基準値"),
    standardword<&ichimokulineminute, x>("分足基準値Ｘ"),
    standardword<&ichimokulineminute, y>("分足基準値Ｙ"),
    standardword<&ichimokulineminute, base>("分足転換値"),
    standardword<&ichimokulineminute, x>("分足転換値Ｘ"),
    standardword<&ichimokulineminute, y>("分足転換値Ｙ"),
    standardword<&leadingspan1minute, base>("分足先行スパン１"),
    standardword<&leadingspan1minute, x>("分足先行スパン１Ｘ"),
    standardword<&leadingspan1minute, y>("分足先行スパン１Ｙ"),
    standardword<&leadingspan2minute, base>("分足先行スパン２"),
    standardword<&leadingspan2minute, x>("分足先行スパン２Ｘ"),
    standardword<&leadingspan2minute, y>("分足先行スパン２Ｙ"),
    standardword<&laggingspanminute, base>("分足遅行スパン"),
    standardword<&laggingspanminute, x>("分足遅行スパンＸ"),
    standardword<&laggingspanminute, y>("分足遅行スパンＹ"),
};

}  // namespace

std::span<const TermWord> minuteextremewordtable() { return words; }

}  // namespace qarn::formula
